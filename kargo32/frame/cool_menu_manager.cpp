/*
 * Gives a frame's popup menus toolbar images, shortcut texts and their own drawing, by handling
 * the menu messages of the hooked frame window. When a popup opens, its items turn owner-drawn and
 * their text, type and image index move into records kept here. Measuring, drawing and mnemonic
 * search work from those records until the menu closes, when the plain items are put back and
 * their records dropped. Toolbars must be loaded before a popup opens for its items to get images,
 * because the index is looked up at conversion.
 */
#include "cool_menu_manager.h"

#include <algorithm>
#include <cctype>

#include "afx_frame.h"
#include "afx_menu.h"
#include "afx_toolbar.h"
#include "embossed_image.h"

namespace {
// Marks the item data of ours: the characters "mid0" in memory order.
constexpr DWORD kItemMarker = 0x3064696D;
constexpr int kTextLimit = 256;  // characters of an item's text that are read
constexpr int kKeyNameLimit = 64;

// The framework's radio bitmap, repainted once: white with a black dot.
void RepaintRadioDot() {
    // The bitmap belongs to the framework and is shared, so one repaint serves every manager. The
    // flag is set before the work, which means a failed first attempt is not repeated.
    static bool repainted = false;
    if (repainted) return;
    repainted = true;
    HBITMAP dot = AfxMenuDotBitmap();
    BITMAP info = {};
    if (!GetObjectA(dot, sizeof info, &info)) return;
    wincore::WindowContext screen(nullptr);
    wincore::MemoryContext memory(screen.Dc());
    wincore::SelectedObject bitmap(memory.Dc(), dot);
    PatBlt(memory.Dc(), 0, 0, info.bmWidth, info.bmHeight, WHITENESS);
    wincore::SelectedObject brush(memory.Dc(), GetStockObject(BLACK_BRUSH));
    wincore::SelectedObject pen(memory.Dc(), GetStockObject(BLACK_PEN));
    // The insets leave a dot of about four pixels in the middle: a width of 14 gives 14 / 2 - 2 =
    // 5, so the ellipse runs from 5 to 9.
    const int insetX = info.bmWidth / 2 - 2, insetY = info.bmHeight / 2 - 2;
    Ellipse(memory.Dc(), insetX, insetY, info.bmWidth - insetX, info.bmHeight - insetY);
}

// The item's mnemonic: the character after its first single '&', upper
// case; 0 when it has none.
int Mnemonic(const std::string& text) {
    // Stopping one short of the end keeps at + 1 valid, so a trailing '&' counts as no mnemonic.
    // "Save && E&xit" skips the pair and yields 'X'.
    for (size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&') continue;
        if (text[at + 1] != '&') return std::toupper(static_cast<unsigned char>(text[at + 1]));
        ++at;  // "&&" stands for one ampersand
    }
    return 0;
}

void Fill(HDC dc, const RECT& rect, int systemColour) { FillRect(dc, &rect, GetSysColorBrush(systemColour)); }
}  // namespace

CCoolMenuManager::CCoolMenuManager() { RepaintRadioDot(); }

CCoolMenuManager::~CCoolMenuManager() {
    Destroy();
    HookWindow(nullptr);
}

void CCoolMenuManager::Install(CFrameWnd* frame) {
    frame_ = frame;
    HookWindow(frame->GetSafeHwnd());
}

BOOL CCoolMenuManager::LoadToolbar(UINT id) {
    AfxToolBarRecord record;
    if (!AfxReadToolBarRecord(id, record)) return FALSE;
    // All toolbars share one image list, which holds a single image size. The first toolbar loaded
    // sets that size and a later one that differs is refused.
    if (image_.cx && (record.width != image_.cx || record.height != image_.cy)) return FALSE;
    wincore::Bitmap bitmap(AfxLoadSysColorBitmap(id));
    if (!bitmap) return FALSE;
    if (!image_.cx) {
        image_ = {record.width, record.height};
        // Four extra pixels leave a two-pixel margin round the centred image for the edge: a 16 x
        // 15 image gets a 20 x 19 square.
        button_ = {record.width + 4, record.height + 4};
        images_ = ImageList_Create(record.width, record.height, ILC_COLOR24 | ILC_MASK, 16, 10);
    }
    // Pixels in the button-face colour become transparent. The match uses the colour as it is now,
    // so a change of system colours calls for a reload.
    int image = ImageList_AddMasked(images_, bitmap.Get(), GetSysColor(COLOR_BTNFACE));
    if (image < 0) return FALSE;
    for (UINT command : record.ids) {
        // A separator has id 0 and no picture in the bitmap, so it must not use up an index: ids
        // 100, 0, 101 starting at image 5 map 100 to 5 and 101 to 6. A command found on two
        // toolbars keeps the later image.
        if (command) imageOf_[command] = image++;
    }
    toolbars_.push_back(id);
    return TRUE;
}

