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
        ASSERT_TRUE(program.Start(dir.Dir(), TRANZO_EXE, TRANZOLIB_DLL));
        sheet = WaitForWindow("Roraz Eraruvuvo", 15000, program.Id());
        ASSERT_NE(nullptr, sheet);
    }

    HWND ShowPage(int index) {
        SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }

    // Selects line 0 of `listId`, presses Convert, waits for the end; the
    // status window's lines.
    std::vector<std::string> ConvertFirstLine(HWND page, int listId, int convertId) {
        SendMessageA(GetDlgItem(page, listId), LB_SETSEL, TRUE, 0);
        PostClick(page, convertId);
        HWND status = WaitForWindow("Conversion status", 15000, program.Id());
        if (!status) return {};
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(GetDlgItem(status, IDOK)) != FALSE; }, 30000));
        std::vector<std::string> lines = StatusLines(status);
        PostClick(status, IDOK);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(status); }));
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(GetDlgItem(page, convertId)) != FALSE; }));
        return lines;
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
