#pragma once
// CStatusBar: the common controls' status bar as a frame's bottom bar, cut
// into panes of given widths; one pane may stretch over what the others
// leave. Pane 0 is the frame's message pane (fly-by and status texts).
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "afx_controlbar.h"

// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = SBT_NOBORDERS;
constexpr UINT SBPS_STRETCH = 0x08000000;  // takes the width the other panes leave

class CStatusBar : public CControlBar {
public:
    // The bar as child `id` of `parent`, with a size grip when the parent
    // can be resized. False on failure.
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    // One pane per id: ID_SEPARATOR gives an empty pane, another id a pane
    // showing that string. Pane 0 stretches without borders, the others are
    // normal and as wide as their text.
    BOOL SetIndicators(const UINT* ids, int count);
    // Pane `index`: its id, style (SBPS_*) and width (pixels; ignored for a
    // stretching pane).
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    int GetCount() const { return static_cast<int>(panes_.size()); }

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0;
        std::string text;
    };
    // Gives the control the panes' right edges and texts.
    void UpdateParts();
    void ShowText(int index);

    std::vector<Pane> panes_;
};
