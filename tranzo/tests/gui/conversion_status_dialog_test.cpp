// The "Conversion status" window driven from a second thread exactly as a
// conversion thread drives it, while the test's thread (the window's own)
// keeps handling messages; then closed as a person closes it.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "afx_array.h"
#include "conversion_status_dialog.h"
#include "dialog_object.h"
#include "seams.h"
#include "test_application.h"
#include "tranzo_ids.h"
#include "window_driver.h"

namespace {
// Runs `conversion` on a second thread while this thread handles messages,
// as the property sheet's loop does during a run.
void RunConversionThread(const std::function<void()>& conversion) {
    // Set by the worker after the conversion has returned and polled by this thread, so it is
    // atomic.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        conversion();
        done = true;
    });
    while (!done) {
        // Messages sent from another thread are handled only when this thread looks for messages,
        // so joining straight away would leave both threads waiting on each other. The 10 ms limit
        // lets the loop see `done` even when no further message arrives to wake it.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpPendingMessages();
    }
    // After the join, what the conversion wrote into the test's locals can be read without a lock.
    worker.join();
}

// SendMessageA returns once the window has handled the message, so text owned by the caller, even
// a temporary, lasts as long as the call.
LRESULT Send(HWND window, UINT message, WPARAM wParam, const char* text) {
    return SendMessageA(window, message, wParam, reinterpret_cast<LPARAM>(text));
}

std::string FileContent(const std::string& path) {
    // Binary mode keeps the \r\n pairs that the log comparison spells out. A file that cannot be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TempLogPath() {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // GetTempPathA ends its result with a backslash, and the process id keeps test processes
    // running side by side out of each other's log.
    return std::string(folder) + "status_dialog_test_" + std::to_string(GetCurrentProcessId()) + ".log";
}

// Not the opposite of Hidden: a control that is visible but disabled satisfies neither of the two.
bool Shown(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return IsWindowVisible(control) && IsWindowEnabled(control);
}
bool Hidden(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return !IsWindowVisible(control) && !IsWindowEnabled(control);
}

class StatusDialogTest : public ::testing::Test {
protected:
    TestApplication application;
    // Collects the LPARAM of the WM_STATUS_CLOSED messages it gets, so a test can check both how
    // often a close was reported and for which dialog.
    RecordingWindow owner{WM_STATUS_CLOSED};  // the page
};
}  // namespace

