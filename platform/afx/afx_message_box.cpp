/*
 * Shows message boxes with a given text or a string resource, and fills numbered markers in texts.
 */
#include "afx_message_box.h"

#include <string>

#include "afx_app.h"
#include "afx_wnd.h"
#include "message_box.h"

int AfxMessageBox(const char* text, UINT type) {
    CWinApp* app = AfxGetApp();
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    if (!owner || !IsWindow(owner)) owner = GetActiveWindow();
    // An owner that is a child window is replaced by its top-level window.
    if (owner) owner = GetAncestor(owner, GA_ROOT);
    return wincore::MessageBoxSeam(owner, text, app ? app->m_pszAppName : nullptr, type);
}

int AfxMessageBox(UINT textId, UINT type) {
    CString text;
    text.LoadString(textId);
    return AfxMessageBox(text, type);
}

void AfxFormatString1(CString& text, UINT id, const char* argument) {
    CString format;
    format.LoadString(id);
    AfxFormatStrings(text, format, &argument, 1);
}

void AfxFormatStrings(CString& text, const char* format, const char* const* arguments, int count) {
    // A copy is filled and `text` assigned last, so `format` and the arguments may point into
    // `text`.
    std::string filled = format ? format : "";
    for (int n = 0; n < count && n < 9; ++n) {
        const std::string marker = {'%', static_cast<char>('1' + n)};
        const std::string with = arguments[n] ? arguments[n] : "";
        // The search goes on behind the inserted text, so an argument holding its own marker ends:
        // "%1" filled with "a%1" gives "a%1".
        for (size_t at = filled.find(marker); at != std::string::npos; at = filled.find(marker, at + with.size())) {
            filled.replace(at, 2, with);
        }
    }
    text = filled;
}
