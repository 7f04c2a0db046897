// The application object: the message pump, the engine's progress
// callback, help routing, the settings in the profile file, the
// command-line destination with its log, and start-up and exit around the
// real engine.
#include "downloader_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afx_wnd.h"
#include "current_application.h"
#include "message_box.h"
#include "program_messages.h"
#include "program_state.h"
#include "test_files.h"
#include "seams.h"
#include "transport_link.h"
#include "window_driver.h"

namespace {
// The application with the engine's progress and the idle calls in the
// test's hands.
class TestApp : public CDownloaderApp {
public:
    // The count is noted before the base class does its real idle work, so the pump under test
    // behaves as in the program.
    BOOL OnIdle(LONG count) override {
        idleCounts.push_back(count);
        return CDownloaderApp::OnIdle(count);
    }
    // EnginePercentage() takes these with at(), so a test must supply one value for each progress
    // callback it makes; one call too many throws std::out_of_range.
    std::vector<double> percentages;  // handed out in order
    std::vector<LONG> idleCounts;

protected:
    double EnginePercentage() override { return percentages.at(next_++); }

private:
    size_t next_ = 0;
};

// A hidden main window that keeps the status texts sent to it and counts
// the WM_APP messages it receives.
class StatusWindow : public CWnd {
public:
    StatusWindow() {
        RECT rect = {0, 0, 100, 100};
        CreateEx(0, AfxRegisterWndClass(0), "status", WS_POPUP, rect, nullptr, 0);
    }
    ~StatusWindow() override { DestroyWindow(); }

    std::vector<std::string> texts;
    int appMessages = 0;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // A text counts when wParam is 0 and the pointer is not null. It is copied into a
        // std::string at once, so the sender's buffer need not outlive the message.
        if (message == StatusTextMessage && wParam == 0 && lParam) {
            texts.push_back(reinterpret_cast<const char*>(lParam));
            *result = 0;
            return TRUE;
        }
        if (message == WM_APP) {
            ++appMessages;
            *result = 0;
            return TRUE;
        }
        return FALSE;
    }
};

// Fixture that makes a TestApp the current application, with a StatusWindow as its main window and
// message boxes recorded instead of shown.
class App : public ::testing::Test {
protected:
    App() {
        // Messages left in the thread's queue would be dispatched by the pump under test and add
        // to its idle calls, so they are cleared first.
        PumpPendingMessages();
        current.app.m_pMainWnd = &window;
    }
    ~App() override {
        // The body runs before the members are destroyed, so the application drops its pointer
        // while the window still exists.
        current.app.m_pMainWnd = nullptr;
        theProgramState.cancel = 0;
        MSG quit;
        // A posted quit belongs to the thread, not to the window. Left in the queue, it would stop
        // the pump in the next test.
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    TestApp& app() { return current.app; }

    // Members are built in this order and destroyed in reverse, so the application is there for
    // the window's whole life.
    CurrentApplication<TestApp> current;
    StatusWindow window;
    wincore::MessageBoxRecorder boxes;
};

std::string Mounting(const char* percent) { return std::string("Mounting File System - ") + percent + "% done"; }

std::string ProfileValue(const std::string& file, const char* section, const char* key) {
    char value[256] = {};
    // The default "<missing>" tells an absent key or file from a key with an empty value.
    GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, file.c_str());
    return value;
}
}  // namespace

TEST_F(App, PumpingDispatchesEachMessageWithTwoIdleCallsThenShowsTheStatusText) {
    window.PostMessage(WM_APP);
    EXPECT_EQ(app().PumpMessages("Listing files..."), 1);
    EXPECT_EQ(window.appMessages, 1);
    ASSERT_GE(app().idleCounts.size(), 2u);
    EXPECT_EQ(app().idleCounts[0], 0);
    EXPECT_EQ(app().idleCounts[1], 1);
    // Other messages may be queued besides the posted one, so the total is not fixed; each one
    // dispatched must still add a pair of idle calls.
    EXPECT_EQ(app().idleCounts.size() % 2, 0u);
    EXPECT_EQ(window.texts, std::vector<std::string>{"Listing files..."});

    // A null text still pumps and returns 1 but sends no status, so the window keeps its single
    // text.
    EXPECT_EQ(app().PumpMessages(nullptr), 1);
    EXPECT_EQ(window.texts.size(), 1u);
}

