/*
 * Moves one file set's header data between a record and the controls of a modal property sheet.
 * EditHeaderData hands copies of the record's parts to the pages; a page fills its controls from
 * its copy in OnInitDialog, writes them back in OnApply, and the copies return to the record once
 * the sheet has closed. Tables of control id, member and limit drive the filling, the saving and
 * the test for edits. On the Met page the list lines are the working data until OnApply parses
 * them back into samples.
 */
#include "header_data_sheet.h"

#include <algorithm>
#include <cstdio>

#include "field_checks.h"
#include "field_correction.h"
#include "header_field_rules.h"
#include "message_crack.h"
#include "met_sample_dialog.h"
#include "met_sample_line.h"
#include "program_paths.h"
#include "tranzo_ids.h"

namespace {
// Context help tables: (control id, help context) pairs ended by 0, 0.
const DWORD kObsHelpIds[] = {
    IDC_OBS_STATION_NAME_LABEL, HELP_STATION_NAME, IDC_OBS_STATION_NAME, HELP_NO_TOPIC,
    IDC_OBS_STATION_NUMBER, HELP_STATION_NUMBER, IDC_OBS_STATION_NUMBER_LABEL, HELP_STATION_NUMBER,
    IDC_OBS_OBSERVER, HELP_OBSERVER, IDC_OBS_OBSERVER_LABEL, HELP_OBSERVER,
    IDC_OBS_AGENCY_OBSERVING, HELP_AGENCY_OBSERVING, IDC_OBS_AGENCY_OBSERVING_LABEL, HELP_AGENCY_OBSERVING,
    IDC_OBS_AGENCY_CREATING, HELP_AGENCY_CREATING, IDC_OBS_AGENCY_CREATING_LABEL, HELP_AGENCY_CREATING,
    IDC_OBS_COMMENTS, HELP_COMMENTS, IDC_OBS_COMMENTS_LABEL, HELP_COMMENTS,
    IDC_OBS_RECEIVER_SERIAL, HELP_RECEIVER_SERIAL, IDC_OBS_RECEIVER_SERIAL_LABEL, HELP_RECEIVER_SERIAL,
    IDC_OBS_ALL_OPTIONAL_HEADERS, HELP_ALL_OPTIONAL_HEADERS,
    IDC_OBS_OFFSET_NORTH, HELP_OFFSET_NORTH, IDC_OBS_OFFSET_NORTH_LABEL, HELP_OFFSET_NORTH,
    IDC_OBS_OFFSET_EAST, HELP_OFFSET_EAST, IDC_OBS_OFFSET_EAST_LABEL, HELP_OFFSET_EAST,
    IDC_OBS_DELTA_VERTICAL, HELP_DELTA_VERTICAL, IDC_OBS_DELTA_VERTICAL_LABEL, HELP_DELTA_VERTICAL,
    IDC_OBS_RADIUS, HELP_RADIUS, IDC_OBS_RADIUS_LABEL, HELP_RADIUS,
    IDC_OBS_SLANT_DISTANCE, HELP_SLANT_DISTANCE, IDC_OBS_SLANT_DISTANCE_LABEL, HELP_SLANT_DISTANCE,
    IDC_OBS_ANTENNA_TYPE, HELP_ANTENNA_TYPE, IDC_OBS_ANTENNA_TYPE_LABEL, HELP_ANTENNA_TYPE,
    IDC_OBS_ANTENNA_SERIAL, HELP_ANTENNA_SERIAL, IDC_OBS_ANTENNA_SERIAL_LABEL, HELP_ANTENNA_SERIAL,
    0, 0,
};
const DWORD kNavHelpIds[] = {
    IDC_NAV_AGENCY, HELP_NO_TOPIC, IDC_NAV_COMMENTS, HELP_NO_TOPIC, 0, 0,
};
const DWORD kMetHelpIds[] = {
    IDC_MET_STATION_NAME_LABEL, HELP_STATION_NAME, IDC_MET_STATION_NAME, HELP_NO_TOPIC,
    IDC_MET_AGENCY_LABEL, HELP_AGENCY_CREATING, IDC_MET_AGENCY, HELP_AGENCY_CREATING,
    IDC_MET_COMMENTS_LABEL, HELP_COMMENTS, IDC_MET_COMMENTS, HELP_COMMENTS,
    IDC_MET_SAMPLES_HEADING, HELP_MET_SAMPLES, IDC_MET_SAMPLES, HELP_MET_SAMPLES,
    IDC_MET_EDIT, HELP_MET_EDIT,
    0, 0,
};
// For the sheet's own buttons. Right clicks that reach a page are looked up in that page's table
// instead, by HeaderDataPage::OnMessage.
const DWORD kSheetHelpIds[] = {
    IDC_HEADER_SAVE, HELP_HEADER_SAVE, IDC_HEADER_APPLY, HELP_HEADER_APPLY,
    IDC_HEADER_CANCEL, HELP_HEADER_CANCEL, IDC_HEADER_HELP, HELP_HEADER_HELP,
    0, 0,
};

// A text edit of a page and the field it shows, with its character limit.
template <typename Record>
struct TextField {
    // Must be an edit on the template of the page that uses the table, since the helpers look it
    // up in that page's dialog.
    int controlId;
    // A pointer to member, so that one table serves whichever record the helpers are given, for
    // reading as well as for writing.
    std::string Record::*field;
    // Sent as EM_LIMITTEXT, which bounds what the user can type; a longer text already in the
    // record is still shown and saved whole.
    int limit;
};

// A row added here is filled, limited, saved and watched for edits without further code, as the
// helpers take the array's length from its type. The limits follow the widths of the RINEX 2
// header fields: 60 for a marker name or comment, 20 for the observer beside 40 for the agency on
// one line.
const TextField<ObsAdditionalData> kObsTextFields[] = {
    {IDC_OBS_STATION_NAME, &ObsAdditionalData::stationName, 60},
    {IDC_OBS_STATION_NUMBER, &ObsAdditionalData::stationNumber, 20},
    {IDC_OBS_OBSERVER, &ObsAdditionalData::observer, 20},
    {IDC_OBS_AGENCY_OBSERVING, &ObsAdditionalData::agencyObserving, 40},
    {IDC_OBS_AGENCY_CREATING, &ObsAdditionalData::agencyCreating, 20},
    {IDC_OBS_COMMENTS, &ObsAdditionalData::comments, 60},
    {IDC_OBS_RECEIVER_SERIAL, &ObsAdditionalData::receiverSerial, 20},
    {IDC_OBS_ANTENNA_TYPE, &ObsAdditionalData::antennaType, 20},
    {IDC_OBS_ANTENNA_SERIAL, &ObsAdditionalData::antennaSerial, 20},
};
// The Obs page's floats, in the order of kObsNumberFields.
float ObsAdditionalData::*const kObsNumberMembers[5] = {
    &ObsAdditionalData::offsetNorth, &ObsAdditionalData::offsetEast, &ObsAdditionalData::deltaVertical,
    &ObsAdditionalData::radius, &ObsAdditionalData::slantDistance,
};

// The page has no other data controls, so these two rows are the whole of what it loads and saves.
const TextField<NavAdditionalData> kNavTextFields[] = {
    {IDC_NAV_COMMENTS, &NavAdditionalData::comments, 60},
    {IDC_NAV_AGENCY, &NavAdditionalData::agency, 20},
};

// The samples are not in this table: they live in the list box and are handled apart in
// OnInitDialog and OnApply.
const TextField<MetAdditionalData> kMetTextFields[] = {
    {IDC_MET_STATION_NAME, &MetAdditionalData::stationName, 60},
    {IDC_MET_COMMENTS, &MetAdditionalData::comments, 60},
    {IDC_MET_AGENCY, &MetAdditionalData::agency, 20},
};

// Returns a copy of the control's text as typed, with no trimming. A missing control reads as an
// empty text, so a late focus message cannot end in a null pointer.
std::string ItemText(HWND dialog, int id) {
    CWnd* item = CWnd::FromHandle(::GetDlgItem(dialog, id));
    if (!item) return "";  // the page is being torn down
    CString text;
    item->GetWindowText(text);
    return static_cast<const char*>(text);
}

// Setting an edit's text can raise EN_CHANGE just as typing does, which is why OnInitDialog calls
// this with filling_ set.
void SetItemText(HWND dialog, int id, const std::string& text) { ::SetDlgItemTextA(dialog, id, text.c_str()); }

// Record and N are both deduced from the table, so a table of one page cannot be paired with the
// record of another: the call would not compile.
template <typename Record, size_t N>
void FillTextFields(HWND dialog, const TextField<Record> (&fields)[N], const Record& record) {
    for (const TextField<Record>& field : fields) {
        ::SendDlgItemMessageA(dialog, field.controlId, EM_LIMITTEXT, static_cast<WPARAM>(field.limit), 0);
        SetItemText(dialog, field.controlId, record.*field.field);
    }
}

// Texts are taken as typed, blanks included.
template <typename Record, size_t N>
void SaveTextFields(HWND dialog, const TextField<Record> (&fields)[N], Record& record) {
    for (const TextField<Record>& field : fields) record.*field.field = ItemText(dialog, field.controlId);
}

// Tells the page's text edits from its other controls when a notification arrives, by a plain
// search through the table.
template <typename Record, size_t N>
bool IsTextField(const TextField<Record> (&fields)[N], int id) {
    return std::any_of(std::begin(fields), std::end(fields), [id](const TextField<Record>& f) { return f.controlId == id; });
}

// WM_CONTEXTMENU carries the clicked window's handle in wParam; the help call finds that window's
// control id in the table and shows the topic paired with it.
void ContextHelp(WPARAM clickedWindow, const DWORD* table) {
    ProgramHelp(reinterpret_cast<HWND>(clickedWindow), HELP_CONTEXTMENU, reinterpret_cast<ULONG_PTR>(table));
}

// The sample-line format: string 728 of the language library or the
// program, when it prints what a line holds; else our own.
std::string SampleLineFormat() {
    // The loaded text is checked before use because it goes to FormatSampleLine as a format: one
    // with other fields than a sample has would give lines that ParseSampleLine cannot turn back.
    std::string format = LoadStr(IDS_SAMPLE_LINE_FORMAT);
    return IsSampleLineFormat(format) ? format : std::string(kSampleLineFormat);
}
}  // namespace