TEST_F(StatusDialogTest, ConversionThreadDrivesRowsLinesFlagsAndTheLog) {
    PRocessCDialog dialog(CWnd::FromHandle(owner.hwnd));
    dialog.SetKind(kStatusRawToRinex);
    ASSERT_TRUE(dialog.CreateModeless());
    const HWND window = dialog.GetSafeHwnd();
    EXPECT_EQ("Conversion status", TextOf(window));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ("", TextOf(GetDlgItem(window, IDC_STATUS_CAPTION3))) << "template captions never show";
    EXPECT_TRUE(Hidden(window, IDOK));

    const std::string log = TempLogPath();
    // The content is compared as a whole below, so text left by an earlier run with the same
    // process id would spoil it.
    DeleteFileA(log.c_str());
    const std::string longPath =
        "C:\\Survey data\\Project with a long name\\Session of the day\\Converted\\SITE1231.98O";
    // Replies are gathered in sending order and compared as one list once the thread has ended.
    std::vector<LRESULT> results;
    std::vector<int> hiddenNewest;  // lines that did not show when added
    RunConversionThread([&] {
        results.push_back(Send(window, WM_STATUS_ROWCAPTION, 1, "Obs file"));
        // Row 5 is past the last of the four rows: the reply is 0 as for a real row.
        results.push_back(Send(window, WM_STATUS_ROWCAPTION, 5, "ignored"));
        // For the row messages wParam is the percentage, shown right-aligned in three places: 7
        // reads "  7" and 100 fills the field.
        results.push_back(Send(window, WM_STATUS_ROW1, 7, "SITE1231.98O"));
        // An empty name blanks the whole row: the percentage field ends up empty too, although 50
        // was sent.
        results.push_back(Send(window, WM_STATUS_ROW2, 50, ""));
        results.push_back(Send(window, WM_STATUS_ROW3, 100, "SITE1231.98G"));
        // wParam is the row and an lParam of 0 hides it. The next message names row 0, which does
        // not exist, and row 3 is later found still shown.
        results.push_back(SendMessageA(window, WM_STATUS_SHOWROW, 4, 0));
        results.push_back(SendMessageA(window, WM_STATUS_SHOWROW, 0, 0));
        // An empty line counts as a line in the list and in the log, unlike the next one, whose
        // leading blank keeps it in the list but out of the log.
        SendStatusLine(window, "");
        SendStatusLine(window, " Write logfile ");
        SendStatusLine(window, "Okay");
        SendStatusLine(window, longPath.c_str());
        // The newest line shows whole after every line (the list's client
        // area holds fewer than the 24 lines).
        HWND list = GetDlgItem(window, IDC_STATUS_LINES);
        for (int i = 1; i <= 20; ++i) {
            SendStatusLine(window, ("line " + std::to_string(i)).c_str());
            // Index of the line just added, as the list keeps the order of arrival.
            const int newest = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)) - 1;
            RECT item = {}, client = {};
            SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(newest), reinterpret_cast<LPARAM>(&item));
            GetClientRect(list, &client);
            // The item rectangle is in the list's client coordinates: a negative top means
            // scrolled off above, a bottom past the client's means below. A line that is cut off
            // partly counts as hidden too.
            if (item.top < 0 || item.bottom > client.bottom) hiddenNewest.push_back(i);
        }
        // The user presses Cancel and Cancel All once during the run.
        SendMessageA(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
        SendMessageA(GetDlgItem(window, IDC_STATUS_CANCEL_ALL), BM_CLICK, 0, 0);
        // Asking for a flag also clears it, so the pair answers 1 then 0. Using up Cancel leaves
        // Cancel All alone, as the next pair still answers 1 then 0.
        results.push_back(SendMessageA(window, WM_STATUS_TESTCANCEL, 0, 0));
        results.push_back(SendMessageA(window, WM_STATUS_TESTCANCEL, 0, 0));
        results.push_back(SendMessageA(window, WM_STATUS_TESTCANCELALL, 0, 0));
        results.push_back(SendMessageA(window, WM_STATUS_TESTCANCELALL, 0, 0));
        CStringArray copied;
        // The array lives on the worker's stack and is still there for both log writes below.
        copied.Add("copied");
        copied.Add(" not logged");
        results.push_back(SendMessageA(window, WM_STATUS_SETLINES, 0, reinterpret_cast<LPARAM>(&copied)));
        results.push_back(Send(window, WM_STATUS_WRITELOG, 0, log.c_str()));
        // Another program holds the log open for writing.
        HANDLE holder = CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        // `holder` shares the file for reading only, so the dialog cannot open it for writing and
        // replies 785 instead of 0. OPEN_EXISTING relies on the first write having created the
        // file.
        results.push_back(Send(window, WM_STATUS_WRITELOG, 0, log.c_str()));
        CloseHandle(holder);
        results.push_back(SendMessageA(window, WM_STATUS_FINISHED, 0, 0));
    });
    // In order: seven 0s for the row messages, 1 0 and 1 0 for the two flags, 1 for the copied
    // lines, 0 and 785 for the free and the locked log, and 0 for the finish.
    EXPECT_EQ(std::vector<LRESULT>({0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 785, 0}), results);

    EXPECT_TRUE(IsWindow(window)) << "Cancel during the run only sets the flag";
    EXPECT_EQ("Obs file", TextOf(GetDlgItem(window, IDC_STATUS_CAPTION1)));
    EXPECT_EQ("SITE1231.98O", TextOf(GetDlgItem(window, IDC_STATUS_NAME1)));
    EXPECT_EQ("  7", TextOf(GetDlgItem(window, IDC_STATUS_PERCENT1)));
    EXPECT_EQ("", TextOf(GetDlgItem(window, IDC_STATUS_NAME2)));
    EXPECT_EQ("", TextOf(GetDlgItem(window, IDC_STATUS_PERCENT2)));
    EXPECT_EQ("100", TextOf(GetDlgItem(window, IDC_STATUS_PERCENT3)));
    for (int id : {IDC_STATUS_CAPTION4, IDC_STATUS_NAME4, IDC_STATUS_PERCENT4}) EXPECT_TRUE(Hidden(window, id));
    EXPECT_TRUE(Shown(window, IDC_STATUS_NAME3));
    EXPECT_TRUE(Shown(window, IDOK));
    // Only visibility is checked here: the close box used further down still works through the
    // Cancel command.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDCANCEL)));
    EXPECT_TRUE(Hidden(window, IDC_STATUS_CANCEL_ALL));

    HWND list = GetDlgItem(window, IDC_STATUS_LINES);
    // 4 lines before the loop and 20 from it; the two lines handed over with WM_STATUS_SETLINES do
    // not enter the list.
    EXPECT_EQ(24, SendMessageA(list, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(std::vector<int>(), hiddenNewest) << "the newest line is the last one in view";
    RECT client;
    GetClientRect(list, &client);
    EXPECT_GT(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), client.right) << "the long path can be scrolled to";

    // The copied lines come ahead of the list's own. " not logged" and " Write logfile " drop out
    // for their leading blank, and the empty line leaves a bare \r\n.
    std::string expected = "copied\r\n\r\nOkay\r\n" + longPath + "\r\n";
    for (int i = 1; i <= 20; ++i) expected += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(expected, FileContent(log)) << "blank-led lines stay out; the locked append added nothing";
    DeleteFileA(log.c_str());

    // After the run Cancel (here the close box) acts as OK: the window goes
    // and the owner hears of it once.
    SendMessageA(window, WM_CLOSE, 0, 0);
    PumpPendingMessages();  // the dialog posts itself the Cancel command
    EXPECT_FALSE(IsWindow(window));
    // One entry holding the dialog's address: the owner was told exactly once, and which dialog
    // closed.
    EXPECT_EQ(std::vector<LPARAM>({reinterpret_cast<LPARAM>(&dialog)}), owner.received);
    // The C++ object outlives its window, so its handle has to be cleared.
    EXPECT_EQ(nullptr, dialog.GetSafeHwnd());
}