// Drops what can be rebuilt, but leaves the item records and the list of converted popups alone,
// since menu items may still point to those records.
void CCoolMenuManager::Destroy() {
    if (images_) ImageList_Destroy(images_);
    images_ = nullptr;
    imageOf_.clear();
    lastAcceleratorOf_.clear();
    // The command map of the accelerators is gone: the next popup copies the
    // table again instead of showing no shortcuts.
    acceleratorsInUse_ = nullptr;
    accelerators_.clear();
    // A zero size lets the next toolbar loaded choose the image size afresh.
    image_ = button_ = SIZE{0, 0};
    toolbars_.clear();
    font_.Reset();
}

void CCoolMenuManager::Refresh() {
    // A copy is needed because Destroy empties toolbars_ and LoadToolbar fills it again. Reloading
    // in the same order gives the commands their former indices, so records of items already
    // converted still fit as long as the loads succeed.
    std::vector<UINT> loaded = toolbars_;
    Destroy();
    for (UINT id : loaded) LoadToolbar(id);
}

CCoolMenuManager::ItemData* CCoolMenuManager::Ours(ULONG_PTR itemData) const {
    // Looked up, never read through: another owner's data may be anything.
    auto found = items_.find(reinterpret_cast<const ItemData*>(itemData));
    return found != items_.end() && found->second->marker == kItemMarker ? found->second.get() : nullptr;
}

LRESULT CCoolMenuManager::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        Refresh();
        break;
    case WM_MEASUREITEM:
        if (OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case WM_DRAWITEM:
        if (OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case WM_INITMENUPOPUP: {
        // Default processing runs first, so the conversion below copies the items as that
        // processing leaves them.
        LRESULT result = Default();
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), HIWORD(lParam));
        return result;
    }
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        break;
    case WM_MENUCHAR:
        // Zero means no match and lets the message go on. A match at position 0 is still non-zero,
        // because the action code sits in the high word.
        if (LRESULT answer = OnMenuChar(LOWORD(wParam), reinterpret_cast<HMENU>(lParam))) return answer;
        break;
    default:
        break;
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

// Turns the copied table into chains: each entry's cmd is overwritten with the distance back to
// the previous entry of the same command, 0 for its first. A command at entries 2, 5 and 9 gets 0,
// 3 and 4 there, and lastAcceleratorOf_ holds 9.
void CCoolMenuManager::CopyAccelerators(HACCEL table) {
    acceleratorsInUse_ = table;
    lastAcceleratorOf_.clear();
    accelerators_.assign(static_cast<size_t>(table ? CopyAcceleratorTableA(table, nullptr, 0) : 0), ACCEL());
    if (accelerators_.empty()) return;
    CopyAcceleratorTableA(table, accelerators_.data(), static_cast<int>(accelerators_.size()));
    for (size_t entry = 0; entry < accelerators_.size(); ++entry) {
        UINT command = accelerators_[entry].cmd;
        auto previous = lastAcceleratorOf_.find(command);
        accelerators_[entry].cmd = previous == lastAcceleratorOf_.end() ? 0 : static_cast<WORD>(entry - previous->second);
        lastAcceleratorOf_[command] = entry;
    }
}

std::string CCoolMenuManager::ShortcutText(const ACCEL& accel) const {
    std::string text;
    if (accel.fVirt & FALT) text += "Alt+";
    if (accel.fVirt & FCONTROL) text += "Ctrl+";
    if (accel.fVirt & FSHIFT) text += "Shift+";
    if (accel.fVirt & FVIRTKEY) {
        char name[kKeyNameLimit + 1] = {};
        // GetKeyNameTextA expects the scan code in bits 16 to 23, as in a key message's lParam; F5
        // with scan code 0x3F is passed as 0x3F0000.
        LONG scanCode = static_cast<LONG>(MapVirtualKeyA(accel.key, 0)) << 16;
        GetKeyNameTextA(scanCode, name, kKeyNameLimit);
        text += name;
    } else {
        text += static_cast<char>(accel.key);
    }
    return text;
}

