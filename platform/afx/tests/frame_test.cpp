// The facade's frame pieces: a sample frame with two views in a static
// splitter, a tool bar and a status bar, made from one resource id and
// driven by messages; the application's loop, idle, profile, wait cursor
// and message boxes around it.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "afx_app.h"
#include "afx_frame.h"
#include "afx_menu.h"
#include "afx_message_box.h"
#include "afx_splitter.h"
#include "afx_statusbar.h"
#include "afx_test_ids.h"
#include "afx_toolbar.h"
#include "afx_view.h"
#include "current_application.h"
#include "gdi_objects.h"
#include "message_box.h"
#include "message_crack.h"
#include "seams.h"
#include "test_files.h"

namespace {
// What the views and the frame did, in order.
std::vector<std::string> g_journal;

// Tells the panes apart by child id. The splitter has one row and two columns, so any id other
// than the first pane's means the right one.
const char* PaneName(const CWnd* view) { return view->GetDlgCtrlID() == static_cast<int>(AFX_IDW_PANE_FIRST) ? "left" : "right"; }

class SampleView : public CView {
public:
    // With a ui object the call merely asks for the command's state, so it is answered without a
    // journal entry. FALSE for other ids passes them on along the command route.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override {
        if (id != IDM_AFX_PING) return FALSE;
        if (!ui) g_journal.push_back(std::string("ping ") + PaneName(this));
        return TRUE;
    }
    void OnInitialUpdate() override { g_journal.push_back(std::string("initial update ") + PaneName(this)); }
    void OnDraw(HDC) override {}
};

// Help contexts the sample frame's hit test answers.
constexpr DWORD kLeftPaneHelp = HID_BASE_RESOURCE + 1;
constexpr DWORD kElsewhereHelp = HID_BASE_RESOURCE + 2;

constexpr COLORREF kBarBackground = RGB(255, 0, 255);

// A tool bar that paints its own background.
class PaintedToolBar : public CToolBar {
protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // Erasing is handled here in full: the result says that the background is done, and the
        // returned TRUE keeps the base class from painting over it. Every other message goes to
        // the base.
        if (message != WM_ERASEBKGND) return CToolBar::OnMessage(message, wParam, lParam, result);
        RECT all = {};
        GetClientRect(&all);
        wincore::Brush brush(CreateSolidBrush(kBarBackground));
        FillRect(reinterpret_cast<HDC>(wParam), &all, brush.Get());
        *result = TRUE;
        return TRUE;
    }
};

// Its child windows are members, so they live exactly as long as the frame object. Messages enter
// through OnMessage, and commands the views leave alone arrive in OnFrameCommand.
class SampleFrame : public CFrameWnd {
public:
    CSplitterWnd splitter;
    PaintedToolBar toolBar;
    CStatusBar statusBar;