// ---- What the pages share ----

BOOL HeaderDataPage::OnCommandHelp(LPARAM context) {
    // A context of 0 means that no particular topic was asked for, and the page's own topic is
    // shown.
    ProgramHelp(m_hWnd, HELP_CONTEXT, context ? static_cast<ULONG_PTR>(context) : helpContext_);
    return TRUE;
}

// The derived pages pass on what they do not handle themselves, so right clicks on them end here.
// The message is answered without the base class, which would otherwise handle the click as well.
BOOL HeaderDataPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_CONTEXTMENU) {
        ContextHelp(wParam, contextHelpTable_);
        return TRUE;
    }
    return CPropertyPage::OnMessage(message, wParam, lParam, result);
}

// ---- Obs page ----

CMyPropertyPageObs::CMyPropertyPageObs(const ObsAdditionalData& data)
    : HeaderDataPage(IDD_OBS_PAGE, HELP_OBS_PAGE, kObsHelpIds), data_(data) {}

// Fills the controls from data_. The flag is raised before the first text is set and lowered after
// the last, since the EN_CHANGE of these texts comes in while they are being set.
BOOL CMyPropertyPageObs::OnInitDialog() {
    HeaderDataPage::OnInitDialog();
    filling_ = true;
    ::CheckDlgButton(m_hWnd, IDC_OBS_ALL_OPTIONAL_HEADERS, data_.allOptionalHeaders ? BST_CHECKED : BST_UNCHECKED);
    FillTextFields(m_hWnd, kObsTextFields, data_);
    // Row i of kObsNumberFields and entry i of kObsNumberMembers describe the same value, here and
    // in OnApply. Reordering one table alone would put, say, the radius into the slant distance's
    // edit.
    for (size_t i = 0; i < 5; ++i) {
        const ObsNumberField& field = kObsNumberFields[i];
        ::SendDlgItemMessageA(m_hWnd, field.controlId, EM_LIMITTEXT, kObsNumberLimit, 0);
        SetItemText(m_hWnd, field.controlId, FormatFloat(field.shown, data_.*kObsNumberMembers[i]));
    }
    filling_ = false;
    return TRUE;
}

