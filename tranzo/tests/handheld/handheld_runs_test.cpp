// The handheld-format runs in the harness sheet: Convert pressed on a page,
// the fake handheld library as the outside stage and the stand-in
// conversion library's scripted jobs as the engine stage, the real status
// window pressed as a person presses it. Both stages' progress, Cancel and
// Cancel All, failures of either stage, the log, and no temporary "~~~"
// file left behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion_status_dialog.h"
#include "harness_fixture.h"
#include "page_driving.h"
#include "path_utils.h"
#include "standin_control.h"
#include "tranzo_ids.h"
#include "window_driver.h"

namespace {
// Compares whole lines and reads the window anew at each call, so it can serve as the condition of
// a WaitUntil.
bool HasLine(HWND window, const std::string& line) {
    const std::vector<std::string> lines = StatusLines(window);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Names in `dir` that begin with "~~~".
std::vector<std::string> TemporaryFiles(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((dir + "~~~*").c_str(), &entry);
    // No match and a folder that cannot be read both end here, and both give an empty list.
    if (find == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileA has already filled the first entry, so it is stored before the next one is
    // asked for.
    do names.push_back(entry.cFileName);
    while (FindNextFileA(find, &entry));
    FindClose(find);
    return names;
}

// Takes line ends with or without a carriage return. Empty lines in between are kept, but a final
// line end adds none: "a\r\n\r\nb\r\n" gives "a", "" and "b", and an empty text gives no lines.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Steers the fake library through environment variables and sends the log to a scratch file. Tests
// press Convert, poll the status window from outside while the run goes on, and compare the
// journals afterwards.
class HandheldRunTest : public HandheldHarnessTest {
protected:
    void SetUp() override {
        journal = scratch.Path("journal.txt");
        logPath = scratch.Path("TRANZO.LOG");
        SetEnvironmentVariableA("TERRAK_FAKE_JOURNAL", journal.c_str());
        // A null value deletes the variable, so a run starts without an outside script unless the
        // test sets one.
        SetEnvironmentVariableA("TERRAK_FAKE_SCRIPT", nullptr);
        StrCopyN(application.app.logPath, logPath.c_str(), kDirectoryLength);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so values left here would reach the tests
        // that follow.
        SetEnvironmentVariableA("TERRAK_FAKE_JOURNAL", nullptr);
        SetEnvironmentVariableA("TERRAK_FAKE_SCRIPT", nullptr);
    }

    // Presses Convert on `page` and returns the run's status window.
    HWND Convert(HWND page, ConversionPage& object) {
        Click(page, IDC_HANDHELD_CONVERT);
        // The newest status window is the last in the page's list. Null means that no run has
        // started, which callers must rule out before they use the handle.
        return object.statusDialogs.empty() ? nullptr : object.statusDialogs.back()->GetSafeHwnd();
    }
    // The OK button becomes visible when the run is over, which makes it the sign to wait for.
    static bool Finished(HWND window) { return IsWindowVisible(GetDlgItem(window, IDOK)) != FALSE; }
    // The text is padded to three characters, as in " 18" or "  0", and it is empty for a row that
    // the run does not use.
    static std::string Percent(HWND window, int id) { return TextOf(GetDlgItem(window, id)); }

    ScratchDir scratch;
    std::string journal, logPath;
};

void SelectLines(HWND page, int listId, std::initializer_list<int> lines) {
    HWND list = GetDlgItem(page, listId);
    // Index -1 addresses all lines and clears them. LB_SETSEL sends no notification, so the page
    // is told once, after the last line.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    for (int line : lines) SendMessageA(list, LB_SETSEL, TRUE, line);
    Command(page, listId, LBN_SELCHANGE);
}
}  // namespace

// Four files take four different ways through one run: B is cancelled in stage 1, C completes, D
// is stopped by Cancel All, and E is not reached. The waits between the presses keep each press on
// the file it is meant for.
TEST_F(HandheldRunTest, HandheldToRinexRunsBothStagesHonoursCancelAndCancelAllAndLeavesNoTemporaryFile) {
    WriteText(handheldIn.Path("A.CAR"), "not a handheld file\n");
    // wait_abort holds the converter until the abort flag is set, so the test has time to see the
    // percentage and press Cancel.
    WriteText(handheldIn.Path("B.CAR"), "TERRAK\nprogress 37\nwait_abort\n");
    WriteText(handheldIn.Path("C.CAR"), "TERRAK\nprogress 100\n");
    WriteText(handheldIn.Path("D.CAR"), "TERRAK\nwait_abort\n");
    WriteText(handheldIn.Path("E.CAR"), "TERRAK\n");
    // The delay keeps the job at 37.9 long enough to be polled. Each stage fills half of the row:
    // 37 / 2 = 18.5 shows 18 in stage 1, and 50 + 37.9 / 2 = 68.95 shows 68 in stage 2.
    StandInSetScript("progress 37.9\ndelay 1500\nprogress 80\nmessage late line\nresults 8 16 0 64\nstatus 0\n");
    const std::string in = Upper(handheldIn.Dir());
    const std::string out = Upper(rinexOut.Dir());
    Run([&](HWND page) {
        SelectLines(page, IDC_HANDHELD_FILE_LIST, {1, 2, 3, 4});
        const HWND window = Convert(page, sheet->page3);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(ItemEnabled(page, IDC_HANDHELD_CONVERT)) << "one run at a time";

        // Stage 1 of B: progress 37 shows 18; Cancel stops the outside
        // converter alone.
        EXPECT_TRUE(WaitUntil([&] { return Percent(window, IDC_STATUS_PERCENT1) == " 18"; }));
        EXPECT_EQ(TextOf(GetDlgItem(window, IDC_STATUS_NAME1)), "B0010.01O");
        SendMessageA(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
        // Stage 2 of C: job progress 37.9 shows 68.
        EXPECT_TRUE(WaitUntil([&] { return Percent(window, IDC_STATUS_PERCENT1) == " 68"; }));
        EXPECT_EQ(TextOf(GetDlgItem(window, IDC_STATUS_NAME1)), "C0010.01O");
        // Stage 1 of D: Cancel All; E is never started.
        EXPECT_TRUE(WaitUntil([&] { return HasLine(window, in + "D.CAR"); }));
        // D's input line shows that D has begun. Pressed earlier, the button would have stopped C
        // and changed the expected lines.
        SendMessageA(GetDlgItem(window, IDC_STATUS_CANCEL_ALL), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return Finished(window); }, 15000));

        std::vector<std::string> expected;
        for (const char* name : {"B", "C", "D"}) {
            for (const std::string& line : {std::string(), std::string("Input files"), in + name + ".CAR",
                                            std::string("Output files"), out + name + "0010.01O",
                                            out + name + "0010.01N", out + name + "0010.01M", std::string()})
                expected.push_back(line);
            // The cancelled converter returns an error, and its text closes B's block; the run
            // then goes on with C by itself.
            if (std::string(name) == "B") expected.push_back("Terrak error 17");
            if (std::string(name) == "C") {
                expected.push_back("late line");
                for (const std::string& line : {"Obs file " + out + "C0010.01O  Okay", "Nav file " + out + "C0010.01N  Okay",
                                                "Met file " + out + "C0010.01M  Okay"})
                    expected.push_back(line);
            }
        }
        // D is stopped too, but this line takes the place of an error text for it.
        expected.push_back("Press Button CancelAll");
        expected.push_back(" Write logfile " + logPath);
        expected.push_back("Okay");
        EXPECT_EQ(StatusLines(window), expected);
        EXPECT_EQ(Percent(window, IDC_STATUS_PERCENT3), "  0") << "D, cancelled, made nothing";

        std::string logged;
        for (const std::string& line : expected)
            if (line.empty() || line[0] != ' ') logged += line + "\r\n";
        // The closing "Okay" is shown after the log has been written, so its six characters, line
        // end included, are cut off the expected text.
        logged.erase(logged.size() - std::string("Okay\r\n").size());
        EXPECT_EQ(ReadText(logPath), logged) << "every line up to the append but the blank-led ones";

        SendMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
        EXPECT_TRUE(WaitUntil([&] { return ItemEnabled(page, IDC_HANDHELD_CONVERT); }));
    });

    // Each stage 1 got both temporary names in the output folder; the job of
    // C read them and wrote the three outputs; none of the files is left.
    const std::vector<std::string> calls = Split(ReadText(journal));
    ASSERT_EQ(calls.size(), 3u) << "B, C and D; E never started";
    for (const std::string& call : calls) {
        // find returning 0 means that the call starts with this text, so the input is the handheld
        // file itself.
        EXPECT_EQ(call.find("ToRaw " + in), 0u) << call;
        EXPECT_NE(call.find("|" + out + "~~~"), std::string::npos) << call;
        EXPECT_EQ(call.substr(call.size() - 2), "|1") << "Prompt for overwrite";
    }
    const std::string jobs = StandInJournal();
    EXPECT_NE(jobs.find("SetDirection 0"), std::string::npos);
    // The empty place between the two bars is output slot 2, which has no name in this run.
    EXPECT_NE(jobs.find(" -> " + out + "C0010.01O|" + out + "C0010.01N||" + out + "C0010.01M"), std::string::npos)
        << jobs;
    EXPECT_NE(jobs.find("SetMakeRinex 1 1 0 1"), std::string::npos);
    EXPECT_NE(jobs.find("SetUseGlonass 0"), std::string::npos);
    EXPECT_NE(jobs.find("SetOverwriteMode 0 1 0"), std::string::npos);
    EXPECT_TRUE(TemporaryFiles(rinexOut.Dir()).empty());
}

// With navigation as the single output, the observation name must stay empty in both stages, and
// the progress needs another row than the first. B.CAR is the only file, so it is selected from
// the start.
TEST_F(HandheldRunTest, WithoutObservationOutputNoBFileIsNamedAndProgressGoesToTheNavigationRow) {
    // The delay keeps stage 1 at 60 while the test polls; half of that gives the 30 expected in
    // the navigation row.
    WriteText(handheldIn.Path("B.CAR"), "TERRAK\nprogress 60\ndelay 1500\n");
    StandInSetScript("results 0 16 0 0\nstatus 0\n");
    const std::string out = Upper(rinexOut.Dir());
    Run([&](HWND page) {
        // The boxes are changed without a click notification, so the run must take the options
        // from the marks themselves when Convert is pressed.
        CheckDlgButton(page, IDC_HANDHELD_MAKE_OBS, BST_UNCHECKED);
        CheckDlgButton(page, IDC_HANDHELD_MAKE_MET, BST_UNCHECKED);
        const HWND window = Convert(page, sheet->page3);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return Percent(window, IDC_STATUS_PERCENT2) == " 30"; }));
        EXPECT_EQ(Percent(window, IDC_STATUS_PERCENT1), "") << "no observation row";
        ASSERT_TRUE(WaitUntil([&] { return Finished(window); }, 15000));
        EXPECT_TRUE(HasLine(window, "Nav file " + out + "B0010.01N  Okay"));
        SendMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
    });
    const std::vector<std::string> calls = Split(ReadText(journal));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find(".CAR||" + out + "~~~"), std::string::npos) << "an empty B-File name: " << calls[0];
    const std::string jobs = StandInJournal();
    // The engine gets the same gap: an empty first name, then the temporary navigation file.
    EXPECT_NE(jobs.find("AddGroupFiles |" + out + "~~~"), std::string::npos) << jobs;
    EXPECT_NE(jobs.find("SetMakeRinex 0 1 0 0"), std::string::npos) << jobs;
    EXPECT_TRUE(TemporaryFiles(rinexOut.Dir()).empty());
}

