// The binding to the handheld library, with the fake library beside the
// test program: the calls' results and buffers without the library, after
// loading it, and after freeing it (once and twice).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "handheld_library.h"
#include "test_files.h"

namespace {
// The three calls with a result and the two that fill a buffer, as a
// program without the library sees them.
void ExpectUnbound(const ScratchDir& dir) {
    const std::string handheld = dir.Path("S.CAR");
    const std::string bFile = dir.Path("B.RAW");
    int abortFlag = 0, progress = 0;
    EXPECT_EQ(CallCheckTerrakfile(handheld.c_str()), -1);
    EXPECT_EQ(CallTerrakToBravontFiles(handheld.c_str(), bFile.c_str(), "", &abortFlag, &progress, 1), -1);
    EXPECT_EQ(CallBravontToTerrakFiles(bFile.c_str(), "", handheld.c_str(), &abortFlag, &progress, 1), -1);
    EXPECT_FALSE(FileExists(bFile));
    char message[520] = "";
    CallGetMessageError(5, message, sizeof message);
    EXPECT_STREQ(message, "") << "an emptied buffer stays empty";
    char name[16] = "untouched";
    CallGetTemplateForRinexFiles(handheld.c_str(), name, sizeof name);
    EXPECT_STREQ(name, "untouched");
    CallGetTemplateForBravontFiles(1, 2, 3);
}
}  // namespace

TEST(HandheldLibrary, UnboundCallsFailQuietlyAndTheBoundLibraryAnswersUntilFreed) {
    ScratchDir dir;
    WriteText(dir.Path("S.CAR"), "TERRAK\nprogress 100\n");
    WriteText(dir.Path("X.CAR"), "something else\n");
    FreeTerrakLibrary();  // no handle: nothing happens
    ExpectUnbound(dir);

    ASSERT_EQ(LoadTerrakLibrary(), 1);
    EXPECT_EQ(CallCheckTerrakfile(dir.Path("S.CAR").c_str()), 0);
    EXPECT_NE(CallCheckTerrakfile(dir.Path("X.CAR").c_str()), 0);
    char name[520] = "";
    CallGetTemplateForRinexFiles(dir.Path("site.car").c_str(), name, sizeof name);
    EXPECT_STREQ(name, "SITE0010.01O");
    char message[8] = "";
    CallGetMessageError(5, message, sizeof message);
    EXPECT_STREQ(message, "Terrak ") << "at most size - 1 characters, terminated";
    int abortFlag = 0, progress = 0;
    EXPECT_EQ(CallTerrakToBravontFiles(dir.Path("S.CAR").c_str(), dir.Path("B.RAW").c_str(), "", &abortFlag,
                                       &progress, 2),
              0);
    EXPECT_EQ(progress, 100);
    EXPECT_TRUE(FileExists(dir.Path("B.RAW")));
    abortFlag = 1;
    EXPECT_NE(CallBravontToTerrakFiles(dir.Path("B.RAW").c_str(), "", dir.Path("N.CAR").c_str(), &abortFlag,
                                       &progress, 2),
              0)
        << "a set abort flag stops the converter";
    DeleteFileA(dir.Path("B.RAW").c_str());

    FreeTerrakLibrary();
    FreeTerrakLibrary();  // freed already: nothing happens
    ExpectUnbound(dir);
    EXPECT_EQ(GetModuleHandleA("Terrak.DLL"), nullptr);
}