// Rebuilds data_ from the controls. Clear has to come first, as the values read after it are the
// ones to keep. The numbers are stored as they read, without a range check: that is done in
// CheckNumberField, when a field or the page is left.
BOOL CMyPropertyPageObs::OnApply() {
    data_.Clear();
    data_.allOptionalHeaders = ::IsDlgButtonChecked(m_hWnd, IDC_OBS_ALL_OPTIONAL_HEADERS) == BST_CHECKED ? 1 : 0;
    SaveTextFields(m_hWnd, kObsTextFields, data_);
    for (size_t i = 0; i < 5; ++i) {
        float value = 0.0f;  // text that reads as no number saves 0
        ReadFloat(ItemText(m_hWnd, kObsNumberFields[i].controlId), &value);
        data_.*kObsNumberMembers[i] = value;
    }
    return HeaderDataPage::OnApply();
}

// Works in three steps: the rule of the field judges the text, the correction is applied to the
// control, and its note is left with notes_. The note is shown later, by the kMessage branch of
// OnMessage or by OnKillActive, whichever comes first. An id that is no number edit is ignored.
void CMyPropertyPageObs::CheckNumberField(int id) {
    const ObsNumberField* field = ObsNumberFieldOf(id);
    if (!field) return;
    const FieldCorrection correction = CheckFloatField(ItemText(m_hWnd, id), field->rule);
    ApplyFieldCorrection(m_hWnd, id, correction);
    notes_.Post(m_hWnd, id, correction);
}