TEST_F(App, APendingQuitStopsThePumpAndStaysQueued) {
    window.PostMessage(WM_APP);
    PostQuitMessage(0);
    // The window's message goes first; then the quit is seen and left.
    EXPECT_EQ(app().PumpMessages("Listing files..."), 0);
    EXPECT_TRUE(window.texts.empty());
    MSG quit;
    // PM_NOREMOVE leaves the quit in place; the fixture's destructor takes it out.
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(App, EngineProgressShowsWhereItsOneDecimalChangesAndAnswersTheCancelFlag) {
    // One value per callback: 10.00 shows "10.0", 10.05 shows nothing new, 10.20 shows "10.2" and
    // 50.0 shows "50.0". The last value goes with the pending quit.
    app().percentages = {10.00, 10.05, 10.20, 50.0, 5.0};
    theProgramState.cancel = 0;
    EXPECT_EQ(CDownloaderApp::EngineProgressCallback(), 0);
    EXPECT_EQ(CDownloaderApp::EngineProgressCallback(), 0);
    theProgramState.cancel = 1;
    EXPECT_EQ(CDownloaderApp::EngineProgressCallback(), 1);
    EXPECT_EQ(CDownloaderApp::EngineProgressCallback(), 1);
    EXPECT_EQ(window.texts, (std::vector<std::string>{Mounting("10.0"), Mounting("10.2"), Mounting("50.0")}));

    // A pending quit lets the scan go on, so that it ends and the quit is
    // seen, whatever the cancel flag says.
    PostQuitMessage(0);
    // The cancel flag is still 1 here, yet the answer is 0. The percentage fell from 50.0 to 5.0
    // and is shown all the same: a change counts, not just a rise.
    EXPECT_EQ(CDownloaderApp::EngineProgressCallback(), 0);
    EXPECT_EQ(window.texts.back(), Mounting("5.0"));
}

TEST_F(App, HelpForControlsComesAsPopUpsAndEveryOtherTopicInTheSecondWindow) {
    app().SetHelpFilePath("C:\\HELP\\KARGO32.HLP");
    struct Case {
        DWORD id;
        UINT command;
        const char* file;
    };
    // The first two ids are the ends of the pop-up range, 0x18000 to 0x1FFFF. The next two lie
    // just outside it, and 0x10080 lies well below.
    const Case cases[] = {
        {0x18000, HELP_CONTEXTPOPUP, "C:\\HELP\\KARGO32.HLP"},
        {0x1FFFF, HELP_CONTEXTPOPUP, "C:\\HELP\\KARGO32.HLP"},
        {0x17FFF, HELP_CONTEXT, "C:\\HELP\\KARGO32.HLP>Second"},
        {0x20000, HELP_CONTEXT, "C:\\HELP\\KARGO32.HLP>Second"},
        {0x10080, HELP_CONTEXT, "C:\\HELP\\KARGO32.HLP>Second"},
    };
    for (const Case& c : cases) {
        wincore::HelpRecorder help;
        // HELP_INDEX is passed in each case but never expected back: the command sent to the help
        // system is chosen from the id.
        app().WinHelp(c.id, HELP_INDEX);
        auto requests = help.Requests();
        ASSERT_EQ(requests.size(), 1u) << std::hex << c.id;
        EXPECT_EQ(requests[0].command, c.command) << std::hex << c.id;
        EXPECT_EQ(requests[0].context, c.id);
        EXPECT_EQ(requests[0].file, c.file) << std::hex << c.id;
    }
    wincore::HelpRecorder help;
    app().helpEnabled = 0;
    app().WinHelp(0x20000);
    EXPECT_TRUE(help.Requests().empty());
}

TEST_F(App, TheProfileKeepsAValueTheProgramCorrectedButDidNotChange) {
    ScratchDir folder;
    const std::string profile = folder.Path("KARGO32.INI");
    WriteText(profile, "[General]\r\nTempUnits=5\r\nRemoveRawFiles=0\r\n[PC]\r\nCol1=5\r\n");
    app().SetProfileName(profile.c_str());
    app().LoadSettings();
    // Both values of 5 in the file are out of bounds for the program and load as its own: 0 for
    // the units, 100 for the column.
    EXPECT_EQ(app().settings.tempUnits, 0);
    EXPECT_EQ(app().settings.pcPane.col1, 100);
    EXPECT_EQ(app().settings.removeRawFiles, 0);

    app().settings.lastBaud = 57600;
    app().settings.removeRawFiles = 1;
    app().SaveSettings();
    // TempUnits was corrected to 0 on loading and not changed since, so the file keeps its 5.
    // RemoveRawFiles stays 0 although the setting is now 1: saving does not write it.
    EXPECT_EQ(ProfileValue(profile, "General", "TempUnits"), "5");
    EXPECT_EQ(ProfileValue(profile, "General", "RemoveRawFiles"), "0");
    EXPECT_EQ(ProfileValue(profile, "General", "Baud rate"), "57600");
    // Unlike TempUnits, the corrected column width is written back. The wildcard below was not in
    // the file at all and is saved with its default.
    EXPECT_EQ(ProfileValue(profile, "PC", "Col1"), "100");
    EXPECT_EQ(ProfileValue(profile, "PCLeft", "WildcardToSelect"), "*.*");
}

TEST_F(App, TheCommandLineNamesTheDestinationAndStartsAnEmptyLog) {
    ScratchDir folder;
    const std::string data = folder.Path("DATA");
    CreateDirectoryA(data.c_str(), nullptr);
    WriteText(data + "\\DOWNLOAD.LOG", "an earlier run\r\n");
    // The trailing backslash is dropped from the stored folder, and the log of the earlier run is
    // emptied rather than appended to.
    EXPECT_TRUE(app().SetUpDestination((data + "\\").c_str()));
    EXPECT_EQ(app().settings.pcPane.currentDir, data);
    EXPECT_EQ(app().logPath, data + "\\DOWNLOAD.LOG");
    EXPECT_TRUE(FileExists(app().logPath));
    EXPECT_EQ(ReadText(app().logPath), "");

    // A folder with blanks arrives quoted.
    const std::string blanks = folder.Path("My Data");
    CreateDirectoryA(blanks.c_str(), nullptr);
    EXPECT_TRUE(app().SetUpDestination(("\"" + blanks + "\\\"").c_str()));
    EXPECT_EQ(app().settings.pcPane.currentDir, blanks);
    EXPECT_TRUE(FileExists(blanks + "\\DOWNLOAD.LOG"));
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(App, AMissingDestinationOrALogThatCannotBeMadeEndsTheStart) {
    ScratchDir folder;
    const std::string missing = folder.Path("MISSING");
    EXPECT_FALSE(app().SetUpDestination(missing.c_str()));
    // A missing destination is refused, not created, and no log path is set.
    EXPECT_FALSE(FileExists(missing));
    EXPECT_EQ(app().logPath, "");

    // DOWNLOAD.LOG taken by a folder: the log cannot be created.
    CreateDirectoryA((folder.Path("DOWNLOAD.LOG")).c_str(), nullptr);
    // The folder itself is valid here, so the failure comes from the log alone, and the path stays
    // empty as before.
    EXPECT_FALSE(app().SetUpDestination(folder.Dir().c_str()));
    EXPECT_EQ(app().logPath, "");

    auto calls = boxes.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "Command line should specify a valid destination path");
    EXPECT_EQ(calls[1].text, "File '" + folder.Dir() + "DOWNLOAD.LOG' cannot be opened !");
    for (const auto& call : calls) EXPECT_EQ(call.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));

    // An empty command line names no destination and is no error; the start goes on.
    EXPECT_TRUE(app().SetUpDestination(""));
}

