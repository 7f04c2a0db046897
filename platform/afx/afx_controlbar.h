#pragma once
// CControlBar: a bar along an edge of its frame (tool bar, status bar). The
// frame lays its visible bars out along their edges and gives the rest to
// its client; at idle time each bar asks the frame for the states of its
// commands.
#include <windows.h>

#include "afx_wnd.h"

// Bar styles (the low word of the style given to a bar's Create; the high
// word is the window style).
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;      // buttons show the text after '\n' of their command's string
constexpr DWORD CBRS_FLYBY = 0x0020;         // the status text follows the button under the mouse
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;  // kept for the programs; bars here never float

class CFrameWnd;

class CControlBar : public CWnd {
public:
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    // The bar's size along its edge: width and height in pixels.
    virtual SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) = 0;
    // Asks `target` for the states of the bar's commands.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {}

protected:
    // Creates the common control of `className` as child `id` of `parent`
    // with the window style of `style` (plus `controlStyle`) and keeps the
    // bar style; the window is routed to this bar. False on failure.
    BOOL CreateBar(const char* className, DWORD style, DWORD controlStyle, CWnd* parent, UINT id);
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    DWORD m_dwStyle = 0;
};