std::string CCoolMenuManager::WithShortcuts(const std::string& text, UINT command) const {
    size_t tab = text.find('\t');
    // Whatever follows the tab is cut before shortcuts are added, so a popup opened again does not
    // collect them twice. The cut stands even when the command has no accelerator.
    std::string result = tab == std::string::npos || tab == 0 ? text : text.substr(0, tab);
    auto last = lastAcceleratorOf_.find(command);
    if (last == lastAcceleratorOf_.end()) return result;
    // From the table's last entry of the command back to its first.
    for (size_t entry = last->second, count = 0;; ++count) {
        result += count == 0 ? "\t" : ", ";
        result += ShortcutText(accelerators_[entry]);
        if (accelerators_[entry].cmd == 0) break;
        // For entries 2, 5 and 9 the walk goes from 9 by 4 to 5, then by 3 to 2, where the 0 ends
        // it.
        entry -= accelerators_[entry].cmd;
    }
    return result;
}

void CCoolMenuManager::OnInitMenuPopup(HMENU popup, BOOL systemMenu) {
    if (!m_bConvertMenus || !IsMenu(popup)) return;
    // The table is copied again only when the frame's handle has changed or Destroy has forgotten
    // it.
    if (m_bShowAccelerators && frame_ && frame_->GetDefaultAccelerator() != acceleratorsInUse_)
        CopyAccelerators(frame_->GetDefaultAccelerator());
    const int count = GetMenuItemCount(popup);
    for (int position = 0; position < count; ++position) {
        char text[kTextLimit + 1] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_DATA | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = kTextLimit + 1;
        if (!GetMenuItemInfoA(popup, static_cast<UINT>(position), TRUE, &info)) continue;
        ItemData* data = Ours(info.dwItemData);
        // Non-zero data that is not ours marks an item someone else manages, so it stays
        // untouched. In the system menu the predefined commands, numbered from 0xF000, are left to
        // Windows.
        if ((info.dwItemData && !data) || (systemMenu && info.wID > 0xEFFF)) continue;
        if (!(info.fType & MFT_OWNERDRAW)) {
            // An item that opens a submenu has no command of its own. LoadToolbar never stores
            // command 0, so such an item gets image -1.
            const UINT command = info.hSubMenu ? 0 : info.wID;
            auto image = imageOf_.find(command);
            auto created = std::make_unique<ItemData>(
                ItemData{kItemMarker, text, info.fType, image == imageOf_.end() ? -1 : image->second});
            data = created.get();
            // The map owns the record from here on; the menu only carries its address, which stays
            // the same however the map grows.
            items_[data] = std::move(created);
            MENUITEMINFOA owned = {};
            owned.cbSize = sizeof owned;
            owned.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
            owned.fType = info.fType | MFT_OWNERDRAW;
            owned.dwItemData = reinterpret_cast<ULONG_PTR>(data);
            owned.dwTypeData = nullptr;  // the text lives in the item data
            SetMenuItemInfoA(popup, static_cast<UINT>(position), TRUE, &owned);
        }
        // A popup may open several times before the menu closes, but is listed once.
        if (std::find(converted_.begin(), converted_.end(), popup) == converted_.end()) converted_.push_back(popup);
        if (m_bShowAccelerators && !accelerators_.empty() && !(data->type & MFT_SEPARATOR))
            data->text = WithShortcuts(data->text, info.hSubMenu ? 0 : info.wID);
    }
}

void CCoolMenuManager::OnMenuSelect(UINT item, UINT flags, HMENU menu) {
    // Flags of 0xFFFF with a null menu are how Windows reports that the menu has closed.
    if (flags == 0xFFFF && !menu) Restore();
}

void CCoolMenuManager::Restore() {
    for (HMENU popup : converted_) {
        // A popup may have been destroyed since it was converted; it then counts as empty.
        const int count = IsMenu(popup) ? GetMenuItemCount(popup) : 0;
        for (int position = 0; position < count; ++position) {
            MENUITEMINFOA info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_DATA;
            if (!GetMenuItemInfoA(popup, static_cast<UINT>(position), TRUE, &info)) continue;
            ItemData* data = Ours(info.dwItemData);
            if (!data || !(info.fType & MFT_OWNERDRAW)) continue;
            MENUITEMINFOA plain = {};
            plain.cbSize = sizeof plain;
            // With MIIM_DATA and a zeroed dwItemData the menu lets go of the record's address,
            // which must happen before the record is erased below.
            plain.fMask = MIIM_FTYPE | MIIM_DATA;
            plain.fType = data->type & ~MFT_OWNERDRAW;
            if (!(data->type & MFT_SEPARATOR)) {
                plain.fMask |= MIIM_STRING;
                // The text goes back with any shortcuts added to it; the next conversion cuts them
                // off at the tab.
                plain.dwTypeData = &data->text[0];
            }
            SetMenuItemInfoA(popup, static_cast<UINT>(position), TRUE, &plain);
            items_.erase(data);
        }
    }
    converted_.clear();
}

