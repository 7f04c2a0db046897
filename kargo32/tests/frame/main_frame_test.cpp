// The main window made for real from the program's resources, with panes
// that record the commands they get: its window class, bars and splitter,
// the status bar's messages, the pane switches, closing while busy, the key
// filter, help and what it keeps at the end.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "busy_counter.h"
#include "current_application.h"
#include "dir_view.h"
#include "downloader_app.h"
#include "kargo32_ids.h"
#include "main_frame.h"
#include "message_box.h"
#include "program_messages.h"
#include "program_state.h"
#include "seams.h"
#include "test_files.h"
#include "wait_box.h"
#include "window_driver.h"

namespace {
// A pane that keeps the commands sent to its window (the frame's routing
// of menu commands passes it by).
class RecordingPane : public CDirView {
public:
    explicit RecordingPane(PaneSettings* settings) : CDirView(settings) {}
    std::vector<UINT> commands;  // but refreshes
    int refreshes = 0;

protected:
    // Commands are noted before CDirView gets them, so the pane still acts on each one. Refreshes
    // are counted apart from the list, which lets a test compare `commands` with an exact vector
    // even when a pane switch also causes a refresh.
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_COMMAND) {
            if (LOWORD(wParam) == ID_REFRESH) ++refreshes;
            else commands.push_back(LOWORD(wParam));
        }
        return CDirView::OnMessage(message, wParam, lParam, result);
    }
};

// Set by the fixture's constructor and cleared by its destructor; it must be set before a pane is
// made, since the creators in `Recording` read the settings through it.
CDownloaderApp* g_app = nullptr;

// Each settings member gives its own instantiation and so its own static record, which is how one
// pane class can be made on three different settings.
template <PaneSettings ProgramSettings::*pane>
const CRuntimeClass* Recording() {
    // The lambda captures nothing: `pane` is a template argument and g_app a global. The global is
    // read when a pane is made, not when the record is, so one record serves each test's new
    // application.
    static const CRuntimeClass record = {[]() -> CObject* { return new RecordingPane(&(g_app->settings.*pane)); }};
    return &record;
}

MainFramePanes RecordingPanes() {
    MainFramePanes panes;
    panes.right = Recording<&ProgramSettings::pcPane>();
    panes.receiver = Recording<&ProgramSettings::receiverPane>();
    panes.pcFolder = Recording<&ProgramSettings::pcLeftPane>();
    return panes;
}

class MainFrame : public ::testing::Test {
protected:
    // The cancel and quitting flags are globals that outlive a test, so they are zeroed here and
    // again in the destructor; one test's Escape or close must not look like a request in the
    // next.
    MainFrame() {
        g_app = &current.app;
        theProgramState.cancel = 0;
        theProgramState.quitting = 0;
    }
    // Destroys the window only if a test has not done so already; tests that end it themselves set
    // `frame` to null. Pending messages are pumped while g_app still points at the application.
    ~MainFrame() override {
        if (frame && IsWindow(hwnd)) frame->DestroyWindow();
        current.app.m_pMainWnd = nullptr;
        PumpPendingMessages();
        MSG quit;
        // A WM_QUIT left in the thread's queue would end a message loop of the next test, so any
        // that closing the main window posted are taken out here.
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        theProgramState.cancel = 0;
        theProgramState.quitting = 0;
        g_app = nullptr;
    }

    // The frame as the program makes it, on `settings`.
    void Open() {
        // Held as a plain pointer: tests end a frame with DestroyWindow or WM_CLOSE and then drop
        // the pointer, and never delete it themselves.
        frame = new CMainFrame(RecordingPanes());
        ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        hwnd = frame->m_hWnd;
        current.app.m_pMainWnd = frame;
        frame->InitialUpdateFrame(FALSE);
        frame->ShowWindow(SW_SHOWNORMAL);
        PumpPendingMessages();
    }
    // Asks the frame anew each time, because a pane switch replaces the left pane and an older
    // pointer would then be stale. The cast gives null if the pane is not a recording one.
    RecordingPane* Left() { return dynamic_cast<RecordingPane*>(frame->LeftPane()); }
    RecordingPane* Right() { return dynamic_cast<RecordingPane*>(frame->RightPane()); }
    // The id alone in wParam leaves the high word 0, as for a menu choice. The send returns after
    // the frame has handled it; the pump then delivers what the handling posted.
    void Command(UINT id) {
        frame->SendMessage(WM_COMMAND, id);
        PumpPendingMessages();
    }

    // Must stay above `settings`, which binds to a member of `current.app`: members are
    // initialised in the order they are declared.
    CurrentApplication<CDownloaderApp> current;
    ProgramSettings& settings = current.app.settings;
    CMainFrame* frame = nullptr;
    HWND hwnd = nullptr;
    wincore::MessageBoxRecorder boxes;
};