// The numbers are checked again here because a page can be left while an edit still has the focus.
// Every field is checked before any note is shown, so one refusal covers them all. Returning FALSE
// keeps the page active, and the user sees the corrected value before going on.
BOOL CMyPropertyPageObs::OnKillActive() {
    for (const ObsNumberField& field : kObsNumberFields) CheckNumberField(field.controlId);
    if (notes_.ShowPending(m_hWnd)) return FALSE;
    return HeaderDataPage::OnKillActive();
}

// Three kinds of message are taken here: the request to show pending notes, the loss of focus of a
// number edit, and edits that mark the page as modified. The rest goes to the shared page class.
BOOL CMyPropertyPageObs::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == FieldNotes::kMessage) {
        notes_.ShowPending(m_hWnd);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        const int id = wincore::CommandId(wParam);
        const int code = wincore::CommandCode(wParam);
        if (code == EN_KILLFOCUS && ObsNumberFieldOf(id)) {
            CheckNumberField(id);
            return TRUE;
        }
        // ObsNumberFieldOf gives a pointer, null for other controls, so it serves as the test for
        // a number edit. While filling_ is set these notifications fall through to the base class
        // and the page stays unmodified.
        const bool edited = code == EN_CHANGE && (IsTextField(kObsTextFields, id) || ObsNumberFieldOf(id));
        const bool ticked = code == BN_CLICKED && id == IDC_OBS_ALL_OPTIONAL_HEADERS;
        if ((edited || ticked) && !filling_) {
            SetModified(TRUE);
            return TRUE;
        }
    }
    return HeaderDataPage::OnMessage(message, wParam, lParam, result);
}

// ---- Nav page ----

CMyPropertyPageNav::CMyPropertyPageNav(const NavAdditionalData& data)
    : HeaderDataPage(IDD_NAV_PAGE, HELP_NAV_PAGE, kNavHelpIds), data_(data) {}

BOOL CMyPropertyPageNav::OnInitDialog() {
    HeaderDataPage::OnInitDialog();
    filling_ = true;
    FillTextFields(m_hWnd, kNavTextFields, data_);
    filling_ = false;
    return TRUE;
}

// Both members are overwritten from the edits, so nothing of the earlier copy needs clearing
// first.
BOOL CMyPropertyPageNav::OnApply() {
    SaveTextFields(m_hWnd, kNavTextFields, data_);
    return HeaderDataPage::OnApply();
}

