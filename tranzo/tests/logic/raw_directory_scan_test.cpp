// The raw-to-RINEX page's directory scan and set rule with the conversion
// library's real checks, on folders written by the library's fixture
// builders.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "raw_directory_scan.h"
#include "raw_session_files.h"
#include "test_files.h"

namespace {
// Windows promises no order for a directory listing, so lists with several names are sorted before
// comparing. The sort goes by character code, which puts readme.txt after the upper-case names.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

// Each unwanted B name fails for one reason only: BROKEN01 by its content, BHIDDEN1 and BSYSTEM1
// by their attribute, BFOLDER1 by being a folder. The first three and the folder all match the
// B*.* pattern, so the pattern alone cannot drop them.
TEST(RawDirectoryScan, ListsOnlyPlainFilesOfTheKindThatPassTheirCheck) {
    ScratchDir dir;
    WriteRawSession(dir.Dir(), "SITEA98.123", "ION98.123");
    WriteTestBFile(dir.Path("BOTHER01.002"));
    WriteText(dir.Path("BROKEN01.002"), "not a raw file at all");
    WriteText(dir.Path("readme.txt"), "notes");
    WriteTestBFile(dir.Path("BHIDDEN1.002"));
    SetFileAttributesA(dir.Path("BHIDDEN1.002").c_str(), FILE_ATTRIBUTE_HIDDEN);
    WriteTestBFile(dir.Path("BSYSTEM1.002"));
    SetFileAttributesA(dir.Path("BSYSTEM1.002").c_str(), FILE_ATTRIBUTE_SYSTEM);
    CreateDirectoryA(dir.Path("BFOLDER1.002").c_str(), nullptr);
    const RawFileChecks checks = LibraryRawFileChecks();

    EXPECT_EQ(Sorted(ListRawFiles(dir.Dir(), "B*.*", RawFileKind::BFiles, checks)),
              (std::vector<std::string>{"BOTHER01.002", "BSITEA98.123"}));
    EXPECT_EQ(ListRawFiles(dir.Dir(), "E*.*", RawFileKind::EFiles, checks), std::vector<std::string>{"ESITEA98.123"});
    EXPECT_EQ(ListRawFiles(dir.Dir(), "S*.*", RawFileKind::SFiles, checks), std::vector<std::string>{"SSITEA98.123"});
    // This kind applies no content check, so the broken file and the text file are listed, but
    // hidden files, system files and folders are still left out.
    EXPECT_EQ(Sorted(ListRawFiles(dir.Dir(), "*.*", RawFileKind::AllFiles, checks)),
              (std::vector<std::string>{"BOTHER01.002", "BROKEN01.002", "BSITEA98.123", "ESITEA98.123",
                                        "ION98.123", "SSITEA98.123", "readme.txt"}));
    EXPECT_TRUE(ListRawFiles(dir.Path("missing\\"), "*.*", RawFileKind::AllFiles, checks).empty());
}

// The output names are built from the B-file's name: BSITEA98.123 gives SITE, then 123 from the
// extension, then 1, with 98 moving into the new extension before the type letter, hence
// SITE1231.98O.
TEST(RawDirectoryScan, BFileSetFindsItsSessionAndIonFileWithTheLibrarysChecks) {
    ScratchDir dir;
    ScratchDir out;
    WriteRawSession(dir.Dir(), "SITEA98.123", "ION98.123");
    const RawFileChecks checks = LibraryRawFileChecks();
    BvnRinFilesData set = BuildRawFileSet("BSITEA98.123", dir.Dir(), out.Dir(), checks);
    EXPECT_EQ(set.bFile, dir.Path("BSITEA98.123"));
    EXPECT_EQ(set.eFile, dir.Path("ESITEA98.123"));
    EXPECT_EQ(set.sFile, dir.Path("SSITEA98.123"));
    // Compared without regard to case, so the spelling in which the lookup returns the Ion file's
    // name does not matter.
    EXPECT_EQ(lstrcmpiA(set.ionFile.c_str(), dir.Path("ION98.123").c_str()), 0) << set.ionFile;
    EXPECT_EQ(set.obsFile, out.Path("SITE1231.98O"));
    EXPECT_EQ(set.navFile, out.Path("SITE1231.98N"));
    EXPECT_EQ(set.glonassNavFile, out.Path("SITE1231.98G"));
    EXPECT_EQ(set.metFile, out.Path("SITE1231.98M"));

    // The text file of "All files" makes an empty set.
    WriteText(dir.Path("notes.txt"), "x");
    EXPECT_TRUE(BuildRawFileSet("notes.txt", dir.Dir(), out.Dir(), checks).LacksRawInput());
}
