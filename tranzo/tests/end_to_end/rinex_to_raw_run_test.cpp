// TRANZO.exe converting a RINEX set with the real library, driven by
// caption and control id from this process: the set on the first page
// selected and converted, the B-, E- and S-File checked by the library's
// own checks; then those raw files converted back on the raw-to-RINEX page
// give RINEX files that pass the library's checks again.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion_status_dialog.h"
#include "converter_settings.h"
#include "program_process.h"
#include "rinex_session_files.h"
#include "settings_image.h"
#include "test_files.h"
#include "tranzo_ids.h"
#include "tranzolib.h"
#include "window_driver.h"

namespace {
// The RINEX session SITE0091.03O/N/M gives the raw files ?SITEA03.009.
const char kStem[] = "SITE0091.03";
const char kRawRest[] = "SITEA03.009";

constexpr int kRinexPageIndex = 0;
constexpr int kRawPageIndex = 1;

std::string Upper(std::string text) {
    CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

class RinexToRawRun : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"RINEX", "RAW", "BACK"}) CreateDirectoryA(dir.Path(sub).c_str(), nullptr);
        WriteRinexSession(dir.Path("RINEX\\"), kStem);
        // Raw page: RAW\ to BACK\; RINEX page: RINEX\ to RAW\.
        const std::string slots[kDirectorySlots] = {dir.Path("RAW\\"),   dir.Path("BACK\\"), dir.Path("RINEX\\"),
                                                    dir.Path("RAW\\"),   dir.Dir(),          dir.Dir(),
                                                    dir.Dir(),           dir.Dir()};
        WriteSettingsFile(dir.Path("TRANZO.CFG"), slots);
        StartProgram();
    }

    void StartProgram() {
        ASSERT_TRUE(program.Start(dir.Dir(), TRANZO_EXE, TRANZOLIB_DLL));
        sheet = WaitForWindow("Roraz Eraruvuvo", 15000, program.Id());
        ASSERT_NE(nullptr, sheet);
    }

    HWND ShowPage(int index) {
        SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }

    // Selects line 0 of `listId` and presses Convert; the status window.
    HWND StartConverting(HWND page, int listId, int convertId) {
        SendMessageA(GetDlgItem(page, listId), LB_SETSEL, TRUE, 0);
        PostClick(page, convertId);
        return WaitForWindow("Conversion status", 15000, program.Id());
    }

    // Selects line 0 of `listId`, presses Convert, waits for the end; the
    // status window's lines.
    std::vector<std::string> ConvertFirstLine(HWND page, int listId, int convertId) {
        HWND status = StartConverting(page, listId, convertId);
        if (!status) return {};
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(GetDlgItem(status, IDOK)) != FALSE; }, 30000));
        std::vector<std::string> lines = StatusLines(status);
        PostClick(status, IDOK);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(status); }));
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(GetDlgItem(page, convertId)) != FALSE; }));
        return lines;
    }

    // The library's Yes/No overwrite question shown by the program, waiting
    // up to `timeoutMs` for it.
    HWND OverwriteQuestion(DWORD timeoutMs) const {
        return WaitForWindow("Message", timeoutMs, program.Id(), "#32770");
    }

    ScratchDir dir;
    ProgramProcess program;
    HWND sheet = nullptr;
};
}  // namespace

TEST_F(RinexToRawRun, RinexSetBecomesRawFilesAndThoseGiveRinexAgain) {
    HWND rinexPage = ShowPage(kRinexPageIndex);
    ASSERT_NE(nullptr, rinexPage);
    ASSERT_TRUE(WaitUntil(
        [&] { return SendMessageA(GetDlgItem(rinexPage, IDC_RINEX_FILE_LIST), LB_GETCOUNT, 0, 0) == 1; }));
    std::vector<std::string> lines = ConvertFirstLine(rinexPage, IDC_RINEX_FILE_LIST, IDC_RINEX_CONVERT);
    auto has = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };

    const std::string raw = Upper(dir.Path("RAW\\"));
    EXPECT_EQ(0, CheckBfileA((raw + "B" + kRawRest).c_str()));
    EXPECT_EQ(0, CheckEfileA((raw + "E" + kRawRest).c_str()));
    EXPECT_EQ(0, CheckSfileA((raw + "S" + kRawRest).c_str()));
    EXPECT_TRUE(has("B file " + raw + "B" + kRawRest + "  Okay"));
    EXPECT_TRUE(has("E file " + raw + "E" + kRawRest + "  Okay"));
    EXPECT_TRUE(has("S file " + raw + "S" + kRawRest + "  Okay"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(" Write logfile " + dir.Path("TRANZO.LOG"), lines[lines.size() - 2]);
    EXPECT_EQ("Okay", lines.back());

    // Back on the raw-to-RINEX page: rescan its input folder, convert.
    HWND rawPage = ShowPage(kRawPageIndex);
    ASSERT_NE(nullptr, rawPage);
    SendDlgItemMessageA(rawPage, IDC_RAW_TYPE, CB_SETCURSEL, 0, 0);
    SendMessageA(rawPage, WM_COMMAND, MAKEWPARAM(IDC_RAW_TYPE, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(rawPage, IDC_RAW_TYPE)));
    ASSERT_TRUE(
        WaitUntil([&] { return SendMessageA(GetDlgItem(rawPage, IDC_RAW_FILE_LIST), LB_GETCOUNT, 0, 0) == 1; }));
    lines = ConvertFirstLine(rawPage, IDC_RAW_FILE_LIST, IDC_RAW_CONVERT);
    const std::string back = Upper(dir.Path("BACK\\"));
    EXPECT_EQ(0, CheckObsfileA((back + kStem + "O").c_str()));
    EXPECT_EQ(0, CheckNavfileA((back + kStem + "N").c_str()));
    EXPECT_EQ(0, CheckMetfileA((back + kStem + "M").c_str()));
    EXPECT_TRUE(has("Obs file " + back + kStem + "O  Okay"));

    PostClick(sheet, IDC_SHEET_EXIT);
    EXPECT_EQ(0, program.WaitForExit());
    const std::vector<std::string> log = CrLfLines(ReadText(dir.Path("TRANZO.LOG")));
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "B file " + raw + "B" + kRawRest + "  Okay"));
}

