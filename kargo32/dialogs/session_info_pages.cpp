#include "session_info_pages.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "afx_ddx.h"
#include "kargo32_ids.h"
#include "message_crack.h"
#include "program_state.h"

namespace {

// A text field of the entry: at most size - 1 characters, whether or not
// the engine ended it.
template <size_t N>
CString FieldText(const char (&field)[N]) {
    return CString(std::string(field, strnlen(field, N - 1)));
}

// Copies at most N - 1 characters and the terminating zero; the rest of the
// field is cleared.
template <size_t N>
void StoreField(char (&field)[N], const CString& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.Str().data(), std::min(static_cast<size_t>(text.GetLength()), N - 1));
}

// The edit of each reading, in the order the page fills and reads them.
constexpr int kMeteoEdits[kMeteoFieldCount] = {IDC_PRESSURE_BEFORE, IDC_PRESSURE_AFTER, IDC_HUMIDITY_AFTER,
                                               IDC_HUMIDITY_BEFORE, IDC_DRY_AFTER,      IDC_DRY_BEFORE,
                                               IDC_WET_AFTER,       IDC_WET_BEFORE};

int FieldOfEdit(int id) {
    for (size_t i = 0; i < kMeteoFieldCount; ++i)
        if (kMeteoEdits[i] == id) return static_cast<int>(i);
    return -1;
}

bool IsPressure(size_t field) {
    return field == static_cast<size_t>(MeteoField::PressureBefore) ||
           field == static_cast<size_t>(MeteoField::PressureAfter);
}
bool IsTemperature(size_t field) { return field >= static_cast<size_t>(MeteoField::DryAfter); }

// The range a reading may be typed in, in the units shown: what a float
// holds for the pressures, what a signed byte holds for the others.
void ShownRange(size_t field, MeteoUnits units, double& low, double& high) {
    if (IsPressure(field)) {
        low = -FLT_MAX;
        high = FLT_MAX;
        if (units.pressure == kInchOfMercury) {
            low = MillibarToInchOfMercury(low);
            high = MillibarToInchOfMercury(high);
        }
        return;
    }
    low = -128;
    high = 127;
    if (IsTemperature(field) && units.temperature == kFahrenheit) {
        low = CelsiusToFahrenheit(low);
        high = CelsiusToFahrenheit(high);
    }
}

}  // namespace

// ---- antenna height ----

CAntennaHeightPage::CAntennaHeightPage(FileEntry& entry)
    : CPropertyPage(IDD_ANTENNA_HEIGHT_PAGE),
      m_before(entry.antennaHeightBefore),
      m_after(entry.antennaHeightAfter),
      entry_(&entry) {}

void CAntennaHeightPage::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, IDC_ANTENNA_HEIGHT_BEFORE, m_before);
    DDV_MinMaxFloat(exchange, m_before, -10000.f, 10000.f);
    DDX_Text(exchange, IDC_ANTENNA_HEIGHT_AFTER, m_after);
    DDV_MinMaxFloat(exchange, m_after, -10000.f, 10000.f);
}

BOOL CAntennaHeightPage::OnApply() {
    entry_->antennaHeightBefore = m_before;
    entry_->antennaHeightAfter = m_after;
    return TRUE;
}

// ---- comment ----

CCommentPage::CCommentPage(FileEntry& entry)
    : CPropertyPage(IDD_COMMENT_PAGE),
      m_receiverNumber(FieldText(entry.receiverNumber)),
      m_antennaNumber(FieldText(entry.antennaNumber)),
      m_operator(FieldText(entry.operatorCode)),
      m_comment(FieldText(entry.comment)),
      entry_(&entry) {}

void CCommentPage::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, IDC_RECEIVER_NUMBER, m_receiverNumber);
    DDV_MaxChars(exchange, m_receiverNumber, 3);
    DDX_Text(exchange, IDC_ANTENNA_NUMBER, m_antennaNumber);
    DDV_MaxChars(exchange, m_antennaNumber, 3);
    DDX_Text(exchange, IDC_OPERATOR, m_operator);
    DDV_MaxChars(exchange, m_operator, 3);
    DDX_Text(exchange, IDC_COMMENT, m_comment);
    DDV_MaxChars(exchange, m_comment, 13);
}

BOOL CCommentPage::OnApply() {
    StoreField(entry_->receiverNumber, m_receiverNumber);
    StoreField(entry_->antennaNumber, m_antennaNumber);
    StoreField(entry_->operatorCode, m_operator);
    StoreField(entry_->comment, m_comment);
    return TRUE;
}

// ---- meteo ----

CMeteoPage::CMeteoPage(FileEntry& entry)
    : CPropertyPage(IDD_METEO_PAGE), entry_(&entry), readings_(MeteoReadingsOf(entry)) {
    units_.temperature = theProgramState.temperatureUnit;
    units_.pressure = theProgramState.pressureUnit;
}

