/*
 * Settles a command item's state and passes wait-cursor requests to the current application, if
 * any.
 */
#include "afx_command.h"

#include "afx_app.h"

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    m_bEnableChanged = FALSE;
    BOOL handled = target && target->OnCmdMsg(m_nID, this);
    // A handler's own Enable call wins; an unhandled item stays untouched unless disabling was
    // requested.
    if (!m_bEnableChanged && (handled || disableIfNoHandler)) Enable(handled);
    return handled;
}

namespace {
void WaitCursor(int code) {
    if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(code);
}
}  // namespace

void CCmdTarget::BeginWaitCursor() { WaitCursor(1); }
void CCmdTarget::EndWaitCursor() { WaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { WaitCursor(0); }