    // The window class is registered again under the frame's title, so that
    // another start finds the window by it.
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override {
        WNDCLASSA copy = {};
        if (!GetClassInfoA(cs.hInstance, cs.lpszClass, &copy)) return FALSE;
        copy.lpszClassName = cs.lpszName;
        // The result is not checked. The class stays registered when a test ends, so a later
        // frame's registration fails as a duplicate while the name still resolves.
        RegisterClassA(&copy);
        cs.lpszClass = cs.lpszName;
        return TRUE;
    }
    BOOL OnCreateClient(CREATESTRUCTA*) override {
        // The splitter has to exist before views can be put in its panes, and the chain stops at
        // the first failure. The width of 150 is what the layout test reads back for the left
        // column.
        return splitter.CreateStatic(this, 1, 2) &&
               splitter.CreateView(0, 0, RuntimeClassOf<SampleView>(), SIZE{150, 50}) &&
               splitter.CreateView(0, 1, RuntimeClassOf<SampleView>(), SIZE{150, 50});
    }
    BOOL OnFrameCommand(UINT id, CCmdUI* ui) override {
        // A null ui means the command is to be carried out, otherwise its state is being asked
        // for. The three state commands return TRUE in both cases, so they count as handled even
        // when they do nothing.
        switch (id) {
        case IDM_AFX_PING:
        case IDM_AFX_FRAME_ONLY:
            if (!ui) g_journal.push_back(id == IDM_AFX_PING ? "ping frame" : "frame only");
            return TRUE;
        case IDM_AFX_DISABLED:
            if (ui) ui->Enable(FALSE);
            return TRUE;
        case IDM_AFX_CHECKED:
            if (ui) ui->SetCheck(1);
            return TRUE;
        case IDM_AFX_RADIO:
            if (ui) ui->SetRadio(TRUE);
            return TRUE;
        default:
            // Ids unknown here still need the base class, which answers for commands such as
            // showing and hiding the bars.
            return CFrameWnd::OnFrameCommand(id, ui);
        }
    }

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_CREATE) {
            static const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
            *result = OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
            // The bars are made only if the frame's own creation gave 0, and each step needs the
            // one before it: buttons are loaded into an existing bar, panes are set in an existing
            // status bar.
            bool bars = *result == 0 &&
                        toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) &&
                        toolBar.LoadToolBar(IDR_AFX_FRAME) && statusBar.Create(this) && statusBar.SetIndicators(panes, 3);
            // Answering WM_CREATE with -1 makes the window's creation fail, so a frame lacking a
            // bar never reaches a test.
            if (!bars) *result = -1;
            return TRUE;
        }
        if (message == WM_HELPHITTEST) {
            RECT left = {};
            HWND pane = splitter.GetPane(0, 0)->GetSafeHwnd();
            ::GetWindowRect(pane, &left);
            POINT point = wincore::PointOf(lParam);
            // The point arrives in the frame's client coordinates while the pane's rectangle is in
            // screen coordinates, so one has to be converted before they are compared.
            ClientToScreen(m_hWnd, &point);
            *result = PtInRect(&left, point) ? kLeftPaneHelp : kElsewhereHelp;
            return TRUE;
        }
        return CFrameWnd::OnMessage(message, wParam, lParam, result);
    }
};

// The application current for a test, with a name and a help file.
class SampleApplication : public CurrentApplication<CWinApp> {
public:
    SampleApplication() : CurrentApplication<CWinApp>("Sample application") {
        app.SetHelpFilePath("C:\\TOOLS\\SAMPLE.HLP");
    }
};

// Dispatches until the queue is empty and does not wait for more.
void PumpWaiting() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Swallowed on purpose: a WM_QUIT left in the queue would end the message loop of a later
        // test at once.
        if (message.message == WM_QUIT) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

class FrameTest : public ::testing::Test {
protected:
    // A fatal assertion cannot be used in a constructor, so a failed load leaves the frame null
    // and SetUp reports it before the test body runs.
    FrameTest() {
        g_journal.clear();
        frame = new SampleFrame;
        if (!frame->LoadFrame(IDR_AFX_FRAME)) {
            frame = nullptr;  // deleted by its failure
            return;
        }
        hwnd = frame->GetSafeHwnd();
        // Done by hand, since no application start-up runs here. The message box test relies on it
        // for the owner, and the exit test checks that it is cleared.
        context.app.m_pMainWnd = frame;
        SetWindowPos(hwnd, HWND_TOP, 40, 40, 640, 400, SWP_SHOWWINDOW);
        frame->InitialUpdateFrame(TRUE);
        PumpWaiting();
    }
    ~FrameTest() override {
        // The exit test has already closed the window by this time, hence the check.
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        PumpWaiting();  // the main frame's end posted WM_QUIT
    }
    void SetUp() override { ASSERT_NE(frame, nullptr); }

    // Looked up afresh on each call, because a pane's view can be destroyed and replaced. The
    // result is null if the pane holds no view.
    CView* Pane(int column) const { return dynamic_cast<CView*>(frame->splitter.GetPane(0, column)); }
    std::string StatusText() const { return frame->statusBar.GetPaneText(0).Str(); }
    HMENU CommandsPopup() const { return GetSubMenu(GetMenu(hwnd), 0); }

    // Declared first, so the application is already current when the constructor makes the frame
    // and remains so until the destructor has destroyed it.
    SampleApplication context;
    SampleFrame* frame = nullptr;
    HWND hwnd = nullptr;
};
}  // namespace

