/*
 * Screens typed characters before an edit control inserts them. Both classes run the same filter
 * with their own refused set, and CEdit sees only the messages it lets through.
 */
#include "file_name_edit.h"

#include <cstring>

#include "afx_message_box.h"
#include "kargo32_ids.h"
#include "seams.h"

const char kFileNameRefused[] = "\\/:*?\"<>|";
const char kWildcardRefused[] = "\\/:\"<>|";

bool RefuseCharacter(HWND edit, unsigned char c, const char* refused) {
    // strchr also finds the terminating zero, so without the first test a zero character would
    // count as refused.
    if (c == 0 || !std::strchr(refused, c)) return false;
    wincore::Beep(MB_ICONEXCLAMATION);
    AfxMessageBox(IDS_BAD_FILE_NAME_CHARACTER, MB_OK | MB_ICONERROR);
    return true;
}

namespace {
BOOL FilterCharacter(HWND edit, UINT message, WPARAM wParam, LRESULT* result, const char* refused) {
    if (message != WM_CHAR || !RefuseCharacter(edit, static_cast<unsigned char>(wParam), refused)) return FALSE;
    *result = 0;
    // Reporting the message as handled is what drops the character.
    return TRUE;
}
}  // namespace

BOOL CFileNameEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return FilterCharacter(m_hWnd, message, wParam, result, kFileNameRefused) ||
           CEdit::OnMessage(message, wParam, lParam, result);
}

BOOL CWildcardEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return FilterCharacter(m_hWnd, message, wParam, result, kWildcardRefused) ||
           CEdit::OnMessage(message, wParam, lParam, result);
}
