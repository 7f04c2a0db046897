#include "conversion_pages.h"

#include "about_dialog.h"
#include "program_paths.h"
#include "tranzo_ids.h"

namespace {
// Help contexts of the handheld-format pages.
constexpr UINT kHandheldToRinexHelp = 2004;
constexpr UINT kRinexToHandheldHelp = 2005;

CString UpperCase(const CString& text) {
    std::string upper = text.Str();
    if (!upper.empty()) CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));
    return CString(upper);
}
}  // namespace

ConversionPage::ConversionPage(UINT templateId, UINT helpContext, const char* inputDirectory,
                               const char* outputDirectory)
    : CPropertyPage(templateId), initialInput_(inputDirectory), initialOutput_(outputDirectory),
      helpContext_(helpContext) {}

void ConversionPage::ShowDirectories(int inputLabel, const CString& input, int outputLabel,
                                     const CString& output) {
    GetDlgItem(inputLabel)->SetWindowText(UpperCase(input));
    GetDlgItem(outputLabel)->SetWindowText(UpperCase(output));
}

BOOL ConversionPage::OnApply() {
    ShowAboutBox();
    return FALSE;
}

BOOL ConversionPage::OnCommandHelp(LPARAM context) {
    ProgramHelp(m_hWnd, HELP_CONTEXT, context ? static_cast<ULONG_PTR>(context) : helpContext_);
    return TRUE;
}

CMyPropertyPage2::CMyPropertyPage2(const char* inputDirectory, const char* outputDirectory)
    : ConversionPage(IDD_RINEX_TO_RAW_PAGE, HELP_RINEX_TO_RAW_PAGE, inputDirectory, outputDirectory),
      inputDir(inputDirectory), outputDir(outputDirectory) {}

BOOL CMyPropertyPage2::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    ShowDirectories(IDC_RINEX_INPUT_DIR_LABEL, inputDir, IDC_RINEX_OUTPUT_DIR_LABEL, outputDir);
    return TRUE;
}

CMyPropertyPage3::CMyPropertyPage3(const char* inputDirectory, const char* outputDirectory)
    : ConversionPage(IDD_HANDHELD_TO_RINEX_PAGE, kHandheldToRinexHelp, inputDirectory, outputDirectory) {}

CMyPropertyPage4::CMyPropertyPage4(const char* inputDirectory, const char* outputDirectory)
    : ConversionPage(IDD_RINEX_TO_HANDHELD_PAGE, kRinexToHandheldHelp, inputDirectory, outputDirectory) {
    m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
}
