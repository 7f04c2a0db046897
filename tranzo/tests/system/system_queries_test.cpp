#include "system_queries.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "path_names.h"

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
