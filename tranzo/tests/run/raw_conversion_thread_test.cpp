// A raw-to-RINEX run on its conversion thread with the real status window,
// over the stand-in library's scripted jobs: this thread (the window's own)
// keeps handling messages and presses the window's buttons as a person
// does, while the run reports, waits for the log lock and ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "conversion_status_dialog.h"
#include "raw_conversion_thread.h"
#include "standin_control.h"
#include "test_application.h"
#include "tranzo_ids.h"
#include "window_driver.h"

namespace {
// The letter picks both names: 'B' gives the raw files "BSITEB98.123" and so on, and since '1' +
// 'B' - 'A' is '2', the outputs "SITE1232.98O", N, G and M. Letters past 'I' would leave the
// digits.
RawRunSet Session(char session) {
    const std::string rest = std::string("SITE") + session + "98.123";
    const std::string rinex = std::string("C:\\OUT\\SITE123") + static_cast<char>('1' + session - 'A') + ".98";
    RawRunSet set;
    set.bFile = "C:\\IN\\B" + rest;
    set.eFile = "C:\\IN\\E" + rest;
    set.sFile = "C:\\IN\\S" + rest;
    set.obsFile = rinex + "O";
    set.navFile = rinex + "N";
    set.glonassNavFile = rinex + "G";
    set.metFile = rinex + "M";
    return set;
}

bool HasLine(HWND window, const std::string& line) {
    std::vector<std::string> lines = StatusLines(window);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Binary mode keeps each "\r\n" as it was written, so the log's line ends are compared too.
std::string FileContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

// Control passes between two threads here: the run reports into the window while this thread pumps
// messages, presses Cancel All, and holds the log lock until it has seen the run wait for it.
// Three sets go in, but only two are played, as the cancel ends the run in the second.
TEST(RawConversionThread, RunsBesideTheGuiThreadWaitsForTheLogLockAndEnds) {
    TestApplication application;
    RecordingWindow page(WM_RAW_RUN_ENDED);
    // The second blank after "message" belongs to the text, so the line starts with a blank, the
    // mark that keeps it out of the log file.
    StandInSetScript(
        "progress 40\ndelay 100\nmessage Reading B-File\nmessage  kept out of the log\n"
        "progress 100\ndelay 100\nresults 8 16 0 64\nstatus 0\n"
        "---\n"
        "message waiting\nprogress 5\nwait_abort\n");
    PRocessCDialog dialog(CWnd::FromHandle(page.hwnd));
    dialog.SetKind(kStatusRawToRinex);
    ASSERT_TRUE(dialog.CreateModeless());
    const HWND window = dialog.GetSafeHwnd();

    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    RawRunInput input;
    input.sets = {Session('A'), Session('B'), Session('C')};
    input.logPath = std::string(folder) + "raw_run_test_" + std::to_string(GetCurrentProcessId()) + ".log";
    input.texts = LoadRawRunTexts();
    // The log is compared as a whole at the end, so a file left under the same name must go first.
    DeleteFileA(input.logPath.c_str());

    CSemaphore logLock;
    RawConversionRun run(input, window, page.hwnd, &logLock);
    // Taken before Start, so the run cannot reach the log first and the wait below is certain to
    // happen.
    CSingleLock holdLog(&logLock, TRUE);  // another run of the page is appending
    run.Start();

    // The second set's job waits for an abort: Cancel All, as a person.
    ASSERT_TRUE(PumpMessagesUntil([&] { return HasLine(window, "waiting"); }));
    // The rows now name the files of the second set, session 'B'.
    EXPECT_EQ("Obs file", TextOf(GetDlgItem(window, IDC_STATUS_CAPTION1)));
    EXPECT_EQ("SITE1232.98O", TextOf(GetDlgItem(window, IDC_STATUS_NAME1)));
    SendMessageA(GetDlgItem(window, IDC_STATUS_CANCEL_ALL), BM_CLICK, 0, 0);

    // The run then waits for the log lock while this thread goes on.
    const std::string logLine = " Write logfile " + input.logPath;
    ASSERT_TRUE(PumpMessagesUntil([&] { return HasLine(window, logLine); }));
    // The condition is never true, so this pumps messages for the full 200 ms; a run that ignored
    // the lock would have time to show "Okay" or post its end message before the checks below.
    PumpMessagesUntil([] { return false; }, 200);
    EXPECT_FALSE(HasLine(window, "Okay"));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDOK)));
    EXPECT_TRUE(page.received.empty());
    holdLog.Unlock();

    ASSERT_TRUE(PumpMessagesUntil([&] { return !page.received.empty(); }));
    // Exactly one end message came, and its LPARAM is the address of the run that ended.
    EXPECT_EQ(std::vector<LPARAM>({reinterpret_cast<LPARAM>(&run)}), page.received);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDOK))) << "finished: OK offered";
    EXPECT_EQ("SITE1232.98M", TextOf(GetDlgItem(window, IDC_STATUS_NAME4)));
    EXPECT_EQ("  0", TextOf(GetDlgItem(window, IDC_STATUS_PERCENT4))) << "the cancelled set made nothing";

    const std::vector<std::string> set1 = {
        "", "Input files", "C:\\IN\\BSITEA98.123", "C:\\IN\\ESITEA98.123", "C:\\IN\\SSITEA98.123",
        "Output files", "C:\\OUT\\SITE1231.98O", "C:\\OUT\\SITE1231.98N", "C:\\OUT\\SITE1231.98G",
        "C:\\OUT\\SITE1231.98M", ""};
    const std::vector<std::string> set2 = {
        "", "Input files", "C:\\IN\\BSITEB98.123", "C:\\IN\\ESITEB98.123", "C:\\IN\\SSITEB98.123",
        "Output files", "C:\\OUT\\SITE1232.98O", "C:\\OUT\\SITE1232.98N", "C:\\OUT\\SITE1232.98G",
        "C:\\OUT\\SITE1232.98M", ""};
    std::vector<std::string> expected = set1;
    // The G file gets no "Okay" line, in step with the 0 in third place of the scripted results "8
    // 16 0 64".
    for (const char* line : {"Reading B-File", " kept out of the log", "Obs file C:\\OUT\\SITE1231.98O  Okay",
                             "Nav file C:\\OUT\\SITE1231.98N  Okay", "Met file C:\\OUT\\SITE1231.98M  Okay"})
        expected.push_back(line);
    // Nothing of session 'C' follows: Cancel All also drops the sets not yet begun.
    expected.insert(expected.end(), set2.begin(), set2.end());
    for (const char* line : {"waiting", "Press Button CancelAll"}) expected.push_back(line);
    std::string log;
    // Empty lines do go into the log; testing for them first also keeps line[0] on a real
    // character.
    for (const std::string& line : expected)
        if (line.empty() || line[0] != ' ') log += line + "\r\n";
    // Added only after the log text is built: these two lines appear in the window but not in the
    // file.
    expected.push_back(logLine);
    expected.push_back("Okay");
    EXPECT_EQ(expected, StatusLines(window));
    EXPECT_EQ(log, FileContent(input.logPath)) << "every line up to the append but the blank-led ones";
    DeleteFileA(input.logPath.c_str());

    // OK closes the window.
    SendMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindow(window));
}
