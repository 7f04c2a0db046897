/*
 * Counts nested long operations, so that the first one in starts the wait cursor and the last one
 * out ends it and acts on a pending quit.
 */
#include "busy_counter.h"

#include <windows.h>

#include "afx_app.h"
#include "afx_wnd.h"
#include "program_state.h"
#include "seams.h"

BusyCounter theBusyCounter;

void BusyCounter::Enter() {
    if (CWinApp* app = AfxGetApp()) {
        if (level_ == 0) app->BeginWaitCursor();
        else app->RestoreWaitCursor();
    }
    ++level_;
}

void BusyCounter::Leave() {
    // A Leave without a matching Enter changes nothing, so the level cannot fall below 0.
    if (level_ == 0) return;
    if (--level_ > 0) return;
    if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
    CWnd* main = AfxGetMainWnd();
    if (theProgramState.quitting && main && main->m_hWnd) main->PostMessage(WM_CLOSE);
}

bool BusyCounter::RefuseWhenBusy() const {
    if (!Busy()) return false;
    wincore::Beep(MB_ICONEXCLAMATION);
    return true;
}
