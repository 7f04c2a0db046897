#pragma once
// Dialog data exchange: a dialog's DoDataExchange calls DDX_ functions that
// show a member in its control (UpdateData(FALSE)) or read it back
// (UpdateData(TRUE)), and DDV_ functions that check what was read against
// the control the last DDX_ call named. A refused value shows the layer's
// message (a number, a range, a length) and gives the focus back to that
// control (an edit's text selected); the rest of the exchange is skipped.
#include <windows.h>

#include "afx_string.h"

class CWnd;

// The layer's own prompts (a language library may hold them under these
// numbers; otherwise the layer's English texts).
constexpr UINT AFX_IDP_PARSE_INT = 0xF110;          // "Please enter an integer."
constexpr UINT AFX_IDP_PARSE_REAL = 0xF111;         // "Please enter a number."
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF112;    // "... an integer between %1 and %2."
constexpr UINT AFX_IDP_PARSE_REAL_RANGE = 0xF113;   // "... a number between %1 and %2."
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF114;  // "... no more than %1 characters."
constexpr UINT AFX_IDP_PARSE_RADIO_BUTTON = 0xF115;  // "Please select a button."

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control `id` of the dialog, remembered for the checks that follow;
    // null (and the exchange failed) when the dialog lacks it.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Ends the exchange after a refusal: the last control takes the focus.
    void Fail();
    BOOL Failed() const { return failed_; }

    const BOOL m_bSaveAndValidate;  // TRUE: controls -> members
    CWnd* const m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

private:
    BOOL failed_ = FALSE;
};

// Binds `control` to the dialog's control `id` once (SubclassDlgItem).
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
// Edit texts: integers as "%d"; floats with 6 and doubles with 15
// significant digits ("%.*g"). Reading refuses a text that is not a number
// (blanks around it allowed).
void DDX_Text(CDataExchange* exchange, int id, int& value);
void DDX_Text(CDataExchange* exchange, int id, float& value);
void DDX_Text(CDataExchange* exchange, int id, double& value);
void DDX_Text(CDataExchange* exchange, int id, CString& value);
// A combo box: showing selects the first item that begins with the text
// (a drop-down's edit takes the text when none does); reading takes the
// selected item's text of a drop-down list, else the edit's.
void DDX_CBString(CDataExchange* exchange, int id, CString& value);
// A group of radio buttons starting at `id`: the index of the checked one,
// -1 for none.
void DDX_Radio(CDataExchange* exchange, int id, int& value);

// The number DDX_Text of a double reads from `text`, without a message:
// FALSE for a text that is not a finite number (blanks around it allowed).
BOOL AfxTextToReal(const char* text, double& value);

// Checks of the value just read; showing only limits an edit's length.
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count);
void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum);
void DDV_MinMaxFloat(CDataExchange* exchange, float value, float minimum, float maximum);
void DDV_MinMaxDouble(CDataExchange* exchange, double value, double minimum, double maximum);
