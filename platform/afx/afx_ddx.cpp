/*
 * Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
 * sets, and checks them on the way in. The DDX_ functions get their window from PrepareCtrl or
 * PrepareEditCtrl, which record it in the CDataExchange; a refusal in a DDV_ function acts on that
 * record, so each check belongs straight after the exchange of its value. A bad value goes through
 * Refuse to Fail; from then on the prepare functions return null and the checks return at once,
 * which skips the rest without exceptions.
 */
#include "afx_ddx.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "afx_app.h"
#include "afx_message_box.h"
#include "afx_wnd.h"
#include "window_text.h"

namespace {

// The prompt `id` of the current module's chain, else the layer's own text.
CString LayerPrompt(UINT id) {
    std::string text = AfxGetResources().String(id);
    if (!text.empty()) return CString(text);
    switch (id) {
    case AFX_IDP_PARSE_INT:
        return "Please enter an integer.";
    case AFX_IDP_PARSE_REAL:
        return "Please enter a number.";
    case AFX_IDP_PARSE_INT_RANGE:
        return "Please enter an integer between %1 and %2.";
    case AFX_IDP_PARSE_REAL_RANGE:
        return "Please enter a number between %1 and %2.";
    case AFX_IDP_PARSE_STRING_SIZE:
        return "Please enter no more than %1 characters.";
    case AFX_IDP_PARSE_RADIO_BUTTON:
        return "Please select a button.";
    default:
        return CString();
    }
}

// Shows prompt `id` filled with the arguments and fails the exchange.
void Refuse(CDataExchange* exchange, UINT id, const char* first = nullptr, const char* second = nullptr) {
    const char* arguments[] = {first, second};
    CString text;
    AfxFormatStrings(text, LayerPrompt(id), arguments, 2);
    // The box comes before Fail, so that the focus Fail sets is not lost to the box.
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    exchange->Fail();
}

// True for an empty rest too, so the parsers test separately that at least one digit was read.
bool OnlyBlanks(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    return *text == '\0';
}

bool ParseInt(const std::string& text, int& value) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(start, &end, 10);
    // "12 " gives 12, while "12.5" and "12x" leave a rest and are refused. Where long is as narrow
    // as int, 3000000000 is clamped to LONG_MAX and only ERANGE reveals it.
    if (end == start || !OnlyBlanks(end) || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

// A finite number: "inf" and "nan" would pass every range check.
bool ParseReal(const std::string& text, double& value) {
    const char* start = text.c_str();
    char* end = nullptr;
    double parsed = std::strtod(start, &end);
    // An overflow such as "1e999" comes back from strtod as infinity and is refused here as well.
    if (end == start || !OnlyBlanks(end) || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// "%g" drops trailing zeros and turns to an exponent for large values: with 6 digits, 0.5 gives
// "0.5" and 1234567 gives "1.23457e+06".
std::string RealText(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

// `value` is written only after a successful parse, so a refused text leaves it as it was.
void ExchangeReal(CDataExchange* exchange, int id, double& value, int digits) {
    HWND edit = exchange->PrepareEditCtrl(id);
    if (!edit) return;
    if (!exchange->m_bSaveAndValidate) {
        SetWindowTextA(edit, RealText(value, digits).c_str());
        return;
    }
    double read = 0;
    if (!ParseReal(wincore::WindowText(edit), read)) return Refuse(exchange, AFX_IDP_PARSE_REAL);
    value = read;
}

// Both limits are inclusive. The message prints them with the same number of digits as the edit
// shows.
void CheckReal(CDataExchange* exchange, double value, double minimum, double maximum, int digits) {
    if (exchange->Failed() || !exchange->m_bSaveAndValidate) return;
    if (value >= minimum && value <= maximum) return;
    Refuse(exchange, AFX_IDP_PARSE_REAL_RANGE, RealText(minimum, digits).c_str(), RealText(maximum, digits).c_str());
}

}  // namespace

// Null is turned away first, because ParseReal takes a std::string, which cannot be built from
// null.
BOOL AfxTextToReal(const char* text, double& value) { return text && ParseReal(text, value); }

// Once the exchange has failed this returns null, and that is what stops the later DDX_ calls. A
// missing control fails it without a message or a change of focus.
HWND CDataExchange::PrepareCtrl(int id) {
    if (failed_) return nullptr;
    HWND control = GetDlgItem(m_pDlgWnd->GetSafeHwnd(), id);
    if (!control) {
        failed_ = TRUE;
        return nullptr;
    }
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

// The flag is set after PrepareCtrl, which clears it for every control.
HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    if (control) m_bEditLastControl = TRUE;
    return control;
}

// When members are being shown, this only marks the exchange as failed and leaves the focus alone.
void CDataExchange::Fail() {
    failed_ = TRUE;
    if (!m_bSaveAndValidate || !m_hWndLastControl) return;
    SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    // DoDataExchange runs again on each UpdateData, so a bound control is skipped. The last
    // control then stays the one named before.
    if (control.GetSafeHwnd()) return;
    HWND hwnd = exchange->PrepareCtrl(id);
    if (hwnd && !control.SubclassWindow(hwnd)) exchange->Fail();
}

void DDX_Text(CDataExchange* exchange, int id, int& value) {
    HWND edit = exchange->PrepareEditCtrl(id);
    if (!edit) return;
    if (!exchange->m_bSaveAndValidate) {
        SetWindowTextA(edit, std::to_string(value).c_str());
        return;
    }
    int read = 0;
    if (!ParseInt(wincore::WindowText(edit), read)) return Refuse(exchange, AFX_IDP_PARSE_INT);
    value = read;
}

// Goes through a double but keeps to the 6 digits of a float: 0.1f shows as "0.1", where 15 digits
// would show 0.100000001490116.
void DDX_Text(CDataExchange* exchange, int id, float& value) {
    double wide = value;
    ExchangeReal(exchange, id, wide, FLT_DIG);
    if (exchange->m_bSaveAndValidate && !exchange->Failed()) value = static_cast<float>(wide);
}

void DDX_Text(CDataExchange* exchange, int id, double& value) { ExchangeReal(exchange, id, value, DBL_DIG); }

void DDX_Text(CDataExchange* exchange, int id, CString& value) {
    HWND edit = exchange->PrepareEditCtrl(id);
    if (!edit) return;
    if (exchange->m_bSaveAndValidate) value = wincore::WindowText(edit);
    else SetWindowTextA(edit, value);
}

void DDX_CBString(CDataExchange* exchange, int id, CString& value) {
    HWND combo = exchange->PrepareCtrl(id);
    if (!combo) return;
    // The combo type is a number in the two low style bits, not a set of flags: CBS_DROPDOWNLIST
    // is 3 and contains the bits of the other two types, so both bits are compared.
    bool list = (GetWindowLongPtrA(combo, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
    if (!exchange->m_bSaveAndValidate) {
        // Starting at -1 searches the whole list. The match is by prefix and ignores case, so "ar"
        // can select "Arial".
        LRESULT found = SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<const char*>(value)));
        if (found == CB_ERR && !list) SetWindowTextA(combo, value);
        return;
    }
    if (!list) {
        value = wincore::WindowText(combo);
        return;
    }
    LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    // Without a selection CB_ERR is carried on as the length, and the member becomes empty.
    LRESULT length = index == CB_ERR ? CB_ERR : SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) {
        value.Empty();
        return;
    }
    // CB_GETLBTEXTLEN does not count the terminator that CB_GETLBTEXT writes, hence the extra
    // character.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    value = text.data();
}

// Walks the siblings in z-order from `id` up to the next one with WS_GROUP. Only radio buttons are
// counted, so a label between them does not shift the index: with the second of three buttons
// checked, the value is 1. Showing -1 unchecks them all.
void DDX_Radio(CDataExchange* exchange, int id, int& value) {
    HWND button = exchange->PrepareCtrl(id);
    if (!button) return;
    if (exchange->m_bSaveAndValidate) value = -1;
    int index = 0;
    do {
        if (SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (!exchange->m_bSaveAndValidate) {
                SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            } else if (SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                value = index;
            }
            ++index;
        }
        button = GetWindow(button, GW_HWNDNEXT);
    } while (button && !(GetWindowLongPtrA(button, GWL_STYLE) & WS_GROUP));
}

void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count) {
    if (exchange->Failed() || !exchange->m_hWndLastControl) return;
    if (!exchange->m_bSaveAndValidate) {
        // The limit holds for typing only; text set by the program can be longer, so the length is
        // checked again on reading.
        if (exchange->m_bEditLastControl) SendMessageA(exchange->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
        return;
    }
    if (value.GetLength() > count) Refuse(exchange, AFX_IDP_PARSE_STRING_SIZE, std::to_string(count).c_str());
}

void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum) {
    if (exchange->Failed() || !exchange->m_bSaveAndValidate) return;
    if (value >= minimum && value <= maximum) return;
    Refuse(exchange, AFX_IDP_PARSE_INT_RANGE, std::to_string(minimum).c_str(), std::to_string(maximum).c_str());
}

void DDV_MinMaxFloat(CDataExchange* exchange, float value, float minimum, float maximum) {
    CheckReal(exchange, value, minimum, maximum, FLT_DIG);
}

void DDV_MinMaxDouble(CDataExchange* exchange, double value, double minimum, double maximum) {
    CheckReal(exchange, value, minimum, maximum, DBL_DIG);
}
