// The program's binding to the handheld library never takes a library of
// that name from the current directory: this test program has none beside
// it, and a copy of the fake library is planted in the current directory.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "handheld_library.h"
#include "test_files.h"

TEST(HandheldLibraryPlant, ALibraryInTheCurrentDirectoryIsNeverLoaded) {
    ScratchDir planted;
    ASSERT_TRUE(CopyFileA(TERRAK_FAKE_DLL, planted.Path("Terrak.DLL").c_str(), FALSE));
    const std::string marker = planted.Path("loaded.txt");
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(planted.Dir().c_str()));
    SetEnvironmentVariableA("TERRAK_FAKE_MARKER", marker.c_str());

    EXPECT_EQ(LoadTerrakLibrary(), 0);
    EXPECT_EQ(GetModuleHandleA("Terrak.DLL"), nullptr);
    EXPECT_FALSE(FileExists(marker));
    EXPECT_EQ(CallCheckTerrakfile("ANY.CAR"), -1);

    // The bare name would have found it.
    HMODULE bare = LoadLibraryA("Terrak.DLL");
    EXPECT_NE(bare, nullptr);
    EXPECT_TRUE(FileExists(marker)) << "the plant marks every load";
    if (bare) FreeLibrary(bare);

    SetEnvironmentVariableA("TERRAK_FAKE_MARKER", nullptr);
    SetCurrentDirectoryA(previous);
}