TEST_F(FrameTest, MadeFromOneIdWithEveryViewUpdatedOnceAndTheFirstActive) {
    char className[64] = {};
    GetClassNameA(hwnd, className, sizeof className);
    EXPECT_STREQ(className, "Sample frame");
    char title[64] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    EXPECT_STREQ(title, "Sample frame");
    EXPECT_NE(GetMenu(hwnd), nullptr);
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "initial update left"), 1);
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "initial update right"), 1);
    // The fixture has already made this call once. A second one must not update the views again,
    // so the journal stays at two entries.
    frame->InitialUpdateFrame(FALSE);
    EXPECT_EQ(g_journal.size(), 2u);
    EXPECT_EQ(frame->GetActiveView(), Pane(0));

    // Tool bar on top, status bar at the bottom, the splitter between them.
    RECT client = {}, bar = {}, status = {}, splitter = {};
    GetClientRect(hwnd, &client);
    frame->toolBar.GetWindowRect(&bar);
    frame->statusBar.GetWindowRect(&status);
    frame->splitter.GetWindowRect(&splitter);
    // All of these rectangles are in screen coordinates, so equal edges mean that the windows
    // touch without gap or overlap.
    EXPECT_EQ(splitter.top, bar.bottom);
    EXPECT_EQ(splitter.bottom, status.top);
    int width = 0, minimum = 0;
    frame->splitter.GetColumnInfo(0, width, minimum);
    EXPECT_EQ(width, 150);

    // Status panes of given widths after the stretching one, which has no
    // border.
    HWND statusBar = frame->statusBar.GetSafeHwnd();
    frame->statusBar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 130);
    frame->statusBar.SetPaneInfo(2, ID_SEPARATOR, SBPS_NORMAL, 50);
    // The control reports the right edge of each part, so a width is the difference of two edges:
    // with the first ending at 400, the second ends at 530.
    int edges[3] = {};
    ASSERT_EQ(SendMessageA(statusBar, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)), 3);
    EXPECT_GT(edges[0], 0);
    EXPECT_EQ(edges[1] - edges[0], 130);
    // The high word of this answer holds the part's drawing style, the low word its text length.
    EXPECT_TRUE(HIWORD(SendMessageA(statusBar, SB_GETTEXTLENGTHA, 0, 0)) & SBT_NOBORDERS);
    EXPECT_FALSE(HIWORD(SendMessageA(statusBar, SB_GETTEXTLENGTHA, 1, 0)) & SBT_NOBORDERS);
}

TEST_F(FrameTest, AButtonBecomesASeparatorAndTheBarPaintsItsOwnBackground) {
    CToolBar& bar = frame->toolBar;
    // Taken before the change, because afterwards the command is no longer on the bar and the
    // search gives -1.
    const int index = bar.CommandToIndex(IDM_AFX_DISABLED);
    // For a separator the last argument is its width, not an image index. Its neighbour must keep
    // its place, which the check on the following index shows.
    bar.SetButtonInfo(index, ID_SEPARATOR, TBBS_SEPARATOR, 8);
    EXPECT_EQ(bar.GetItemID(index), 0u);
    EXPECT_EQ(bar.CommandToIndex(IDM_AFX_DISABLED), -1);
    EXPECT_EQ(bar.GetItemID(index + 1), static_cast<UINT>(IDM_AFX_CHECKED));

    bar.ModifyStyle(0, TBSTYLE_FLAT);  // as the download program's bar is
    RECT lastButton = {}, client = {};
    bar.GetItemRect(bar.GetCount() - 1, &lastButton);
    bar.GetClientRect(&client);
    // RDW_UPDATENOW makes the bar paint before the call returns, so the pixel read below is
    // current.
    RedrawWindow(bar.GetSafeHwnd(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    wincore::WindowContext dc(bar.GetSafeHwnd());
    // Samples halfway between the last button and the bar's right end, where nothing but
    // background shows: with buttons ending at 150 in a bar 630 wide, x is 390.
    EXPECT_EQ(GetPixel(dc.Dc(), (lastButton.right + client.right) / 2, client.bottom / 2), kBarBackground);
}

TEST_F(FrameTest, CommandsReachTheActiveViewBeforeTheFrameThenTheApplication) {
    // The left view is active by default, so activating the right one proves that commands follow
    // the active view and not the first.
    frame->SetActiveView(Pane(1));
    g_journal.clear();
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDM_AFX_PING, 0), 0);                                // menu
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDM_AFX_PING, BN_CLICKED),
                 reinterpret_cast<LPARAM>(frame->toolBar.GetSafeHwnd()));                         // button
    // An accelerator is translated in the message loop, so the key is posted and fetched with
    // PumpMessage. Sent directly, it would bypass the translation.
    PostMessageA(Pane(1)->GetSafeHwnd(), WM_KEYDOWN, VK_F5, 0);                                    // accelerator
    EXPECT_TRUE(context.app.PumpMessage());
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDM_AFX_FRAME_ONLY, 0), 0);
    // The right view is still active, yet the left one answers: a view that receives a command
    // itself is asked first.
    SendMessageA(Pane(0)->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDM_AFX_PING, 0), 0);             // sent to a view
    EXPECT_EQ(g_journal, (std::vector<std::string>{"ping right", "ping right", "ping right", "frame only", "ping left"}));

    // Without an active view the frame is the next to be asked, and it answers the same command.
    frame->SetActiveView(nullptr);
    g_journal.clear();
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDM_AFX_PING, 0), 0);
    EXPECT_EQ(g_journal, std::vector<std::string>{"ping frame"});

    // Exit is the application's: the main frame closes and the loop ends.
    PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
    context.app.Run();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(context.app.m_pMainWnd, nullptr);
}

