/*
 * Runs a modeless box whose object lives as long as its window: initialisation registers it in
 * theProgramState.waitBox, and PostNcDestroy unregisters and deletes it. Callers therefore never
 * delete a box that Open returned.
 */
#include "wait_box.h"

#include "kargo32_ids.h"
#include "program_state.h"

CWaitBox::CWaitBox(const char* text, CWnd* parent) : CDialog(IDD_WAIT_BOX, parent), text_(text) {}

CWaitBox* CWaitBox::Open(const char* text, CWnd* parent) {
    auto* box = new CWaitBox(text, parent);
    if (box->Create(IDD_WAIT_BOX, parent)) return box;
    delete box;
    return nullptr;
}

BOOL CWaitBox::OnInitDialog() {
    CDialog::OnInitDialog();
    theProgramState.waitBox = this;
    CenterWindow();
    SetDlgItemText(IDC_WAIT_TEXT, text_);
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

void CWaitBox::PostNcDestroy() {
    if (theProgramState.waitBox == this) theProgramState.waitBox = nullptr;
    // No member may be touched after this line.
    delete this;
}

void CloseWaitBox() {
    if (theProgramState.waitBox && theProgramState.waitBox->m_hWnd) theProgramState.waitBox->DestroyWindow();
}