// The raw-file writers' overwrite question (the E-File's comes first) waits
// while the person stops the run, then gets an answer: the raw files of the
// earlier run stay byte for byte and no further question comes.
TEST_F(RinexToRawRun, StopWhileTheOverwriteQuestionWaitsKeepsEveryRawFile) {
    constexpr int kPromptForOverwrite = 1;
    HWND rinexPage = ShowPage(kRinexPageIndex);
    ASSERT_NE(nullptr, rinexPage);
    ASSERT_TRUE(WaitUntil(
        [&] { return SendMessageA(GetDlgItem(rinexPage, IDC_RINEX_FILE_LIST), LB_GETCOUNT, 0, 0) == 1; }));
    ConvertFirstLine(rinexPage, IDC_RINEX_FILE_LIST, IDC_RINEX_CONVERT);
    const std::string raw = Upper(dir.Path("RAW\\"));
    const std::string files[] = {raw + "B" + kRawRest, raw + "E" + kRawRest, raw + "S" + kRawRest};
    std::vector<std::vector<unsigned char>> before;
    for (const std::string& file : files) before.push_back(ReadBytes(file));
    ASSERT_GT(before[1].size(), 0u);

    struct Case {
        const char* name;
        bool exit;       // Exit on the sheet, else a button of the status window
        int stopButton;  // Cancel or Cancel All
        int answer;
    } cases[] = {
        {"Cancel, Yes", false, IDCANCEL, IDYES},
        {"Cancel All, Yes", false, IDC_STATUS_CANCEL_ALL, IDYES},
        {"Exit, No", true, 0, IDNO},
        {"Exit, Yes", true, 0, IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!IsWindow(sheet)) StartProgram();
        if (HasFatalFailure()) return;
        rinexPage = ShowPage(kRinexPageIndex);
        ASSERT_TRUE(WaitUntil(
            [&] { return SendMessageA(GetDlgItem(rinexPage, IDC_RINEX_FILE_LIST), LB_GETCOUNT, 0, 0) == 1; }));
        SendDlgItemMessageA(rinexPage, IDC_RINEX_OVERWRITE, CB_SETCURSEL, kPromptForOverwrite, 0);
        HWND status = StartConverting(rinexPage, IDC_RINEX_FILE_LIST, IDC_RINEX_CONVERT);
        ASSERT_NE(nullptr, status);
        HWND question = OverwriteQuestion(15000);
        ASSERT_NE(nullptr, question);
        PostClick(c.exit ? sheet : status, c.exit ? IDC_SHEET_EXIT : c.stopButton);
        // Time for the conversion thread to pass the stop on to the job.
        Sleep(500);
        PostClick(question, c.answer);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
        if (c.exit) {
            EXPECT_EQ(0, program.WaitForExit()) << "the program ends after the run";
        } else {
            // Any further question is answered No so that the run can end.
            int asked = 0;
            EXPECT_TRUE(WaitUntil([&] {
                if (HWND next = OverwriteQuestion(0)) {
                    ++asked;
                    PostClick(next, IDNO);
                    WaitUntil([&] { return !IsWindow(next); });
                }
                return IsWindowVisible(GetDlgItem(status, IDOK)) != FALSE;
            }, 30000));
            EXPECT_EQ(0, asked) << "no question after the stop";
            PostClick(status, IDOK);
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(status); }));
        }
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(before[i], ReadBytes(files[i])) << files[i] << " kept byte for byte";
    }
}
