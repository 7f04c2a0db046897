// The owner-drawn menus: a test frame with the program's tool bar 128 in its
// menu manager, its popups converted by the messages a menu sends, drawn
// into a bitmap, and one popup opened for real and typed into.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "afx_app.h"
#include "afx_frame.h"
#include "afx_menu.h"
#include "cool_menu_manager.h"
#include "current_application.h"
#include "dib_canvas.h"
#include "gdi_objects.h"
#include "gui_test_ids.h"
#include "kargo32_ids.h"
#include "modal_driver.h"

namespace {
std::vector<UINT> g_commands;  // the commands the test frame ran

class MenuTestFrame : public CFrameWnd {
public:
    CCoolMenuManager menus;

    BOOL OnFrameCommand(UINT id, CCmdUI* ui) override {
        if (!ui) {
            g_commands.push_back(id);
            return TRUE;
        }
        if (id == ID_DELETE) ui->Enable(FALSE);
        if (id == IDM_FILES) ui->SetCheck(1);
        if (id == IDM_SORT_NAME) ui->SetRadio(TRUE);
        return TRUE;
    }

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message != WM_CREATE) return CFrameWnd::OnMessage(message, wParam, lParam, result);
        *result = OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
        menus.Install(this);
        if (*result == 0 && !menus.LoadToolbar(IDR_MAINFRAME)) *result = -1;
        return TRUE;
    }
};

// Pixels of `colour` in columns [left, right) of `canvas`.
int CountIn(const DibCanvas& canvas, COLORREF colour, int left, int right) {
    int count = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = left; x < right; ++x) count += canvas.Pixel(x, y) == colour;
    return count;
}

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kButton = 16 + 4;  // the button square of 16 x 15 images, pixels

// Blue pixels of the program's tool-bar image `index` (16 pixels wide).
int BlueInToolBarImage(int index) {
    wincore::Bitmap strip(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    wincore::WindowContext screen(nullptr);
    wincore::MemoryContext memory(screen.Dc());
    wincore::SelectedObject selected(memory.Dc(), strip.Get());
    int count = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = index * 16; x < index * 16 + 16; ++x) count += GetPixel(memory.Dc(), x, y) == kBlue;
    return count;
}

class CoolMenuTest : public ::testing::Test {
protected:
    CoolMenuTest() {
        g_commands.clear();
        frame = new MenuTestFrame;
        if (!frame->LoadFrame(IDR_MENU_TEST)) {
            frame = nullptr;
            return;
        }
        hwnd = frame->GetSafeHwnd();
        SetWindowPos(hwnd, HWND_TOP, 20, 20, 420, 320, SWP_SHOWWINDOW);
        SetForegroundWindow(hwnd);
    }
    ~CoolMenuTest() override {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
    void SetUp() override { ASSERT_NE(frame, nullptr); }

    HMENU Popup(int index) const { return GetSubMenu(GetMenu(hwnd), index); }
    // What a popup's opening does: the frame's states, then the conversion.
    void Open(int index) const {
        SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(Popup(index)), MAKELPARAM(index, FALSE));
    }
    void Close() const { SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0); }
    static MENUITEMINFOA Item(HMENU menu, UINT command, char* text = nullptr, UINT size = 0) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = size;
        GetMenuItemInfoA(menu, command, FALSE, &info);
        return info;
    }
    static std::string Text(HMENU menu, UINT command) {
        char text[128] = {};
        Item(menu, command, text, sizeof text);
        return text;
    }
    // Draws the item of `command` in popup `index` (converted) with `state`.
    void Draw(int index, UINT command, UINT state, const DibCanvas& canvas) const {
        MENUITEMINFOA info = Item(Popup(index), command);
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_MENU;
        item.itemID = command;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = reinterpret_cast<HWND>(Popup(index));
        item.hDC = canvas.Dc();
        item.rcItem = {0, 0, canvas.width, canvas.height};
        item.itemData = info.dwItemData;
        SendMessageA(hwnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    }

    CurrentApplication<CWinApp> context{"Menu test"};
    MenuTestFrame* frame = nullptr;
    HWND hwnd = nullptr;
};
}  // namespace