HFONT CCoolMenuManager::MenuFont() {
    // Created at first use and kept until Destroy, so a settings change brings in the new menu
    // font.
    if (!font_) {
        NONCLIENTMETRICSA metrics = {};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        font_.Reset(CreateFontIndirectA(&metrics.lfMenuFont));
    }
    return font_.Get();
}

BOOL CCoolMenuManager::OnMeasureItem(MEASUREITEMSTRUCT* item) {
    if (item->CtlType != ODT_MENU) return FALSE;
    const ItemData* data = Ours(item->itemData);
    if (!data) return FALSE;
    if (data->type & MFT_SEPARATOR) {
        item->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENU) / 2);
        item->itemWidth = 0;
        return TRUE;
    }
    wincore::WindowContext screen(nullptr);
    wincore::SelectedObject font(screen.Dc(), MenuFont());
    RECT extent = {0, 0, 0, 0};
    DrawTextA(screen.Dc(), data->text.c_str(), -1, &extent, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    item->itemHeight = static_cast<UINT>(std::max<LONG>(extent.bottom, GetSystemMetrics(SM_CYMENU)));
    // Windows adds the check mark's width to an owner-drawn menu item, so it is taken off here. A
    // text 100 wide with a button of 20 and a check mark of 15 asks for 100 + 40 + 6 - 15 = 131.
    item->itemWidth = static_cast<UINT>(extent.right + 2 * button_.cx + 6 - GetSystemMetrics(SM_CXMENUCHECK));
    return TRUE;
}

void CCoolMenuManager::DrawCheck(HDC dc, const RECT& square, HBITMAP mark, bool selected) const {
    Fill(dc, square, selected ? COLOR_MENU : COLOR_3DLIGHT);
    int width = GetSystemMetrics(SM_CXMENUCHECK), height = GetSystemMetrics(SM_CYMENUCHECK);
    BITMAP info = {};
    if (mark && GetObjectA(mark, sizeof info, &info)) {
        width = info.bmWidth;
        height = info.bmHeight;
    }
    const int squareWidth = square.right - square.left, squareHeight = square.bottom - square.top;
    const int x = square.left + (squareWidth - width) / 2, y = square.top + (squareHeight - height) / 2;
    wincore::MemoryContext memory(dc);
    wincore::Bitmap systemMark;
    if (!mark) {
        // The system's check mark, black on white.
        systemMark.Reset(CreateBitmap(width, height, 1, 1, nullptr));
        mark = systemMark.Get();
    }
    // Declared last and so destroyed first, before the bitmap and the memory context it refers to.
    wincore::SelectedObject selectedMark(memory.Dc(), mark);
    if (systemMark) {
        RECT all = {0, 0, width, height};
        DrawFrameControl(memory.Dc(), &all, DFC_MENU, DFCS_MENUCHECK);
    }
    // The system's mark leaves info zeroed and therefore takes the monochrome branch.
    if (info.bmBitsPixel > 1) {
        BitBlt(dc, x, y, width, height, memory.Dc(), 0, 0, SRCCOPY);
    } else {
        // Monochrome: its black shows, its white lets the background through.
        COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
        COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
        BitBlt(dc, x, y, width, height, memory.Dc(), 0, 0, SRCAND);
        SetTextColor(dc, text);
        SetBkColor(dc, back);
    }
    RECT edge = square;
    // The edge hugs a mark that fits inside the square; a larger one gets the edge round the whole
    // square.
    if (width < squareWidth && height < squareHeight) edge = RECT{x - 1, y - 1, x + width + 1, y + height + 1};
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
}