TEST_F(MainFrame, StandsWithItsClassBarsAndPanes) {
    // -1 stands for a first start with no stored width; opening the frame must replace it with a
    // positive one, checked below.
    settings.paneWidth = -1;
    Open();
    char className[64] = {};
    GetClassNameA(hwnd, className, sizeof className);
    EXPECT_STREQ(className, "Download");
    // This looks through the whole desktop by class name, so another open window of class
    // "Download" could be found instead and fail the test.
    EXPECT_EQ(FindWindowA("Download", nullptr), hwnd);

    // The tool bar's buttons in order, 0 for a separator.
    const std::vector<UINT> buttons = {ID_CONNECT_CABLE, ID_CONNECT_USB, ID_CONNECT_IR, ID_SWITCH_SOURCE, 0,
                                       ID_CHANGE_PANE, 0, ID_SESSION_INFORMATION, 0, ID_SELECT, 0, ID_COPY_TO,
                                       ID_MOVE_TO, ID_DELETE, 0, ID_NEW_DIRECTORY, 0, ID_FREE_SPACE, 0,
                                       ID_VIEW_BRIEF, ID_VIEW_FULL, 0, ID_HELP, ID_CONTEXT_HELP};
    std::vector<UINT> shown;
    for (int i = 0; i < frame->ToolBar().GetCount(); ++i) shown.push_back(frame->ToolBar().GetItemID(i));
    EXPECT_EQ(shown, buttons);
    EXPECT_TRUE(frame->ToolBar().GetBarStyle() & CBRS_TOOLTIPS);
    EXPECT_TRUE(frame->ToolBar().GetBarStyle() & CBRS_FLYBY);

    // Status parts: the text stretches, then 130, 70, 50 and 55 pixels.
    int edges[5] = {};
    // SB_GETPARTS returns the number of parts and fills in their right edges, so a width is the
    // difference of two neighbours: edges[1] - edges[0] is the second part, 130. The last edge is
    // -1, meaning up to the bar's end, which is why the fifth width is not checked this way.
    ASSERT_EQ(frame->StatusBar().SendMessage(SB_GETPARTS, 5, reinterpret_cast<LPARAM>(edges)), 5);
    EXPECT_EQ(edges[4], -1);
    EXPECT_EQ(edges[4 - 1] - edges[4 - 2], 50);
    EXPECT_EQ(edges[2] - edges[1], 70);
    EXPECT_EQ(edges[1] - edges[0], 130);

    // The first start halves the client less four sizing borders.
    ASSERT_NE(Left(), nullptr);
    ASSERT_NE(Right(), nullptr);
    EXPECT_EQ(Left()->settings, &settings.receiverPane);
    EXPECT_EQ(Right()->settings, &settings.pcPane);
    EXPECT_GT(settings.paneWidth, 0);
    EXPECT_EQ(current.app.leftPane, Left());
    EXPECT_EQ(current.app.rightPane, Right());
    EXPECT_EQ(frame->GetActiveView(), Left());
}

TEST_F(MainFrame, StoredWidthsAndConfigurationChooseTheLeftPane) {
    struct Case {
        int stored;
        int configuration;
        int width;
    };
    // A stored 250 is used as it is, while 0 becomes 200. The second case also sets configuration
    // 1, which puts the PC folder pane on the left instead of the receiver.
    const Case cases[] = {{250, 0, 250}, {0, 1, 200}};
    for (const Case& c : cases) {
        settings.paneWidth = c.stored;
        settings.configuration = c.configuration;
        // Width and configuration are set before this call because the frame uses them while it
        // builds its splitter and left pane.
        Open();
        int width = 0, minimum = 0;
        frame->Splitter().GetColumnInfo(0, width, minimum);
        EXPECT_EQ(width, c.width) << c.stored;
        EXPECT_EQ(Left()->settings, c.configuration ? &settings.pcLeftPane : &settings.receiverPane);
        frame->DestroyWindow();
        PumpPendingMessages();
        // Cleared so that the next round, or the fixture's destructor, does not use the destroyed
        // frame.
        frame = nullptr;
    }
}

