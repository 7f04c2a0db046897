#include "afx_message_box.h"

#include <string>

#include "afx_app.h"
#include "afx_wnd.h"
#include "message_box.h"

int AfxMessageBox(const char* text, UINT type) {
    CWinApp* app = AfxGetApp();
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    if (!owner || !IsWindow(owner)) owner = GetActiveWindow();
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
    std::string filled = format.Str();
    const std::string with = argument ? argument : "";
    for (size_t at = filled.find("%1"); at != std::string::npos; at = filled.find("%1", at + with.size())) {
        filled.replace(at, 2, with);
    }
    text = filled;
}