BOOL CCoolMenuManager::OnDrawItem(const DRAWITEMSTRUCT* item) {
    if (item->CtlType != ODT_MENU) return FALSE;
    const ItemData* data = Ours(item->itemData);
    if (!data) return FALSE;
    HDC dc = item->hDC;
    const RECT& rect = item->rcItem;
    if (data->type & MFT_SEPARATOR) {
        RECT line = rect;
        line.top += (rect.bottom - rect.top) / 2;
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return TRUE;
    }
    const bool disabled = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const bool checked = (item->itemState & ODS_CHECKED) != 0;
    const int top = rect.top + (rect.bottom - rect.top - button_.cy) / 2;
    const RECT square = {rect.left, top, rect.left + button_.cx, top + button_.cy};
    bool haveSquare = false;

    if (data->image >= 0 && images_) {
        haveSquare = true;
        const int x = square.left + (button_.cx - image_.cx) / 2, y = square.top + (button_.cy - image_.cy) / 2;
        if (disabled) {
            Fill(dc, square, COLOR_MENU);
            if (m_bUseDrawState) {
                HICON icon = ImageList_GetIcon(images_, data->image, ILD_TRANSPARENT);
                DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, 0, 0, DST_ICON | DSS_DISABLED);
                DestroyIcon(icon);
            } else {
                DrawEmbossed(images_, data->image, dc, x, y);
            }
        } else {
            Fill(dc, square, checked && !selected ? COLOR_3DLIGHT : COLOR_MENU);
            if (selected || checked) {
                RECT edge = square;
                DrawEdge(dc, &edge, checked ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
            }
            ImageList_Draw(images_, data->image, dc, x, y, ILD_TRANSPARENT);
        }
    } else {
        MENUITEMINFOA marks = {};
        marks.cbSize = sizeof marks;
        marks.fMask = MIIM_CHECKMARKS;
        GetMenuItemInfoA(reinterpret_cast<HMENU>(item->hwndItem), item->itemID, FALSE, &marks);
        // An unchecked item without a bitmap of its own gets no square, and the background then
        // covers the full row.
        HBITMAP mark = checked ? marks.hbmpChecked : marks.hbmpUnchecked;
        if (checked || mark) {
            haveSquare = true;
            DrawCheck(dc, square, mark, selected);
        }
    }

    RECT background = rect;
    // The background starts right of the square, as filling the whole row would paint over the
    // image or mark just drawn.
    if (haveSquare) background.left = square.right + 1;
    Fill(dc, background, selected ? COLOR_HIGHLIGHT : COLOR_MENU);

    RECT textArea = {rect.left + button_.cx + 3, rect.top, rect.right - button_.cx, rect.bottom};
    const size_t tab = data->text.find('\t');
    // Without a tab the position is npos, and substr then returns the whole text.
    const std::string left = data->text.substr(0, tab);
    const std::string right = tab == std::string::npos ? std::string() : data->text.substr(tab + 1);
    wincore::SelectedObject font(dc, MenuFont());
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF before = GetTextColor(dc);
    auto drawText = [&](const RECT& area, COLORREF colour) {
        SetTextColor(dc, colour);
        RECT leftArea = area, rightArea = area;
        DrawTextA(dc, left.c_str(), -1, &leftArea, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (!right.empty()) DrawTextA(dc, right.c_str(), -1, &rightArea, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    };
    const COLORREF gray = GetSysColor(COLOR_GRAYTEXT);
    // Disabled text gets a light copy one pixel down and right, drawn first so that it lies
    // underneath. On a selected item this is done only when the gray equals the highlight colour,
    // where the text alone would vanish.
    if (disabled && (!selected || gray == GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU))) {
        RECT shadow = textArea;
        OffsetRect(&shadow, 1, 1);
        drawText(shadow, GetSysColor(COLOR_3DHILIGHT));
    }
    drawText(textArea, disabled ? gray : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    SetTextColor(dc, before);
    SetBkMode(dc, mode);
    return TRUE;
}

LRESULT CCoolMenuManager::OnMenuChar(UINT character, HMENU menu) {
    const int key = std::toupper(static_cast<int>(character & 0xFF));
    std::vector<int> matches;
    int highlighted = -1;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STATE;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) continue;
        if (info.fState & MFS_HILITE) highlighted = position;
        const ItemData* data = Ours(info.dwItemData);
        if (data && (info.fType & MFT_OWNERDRAW) && Mnemonic(data->text) == key) matches.push_back(position);
    }
    if (matches.empty()) return 0;
    if (matches.size() == 1) return MAKELRESULT(matches[0], MNC_EXECUTE);
    // Matches are in ascending order, so repeated keys cycle: with matches 1, 4 and 7 and item 4
    // highlighted, 7 is chosen, and after 7 it is 1 again. With nothing highlighted, -1 selects
    // the first.
    auto next = std::find_if(matches.begin(), matches.end(), [&](int position) { return position > highlighted; });
    const int chosen = next == matches.end() ? matches[0] : *next;
    // The highlight moves here as well as by the answer: some systems honour
    // only the execute answer.
    HiliteMenuItem(m_hWnd, menu, static_cast<UINT>(chosen), MF_BYPOSITION | MF_HILITE);
    return MAKELRESULT(chosen, MNC_SELECT);
}