TEST_F(CoolMenuTest, ItemsArePlainAgainAfterCloseWithTheShortcutsOfTheAcceleratorTable) {
    char name[64] = {};
    GetKeyNameTextA(static_cast<LONG>(MapVirtualKeyA(VK_ADD, 0)) << 16, name, sizeof name);
    struct Case {
        UINT command;
        std::string text;
    };
    const Case cases[] = {
        {ID_COPY_TO, "C&opy to\tF5"},
        {ID_MOVE_TO, "&Move to\tAlt+Ctrl+Shift+M, F6"},  // the table's last entry first
        {ID_DELETE, "&Delete"},                     // no accelerator: its text's shortcut goes
        {ID_SELECT, std::string("&Select...\t") + name},
        {ID_FREE_SPACE, "Fr&ee space\t?"},           // a character, not a key
    };
    Open(0);
    for (const Case& c : cases) {
        MENUITEMINFOA open = Item(Popup(0), c.command);
        EXPECT_TRUE(open.fType & MFT_OWNERDRAW) << c.text;
    }
    Close();
    for (const Case& c : cases) {
        MENUITEMINFOA closed = Item(Popup(0), c.command);
        EXPECT_FALSE(closed.fType & MFT_OWNERDRAW) << c.text;
        EXPECT_EQ(closed.dwItemData, 0u) << c.text;
        EXPECT_EQ(Text(Popup(0), c.command), c.text);
    }
    // Opening again adds nothing twice; after a settings change the next
    // popup still gets its shortcuts.
    Open(0);
    Close();
    EXPECT_EQ(Text(Popup(0), ID_MOVE_TO), "&Move to\tAlt+Ctrl+Shift+M, F6");
    SendMessageA(hwnd, WM_SETTINGCHANGE, 0, 0);
    Open(1);
    Close();
    EXPECT_EQ(Text(Popup(1), IDM_REFRESH), "&Refresh\tF9");
}

TEST_F(CoolMenuTest, ItemsDrawTheirButtonImageCheckMarkAndHighlight) {
    const int blueInCopy = BlueInToolBarImage(7);  // copy to: the 8th button
    ASSERT_GT(blueInCopy, 0);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF text = GetSysColor(COLOR_MENUTEXT), menu = GetSysColor(COLOR_MENU);
    struct Case {
        int popup;
        UINT command, state;
        std::function<void(const DibCanvas&)> check;
    };
    const Case cases[] = {
        {0, ID_COPY_TO, 0,
         [&](const DibCanvas& c) { EXPECT_EQ(CountIn(c, kBlue, 0, kButton), blueInCopy); }},
        {0, ID_COPY_TO, ODS_GRAYED,  // embossed: its outline in the shadow colour, no colours
         [&](const DibCanvas& c) {
             EXPECT_EQ(CountIn(c, kBlue, 0, kButton), 0);
             EXPECT_GT(CountIn(c, shadow, 0, kButton), 0);
         }},
        {0, ID_COPY_TO, ODS_SELECTED,  // the text's background, not the square's
         [&](const DibCanvas& c) {
             EXPECT_EQ(c.Pixel(c.width - 2, c.height / 2), highlight);
             EXPECT_EQ(CountIn(c, highlight, 0, kButton), 0);
         }},
        {1, ID_VIEW_BRIEF, ODS_CHECKED,  // checked with a button: the square in the 3D-light colour
         [&](const DibCanvas& c) { EXPECT_GT(CountIn(c, GetSysColor(COLOR_3DLIGHT), 0, kButton), 0); }},
        {1, IDM_FILES, ODS_CHECKED,  // no button: the system's check mark
         [&](const DibCanvas& c) { EXPECT_GT(CountIn(c, text, 0, kButton), 0); }},
        {1, IDM_SORT_NAME, ODS_CHECKED,  // radio: the dot, in the middle of the square
         [&](const DibCanvas& c) { EXPECT_EQ(c.Pixel(kButton / 2, c.height / 2), text); }},
        {1, IDM_REFRESH, 0,  // no button, not checked: an empty square
         [&](const DibCanvas& c) { EXPECT_EQ(CountIn(c, menu, 0, kButton), kButton * c.height); }},
    };
    Open(0);
    Open(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        MEASUREITEMSTRUCT measure = {};
        measure.CtlType = ODT_MENU;
        measure.itemID = c.command;
        measure.itemData = Item(Popup(c.popup), c.command).dwItemData;
        ASSERT_TRUE(SendMessageA(hwnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)));
        EXPECT_GE(measure.itemHeight, static_cast<UINT>(GetSystemMetrics(SM_CYMENU)));
        const int width = static_cast<int>(measure.itemWidth) + GetSystemMetrics(SM_CXMENUCHECK);
        const int height = static_cast<int>(measure.itemHeight);
        DibCanvas canvas(width, height);
        Draw(c.popup, c.command, c.state, canvas);
        c.check(canvas);
    }
    Close();
}

