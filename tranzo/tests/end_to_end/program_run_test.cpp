// TRANZO.exe started as a person starts it, in a folder of its own: the
// sheet found by its caption, both tabs shown, Exit pressed; then the
// settings file and the log it leaves.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "converter_settings.h"
#include "program_process.h"
#include "settings_image.h"
#include "test_files.h"
#include "tranzo_ids.h"
#include "window_driver.h"

namespace {
// Runs the program in `dir` until the sheet is up, both tabs have been
// shown and Exit was pressed. The process's exit code, or -1 when it did not
// end.
int RunProgram(const ScratchDir& dir) {
    ProgramProcess program;
    if (!program.Start(dir.Dir(), TRANZO_EXE, TRANZOLIB_DLL)) {
        ADD_FAILURE() << "TRANZO.exe did not start";
        return -1;
    }
    HWND sheet = WaitForWindow("Roraz Eraruvuvo", 15000, program.Id());
    EXPECT_NE(sheet, nullptr);
    if (sheet) {
        EXPECT_EQ(TextOf(GetDlgItem(sheet, IDC_SHEET_EXIT)), "E&xit");
        SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
        SendMessageA(sheet, PSM_SETCURSEL, 0, 0);
        PostClick(sheet, IDC_SHEET_EXIT);
    }
    const int exitCode = program.WaitForExit();
    if (exitCode == -1) ADD_FAILURE() << "TRANZO.exe did not end after Exit";
    return exitCode;
}

void ExpectOneStartLine(const ScratchDir& dir) {
    std::string log = ReadText(dir.Path("TRANZO.LOG"));
    EXPECT_EQ(log.size(), 26u);
    EXPECT_EQ(CrLfLines(log).size(), 1u);
}
}  // namespace

TEST(ProgramRun, KeepsEverySlotOfAFullSettingsFileAndStartsTheLog) {
    ScratchDir dir;
    std::vector<unsigned char> image = SlotImage();
    std::memset(&image[6 * kDirectoryLength], 'H', kDirectoryLength);  // slot 6 without its NUL
    WriteBytes(dir.Path("TRANZO.CFG"), image);
    EXPECT_EQ(RunProgram(dir), 0);
    std::vector<unsigned char> saved = ReadBytes(dir.Path("TRANZO.CFG"));
    ASSERT_EQ(saved.size(), kSettingsFileSize);
    EXPECT_EQ(saved, image) << "no directory was changed, slots 4 to 7 are never touched";
    ExpectOneStartLine(dir);
}

TEST(ProgramRun, ShortSettingsFileGivesTheStartFolderAndIsRewrittenWhole) {
    ScratchDir dir;
    std::vector<unsigned char> image = SlotImage();
    image.resize(kSettingsFileSize - 1);
    WriteBytes(dir.Path("TRANZO.CFG"), image);
    EXPECT_EQ(RunProgram(dir), 0);
    std::vector<unsigned char> saved = ReadBytes(dir.Path("TRANZO.CFG"));
    ASSERT_EQ(saved.size(), kSettingsFileSize);
    for (int i = 0; i < kDirectorySlots; ++i) {
        EXPECT_STRCASEEQ(reinterpret_cast<const char*>(&saved[static_cast<size_t>(i * kDirectoryLength)]),
                         dir.Dir().c_str())
            << "slot " << i;
    }
    ExpectOneStartLine(dir);
}

TEST(ProgramRun, NeverLoadsAHandheldLibraryLeftBesideIt) {
    // The handheld-format pages are never shown: nothing loads the library,
    // not even one lying in the program's own folder.
    ScratchDir dir;
    ASSERT_TRUE(CopyFileA(TERRAK_FAKE_DLL, dir.Path("Terrak.DLL").c_str(), FALSE));
    const std::string marker = dir.Path("loaded.txt");
    SetEnvironmentVariableA("TERRAK_FAKE_MARKER", marker.c_str());
    EXPECT_EQ(RunProgram(dir), 0);
    SetEnvironmentVariableA("TERRAK_FAKE_MARKER", nullptr);
    EXPECT_FALSE(FileExists(marker));
}

