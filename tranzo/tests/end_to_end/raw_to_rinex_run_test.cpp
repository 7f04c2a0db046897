// TRANZO.exe converting a raw set with the real library, driven by caption
// and control id from this process as a person would: the set selected,
// Convert pressed, the status window's OK awaited and pressed; then the
// RINEX files checked by the library's own checks, the status lines and the
// log. A second and third run ask before overwriting: answered No, then Yes.
// Stopping the run while the question waits (Cancel, Cancel All, Exit)
// keeps every existing output, whatever the answer.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "conversion_status_dialog.h"
#include "converter_settings.h"
#include "program_process.h"
#include "raw_session_files.h"
#include "settings_image.h"
#include "test_files.h"
#include "tranzo_ids.h"
#include "tranzolib.h"
#include "window_driver.h"

namespace {
// The raw set's session: B-, E-, S-File "?TESTA03.012" and Ion-file
// ION03.012 give the outputs TEST0121.03O, .03N, .03G and .03M.
const char kSession[] = "TESTA03.012";
const char kOutputs[] = "TEST0121.03";

// Index of the raw-to-RINEX page in the sheet (the RINEX-to-raw page is
// first).
constexpr int kRawPageIndex = 1;

// Overwrite box entries.
constexpr int kAlwaysOverwrite = 0;
constexpr int kPromptForOverwrite = 1;

// The settings: the raw page reads from IN\ and writes into OUT\.
void WriteSettings(const ScratchDir& dir) {
    const std::string slots[kDirectorySlots] = {dir.Path("IN\\"), dir.Path("OUT\\"), dir.Dir(), dir.Dir(),
                                                dir.Dir(),        dir.Dir(),         dir.Dir(), dir.Dir()};
    WriteSettingsFile(dir.Path("TRANZO.CFG"), slots);
}

std::string Upper(std::string text) {
    CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// The library's Yes/No overwrite question shown by process `processId`.
HWND FindOverwriteQuestion(DWORD processId) {
    HWND box = nullptr;
    while ((box = FindWindowExA(nullptr, box, "#32770", "Message")) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(box, &process);
        if (process == processId && IsWindowVisible(box)) return box;
    }
    return nullptr;
}

class RawToRinexRun : public ::testing::Test {
protected:
    void SetUp() override {
        CreateDirectoryA(dir.Path("IN").c_str(), nullptr);
        CreateDirectoryA(dir.Path("OUT").c_str(), nullptr);
        WriteRawSession(dir.Path("IN\\"), kSession, "ION03.012");
        WriteSettings(dir);
        StartProgram();
    }

    // Starts TRANZO on the raw-to-RINEX page with its set listed.
    void StartProgram() {
        ASSERT_TRUE(program.Start(dir.Dir(), TRANZO_EXE, TRANZOLIB_DLL));
        sheet = WaitForWindow("Roraz Eraruvuvo", 15000, program.Id());
        ASSERT_NE(nullptr, sheet);
        SendMessageA(sheet, PSM_SETCURSEL, kRawPageIndex, 0);
        page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_NE(nullptr, page);
        ASSERT_TRUE(WaitUntil([&] { return SendMessageA(GetDlgItem(page, IDC_RAW_FILE_LIST), LB_GETCOUNT, 0, 0) > 0; }));
    }

    // Paths as the page shows them: its directories are upper case.
    std::string Output(char type) const { return Upper(dir.Path(std::string("OUT\\") + kOutputs + type)); }

    // Selects the set, chooses the overwrite entry and presses Convert; the
    // status window.
    HWND Convert(int overwriteEntry) {
        HWND list = GetDlgItem(page, IDC_RAW_FILE_LIST);
        SendMessageA(list, LB_SETSEL, TRUE, 0);
        SendMessageA(GetDlgItem(page, IDC_RAW_OVERWRITE), CB_SETCURSEL, static_cast<WPARAM>(overwriteEntry), 0);
        PostClick(page, IDC_RAW_CONVERT);
        return WaitForWindow("Conversion status", 15000, program.Id());
    }

    // Answers every overwrite question with `button` until the run ends;
    // the number of questions answered.
    int AnswerUntilFinished(HWND status, int button) {
        int answered = 0;
        WaitUntil(
            [&] {
                if (HWND box = FindOverwriteQuestion(program.Id())) {
                    PostClick(box, button);
                    ++answered;
                    WaitUntil([&] { return !IsWindow(box); });
                }
                return IsWindowVisible(GetDlgItem(status, IDOK)) != FALSE;
            },
            30000);
        return answered;
    }

    void CloseStatus(HWND status) {
        PostClick(status, IDOK);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(status); }));
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(GetDlgItem(page, IDC_RAW_CONVERT)) != FALSE; }))
            << "Convert on again";
    }

    ScratchDir dir;
    ProgramProcess program;
    HWND sheet = nullptr;
    HWND page = nullptr;
};
}  // namespace