// With no number edits there is nothing to check on leaving a field; a change to either text just
// enables Apply through SetModified.
BOOL CMyPropertyPageNav::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND && wincore::CommandCode(wParam) == EN_CHANGE &&
        IsTextField(kNavTextFields, wincore::CommandId(wParam)) && !filling_) {
        SetModified(TRUE);
        return TRUE;
    }
    return HeaderDataPage::OnMessage(message, wParam, lParam, result);
}

// ---- Met page ----

CMyPropertyPageMet::CMyPropertyPageMet(const MetAdditionalData& data)
    : HeaderDataPage(IDD_MET_PAGE, HELP_MET_PAGE, kMetHelpIds), data_(data) {}

// The list is attached to samples_ before anything else touches it, as the calls below work
// through that object. Line i is added for data_.samples[i], and OnApply relies on this pairing.
BOOL CMyPropertyPageMet::OnInitDialog() {
    HeaderDataPage::OnInitDialog();
    samples_.SubclassDlgItem(IDC_MET_SAMPLES, this);
    filling_ = true;
    FillTextFields(m_hWnd, kMetTextFields, data_);
    samples_.ResetContent();
    const std::string format = SampleLineFormat();
    for (const dataMetCurrent& sample : data_.samples) {
        const std::string line = FormatSampleLine(format, FieldsOfSample(sample));
        samples_.AddString(line.c_str());
    }
    // A list box does not measure its own lines. Without an extent wider than the list, the
    // horizontal scroll bar has nothing to scroll.
    samples_.SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(WidestLine()));
    samples_.SetCurSel(0);
    // One sample per record: the list never grows or shrinks here.
    for (int id : {IDC_MET_ADD, IDC_MET_DELETE}) {
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
        ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    }
    filling_ = false;
    return TRUE;
}

// Measures each line in the list's font and returns the largest width plus a margin: lines of 280
// and 300 pixels give 304, an empty list gives 4.
int CMyPropertyPageMet::WidestLine() {
    // The lines are wider than the list: it scrolls sideways over the widest.
    HWND list = samples_.GetSafeHwnd();
    HDC dc = ::GetDC(list);
    // A fresh device context has the system font selected, not the list's, and the widths would
    // come out wrong. The old font is put back before the context is released.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (int i = 0; i < samples_.GetCount(); ++i) {
        CString line;
        samples_.GetText(i, line);
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, line, line.GetLength(), &size);
        widest = std::max<int>(widest, size.cx);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    return widest + 4;  // the item's own margin
}

void CMyPropertyPageMet::SetLine(int index, const std::string& line) {
    samples_.DeleteString(index);
    samples_.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.c_str()));
    samples_.SetCurSel(index);
    samples_.SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(WidestLine()));
}

// Takes the sample from the text of its line, not from data_, so a second edit starts from the
// first one's result even before Apply.
void CMyPropertyPageMet::EditSelectedSample() {
    if (samples_.GetCount() <= 0) return;
    // GetCurSel gives -1 when no line is selected; the first line is then edited.
    const int index = std::max(0, samples_.GetCurSel());
    CString line;
    samples_.GetText(index, line);
    MetSampleFields f;
    if (!ParseSampleLine(static_cast<const char*>(line), &f)) return;
    // The dialog writes through pointers into the local f, so a cancelled dialog leaves the list
    // as it was.
    EditMetCDialog dialog(&f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second, &f.pressure, &f.dryTemperature,
                          &f.humidity, &f.zenithWetDelay, this);
    if (dialog.DoModal() != IDOK) return;
    SetLine(index, FormatSampleLine(SampleLineFormat(), f));
    SetModified(TRUE);
}

// Builds the new samples beside the old ones and swaps them in after the loop, because a line that
// does not parse falls back on the old sample of the same index.
BOOL CMyPropertyPageMet::OnApply() {
    SaveTextFields(m_hWnd, kMetTextFields, data_);
    std::vector<dataMetCurrent> samples;
    for (int i = 0; i < samples_.GetCount(); ++i) {
        CString line;
        samples_.GetText(i, line);
        MetSampleFields fields;
        if (ParseSampleLine(static_cast<const char*>(line), &fields)) {
            samples.push_back(SampleOfFields(fields));
        } else {
            // A line our format did not print: keep the sample it stands for.
            samples.push_back(static_cast<size_t>(i) < data_.samples.size() ? data_.samples[static_cast<size_t>(i)]
                                                                              : dataMetCurrent());
        }
    }
    data_.samples = samples;
    return HeaderDataPage::OnApply();
}