TEST_F(StatusDialogTest, OkClosesOnceWithoutAnOwnerToo) {
    PRocessCDialog dialog(nullptr);
    ASSERT_TRUE(dialog.CreateModeless());
    HWND window = dialog.GetSafeHwnd();
    // OK starts out hidden and disabled; the finish message has to come first for the click to
    // work.
    SendMessageA(window, WM_STATUS_FINISHED, 0, 0);
    // The button reports its click by a sent message, so the window is gone on return without any
    // pumping.
    SendMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(owner.received.empty());
}

TEST_F(StatusDialogTest, HelpContextsByKind) {
    struct Case {
        int kind;
        DWORD f1Context;
        // Help calls per right click, 0 or 1. A context of 0 in the first case still makes a call;
        // in the last two cases the zeros are not looked at.
        int rightClickCalls;
        DWORD row4Context;
        DWORD row1Context;
    } cases[] = {
        {kStatusRinexToRaw, 5000, 1, 0, 99},
        {kStatusRawToRinex, 4000, 1, 98, 95},
        {kStatusRinexToHandheld, 6000, 0, 0, 0},
        {kStatusHandheldToRinex, 7000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each kind, so that the indexes into the requests start at 0.
        wincore::HelpRecorder help;
        PRocessCDialog dialog(nullptr);
        dialog.SetKind(c.kind);
        ASSERT_TRUE(dialog.CreateModeless());
        HWND window = dialog.GetSafeHwnd();
        EXPECT_EQ(1, SendMessageA(window, WM_COMMANDHELP, 0, 0));
        SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetDlgItem(window, IDC_STATUS_NAME4)), 0);
        SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetDlgItem(window, IDC_STATUS_NAME1)), 0);
        std::vector<wincore::HelpRequest> requests = help.Requests();
        // One request for F1 plus two right clicks: 1 + 2 * 1 = 3, or 1 where right clicks ask for
        // nothing. Asserting the count protects the indexing below.
        ASSERT_EQ(1u + 2 * c.rightClickCalls, requests.size()) << "kind " << c.kind;
        EXPECT_EQ(static_cast<UINT>(HELP_CONTEXT), requests[0].command);
        EXPECT_EQ(c.f1Context, requests[0].context);
        if (c.rightClickCalls) {
            EXPECT_EQ(static_cast<UINT>(HELP_CONTEXTMENU), requests[1].command);
            EXPECT_EQ(IDC_STATUS_NAME4, requests[1].controlId);
            EXPECT_EQ(c.row4Context, requests[1].context) << "kind " << c.kind;
            EXPECT_EQ(c.row1Context, requests[2].context) << "kind " << c.kind;
        }
        // The run was never finished here, so the window is destroyed directly instead of through
        // OK.
        DestroyWindow(window);
    }
}
