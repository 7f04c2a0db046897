// TRANZO.exe on the demo folder with the demo's first settings, as
// scripts/run.sh starts it: both demo sets converted with "Always
// overwrite", then what was converted converted back again; no demo file
// is replaced, and the RINEX set's navigation file gives the raw set made
// from it its ephemerides.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "conversion_status_dialog.h"
#include "demo_sets.h"
#include "demo_settings.h"
#include "efile_format.h"
#include "program_process.h"
#include "settings_image.h"
#include "test_files.h"
#include "tranzo_ids.h"
#include "window_driver.h"

namespace {
constexpr int kRinexPageIndex = 0;
constexpr int kRawPageIndex = 1;
constexpr int kAlwaysOverwrite = 0;

// All lines of the page's list selected, overwriting silently, Convert;
// the status window closed again once the run is over.
void ConvertEveryLine(const ProgramProcess& program, HWND sheet, int pageIndex, int listId, int overwriteId,
                      int convertId) {
    SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(pageIndex), 0);
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND list = GetDlgItem(page, listId);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(list, LB_GETCOUNT, 0, 0) > 0; }));
    SendMessageA(list, LB_SETSEL, TRUE, -1);
    SendMessageA(GetDlgItem(page, overwriteId), CB_SETCURSEL, kAlwaysOverwrite, 0);
    PostClick(page, convertId);
    HWND status = WaitForWindow("Conversion status", 15000, program.Id());
    ASSERT_NE(nullptr, status);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(GetDlgItem(status, IDOK)) != FALSE; }, 30000));
    PostClick(status, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(status); }));
}
}  // namespace

TEST(DemoData, BothSetsConvertWithoutReplacingAnOriginal) {
    ScratchDir dir;
    WriteDemoSets(dir.Dir());
    std::map<std::string, std::vector<unsigned char>> originals;
    for (const std::vector<std::string>* set : {&kDemoRawSet, &kDemoRinexSet})
        for (const std::string& name : *set) originals[name] = ReadBytes(dir.Path(name));

    WriteDemoSettings(dir.Path("TRANZO.CFG"), dir.Dir());
    const std::string converted = std::string(kDemoOutputFolder) + "\\";

    // The demo folder, then what its conversions gave.
    for (const std::string& input : {dir.Dir(), dir.Path(converted)}) {
        SCOPED_TRACE(input);
        if (input != dir.Dir()) {
            const std::string slots[8] = {input, input, input, input, dir.Dir(), dir.Dir(), dir.Dir(), dir.Dir()};
            WriteSettingsFile(dir.Path("TRANZO.CFG"), slots);
        }
        ProgramProcess program;
        ASSERT_TRUE(program.Start(dir.Dir(), TRANZO_EXE, TRANZOLIB_DLL));
        HWND sheet = WaitForWindow("Roraz Eraruvuvo", 15000, program.Id());
        ASSERT_NE(nullptr, sheet);
        ConvertEveryLine(program, sheet, kRinexPageIndex, IDC_RINEX_FILE_LIST, IDC_RINEX_OVERWRITE, IDC_RINEX_CONVERT);
        ConvertEveryLine(program, sheet, kRawPageIndex, IDC_RAW_FILE_LIST, IDC_RAW_OVERWRITE, IDC_RAW_CONVERT);
        PostClick(sheet, IDC_SHEET_EXIT);
        EXPECT_EQ(0, program.WaitForExit());
    }

    for (const auto& original : originals)
        EXPECT_EQ(original.second, ReadBytes(dir.Path(original.first))) << original.first << " was replaced";
    // Each set converted into files of its own station; the RINEX set's
    // ephemerides reached the raw set made from it.
    for (const char* made : {"BROVRA16.089", "BASE0891.16O", "BASE0891.16N", "ROVR0891.16O"})
        EXPECT_TRUE(FileExists(dir.Path(converted + made))) << made;
    EXPECT_EQ(24 * kEFileRecordSize, ReadBytes(dir.Path(converted + "EROVRA16.089")).size());
}
