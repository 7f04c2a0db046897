#include "afx_filedialog.h"

#include <cstring>

std::string CFileDialog::SystemFilter(const char* filter) {
    std::string text = filter ? filter : "";
    for (char& c : text) {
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
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal() {
    if (!m_ofn.hwndOwner) m_ofn.hwndOwner = GetActiveWindow();
    BOOL chosen = open_ ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const {
    const char* slash = strrchr(file_, '\\');
    return CString(slash ? slash + 1 : file_);
}