TEST_F(FrameTest, CommandStatesShowOnMenuItemsAndButtons) {
    struct Case {
        UINT id;
        bool enabled, checked, radio;
    };
    const Case cases[] = {
        {IDM_AFX_PING, true, false, false},  {IDM_AFX_FRAME_ONLY, true, false, false},
        {IDM_AFX_DISABLED, false, false, false}, {IDM_AFX_CHECKED, true, true, false},
        {IDM_AFX_RADIO, true, true, true},   {IDM_AFX_NOBODY, false, false, false},  // nobody handles it
        {ID_VIEW_STATUS_BAR, true, true, false},
    };
    HMENU popup = CommandsPopup();
    // Menu items and buttons are brought up to date at different moments: items when their popup
    // is about to open, buttons when the application is idle. Both are triggered before any state
    // is read.
    SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    context.app.OnIdle(0);
    HWND bar = frame->toolBar.GetSafeHwnd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        UINT state = GetMenuState(popup, c.id, MF_BYCOMMAND);
        EXPECT_EQ((state & MF_GRAYED) == 0, c.enabled);
        EXPECT_EQ((state & MF_CHECKED) != 0, c.checked);
        MENUITEMINFOA marks = {};
        marks.cbSize = sizeof marks;
        marks.fMask = MIIM_CHECKMARKS;
        GetMenuItemInfoA(popup, c.id, FALSE, &marks);
        // A radio item is checked as well, so what sets it apart is its check mark, which must be
        // the shared dot bitmap.
        EXPECT_EQ(marks.hbmpChecked == AfxMenuDotBitmap(), c.radio);
        // A command without a button has been checked on the menu alone.
        if (frame->toolBar.CommandToIndex(c.id) < 0) continue;
        EXPECT_EQ(SendMessageA(bar, TB_ISBUTTONENABLED, c.id, 0) != 0, c.enabled);
        EXPECT_EQ(SendMessageA(bar, TB_ISBUTTONCHECKED, c.id, 0) != 0, c.checked);
    }
}

TEST_F(FrameTest, StatusTextFollowsTheMenuAndTheButtonsThenSaysReady) {
    EXPECT_EQ(StatusText(), "Ready");
    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(IDM_AFX_PING, MF_HILITE), reinterpret_cast<LPARAM>(CommandsPopup()));
    EXPECT_EQ(StatusText(), "Pings the active view");
    // Flags of 0xFFFF with no menu are the system's sign that the menu has closed.
    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(StatusText(), "Ready");

    HWND bar = frame->toolBar.GetSafeHwnd();
    RECT button = {};
    frame->toolBar.GetItemRect(frame->toolBar.CommandToIndex(IDM_AFX_DISABLED), &button);
    // The button's rectangle is in the bar's client coordinates, as the mouse message requires.
    // The button belongs to the disabled command, so the text must appear for disabled buttons
    // too.
    SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2));
    EXPECT_EQ(StatusText(), "Never allowed");
    SendMessageA(bar, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(StatusText(), "Ready");

    // The tip is the text after the newline.
    NMTTDISPINFOA tip = {};
    // The notification is built by hand in place of the tip window's own. It carries that window's
    // handle and the command id, from which the frame finds the text.
    tip.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageA(bar, TB_GETTOOLTIPS, 0, 0));
    tip.hdr.idFrom = IDM_AFX_CHECKED;
    tip.hdr.code = TTN_GETDISPINFOA;
    SendMessageA(hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    EXPECT_STREQ(tip.lpszText, "Checked");
}

