#pragma once
// Wrappers of three common controls as the class library names them: the
// AVI animation, the progress bar and the plain status-bar control (the
// frame's bottom bar is CStatusBar). Each is made by Create or bound to a
// dialog's control with SubclassDlgItem.
#include <windows.h>

#include <commctrl.h>

#include "afx_wnd.h"

class CAnimateCtrl : public CWnd {
public:
    // ACS_ `style` bits with the window style bits.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Opens clip resource `clipId` (type "AVI") of the current module's
    // chain: the language library's when it has one. With ACS_AUTOPLAY the
    // clip plays at once.
    BOOL Open(UINT clipId);
    // Plays frames `from` to `to` (-1: the last), `repeat` times (-1: for
    // ever).
    BOOL Play(UINT from, UINT to, UINT repeat) {
        return static_cast<BOOL>(SendMessage(ACM_PLAY, repeat, MAKELPARAM(from, to)));
    }
    BOOL Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP)); }
    // Closes the clip: the control shows nothing.
    BOOL Close() { return static_cast<BOOL>(SendMessage(ACM_OPENA)); }
};

class CProgressCtrl : public CWnd {
public:
    void SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper)); }
    void GetRange(int& lower, int& upper) const;
    // The previous position.
    int SetPos(int position) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(position))); }
    int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
};

class CStatusBarCtrl : public CWnd {
public:
    // SBARS_ and CCS_ `style` bits with the window style bits.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // `count` parts ending at the `rightEdges` (client pixels; -1 reaches
    // the right end).
    BOOL SetParts(int count, const int* rightEdges) {
        return static_cast<BOOL>(SendMessage(SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges)));
    }
    int GetParts(int count, int* rightEdges) const {
        return static_cast<int>(SendMessage(SB_GETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges)));
    }
    // The rectangle of part `part`; false when there is no such part.
    BOOL GetRect(int part, RECT* rect) const {
        return static_cast<BOOL>(SendMessage(SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(rect)));
    }
    // Text of part `part` drawn with the SBT_ `type`.
    BOOL SetText(const char* text, int part, int type) {
        return static_cast<BOOL>(SendMessage(SB_SETTEXTA, static_cast<WPARAM>(part | type), reinterpret_cast<LPARAM>(text)));
    }
};