// In this direction the engine comes first and the handheld library second, so a failed job ends
// its set before the library is called.
TEST_F(HandheldRunTest, RinexToHandheldGoesOnAfterAFailedJobAndWritesTheHandheldFile) {
    for (const char* name : {"AAAA0010.01O", "AAAA0010.01N", "SITE0010.01O", "SITE0010.01N"})
        WriteText(rinexIn.Path(name), "RINEX\n");
    // "---" separates the jobs: the first fails with a text that must appear in the status window,
    // the second succeeds.
    StandInSetScript("status 99 Navigation file refused\n---\nprogress 80\nstatus 0\n");
    // The library's input is now a temporary file made by the job, which cannot carry script lines
    // as a .CAR file does, so the script comes through the environment.
    SetEnvironmentVariableA("TERRAK_FAKE_SCRIPT", "progress 40\ndelay 1500\nprogress 100\n");
    const std::string in = Upper(rinexIn.Dir());
    const std::string out = Upper(handheldOut.Dir());
    Run([&](HWND page) {
        SelectLines(page, IDC_TO_HANDHELD_FILE_LIST, {0, 1});
        const HWND window = Convert(page, sheet->page4);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return Percent(window, IDC_STATUS_PERCENT1) == " 70"; })) << "stage 2 at 40";
        ASSERT_TRUE(WaitUntil([&] { return Finished(window); }, 15000));
        // One output file means one row: the job's half and the library's half both show in the
        // first, 50 + 40 / 2 = 70 on the way to 100.
        EXPECT_EQ(TextOf(GetDlgItem(window, IDC_STATUS_CAPTION1)), "Terrak");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_STATUS_NAME2)));
        EXPECT_EQ(Percent(window, IDC_STATUS_PERCENT1), "100");
        EXPECT_EQ(TextOf(GetDlgItem(window, IDC_STATUS_NAME1)), "SITE.CAR") << "stored from the upper-case field";
        const std::vector<std::string> expected = {
            "", "Input files", in + "AAAA0010.01O", in + "AAAA0010.01N", "Output files", out + "AAAA.CAR", "",
            "Navigation file refused",
            "", "Input files", in + "SITE0010.01O", in + "SITE0010.01N", "Output files", out + "SITE.CAR", "",
            " Write logfile " + logPath, "Okay"};
        EXPECT_EQ(StatusLines(window), expected);
        SendMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
    }, true);

    const std::vector<std::string> calls = Split(ReadText(journal));
    ASSERT_EQ(calls.size(), 1u) << "only the set whose job succeeded reaches the outside stage";
    EXPECT_EQ(calls[0].find("FromRaw " + out + "~~~"), 0u) << calls[0];
    EXPECT_NE(calls[0].find("|" + out + "SITE.CAR|1|"), std::string::npos) << calls[0];
    // Windows ignores letter case in file names, so this finds the file written as SITE.CAR.
    EXPECT_EQ(ReadText(handheldOut.Path("SITE.car")), "TERRAK\n");
    EXPECT_FALSE(FileExists(handheldOut.Path("AAAA.car")));
    const std::string jobs = StandInJournal();
    EXPECT_NE(jobs.find("SetDirection 1"), std::string::npos);
    EXPECT_NE(jobs.find("SetMakeRaw 1 1 1"), std::string::npos);
    // This covers the failed job as well: its temporary files must go although the second stage
    // never took them over.
    EXPECT_TRUE(TemporaryFiles(handheldOut.Dir()).empty());
}