TEST_F(FrameTest, BarsHideAndShowByTheirCommandsAndTheViewsTakeTheRoom) {
    RECT client = {}, splitter = {};
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(ID_VIEW_STATUS_BAR, 0), 0);
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(ID_VIEW_TOOLBAR, 0), 0);
    EXPECT_FALSE(frame->statusBar.IsWindowVisible());
    GetClientRect(hwnd, &client);
    GetClientRect(frame->splitter.GetSafeHwnd(), &splitter);
    // Client rectangles start at zero, so equal bottoms mean equal heights: with both bars hidden
    // the splitter fills the whole frame.
    EXPECT_EQ(splitter.bottom, client.bottom);

    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(ID_VIEW_STATUS_BAR, 0), 0);
    EXPECT_TRUE(frame->statusBar.IsWindowVisible());
    GetClientRect(frame->splitter.GetSafeHwnd(), &splitter);
    // The tool bar is still hidden, so the lost height is the status bar's alone.
    EXPECT_LT(splitter.bottom, client.bottom);
}

TEST_F(FrameTest, APaneIsMadeAgainWhileTheOtherStaysActive) {
    frame->SetActiveView(Pane(1));
    CView* right = Pane(1);
    g_journal.clear();
    Pane(0)->DestroyWindow();
    EXPECT_EQ(frame->GetActiveView(), right);
    ASSERT_TRUE(frame->splitter.CreateView(0, 0, RuntimeClassOf<SampleView>(), SIZE{120, 50}));
    EXPECT_FALSE(frame->splitter.CreateView(0, 0, RuntimeClassOf<SampleView>(), SIZE{120, 50}));  // taken
    // The frame's initial update is long past, so a view made now has to get its own from
    // CreateView, and exactly once.
    EXPECT_EQ(g_journal, std::vector<std::string>{"initial update left"});
    EXPECT_EQ(frame->GetActiveView(), right);
    // The new width of 120 is applied by a layout, so one is run before the column is read.
    frame->splitter.RecalcLayout();
    int width = 0, minimum = 0;
    frame->splitter.GetColumnInfo(0, width, minimum);
    EXPECT_EQ(width, 120);

    // With two panes, the one after the right is the left again, so two steps lead back to the
    // start.
    frame->splitter.ActivateNext();
    EXPECT_EQ(frame->GetActiveView(), Pane(0));
    frame->splitter.ActivateNext();
    EXPECT_EQ(frame->GetActiveView(), right);
}

TEST_F(FrameTest, HelpGoesToTheApplicationWithTheContextOfWhatIsPointedAtOrTracked) {
    wincore::HelpRecorder help;
    RECT left = {};
    Pane(0)->GetWindowRect(&left);
    POINT inLeft = {(left.left + left.right) / 2, (left.top + left.bottom) / 2};
    ScreenToClient(hwnd, &inLeft);
    // Context help waits for a click, so the click is put in the queue beforehand. The position is
    // relative to the frame, hence the conversion from screen coordinates above.
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inLeft.x, inLeft.y));
    frame->OnContextHelp();
    PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);  // leaves the mode without help
    frame->OnContextHelp();

    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(IDM_AFX_CHECKED, MF_HILITE), reinterpret_cast<LPARAM>(CommandsPopup()));
    // With a menu item highlighted, help is about that command. Once the menu has closed, the next
    // call falls back to the frame's own resource id.
    frame->OnHelp();
    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    frame->OnHelp();

    std::vector<wincore::HelpRequest> requests = help.Requests();
    // Four calls give three requests, because the one ended by Escape asks for no help.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].context, kLeftPaneHelp);
    EXPECT_EQ(requests[1].context, HID_BASE_COMMAND + IDM_AFX_CHECKED);
    EXPECT_EQ(requests[2].context, HID_BASE_RESOURCE + IDR_AFX_FRAME);
    EXPECT_EQ(requests[0].file, "C:\\TOOLS\\SAMPLE.HLP");
}

