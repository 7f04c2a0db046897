/*
 * Wraps menu handles and sets the states of a popup's items. A CMenu that loaded or attached a
 * menu destroys it at its end, while the wrappers that FromHandle keeps per thread in t_temporary
 * leave theirs alone. AfxUpdateMenuStates makes a MenuItemUI for each command item and lets
 * DoUpdate ask the target; the answers arrive in SetCheck, SetRadio and ShowEnabled, which address
 * the item by position.
 */
#include "afx_menu.h"

#include <map>
#include <memory>

#include "afx_app.h"
#include "afx_wnd.h"
#include "gdi_objects.h"

namespace {
thread_local std::map<HMENU, std::unique_ptr<CMenu>> t_temporary;

// One menu item while its state is asked.
class MenuItemUI : public CCmdUI {
public:
    MenuItemUI(HMENU menu, UINT position) : menu_(menu) { m_nIndex = position; }

    void SetCheck(int check) override { Check(check != 0, nullptr); }
    // The check mark of a radio item is the framework's dot.
    void SetRadio(BOOL on) override { Check(on != FALSE, AfxMenuDotBitmap()); }

protected:
    void ShowEnabled(BOOL on) override {
        EnableMenuItem(menu_, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    }

private:
    // `mark` null: the system's check mark.
    void Check(bool on, HBITMAP mark) {
        // Set on each call, also with `mark` null: an item that showed the dot before goes back to
        // the system's check mark.
        SetMenuItemBitmaps(menu_, m_nIndex, MF_BYPOSITION, nullptr, mark);
        CheckMenuItem(menu_, m_nIndex, MF_BYPOSITION | (on ? MF_CHECKED : MF_UNCHECKED));
    }

    HMENU menu_;
};
}  // namespace

CMenu::~CMenu() {
    if (!temporary_) DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu) {
    if (!menu) return nullptr;
    std::unique_ptr<CMenu>& wrapper = t_temporary[menu];
    if (!wrapper) {
        wrapper = std::make_unique<CMenu>();
        wrapper->temporary_ = true;
    }
    // Set again on each lookup, since an earlier user may have detached the handle from this
    // shared wrapper.
    wrapper->m_hMenu = menu;
    return wrapper.get();
}

BOOL CMenu::LoadMenu(UINT id) { return Attach(AfxGetResources().Menu(id)); }

BOOL CMenu::Attach(HMENU menu) {
    // The old menu goes first, even when `menu` is null, so a failed LoadMenu leaves the object
    // empty.
    DestroyMenu();
    m_hMenu = menu;
    return menu != nullptr;
}

HMENU CMenu::Detach() {
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    BOOL destroyed = ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    return destroyed;
}

CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect) const {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr, rect);
}

void AfxUpdateMenuStates(HMENU popup, CCmdTarget* target) {
    const int count = ::GetMenuItemCount(popup);
    // A failed count is -1, and the loop then does not run.
    for (int position = 0; position < count; ++position) {
        UINT id = ::GetMenuItemID(popup, position);
        if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separators and popups
        MenuItemUI item(popup, static_cast<UINT>(position));
        item.m_nID = id;
        item.DoUpdate(target, TRUE);
    }
}

HBITMAP AfxMenuDotBitmap() {
    static wincore::Bitmap dot;
    if (dot) return dot.Get();
    const int width = GetSystemMetrics(SM_CXMENUCHECK), height = GetSystemMetrics(SM_CYMENUCHECK);
    wincore::WindowContext screen(nullptr);
    wincore::MemoryContext memory(screen.Dc());
    dot.Reset(CreateBitmap(width, height, 1, 1, nullptr));
    wincore::SelectedObject bitmap(memory.Dc(), dot.Get());
    PatBlt(memory.Dc(), 0, 0, width, height, WHITENESS);
    wincore::SelectedObject brush(memory.Dc(), GetStockObject(BLACK_BRUSH));
    wincore::SelectedObject pen(memory.Dc(), GetStockObject(NULL_PEN));
    // The dot fills about the middle third. For a 15 by 15 mark the box runs from 5 to 11 both
    // ways; the + 1 allows for the right and bottom edges, which GDI leaves out.
    Ellipse(memory.Dc(), width / 3, height / 3, width - width / 3 + 1, height - height / 3 + 1);
    return dot.Get();
}