BOOL CMyPropertyPageMet::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        const int id = wincore::CommandId(wParam);
        const int code = wincore::CommandCode(wParam);
        // The Edit button and a double click on a line do the same thing.
        if ((id == IDC_MET_EDIT && code == BN_CLICKED) || (id == IDC_MET_SAMPLES && code == LBN_DBLCLK)) {
            EditSelectedSample();
            return TRUE;
        }
        if (code == EN_CHANGE && IsTextField(kMetTextFields, id) && !filling_) {
            SetModified(TRUE);
            return TRUE;
        }
    }
    return HeaderDataPage::OnMessage(message, wParam, lParam, result);
}

// ---- Sheet ----

CMyPropertySheet1::CMyPropertySheet1(const dataObsNavMet& record, const char* caption, CWnd* parent)
    : CPropertySheet(IDS_HEADER_SHEET_CAPTION, parent),
      pageObs(record.obsData),
      pageNav(record.navData),
      pageMet(record.metData),
      caption_(caption ? caption : "") {
    // Asks the property sheet for its Help button, which OnInitDialog then labels.
    m_psh.dwFlags |= PSH_HASHELP;
}

// Pages are added here just when the caller added none. EditHeaderData adds its three beforehand,
// so they are not added twice.
INT_PTR CMyPropertySheet1::DoModal() {
    if (GetPageCount() == 0) {
        AddPage(&pageObs);
        AddPage(&pageNav);
        AddPage(&pageMet);
    }
    return CPropertySheet::DoModal();
}

// The base class runs first, then the standard buttons get their texts from the string resources.
// The caption given by the caller replaces the resource title unless it is empty.
BOOL CMyPropertySheet1::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    GetDlgItem(IDC_HEADER_SAVE)->SetWindowText(LoadStr(IDS_SAVE).c_str());
    GetDlgItem(IDC_HEADER_HELP)->SetWindowText(LoadStr(IDS_HELP).c_str());
    GetDlgItem(IDC_HEADER_CANCEL)->SetWindowText(LoadStr(IDS_CANCEL).c_str());
    if (!caption_.empty()) SetWindowText(caption_.c_str());
    return TRUE;
}

BOOL CMyPropertySheet1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        const int id = wincore::CommandId(wParam);
        // Only the button's own click counts as Apply pressed; the Apply
        // command that command 7 sends has no control window.
        if (id == IDC_HEADER_APPLY && wincore::CommandControl(lParam)) applied_ = 1;
        if (id == ID_HEADER_APPLY_TO_ALL) {
            // Sent, not posted: the pages have handled the Apply before EndDialog closes the
            // sheet. The zero lParam keeps this Apply from setting applied_ above.
            SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HEADER_APPLY, 0), 0);
            EndDialog(ID_HEADER_APPLY_TO_ALL);
            *result = 0;
            return TRUE;
        }
    }
    if (message == WM_CONTEXTMENU) {
        ContextHelp(wParam, kSheetHelpIds);
        // and then the default handling
    }
    return CPropertySheet::OnMessage(message, wParam, lParam, result);
}

// The parts are copied back whatever the result. After Cancel without Apply the pages still hold
// what they were given, so the record keeps its values; after Apply and then Cancel it takes the
// applied ones. The pages can be read after the windows are gone because their data is in members,
// not in controls.
INT_PTR EditHeaderData(dataObsNavMet& record, const char* caption, bool* applied) {
    CMyPropertySheet1 sheet(record, caption, nullptr);
    sheet.AddPage(&sheet.pageObs);
    sheet.AddPage(&sheet.pageNav);
    sheet.AddPage(&sheet.pageMet);
    const INT_PTR result = sheet.DoModal();
    record.obsData = sheet.pageObs.GetData();
    record.navData = sheet.pageNav.GetData();
    record.metData = sheet.pageMet.GetData();
    *applied = sheet.WasApplied() != 0;
    return result;
}
