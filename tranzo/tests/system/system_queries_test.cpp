#include "system_queries.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "path_names.h"

TEST(SystemQueries, OwnFilePathsHaveTheExtensionTexts) {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string stem = program;
    stem.erase(stem.rfind('.'));
    EXPECT_EQ(stem + ".LOG", GetLogFilePath());
    EXPECT_EQ(stem + ".CFG", GetSettingsFilePath());
    EXPECT_EQ(".LOG", LoadStr(786));
    EXPECT_EQ("", LoadStr(9999)) << "a number without a text gives an empty string";
}

TEST(SystemQueries, PlatformIsTheNtFamily) { EXPECT_EQ(VER_PLATFORM_WIN32_NT, GetPlatformId()); }

TEST(SystemQueries, FreeDiskSpaceOfTheSystemDriveAndAFailure) {
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    uint64_t freeBytes = 0;
    EXPECT_NE(0, GetFreeDiskSpace(GetPathDriveRoot(windows).c_str(), &freeBytes));
    EXPECT_GT(freeBytes, 0u);
    uint64_t untouched = 12345;
    EXPECT_EQ(0, GetFreeDiskSpace("Q:\\no\\such\\", &untouched));
    EXPECT_EQ(12345u, untouched);
}
