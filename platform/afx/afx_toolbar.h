#pragma once
// CToolBar: the common controls' tool bar as a frame's bar, its buttons and
// images from a TOOLBAR resource and the bitmap of the same id, its states
// from the frame's command routing at idle time, tool tips (the text after
// '\n' of a command's string, answered by the frame) and fly-by status
// texts (CBRS_FLYBY). A derived bar may paint its own background
// (WM_ERASEBKGND in its OnMessage).
//
// The TOOLBAR resource (type 241) is a record of 16-bit words: version 1,
// image width, image height (pixels), item count, then the item command
// ids, 0 for a separator.
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "afx_controlbar.h"

// The resource type of tool-bar records.
#define RT_TOOLBAR MAKEINTRESOURCEA(241)

// A TOOLBAR record: the image size (pixels) and the items' commands.
struct AfxToolBarRecord {
    int width = 0;
    int height = 0;
    std::vector<UINT> ids;  // 0 for a separator
};
// Reads TOOLBAR resource `id` from the current module's chain; FALSE when
// neither module has it or it is not a version 1 record.
BOOL AfxReadToolBarRecord(UINT id, AfxToolBarRecord& record);
// Bitmap `id` from the current module's chain with the system's colour
// mapping (black, dark grey, light grey and white become the button text,
// shadow, face and highlight colours); null when missing. The caller
// deletes it.
HBITMAP AfxLoadSysColorBitmap(UINT id);

// The button style of SetButtonInfo that makes a separator.
constexpr UINT TBBS_SEPARATOR = TBSTYLE_SEP;

class CToolBar : public CControlBar {
public:
    CToolBar() = default;
    ~CToolBar() override;

    // The bar as child `id` of `parent`; `style` carries the window style
    // and the bar style (CBRS_*). False on failure.
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    // Buttons and images of TOOLBAR resource `id` and bitmap `id` (the
    // language library first; the bitmap's grey shades become the system's
    // button colours, its light grey the transparent face). FALSE when
    // either is missing or the record is not a version 1 record.
    BOOL LoadToolBar(UINT id);

    int GetCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
    // The position of the button of command `id`, or -1.
    int CommandToIndex(UINT id) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id)); }
    // The command of the button at `index` (0 for a separator).
    UINT GetItemID(int index) const;
    void GetItemRect(int index, RECT* rect) const {
        SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
    }
    // Makes the button at `index` command `id` with `style` (TBBS_*);
    // `image` is the image index of a button, the width of a separator.
    void SetButtonInfo(int index, UINT id, UINT style, int image);

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ShowFlyBy(UINT id);

    HIMAGELIST images_ = nullptr;  // owned
    UINT flyBy_ = 0;               // the command whose text the status shows; 0 none
};
