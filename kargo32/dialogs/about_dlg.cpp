/*
 * Centres the about box and fills its version line from the module's ProductVersion string; when
 * that value cannot be read, the control keeps the template's text.
 */
#include "about_dlg.h"

#include <string>

#include "afx_app.h"
#include "kargo32_ids.h"
#include "product_version.h"
#include "resource_chain.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    wincore::ProductVersion version(wincore::ModulePath(AfxGetInstanceHandle()).c_str());
    const char* product = nullptr;
    if (version.GetValue("ProductVersion", &product)) SetDlgItemText(IDC_ABOUT_VERSION, (std::string("Version ") + product).c_str());
    return TRUE;
}
