#include "rename_dlg.h"

#include <cstring>

#include "afx_ddx.h"
#include "afx_message_box.h"
#include "kargo32_ids.h"
#include "output_names.h"

namespace {
// The message that says why a name is refused; 0 for a usable name.
UINT RefusalOf(TargetNameFault fault) {
    switch (fault) {
    case TargetNameFault::kForbiddenCharacter: return IDS_BAD_FILE_NAME_CHARACTER;
    case TargetNameFault::kDoubleDot: return IDS_NAME_HAS_DOUBLE_DOT;
    case TargetNameFault::kTrailingDotOrBlank: return IDS_NAME_ENDS_IN_DOT_OR_BLANK;
    case TargetNameFault::kDeviceName: return IDS_NAME_OF_A_DEVICE;
    default: return 0;
    }
}
}  // namespace

CRenameDlg::CRenameDlg(const char* mask, const char* currentName, CWnd* parent)
    : CDialog(IDD_RENAME, parent), m_name(currentName), oldName_(currentName), edit_(mask) {}

CRenameDlg::~CRenameDlg() {
    if (font_) DeleteObject(font_);
}

void CRenameDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_NEW_NAME, edit_);
    if (exchange->m_bSaveAndValidate) {
        edit_.GetWindowText(m_name);
    } else {
        edit_.SetInput(m_name, 0, true);
    }
}

BOOL CRenameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LOGFONTA font = {};
    HFONT current = edit_.GetFont();
    GetObjectA(current ? current : GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;  // 0x31
    std::strcpy(font.lfFaceName, "Courier New");
    font_ = CreateFontIndirectA(&font);
    edit_.SetFont(font_);
    edit_.SetInsertMode(false);
    CenterWindow();
    return TRUE;
}

void CRenameDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // A masked name with nothing typed in it is as empty as an empty one.
    if (m_name.IsEmpty() || (!edit_.MaskText().empty() && edit_.IsBlank())) {
        AfxMessageBox(IDS_ENTER_VALID_NAME, MB_OK | MB_ICONEXCLAMATION);
        edit_.SetFocus();
        return;
    }
    if (m_name.Str() == oldName_.Str()) {
        AfxMessageBox(IDS_ENTER_NEW_NAME, MB_OK | MB_ICONEXCLAMATION);
        edit_.SetFocus();
        return;
    }
    // The item's files are named after the new name: one the PC would
    // refuse, or take for another file, is asked for again with the reason.
    if (const UINT why = RefusalOf(FaultOfTargetName(m_name.Str()))) {
        CString text;
        AfxFormatString1(text, why, m_name);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        edit_.SetFocus();
        return;
    }
    EndDialog(IDOK);
}