TEST_F(CoolMenuTest, ToolBarsOfTheFirstImageSizeAddTheirImagesAndOthersAreRefused) {
    EXPECT_FALSE(frame->menus.LoadToolbar(IDR_OTHER_SIZE));
    EXPECT_FALSE(frame->menus.LoadToolbar(4711));
    EXPECT_TRUE(frame->menus.LoadToolbar(IDR_EXTRA_TOOLBAR));
    SendMessageA(hwnd, WM_SYSCOLORCHANGE, 0, 0);  // both loaded again
    const COLORREF green = RGB(0, 255, 0);
    struct Case {
        int popup;
        UINT command;
        COLORREF colour;
        bool shown;
    };
    const Case cases[] = {
        {0, ID_COPY_TO, kBlue, true},      // the first tool bar stays
        {1, IDM_FILES, green, true},       // the extra tool bar's image
        {1, IDM_REFRESH, RGB(255, 0, 0), false},  // the refused one's
    };
    Open(0);
    Open(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        DibCanvas canvas(200, 24);
        Draw(c.popup, c.command, 0, canvas);
        EXPECT_EQ(CountIn(canvas, c.colour, 0, kButton) > 0, c.shown);
    }
    Close();
}

namespace {
// The highlighted item of an open popup, -1 none.
int Highlighted(HMENU menu) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_HILITE) return position;
    }
    return -1;
}

// Runs `steps` one after another from a timer while a popup is open (the
// menu's own loop dispatches the timer); each step gets the menu window.
struct MenuScript {
    std::vector<std::function<void(HWND)>> steps;
    size_t next = 0;
};
MenuScript* g_script = nullptr;

void CALLBACK OnMenuTimer(HWND hwnd, UINT, UINT_PTR timer, DWORD) {
    static bool running = false;  // a step that pumps messages meets the timer again
    HWND menu = FindWindowA(MAKEINTATOM(32768), nullptr);
    if (running || !g_script || !menu || !IsWindowVisible(menu) || g_script->next >= g_script->steps.size()) return;
    running = true;
    g_script->steps[g_script->next++](menu);
    running = false;
}
}  // namespace

TEST_F(CoolMenuTest, AMnemonicTwoItemsShareMovesTheHighlightAndOneItemAloneRunsIt) {
    // The View popup as a context menu, loaded apart from the frame's menu.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MENU_TEST));
    CMenu* popup = menu.GetSubMenu(1);
    HMENU view = popup->GetSafeHmenu();
    std::vector<int> highlights;
    std::vector<bool> ownerDrawn;
    MenuScript script;
    auto type = [](HWND menu, WPARAM key) { PostMessageA(menu, WM_CHAR, key, 0); };
    script.steps = {
        [&](HWND menu) {
            ownerDrawn.push_back((Item(view, ID_VIEW_FULL).fType & MFT_OWNERDRAW) != 0);
            type(menu, 'f');  // "&Full" and "&Files"
        },
        [&](HWND menu) {
            highlights.push_back(Highlighted(view));
            SaveScreenshot(hwnd, "kargo32_menu");
            type(menu, 'F');
        },
        [&](HWND menu) {
            highlights.push_back(Highlighted(view));
            type(menu, 'f');
        },
        [&](HWND menu) {
            highlights.push_back(Highlighted(view));
            type(menu, 'r');  // "&Refresh" alone
        },
    };
    g_script = &script;
    UINT_PTR timer = SetTimer(hwnd, 1, 150, OnMenuTimer);
    POINT at = {10, 10};
    ClientToScreen(hwnd, &at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, frame);
    KillTimer(hwnd, timer);
    g_script = nullptr;
    PumpFor(100);  // the chosen command arrives posted

    EXPECT_EQ(ownerDrawn, std::vector<bool>{true});
    EXPECT_EQ(highlights, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(g_commands, std::vector<UINT>{IDM_REFRESH});
    EXPECT_FALSE(Item(view, ID_VIEW_FULL).fType & MFT_OWNERDRAW);
    EXPECT_EQ(Text(view, ID_VIEW_FULL), "&Full");
}
