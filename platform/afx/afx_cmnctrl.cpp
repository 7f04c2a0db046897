/*
 * Creates the animation and status-bar controls and turns clip and range requests into control
 * messages.
 */
#include "afx_cmnctrl.h"

#include "afx_app.h"

BOOL CAnimateCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, ANIMATE_CLASSA, "", style, rect, parent, id);
}

BOOL CAnimateCtrl::Open(UINT clipId) {
    // The holder's handle travels with the id, since the clip may lie in another module than the
    // program.
    HMODULE holder = AfxGetResources().Holder(clipId, "AVI");
    return static_cast<BOOL>(SendMessage(ACM_OPENA, reinterpret_cast<WPARAM>(holder),
                                         reinterpret_cast<LPARAM>(MAKEINTRESOURCEA(clipId))));
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    // FALSE only chooses which limit the message returns; the structure receives both.
    PBRANGE range = {};
    SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    lower = range.iLow;
    upper = range.iHigh;
}

BOOL CStatusBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, STATUSCLASSNAMEA, "", style, rect, parent, id);
}
