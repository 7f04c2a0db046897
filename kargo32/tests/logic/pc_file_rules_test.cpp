// How the PC pane shows files and drives, which folders the engine can
// take, and which files belong to a session at the destination.
#include "pc_file_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "kargo32_ids.h"
#include "wendel32.h"

TEST(PcFileRules, ShownNamesAndKinds) {
    const WildcardList raw = ParseWildcardList(kRawFilePatternText);
    struct Case {
        const char* found;
        const char* shown;
        int kind;
    };
    // A raw-file name is sorted by its first letter in either case, but "alm" and "ion" are looked
    // for first, or ALM03.123 would count as an A file. PHOTO.DAT is known by its full name, as it
    // does not have the three digits of a raw file.
    const Case cases[] = {
        {"ALM03.123", "alm03.123", kEntryAlmanac},    // all capitals: lowered, then "alm"
        {"Alm03.123", "Alm03.123", kEntryRawA},       // mixed case kept: "alm" only in small letters
        {"ION03.123", "ion03.123", kEntryIonosphere},
        {"BSITEA03.123", "bsitea03.123", kEntryRawB},
        {"bsitea03.txt", "bsitea03.txt", kEntryFile},  // not a raw-file name
        {"ASITEA03.123", "asitea03.123", kEntryRawA},
        {"csitea03.123", "csitea03.123", kEntryRawC},
        {"DSITEA03.123", "dsitea03.123", kEntryRawD},
        {"Esitea03.123", "Esitea03.123", kEntryRawE},
        {"MSITEA03.123", "msitea03.123", kEntryPhoto},
        {"NSITEA03.123", "nsitea03.123", kEntryRawN},
        {"OSITEA03.123", "ositea03.123", kEntryRawO},
        {"PSITEA03.123", "psitea03.123", kEntryPhoto},
        {"SSITEA03.123", "ssitea03.123", kEntryRawS},
        {"TSITEA03.123", "tsitea03.123", kEntryRawT},
        {"XSITEA03.123", "xsitea03.123", kEntryFile},  // a raw name of no known letter
        {"PHOTO.DAT", "photo.dat", kEntryPhoto},
        {"alm03.12", "alm03.12", kEntryFile},          // three digits after the point or none
        {"README", "readme", kEntryFile},
        {"2024_01.LOG", "2024_01.log", kEntryFile},    // no letter to keep: lowered all the same
    };
    for (const Case& c : cases) {
        // The order matters: the kind is taken from the shown name, not from the one found on
        // disk. ALM03.123 is an almanac because it has been lowered first, while Alm03.123 keeps
        // its capital and becomes an A file.
        const std::string shown = ShownPcFileName(c.found);
        EXPECT_EQ(shown, c.shown) << c.found;
        EXPECT_EQ(KindOfPcFile(shown.c_str(), raw), c.kind) << c.found;
    }
}

TEST(PcFileRules, MadeUpUpDirectoryOnlyBelowARoot) {
    EXPECT_FALSE(NeedsMadeUpUpDirectory("C:\\"));
    // A drive without its backslash counts as a root as well, so neither spelling gets an entry
    // that leads upwards.
    EXPECT_FALSE(NeedsMadeUpUpDirectory("C:"));
    EXPECT_TRUE(NeedsMadeUpUpDirectory("C:\\A"));
    EXPECT_TRUE(NeedsMadeUpUpDirectory("C:\\DATA\\X"));
}