TEST_F(RawToRinexRun, ConvertsTheSelectedSetAsksBeforeOverwritingAndLogsEveryRun) {
    // First run: the outputs are new.
    HWND status = Convert(kPromptForOverwrite);
    ASSERT_NE(nullptr, status);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(GetDlgItem(status, IDOK)) != FALSE; }, 30000));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_RAW_CONVERT))) << "Convert off while the window is open";
    EXPECT_EQ(0, CheckObsfileA(Output('O').c_str()));
    EXPECT_EQ(0, CheckNavfileA(Output('N').c_str()));
    EXPECT_EQ(0, CheckMetfileA(Output('M').c_str()));
    std::vector<std::string> lines = StatusLines(status);
    auto has = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("Obs file " + Output('O') + "  Okay"));
    EXPECT_TRUE(has("Nav file " + Output('N') + "  Okay"));
    EXPECT_TRUE(has("Met file " + Output('M') + "  Okay"));
    const std::string logLine = " Write logfile " + dir.Path("TRANZO.LOG");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ("Met file " + Output('M') + "  Okay", lines[lines.size() - 3]) << "the set ends with its results";
    EXPECT_EQ(logLine, lines[lines.size() - 2]);
    EXPECT_EQ("Okay", lines.back());
    CloseStatus(status);
    const std::string firstObservations = ReadText(Output('O'));

    // Second run, asking: No keeps the observation file and ends the set
    // with the library's text.
    status = Convert(kPromptForOverwrite);
    ASSERT_NE(nullptr, status);
    EXPECT_EQ(1, AnswerUntilFinished(status, IDNO));
    lines = StatusLines(status);
    EXPECT_EQ("Error: file already exists.", lines[lines.size() - 3]);
    EXPECT_EQ(firstObservations, ReadText(Output('O')));
    CloseStatus(status);

    // Third run, asking: Yes to every question replaces the outputs.
    status = Convert(kPromptForOverwrite);
    ASSERT_NE(nullptr, status);
    EXPECT_GE(AnswerUntilFinished(status, IDYES), 3);
    lines = StatusLines(status);
    EXPECT_EQ("Met file " + Output('M') + "  Okay", lines[lines.size() - 3]);
    EXPECT_EQ(0, CheckObsfileA(Output('O').c_str()));
    CloseStatus(status);

    // A last run overwriting silently, then Exit.
    status = Convert(kAlwaysOverwrite);
    ASSERT_NE(nullptr, status);
    EXPECT_EQ(0, AnswerUntilFinished(status, IDNO)) << "no question";
    CloseStatus(status);
    PostClick(sheet, IDC_SHEET_EXIT);
    EXPECT_EQ(0, program.WaitForExit());

    // The log: the start line, then each run's lines without the blank-led
    // ones; the " Write logfile " and final "Okay" lines stay out.
    const std::vector<std::string> log = CrLfLines(ReadText(dir.Path("TRANZO.LOG")));
    auto count = [&log](const std::string& line) { return std::count(log.begin(), log.end(), line); };
    EXPECT_EQ(4, count("Input files"));
    EXPECT_EQ(4, count(Upper(dir.Path("IN\\B") + kSession)));
    EXPECT_EQ(3, count("Obs file " + Output('O') + "  Okay"));
    EXPECT_EQ(1, count("Error: file already exists."));
    EXPECT_EQ(0, count("Okay"));
    EXPECT_EQ(0, count(logLine));
}

// The person stops the run while the question about the existing
// observation file waits (the box is ownerless, so the sheet and the status
// window still take input), then answers it: whatever the answer, no file is
// replaced or removed, and no further question comes. Cancel and Cancel All
// keep the program; Exit ends it once the run is over.
TEST_F(RawToRinexRun, StopWhileTheOverwriteQuestionWaitsKeepsEveryExistingFile) {
    HWND status = Convert(kPromptForOverwrite);
    ASSERT_NE(nullptr, status);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(GetDlgItem(status, IDOK)) != FALSE; }, 30000));
    CloseStatus(status);
    const char kTypes[] = {'O', 'N', 'M'};
    std::vector<std::vector<unsigned char>> before;
    for (char type : kTypes) before.push_back(ReadBytes(Output(type)));
    ASSERT_GT(before[0].size(), 0u);

    struct Case {
        const char* name;
        bool exit;       // Exit on the sheet, else a button of the status window
        int stopButton;  // Cancel or Cancel All
        int answer;
        const char* lastSetLine;  // the status window's line that ends the set
    } cases[] = {
        {"Cancel, Yes", false, IDCANCEL, IDYES, "Conversion aborted."},
        {"Cancel All, Yes", false, IDC_STATUS_CANCEL_ALL, IDYES, "Press Button CancelAll"},
        {"Cancel All, No", false, IDC_STATUS_CANCEL_ALL, IDNO, "Press Button CancelAll"},
        {"Exit, No", true, 0, IDNO, nullptr},
        {"Exit, Yes", true, 0, IDYES, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!IsWindow(sheet)) StartProgram();
        if (HasFatalFailure()) return;
        status = Convert(kPromptForOverwrite);
        ASSERT_NE(nullptr, status);
        HWND question = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (question = FindOverwriteQuestion(program.Id())) != nullptr; }, 15000));
        PostClick(c.exit ? sheet : status, c.exit ? IDC_SHEET_EXIT : c.stopButton);
        // Time for the conversion thread to pass the stop on to the job.
        Sleep(500);
        if (c.exit) EXPECT_TRUE(IsWindow(sheet)) << "the program waits for the run";
        PostClick(question, c.answer);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
        if (c.exit) {
            EXPECT_EQ(0, program.WaitForExit()) << "the program ends after the run";
            const std::vector<std::string> log = CrLfLines(ReadText(dir.Path("TRANZO.LOG")));
            EXPECT_NE(std::find(log.begin(), log.end(), "Press Button CancelAll"), log.end()) << "the run was cancelled";
        } else {
            EXPECT_EQ(0, AnswerUntilFinished(status, IDYES)) << "no question after the stop";
            const std::vector<std::string> lines = StatusLines(status);
            ASSERT_GE(lines.size(), 3u);
            EXPECT_EQ(c.lastSetLine, lines[lines.size() - 3]);
            CloseStatus(status);
        }
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(before[i], ReadBytes(Output(kTypes[i]))) << kTypes[i] << " file kept byte for byte";
    }
}
