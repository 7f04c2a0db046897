/*
 * Shows the progress of a running operation in a modeless window and publishes the dialog through
 * theProgramState.progressDialog from its initialisation until WM_DESTROY. Figures arrive by
 * direct calls to Update or as ProgressUpdateMessage, with the percent in wParam and the bytes in
 * lParam. Cancelling destroys the window but not the C++ object.
 */
#include "progress_dlg.h"

#include <cstdio>

#include "kargo32_ids.h"
#include "program_messages.h"
#include "program_state.h"
#include "seams.h"
#include "transport_messages.h"
#include "wait_box.h"

namespace {
// The receiver types whose transfers stop on the transport's abort atom.
bool AbortsOnAtom(int receiverType) { return receiverType >= 12 && receiverType <= 18; }
}  // namespace

CProgressDlg::CProgressDlg(UINT captionId, CWnd* parent)
    : CDialog(IDD_PROGRESS, parent), captionId_(captionId), parent_(parent) {}

CProgressDlg::~CProgressDlg() {
    // Destroying the window here, while the object is still a CProgressDlg, lets WM_DESTROY reach
    // this class's OnMessage; from the base destructor the override would no longer be called and
    // the shared pointer would dangle.
    if (m_hWnd) DestroyWindow();
}

BOOL CProgressDlg::Create() { return CDialog::Create(IDD_PROGRESS, parent_); }

BOOL CProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    theProgramState.progressDialog = this;
    CenterWindow();
    CString caption;
    caption.LoadString(captionId_);
    SetWindowText(caption);
    bar_.SubclassDlgItem(IDC_PROGRESS_BAR, this);
    bar_.SetRange(0, 100);
    clip_.SubclassDlgItem(IDC_PROGRESS_ANIMATION, this);
    // An end frame of -1 means the last frame and a repeat count of -1 means without end, so the
    // clip loops.
    if (clip_.Open(IDR_CLIP_COPYING)) clip_.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1));
    return TRUE;
}

void CProgressDlg::Update(int percent, long bytes) {
    bar_.SetPos(percent);
    char text[32];
    std::snprintf(text, sizeof text, "%d", percent);
    SetDlgItemText(IDC_PROGRESS_PERCENT, text);
    std::snprintf(text, sizeof text, "%ld", bytes);
    SetDlgItemText(IDC_PROGRESS_BYTES, text);
}

void CProgressDlg::ShowCancel(BOOL show) {
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CProgressDlg::OnCancel() {
    wincore::Beep(MB_ICONEXCLAMATION);
    if (AbortsOnAtom(theProgramState.receiverType)) {
        CString text;
        text.LoadString(IDS_ABORTING_TRANSFER);
        // The box gets parent_, not this dialog, as its parent, so the DestroyWindow below does
        // not take it along.
        CWaitBox::Open(text, parent_);
        if (!theProgramState.leftPaneIsPcFolder) {
            GlobalAddAtomA(AbortTransferAtom);
            Sleep(0);
        }
    }
    DestroyWindow();
}

BOOL CProgressDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case ProgressUpdateMessage:
        Update(static_cast<int>(wParam), static_cast<long>(lParam));
        *result = 0;
        return TRUE;
    case WM_DESTROY:
        // The comparison keeps a closing dialog from clearing the pointer of another one that has
        // registered since.
        if (theProgramState.progressDialog == this) theProgramState.progressDialog = nullptr;
        return CDialog::OnMessage(message, wParam, lParam, result);
    default:
        return CDialog::OnMessage(message, wParam, lParam, result);
    }
}