BOOL CMeteoPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    ShowUnitChoice();
    return TRUE;
}

void CMeteoPage::ShowUnitChoice() {
    ::CheckRadioButton(m_hWnd, IDC_CELSIUS, IDC_FAHRENHEIT,
                       units_.temperature == kFahrenheit ? IDC_FAHRENHEIT : IDC_CELSIUS);
    ::CheckRadioButton(m_hWnd, IDC_MILLIBAR, IDC_INCH_OF_MERCURY,
                       units_.pressure == kInchOfMercury ? IDC_INCH_OF_MERCURY : IDC_MILLIBAR);
}

void CMeteoPage::DoDataExchange(CDataExchange* exchange) {
    const bool reading = exchange->m_bSaveAndValidate;
    MeteoReadings shown = reading ? readings_ : InDisplayUnits(readings_, units_);
    for (size_t i = 0; i < kMeteoFieldCount; ++i) {
        DDX_Text(exchange, kMeteoEdits[i], shown.values[i]);
        double low = 0, high = 0;
        ShownRange(i, units_, low, high);
        DDV_MinMaxDouble(exchange, shown.values[i], low, high);
        if (i == 1 && !reading) {
            // The unit labels between the pressures and the other readings.
            const char* temperature = TemperatureUnitLabel(units_.temperature);
            for (int id : {IDC_DRY_BEFORE_UNIT, IDC_DRY_AFTER_UNIT, IDC_WET_BEFORE_UNIT, IDC_WET_AFTER_UNIT})
                SetDlgItemText(id, temperature);
            SetDlgItemText(IDC_PRESSURE_BEFORE_UNIT, PressureUnitLabel(units_.pressure));
            SetDlgItemText(IDC_PRESSURE_AFTER_UNIT, PressureUnitLabel(units_.pressure));
        }
    }
    if (reading && !exchange->Failed()) readings_ = InStorageUnits(shown, units_);
}

void CMeteoPage::ChangeUnits(MeteoUnits units) {
    if (units.temperature == units_.temperature && units.pressure == units_.pressure) return;
    if (!UpdateData(TRUE)) {
        ShowUnitChoice();  // the refused value keeps the old units
        return;
    }
    units_ = units;
    UpdateData(FALSE);
}

void CMeteoPage::Recompute(MeteoField field) {
    // Read without messages: while another edit holds no number nothing
    // changes, and the user is not stopped on the way to it.
    MeteoReadings shown;
    for (size_t i = 0; i < kMeteoFieldCount; ++i) {
        char text[128] = {};
        ::GetDlgItemTextA(m_hWnd, kMeteoEdits[i], text, sizeof text);
        if (!AfxTextToReal(text, shown.values[i])) return;
    }
    readings_ = InStorageUnits(shown, units_);
    RecomputeAfterChange(readings_, field);
    UpdateData(FALSE);
    changed_[static_cast<size_t>(field)] = 0;
}

BOOL CMeteoPage::OnApply() {
    if (!StoreMeteoReadings(readings_, *entry_)) {
        // A value worked out after the page was last read (its edit lost
        // the focus to another page or to OK) that the entry cannot hold:
        // the page comes forward and refuses it where it shows.
        HWND sheet = ::GetParent(m_hWnd);
        const LRESULT index = ::SendMessageA(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(m_hWnd), 0);
        if (index >= 0) ::SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        UpdateData(TRUE);
        return FALSE;
    }
    theProgramState.temperatureUnit = units_.temperature;
    theProgramState.pressureUnit = units_.pressure;
    return TRUE;
}

BOOL CMeteoPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        const int id = wincore::CommandId(wParam);
        const int code = wincore::CommandCode(wParam);
        const int field = FieldOfEdit(id);
        if (field >= 0 && code == EN_CHANGE) {
            changed_[static_cast<size_t>(field)] = 1;
            return TRUE;
        }
        if (field >= 0 && code == EN_KILLFOCUS) {
            if (changed_[static_cast<size_t>(field)]) Recompute(static_cast<MeteoField>(field));
            return TRUE;
        }
        if (code == BN_CLICKED && id >= IDC_CELSIUS && id <= IDC_INCH_OF_MERCURY) {
            MeteoUnits units = units_;
            if (id == IDC_CELSIUS || id == IDC_FAHRENHEIT) units.temperature = id == IDC_FAHRENHEIT ? kFahrenheit : kCelsius;
            else units.pressure = id == IDC_INCH_OF_MERCURY ? kInchOfMercury : kMillibar;
            ChangeUnits(units);
            return TRUE;
        }
    }
    return CPropertyPage::OnMessage(message, wParam, lParam, result);
}