TEST(PcFileRules, DrivesByType) {
    struct Case {
        int type;
        char letter;
        int icon;
        DriveLabelSource label;
        unsigned stringId;
    };
    // A removable drive is a floppy when its letter is A or B, in either case, and otherwise a
    // general removable drive. The two types without a look of their own get the icon of a fixed
    // drive and no label.
    const Case cases[] = {
        {kDriveRemovable, 'A', 0, kLabelString, IDS_FLOPPY},
        {kDriveRemovable, 'b', 0, kLabelString, IDS_FLOPPY},
        {kDriveRemovable, 'E', 0, kLabelString, IDS_REMOVABLE},
        {kDriveFixed, 'C', 1, kLabelVolume, 0},
        {kDriveRemote, 'N', 3, kLabelNetwork, 0},
        {kDriveCdRom, 'D', 2, kLabelString, IDS_CD_ROM},
        {kDriveRamDisk, 'R', 4, kLabelString, IDS_RAM_DISK},
        {0, 'Z', 1, kLabelNone, 0},  // unknown type
        {1, 'Y', 1, kLabelNone, 0},  // no root directory
    };
    for (const Case& c : cases) {
        const DriveLook look = LookOfDrive(c.type, c.letter);
        EXPECT_EQ(look.iconIndex, c.icon) << c.type << c.letter;
        EXPECT_EQ(look.label, c.label) << c.type << c.letter;
        // The string number has a meaning only when the label comes from a string, so it is not
        // compared for the other sources.
        if (c.label == kLabelString) {
            EXPECT_EQ(look.stringId, c.stringId) << c.type << c.letter;
        }
    }

    // The root path is reduced to a capital letter and a colon. The 40-character label is longer
    // than its field and must be cut there, still terminated.
    const DriveRecord record = MakeDriveRecord("c:\\", 1, std::string(40, 'v'));
    EXPECT_STREQ(record.drive, "C:");
    EXPECT_EQ(std::string(record.label), std::string(35, 'v')) << "labels are cut to 35 bytes";
    EXPECT_EQ(record.iconIndex, 1);
    EXPECT_STREQ(MakeDriveRecord("D:\\", 2, "CD-ROM").label, "CD-ROM");
}

TEST(PcFileRules, EngineOutputDirectoryLength) {
    // The engine keeps kOutputDirMax characters, its closing backslash
    // included.
    const std::string longest = "C:\\" + std::string(kOutputDirMax - 4, 'd');  // 254 + its backslash
    ASSERT_EQ(longest.size(), static_cast<size_t>(kOutputDirMax - 1));
    EXPECT_TRUE(FitsEngineOutputDir(longest));
    EXPECT_TRUE(FitsEngineOutputDir(longest + "\\"));
    EXPECT_FALSE(FitsEngineOutputDir(longest + "d"));
    EXPECT_FALSE(FitsEngineOutputDir(longest + "d\\"));
    EXPECT_TRUE(FitsEngineOutputDir("C:\\"));
}

TEST(PcFileRules, SamePathsAndSessionFiles) {
    EXPECT_TRUE(SameFilePath("C:\\Data\\a.dat", "c:\\DATA\\A.DAT"));
    // A slash and a backslash count as the same separator, and letter case is ignored. The last
    // check makes sure that a path which merely begins like the other is not taken for it.
    EXPECT_TRUE(SameFilePath("C:\\Data/a.dat", "C:\\Data\\a.dat"));
    EXPECT_FALSE(SameFilePath("C:\\Data\\a.dat", "C:\\Data\\b.dat"));
    EXPECT_FALSE(SameFilePath("C:\\Data\\a.dat", "C:\\Data\\a.dat2"));

    struct Case {
        const char* found;
        int receiverType;
        bool counts;
    };
    // A file that begins with D, in either case, is left out for the kReceiverArvena type, but
    // counts for the other receiver types in the table. The B file shows that the exception
    // depends on the letter as well as on the receiver.
    const Case cases[] = {
        {"DSITEA03.123", kReceiverArvena, false},
        {"dsitea03.123", kReceiverArvena, false},
        {"DSITEA03.123", kReceiverEv36, true},
        {"DSITEA03.123", kReceiverNone, true},
        {"BSITEA03.123", kReceiverArvena, true},
    };
    for (const Case& c : cases) EXPECT_EQ(SessionFileCounts(c.found, c.receiverType), c.counts) << c.found;
}
