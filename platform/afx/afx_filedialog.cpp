/*
 * Shows the system's open or save dialog from one OPENFILENAMEA, which the constructor fills with
 * pointers into the object's own buffers and strings. DoModal passes it to the system, which calls
 * HookProc for the child dialog's messages; the hook recovers the object and turns notifications
 * into calls of the virtual handlers. The chosen path comes back in file_, where GetPathName and
 * GetFileName read it. SetChildTemplate merely edits the structure, so it has to come before
 * DoModal.
 */
#include "afx_filedialog.h"

#include <cstring>

#include "afx_app.h"

std::string CFileDialog::SystemFilter(const char* filter) {
    std::string text = filter ? filter : "";
    for (char& c : text) {
        // "Text|*.txt", written without closing bars, becomes "Text", a NUL, "*.txt" and then the
        // two NULs added below.
        if (c == '|') c = '\0';
    }
    // The list ends with two NULs whatever the caller wrote.
    text.push_back('\0');
    text.push_back('\0');
    return text;
}

CFileDialog::CFileDialog(BOOL openDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : open_(openDialog), filter_(filter ? SystemFilter(filter) : std::string()),
      defaultExtension_(defaultExtension ? defaultExtension : "") {
    if (fileName) lstrcpynA(file_, fileName, MAX_PATH);
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
    m_ofn.lpstrFilter = filter_.empty() ? nullptr : filter_.c_str();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = file_;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrFileTitle = title_;
    m_ofn.nMaxFileTitle = MAX_PATH;
    m_ofn.lpstrDefExt = defaultExtension_.empty() ? nullptr : defaultExtension_.c_str();
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK;
    m_ofn.lpfnHook = HookProc;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
}

bool CFileDialog::SetChildTemplate(UINT id) {
    const DLGTEMPLATE* child = AfxGetResources().DialogTemplate(id);
    if (!child) return false;
    // A template handle is the locked resource itself, so the language
    // library's template serves as well as the module's own.
    m_ofn.hInstance = reinterpret_cast<HINSTANCE>(const_cast<DLGTEMPLATE*>(child));
    m_ofn.Flags |= OFN_ENABLETEMPLATEHANDLE;
    return true;
}

UINT_PTR CALLBACK CFileDialog::HookProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CFileDialog*>(reinterpret_cast<OPENFILENAMEA*>(lParam)->lCustData);
        // Later messages do not carry the OPENFILENAMEA, so the window keeps the object's address;
        // before this point the lookup below yields null and the hook returns 0.
        SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
        self->m_hWnd = hwnd;
        return self->OnInitDialog();
    }
    auto* self = reinterpret_cast<CFileDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (!self) return 0;
    if (message == WM_NOTIFY) {
        switch (reinterpret_cast<NMHDR*>(lParam)->code) {
        case CDN_FILEOK: {
            const BOOL keepOpen = self->OnFileNameOK();
            // A dialog procedure hands its result over in DWLP_MSGRESULT; the nonzero return makes
            // the system honour it and keep the dialog open.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, keepOpen ? 1 : 0);
            return keepOpen;
        }
        case CDN_FOLDERCHANGE: self->OnFolderChange(); return 0;
        case CDN_SELCHANGE: self->OnFileNameChange(); return 0;
        default: break;
        }
    }
    if (message == WM_DESTROY) self->m_hWnd = nullptr;
    return 0;
}

INT_PTR CFileDialog::DoModal() {
    if (!m_ofn.hwndOwner) m_ofn.hwndOwner = GetActiveWindow();
    BOOL chosen = open_ ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
    // A dialog that failed to open also reads as IDCANCEL.
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const {
    const char* slash = strrchr(file_, '\\');
    return CString(slash ? slash + 1 : file_);
}