TEST_F(App, StartUpBindsTheEngineAndExitWritesTheSettings) {
    ScratchDir folder;
    const std::string profile = folder.Path("KARGO32.INI");
    app().SetProfileName(profile.c_str());
    const std::string commandLine = folder.Dir();
    // The application keeps a bare pointer, so commandLine must live as long as it is in use.
    app().m_lpCmdLine = commandLine.c_str();
    // Cleared first, so that a non-null pointer afterwards proves StartUp() set it.
    theProgramState.freeSpaceQuery = nullptr;

    ASSERT_TRUE(app().StartUp());
    EXPECT_EQ(SetReceiverType(kReceiverJTop), 0);  // the engine exists
    EXPECT_EQ(GetReceiverType(), kReceiverJTop);
    EXPECT_NE(theProgramState.freeSpaceQuery, nullptr);
    EXPECT_EQ(theProgramState.oldWindows, 0);
    EXPECT_EQ(theProgramState.numberFormat.NumDigits, 0u);
    EXPECT_EQ(app().languageModule, nullptr);
    EXPECT_TRUE(FileExists(folder.Path("DOWNLOAD.LOG")));

    // Without the panes of a main frame the exit steps do not run.
    app().ExitInstance();
    // StartUp() wrote no profile either, so the values read below come from ShutDown().
    EXPECT_FALSE(FileExists(profile));

    app().ShutDown();
    // Dir() ends in a backslash, which the saved folder does not have.
    EXPECT_EQ(ProfileValue(profile, "PC", "CurrentDir"), folder.Dir().substr(0, folder.Dir().size() - 1));
    EXPECT_EQ(ProfileValue(profile, "General", "Baud rate"), "19200");
    EXPECT_EQ(TheTransportLink().ActiveKind(), kLinkNone);
    // The application outlives this body, so it must not be left pointing into the local string.
    app().m_lpCmdLine = "";
}
