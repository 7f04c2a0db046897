/*
 * Moves ten caller-owned values into edit fields and back, letting nothing through that has not
 * been checked. OnInitDialog formats the values into the fields, and each field left by the user
 * goes from OnMessage to CheckField, which corrects the text and queues a note about it. OnOK
 * repeats all the checks and writes the variables only when no note is pending. The field tables
 * and the two pointer arrays are matched by index, so they must keep the same order.
 */
#include "met_sample_dialog.h"

#include <string>

#include "field_checks.h"
#include "field_correction.h"
#include "header_field_rules.h"
#include "message_crack.h"
#include "program_paths.h"
#include "tranzo_ids.h"

namespace {
// Context help of the dialog's controls: (control id, help context) pairs
// ended by 0, 0.
const DWORD kSampleHelpIds[] = {
    IDC_SAMPLE_YEAR_LABEL, HELP_SAMPLE_YEAR, IDC_SAMPLE_YEAR, HELP_NO_TOPIC,
    IDC_SAMPLE_MONTH_LABEL, HELP_SAMPLE_MONTH, IDC_SAMPLE_MONTH, HELP_SAMPLE_MONTH,
    IDC_SAMPLE_DAY_LABEL, HELP_SAMPLE_DAY, IDC_SAMPLE_DAY, HELP_SAMPLE_DAY,
    IDC_SAMPLE_HOUR_LABEL, HELP_SAMPLE_HOUR, IDC_SAMPLE_HOUR, HELP_SAMPLE_HOUR,
    IDC_SAMPLE_MINUTE_LABEL, HELP_SAMPLE_MINUTE, IDC_SAMPLE_MINUTE, HELP_SAMPLE_MINUTE,
    IDC_SAMPLE_SECOND_LABEL, HELP_SAMPLE_SECOND, IDC_SAMPLE_SECOND, HELP_SAMPLE_SECOND,
    IDC_SAMPLE_PRESSURE_LABEL, HELP_SAMPLE_PRESSURE, IDC_SAMPLE_PRESSURE, HELP_SAMPLE_PRESSURE,
    IDC_SAMPLE_DRY_TEMPERATURE_LABEL, HELP_SAMPLE_DRY_TEMPERATURE, IDC_SAMPLE_DRY_TEMPERATURE, HELP_SAMPLE_DRY_TEMPERATURE,
    IDC_SAMPLE_HUMIDITY_LABEL, HELP_SAMPLE_HUMIDITY, IDC_SAMPLE_HUMIDITY, HELP_SAMPLE_HUMIDITY,
    IDC_SAMPLE_ZENITH_WET_DELAY_LABEL, HELP_SAMPLE_ZENITH_WET_DELAY, IDC_SAMPLE_ZENITH_WET_DELAY, HELP_SAMPLE_ZENITH_WET_DELAY,
    IDCANCEL, HELP_HEADER_CANCEL, IDOK, HELP_SAMPLE_OK,
    0, 0,
};

// Null means that the control is no whole-number field; CheckField relies on this to try the float
// table next.
const SampleIntegerField* IntegerFieldOf(int id) {
    for (const SampleIntegerField& field : kSampleIntegerFields) {
        if (field.controlId == id) return &field;
    }
    return nullptr;
}

const SampleFloatField* FloatFieldOf(int id) {
    for (const SampleFloatField& field : kSampleFloatFields) {
        if (field.controlId == id) return &field;
    }
    return nullptr;
}
}  // namespace

// The order inside both arrays must match kSampleIntegerFields and kSampleFloatFields, since entry
// i of a table is read and written through pointer i. Only the pointers are kept, so the variables
// must outlive the dialog.
EditMetCDialog::EditMetCDialog(int* year, int* month, int* day, int* hour, int* minute, int* second,
                               float* pressure, float* dryTemperature, float* humidity,
                               float* zenithWetDelay, CWnd* parent)
    : CDialog(IDD_MET_SAMPLE, parent),
      integers_{year, month, day, hour, minute, second},
      readings_{pressure, dryTemperature, humidity, zenithWetDelay} {}

std::string EditMetCDialog::FieldText(int id) const {
    // A check can still run while the dialog is being torn down.
    CWnd* field = GetDlgItem(id);
    if (!field) return "";
    CString text;
    field->GetWindowText(text);
    return static_cast<const char*>(text);
}