TEST_F(MainFrame, StatusMessagesFillTheParts) {
    Open();
    CStatusBar& bar = frame->StatusBar();
    // A nonzero wParam is the id of a string resource; with 0 there, lParam points to the text
    // itself. Both 0 is the third form, tried further down.
    frame->SendMessage(StatusTextMessage, IDS_CHANNEL_BUSY, 0);
    EXPECT_STREQ(bar.GetPaneText(0), "Please wait. Channel is busy...");
    frame->SendMessage(StatusTextMessage, 0, reinterpret_cast<LPARAM>("Listing files..."));
    EXPECT_STREQ(bar.GetPaneText(0), "Listing files...");
    // Planted so that the emptying can be seen: with no link open, the message without id or text
    // must clear this part.
    bar.SetPaneText(3, "COM9");
    frame->SendMessage(StatusTextMessage, 0, 0);  // no link open
    EXPECT_STREQ(bar.GetPaneText(3), "");
    EXPECT_STREQ(bar.GetPaneText(4), "");

    RecordingPane* left = Left();
    // The pane's totals are written by hand, so no listing is needed; the status message carries
    // no figures and the frame has to read them from the pane.
    left->itemCount = 7;
    left->totalBytes = 512;
    left->selectedCount = 2;
    left->selectedBytes = 3500;  // 1,500 and 2,000 bytes
    frame->SendMessage(SelectionStatusMessage);
    // With a selection the parts show the selected count and size: 3500 / 1024 is 3.418, shown as
    // 3.4 KB. Without one they show the totals, and 512, being below 1024, stays in bytes.
    EXPECT_STREQ(bar.GetPaneText(1), "2 item(s) selected");
    EXPECT_STREQ(bar.GetPaneText(2), "3.4 KB");
    left->selectedCount = 0;
    left->selectedBytes = 0;
    frame->SendMessage(SelectionStatusMessage);
    EXPECT_STREQ(bar.GetPaneText(1), "7 item(s)");
    EXPECT_STREQ(bar.GetPaneText(2), "512 Bytes");
}

TEST_F(MainFrame, PcDriveOnceAndConnectsSwitchBackToTheReceiver) {
    settings.configuration = 0;
    Open();
    // The left pane is active after opening, so one change makes the right one active. That
    // matters below, where replacing the left pane must not move the activation.
    Command(ID_CHANGE_PANE);  // the right pane active
    EXPECT_EQ(frame->GetActiveView(), Right());

    Command(ID_PC_DRIVE);
    RecordingPane* folder = Left();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->settings, &settings.pcLeftPane);
    EXPECT_EQ(folder->refreshes, 1);
    EXPECT_EQ(settings.configuration, 1);
    EXPECT_EQ(frame->GetActiveView(), Right());  // the active pane stays
    // The handle is kept to show that a second PC drive command leaves the pane in place: same
    // window, and still the one refresh from the first switch.
    HWND folderWindow = folder->m_hWnd;
    Command(ID_PC_DRIVE);
    EXPECT_EQ(Left()->m_hWnd, folderWindow);
    EXPECT_EQ(Left()->refreshes, 1);

    // The cable, the handheld's cable and the infrared link reach a receiver
    // pane made for them.
    struct Case {
        UINT command;
        UINT sent;
    };
    // `sent` is what the new receiver pane must record: the handheld's two commands arrive as the
    // plain cable and infrared ones.
    const Case cases[] = {{ID_CONNECT_CABLE, ID_CONNECT_CABLE}, {ID_HANDHELD_CABLE, ID_CONNECT_CABLE},
                          {ID_HANDHELD_IR, ID_CONNECT_IR}};
    for (const Case& c : cases) {
        // Puts the PC folder back on the left so each connection has to make a new receiver pane.
        // Its record then starts empty and must hold exactly one command; a reused pane would hold
        // two by the second round.
        Command(ID_PC_DRIVE);
        Command(c.command);
        RecordingPane* receiver = Left();
        EXPECT_EQ(receiver->settings, &settings.receiverPane) << c.command;
        EXPECT_EQ(receiver->commands, std::vector<UINT>{c.sent}) << c.command;
        EXPECT_EQ(settings.configuration, 0);
    }
    // Tab goes round the two panes.
    Command(ID_CHANGE_PANE);
    // Which pane is active here does not matter: one change must leave it and a second must come
    // back to it.
    CView* first = frame->GetActiveView();
    Command(ID_CHANGE_PANE);
    EXPECT_NE(frame->GetActiveView(), first);
    Command(ID_CHANGE_PANE);
    EXPECT_EQ(frame->GetActiveView(), first);
}

