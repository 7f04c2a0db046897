#pragma once
// CCoolMenuManager: the main frame's menus with the tool bar's button
// images beside their commands, check marks and radio dots in the same
// button square, and each command's shortcut keys from the frame's
// accelerator table after a tab. It hooks the frame: just before a popup
// opens its items become owner-drawn (the system menu's own commands
// excepted), and when the menu closes they become plain text items again,
// now with the shortcut texts.
#include <windows.h>

#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gdi_objects.h"
#include "subclass_wnd.h"

class CFrameWnd;

class CCoolMenuManager : public CSubclassWnd {
public:
    // Repaints the framework's radio-item bitmap once per process: a small
    // black dot on white.
    CCoolMenuManager();
    ~CCoolMenuManager() override;

    // Hooks `frame`, whose menus, accelerator table and item drawing it
    // takes over from then on.
    void Install(CFrameWnd* frame);
    // Takes the images of tool bar `id` (its TOOLBAR record and bitmap) for
    // the record's commands, after those of the tool bars loaded before.
    // FALSE when either resource is missing or its images differ in size
    // from the first tool bar's (which then stays as it was).
    BOOL LoadToolbar(UINT id);
    // Forgets the images, the command maps, the sizes, the tool-bar list,
    // the accelerator table in use and the font.
    virtual void Destroy();
    // Destroy, then every tool bar of the list loaded again (after the
    // system's colours or settings changed).
    virtual void Refresh();

    BOOL m_bConvertMenus = TRUE;    // popups become owner-drawn when they open
    BOOL m_bShowAccelerators = TRUE;
    BOOL m_bUseDrawState = FALSE;   // disabled images: the system's disabled drawing instead of embossing

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnInitMenuPopup(HMENU popup, BOOL systemMenu);
    virtual BOOL OnMeasureItem(MEASUREITEMSTRUCT* item);
    virtual BOOL OnDrawItem(const DRAWITEMSTRUCT* item);
    // The key typed while popup `menu` is open: the answer for the system,
    // 0 when no item of ours has it as its mnemonic.
    virtual LRESULT OnMenuChar(UINT character, HMENU menu);
    virtual void OnMenuSelect(UINT item, UINT flags, HMENU menu);

private:
    // What a converted item keeps while it is owner-drawn.
    struct ItemData {
        DWORD marker;      // kItemMarker
        std::string text;  // the item's text, shortcut texts added
        UINT type;         // its type bits before the conversion
        int image;         // its command's image, -1 none
    };

    ItemData* Ours(ULONG_PTR itemData) const;
    void CopyAccelerators(HACCEL table);
    // `text` cut at its first tab, then the shortcut texts of `command`.
    std::string WithShortcuts(const std::string& text, UINT command) const;
    std::string ShortcutText(const ACCEL& accel) const;
    void Restore();
    HFONT MenuFont();
    // Draws a check bitmap (or the system check mark) in the button square.
    void DrawCheck(HDC dc, const RECT& square, HBITMAP mark, bool selected) const;

    CFrameWnd* frame_ = nullptr;
    std::vector<UINT> toolbars_;                // loaded, in load order
    HIMAGELIST images_ = nullptr;               // owned
    std::map<UINT, int> imageOf_;               // command -> image index
    std::map<UINT, size_t> lastAcceleratorOf_;  // command -> its last entry in accelerators_
    HACCEL acceleratorsInUse_ = nullptr;
    // The table's copy; each entry's command field holds the distance back
    // to the previous entry of the same command (0 for the first).
    std::vector<ACCEL> accelerators_;
    std::vector<HMENU> converted_;
    std::map<const ItemData*, std::unique_ptr<ItemData>> items_;
    wincore::Font font_;
    SIZE image_ = {0, 0};   // pixels; 0 until the first tool bar
    SIZE button_ = {0, 0};  // image + 4 each way
};