void EditMetCDialog::SetFieldText(int id, const std::string& text) {
    if (CWnd* field = GetDlgItem(id)) field->SetWindowText(text.c_str());
}

BOOL EditMetCDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < 6; ++i) {
        const SampleIntegerField& field = kSampleIntegerFields[i];
        SetFieldText(field.controlId, FormatInteger(field.shown, *integers_[i]));
        // EM_LIMITTEXT restricts typing only; text set by the program, as on the line before, is
        // not cut.
        GetDlgItem(field.controlId)->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(field.limit));
    }
    for (int i = 0; i < 4; ++i) {
        const SampleFloatField& field = kSampleFloatFields[i];
        SetFieldText(field.controlId, FormatFloat(field.shown, *readings_[i]));
        GetDlgItem(field.controlId)->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(field.limit));
    }
    return TRUE;
}

bool EditMetCDialog::CheckField(int id) {
    FieldCorrection correction;
    if (const SampleIntegerField* field = IntegerFieldOf(id)) {
        correction = CheckIntegerField(FieldText(id), field->rule, field->emptyIsZero);
    } else if (const SampleFloatField* reading = FloatFieldOf(id)) {
        correction = CheckSampleFloatField(FieldText(id), reading->rule);
    } else {
        // False lets OnMessage hand the notification on to the base class.
        return false;
    }
    ApplyFieldCorrection(m_hWnd, id, correction);
    notes_.Post(m_hWnd, id, correction);
    const SampleIntegerField* field = IntegerFieldOf(id);
    // Year, month and day are each in range on their own and can still make no date: with day 31
    // in place, changing the month from 1 to 2 passes the month's rule, so the day is checked
    // again against the other two.
    if (field && field->partOfDate) CheckDayOfMonthNow();
    return true;
}

void EditMetCDialog::CheckDayOfMonthNow() {
    const FieldCorrection correction =
        CheckDayOfMonth(FieldText(IDC_SAMPLE_YEAR), FieldText(IDC_SAMPLE_MONTH), FieldText(IDC_SAMPLE_DAY));
    ApplyFieldCorrection(m_hWnd, IDC_SAMPLE_DAY, correction);
    notes_.Post(m_hWnd, IDC_SAMPLE_DAY, correction);
}

void EditMetCDialog::OnOK() {
    // A field that still has the focus has not been checked: without this,
    // month 13 or 31 February would reach the page's date conversion, which
    // silently makes another date of it.
    for (const SampleIntegerField& field : kSampleIntegerFields) CheckField(field.controlId);
    for (const SampleFloatField& field : kSampleFloatFields) CheckField(field.controlId);
    // Stands before the first write, so a dialog that stays open has changed none of the caller's
    // variables.
    if (notes_.ShowPending(m_hWnd)) return;
    for (int i = 0; i < 6; ++i) *integers_[i] = ReadInteger(FieldText(kSampleIntegerFields[i].controlId));
    for (int i = 0; i < 4; ++i) {
        // Starts at 0 because the result of ReadFloat is not looked at: the variable gets a
        // defined value in either case.
        float value = 0.0f;
        ReadFloat(FieldText(kSampleFloatFields[i].controlId), &value);
        *readings_[i] = value;
    }
    EndDialog(IDOK);
}

BOOL EditMetCDialog::OnCommandHelp(LPARAM context) {
    // A context of 0 names no topic, so the dialog's own topic is opened instead.
    ProgramHelp(m_hWnd, HELP_CONTEXT, context ? static_cast<ULONG_PTR>(context) : HELP_MET_SAMPLE);
    return TRUE;
}

BOOL EditMetCDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND && wincore::CommandCode(wParam) == EN_KILLFOCUS) {
        if (CheckField(wincore::CommandId(wParam))) return TRUE;
    }
    // Pending notes are shown on this separate message, not inside the EN_KILLFOCUS handling
    // above, where the focus is still moving.
    if (message == FieldNotes::kMessage) {
        notes_.ShowPending(m_hWnd);
        return TRUE;
    }
    if (message == WM_CONTEXTMENU) {
        // For WM_CONTEXTMENU, wParam is the window that was clicked; help looks up its control id
        // in the pairs.
        ProgramHelp(reinterpret_cast<HWND>(wParam), HELP_CONTEXTMENU, reinterpret_cast<ULONG_PTR>(kSampleHelpIds));
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam, result);
}