TEST_F(FrameTest, MessageBoxesNameTheApplicationAndFillTheirText) {
    wincore::MessageBoxRecorder boxes(IDYES);
    CString text;
    // The text contains the placeholder twice, and both places must be filled.
    AfxFormatString1(text, IDS_AFX_FILLED, "A.DAT");
    EXPECT_EQ(text.Str(), "File 'A.DAT' exists. Overwrite 'A.DAT'?");
    EXPECT_EQ(AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION), IDYES);
    // The command id also names a string resource. The box shows the whole string, including the
    // part after the newline that serves as the button's tip.
    EXPECT_EQ(AfxMessageBox(IDM_AFX_DISABLED, MB_ICONERROR), IDYES);
    std::vector<wincore::MessageBoxCall> calls = boxes.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].owner, hwnd);
    EXPECT_EQ(calls[0].caption, "Sample application");
    EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(calls[1].text, "Never allowed\nDisabled");
}

TEST(Application, ProfileValuesRoundTripInTheNamedFile) {
    ScratchDir scratch;
    CWinApp app;
    const std::string path = scratch.Path("sample.ini");
    app.SetProfileName(path.c_str());
    EXPECT_TRUE(app.WriteProfileInt("General", "COM", -1));
    EXPECT_TRUE(app.WriteProfileInt("General", "Baud rate", 19200));
    EXPECT_TRUE(app.WriteProfileString("PC", "CurrentDir", "C:\\DATA"));
    EXPECT_TRUE(app.WriteProfileString("PC", "Note", "x"));
    EXPECT_TRUE(app.WriteProfileString("PC", "Note", nullptr));  // removed

    // The default differs from the stored value, so -1 can only have come from the file.
    EXPECT_EQ(app.GetProfileInt("General", "COM", 7), -1);
    EXPECT_EQ(app.GetProfileInt("General", "Baud rate", 0), 19200);
    EXPECT_EQ(app.GetProfileInt("General", "PaneWidth", -1), -1);  // missing: the default
    EXPECT_EQ(app.GetProfileInt("PC", "CurrentDir", 5), 0);        // not a number
    EXPECT_EQ(app.GetProfileString("PC", "CurrentDir").Str(), "C:\\DATA");
    EXPECT_EQ(app.GetProfileString("PC", "Note", "*.*").Str(), "*.*");
    // Reads the file directly, to show that the values went there and not to some other store.
    EXPECT_NE(ReadText(path).find("[General]"), std::string::npos);
}

TEST(Application, TheCommandLineReachesTheProgramWithoutItsName) {
    struct Case {
        const char* line;
        const char* arguments;
    };
    // A quoted program name ends at its closing quote, a bare one at the first space or tab.
    // Blanks before the name and before the arguments are dropped, while blanks and quotes inside
    // the arguments stay as typed.
    const Case cases[] = {
        {"KARGO32.EXE C:\\DATA\\", "C:\\DATA\\"},
        {"\"C:\\Program Files\\KARGO32.EXE\"  \"D:\\My Data\"", "\"D:\\My Data\""},
        {"  C:\\TOOLS\\KARGO32.EXE\t D:\\A B", "D:\\A B"},
        {"KARGO32.EXE", ""},
        {"\"C:\\Tools\\KARGO32.EXE", ""},  // a quote that never closes
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AfxCommandLineArguments(c.line), c.arguments) << c.line;
    EXPECT_EQ(AfxCommandLineArguments(nullptr), "");
}

TEST(Application, WaitCursorNestsAndGivesTheCursorBack) {
    SampleApplication context;
    HCURSOR arrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    HCURSOR wait = LoadCursorA(nullptr, MAKEINTRESOURCEA(32514));
    // A known starting cursor, so that the last check can tell whether it was given back.
    SetCursor(arrow);
    CCmdTarget target;
    target.BeginWaitCursor();
    EXPECT_EQ(GetCursor(), wait);
    target.BeginWaitCursor();
    // Stands for code that changes the cursor during a wait. RestoreWaitCursor shows the hourglass
    // again without adding a level.
    SetCursor(arrow);
    target.RestoreWaitCursor();
    EXPECT_EQ(GetCursor(), wait);
    target.EndWaitCursor();
    // Two begins need two ends: after the first, one level remains and the wait cursor stays.
    EXPECT_EQ(GetCursor(), wait);
    target.EndWaitCursor();
    EXPECT_EQ(GetCursor(), arrow);
}