TEST_F(MainFrame, ClosingWhileBusyWaitsForTheEnd) {
    Open();
    // Marks the channel as busy until the matching Leave below; in between, a close request may
    // only be noted.
    theBusyCounter.Enter();
    frame->PostMessage(WM_CLOSE);
    PumpPendingMessages();
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(theProgramState.quitting, 1);
    EXPECT_EQ(theProgramState.cancel, 1);
    ASSERT_NE(theProgramState.waitBox, nullptr);
    // The same text as the status bar shows for IDS_CHANNEL_BUSY.
    EXPECT_EQ(TextOf(theProgramState.waitBox->GetDlgItem(IDC_WAIT_TEXT)->m_hWnd), "Please wait. Channel is busy...");
    // A second request opens no second box.
    CWaitBox* box = theProgramState.waitBox;
    frame->PostMessage(WM_CLOSE);
    PumpPendingMessages();
    EXPECT_EQ(theProgramState.waitBox, box);

    // The test sends no further WM_CLOSE: once the box is gone and the counter is back, the frame
    // must finish the earlier request by itself. This happens through messages, hence the pumping
    // until the window is gone.
    CloseWaitBox();
    theBusyCounter.Leave();
    EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindow(hwnd); }));
    frame = nullptr;
    // The end kept the splitter and the placement.
    EXPECT_GT(settings.paneWidth, 0);
    // Four commas mean the placement was written as five fields.
    EXPECT_EQ(std::count(settings.mainFramePlacement.begin(), settings.mainFramePlacement.end(), ','), 4);
}

TEST_F(MainFrame, EscapeCancelsAndF1IsDropped) {
    Open();
    // The messages are built by hand and given straight to the filter, so no real key press or
    // focus is needed. FALSE for Escape lets the key go on to the pane although the cancel flag is
    // set; TRUE for F1 swallows it.
    MSG escape = {Left()->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_FALSE(frame->PreTranslateMessage(&escape));
    EXPECT_EQ(theProgramState.cancel, 1);
    MSG f1 = {Left()->m_hWnd, WM_KEYDOWN, VK_F1, 0};
    wincore::HelpRecorder help;
    EXPECT_TRUE(frame->PreTranslateMessage(&f1));
    PumpPendingMessages();
    EXPECT_TRUE(help.Requests().empty());
}

TEST_F(MainFrame, HelpOpensTheDocumentElseTheHelpFile) {
    ScratchDir folder;
    const std::string helpFile = folder.Path("KARGO32.HLP");
    // Set before the frame is made, as the frame looks for a PDF of the same base name beside this
    // path when it is created. The help file itself is never written; only its path is compared.
    current.app.SetHelpFilePath(helpFile.c_str());
    {
        Open();
        EXPECT_EQ(frame->helpDocument, "");
        wincore::HelpRecorder help;
        wincore::ShellOpenRecorder shell;
        Command(ID_HELP);
        EXPECT_TRUE(shell.Paths().empty());
        ASSERT_EQ(help.Requests().size(), 1u);
        EXPECT_EQ(help.Requests()[0].file, helpFile + ">Second");
        // The index counts separators too: it is the last of the 24 entries listed in the first
        // test. Once a document is found the button is removed, and the same lookup gives -1.
        EXPECT_EQ(frame->ToolBar().CommandToIndex(ID_CONTEXT_HELP), 23);
        frame->DestroyWindow();
        PumpPendingMessages();
        frame = nullptr;
    }
    // Must exist before the second Open, because the first frame, made without it, had an empty
    // `helpDocument`.
    WriteText(folder.Path("KARGO32.pdf"), "%PDF-1.0\n");
    Open();
    EXPECT_EQ(frame->helpDocument, folder.Path("KARGO32.pdf"));
    EXPECT_EQ(frame->ToolBar().CommandToIndex(ID_CONTEXT_HELP), -1);
    // Lives across both tries below, so it shows no request while the shell succeeds and exactly
    // one after it fails.
    wincore::HelpRecorder help;
    {
        wincore::ShellOpenRecorder shell;
        Command(ID_HELP);
        EXPECT_EQ(shell.Paths(), std::vector<std::string>{folder.Path("KARGO32.pdf")});
        EXPECT_TRUE(help.Requests().empty());
    }
    // The shell failing falls back to the help file.
    wincore::ShellOpenRecorder failing(false);
    Command(ID_HELP);
    // The shell is still tried first and gets its one path; only its failure leads to the help
    // file.
    EXPECT_EQ(failing.Paths().size(), 1u);
    EXPECT_EQ(help.Requests().size(), 1u);

    // Shift+F1's hit test: the left pane, else the window.
    RECT rect = {};
    GetWindowRect(Left()->m_hWnd, &rect);
    // A point 20 pixels inside the pane, in screen coordinates; the hit test takes it relative to
    // the frame's client area, hence the conversion.
    POINT point = {rect.left + 20, rect.top + 20};
    ScreenToClient(hwnd, &point);
    EXPECT_EQ(frame->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(point.x, point.y)), 0x20000 + 129);
    GetWindowRect(Right()->m_hWnd, &rect);
    point = {rect.left + 20, rect.top + 20};
    ScreenToClient(hwnd, &point);
    EXPECT_EQ(frame->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(point.x, point.y)), 0x20000 + 130);
}
}  // namespace
