// The settings record and its 2088-byte file: whole file or defaults, bounded
// slots, exact size on save, slots 4 to 7 kept.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "converter_settings.h"
#include "settings_image.h"
#include "program_paths.h"
#include "test_files.h"

namespace {
std::string CurrentDirectoryWithBackslash() {
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    std::string text = current;
    if (text.empty() || text.back() != '\\') text += '\\';
    return text;
}
}  // namespace

// One byte short (2087) must give defaults in every slot, not a partly filled record, while one
// byte too many (2089) still loads and the surplus is ignored.
TEST(ConverterSettings, UsesTheWholeFileOrNoByteOfIt) {
    struct Case {
        size_t size;
        bool fromFile;
    };
    for (Case c : {Case{2087, false}, Case{2088, true}, Case{2089, true}, Case{0, false}}) {
        ScratchDir dir;
        std::vector<unsigned char> image = SlotImage();
        // Resizing either cuts the full image or pads it with X, so the 2087-byte case still holds
        // readable slot text that a partial load would let through.
        image.resize(c.size, 'X');
        WriteBytes(dir.Path("TRANZO.CFG"), image);
        ConverterSettings settings;
        settings.Load(dir.Path("TRANZO.CFG").c_str());
        for (int i = 0; i < kDirectorySlots; ++i) {
            std::string expected = c.fromFile ? "D:\\SLOT" + std::to_string(i) + "\\" : CurrentDirectoryWithBackslash();
            EXPECT_EQ(settings.directories[i], expected) << "size " << c.size << " slot " << i;
        }
    }
}

TEST(ConverterSettings, MissingFileGivesDefaultsAndTheProgramsOwnPath) {
    ScratchDir dir;
    ConverterSettings settings;
    settings.Load(dir.Path("NONE.CFG").c_str());
    EXPECT_EQ(settings.directories[7], CurrentDirectoryWithBackslash());
    EXPECT_EQ(settings.settingsPath, GetSettingsFilePath());
}

// With no zero byte in slot 1, an unbounded copy would run on into slot 2. The result must be
// exactly 260 characters and slot 2 must still read as its own text.
TEST(ConverterSettings, SlotWithoutTerminatorKeepsItsFirst260Bytes) {
    ScratchDir dir;
    std::vector<unsigned char> image = SlotImage();
    std::memset(&image[kDirectoryLength], 'A', kDirectoryLength);  // slot 1 full
    WriteBytes(dir.Path("T.CFG"), image);
    ConverterSettings settings;
    settings.Load(dir.Path("T.CFG").c_str());
    EXPECT_EQ(std::string(settings.directories[1]), std::string(260, 'A'));
    EXPECT_EQ(std::string(settings.directories[2]), "D:\\SLOT2\\");
}

// The current directory belongs to the whole process, so it is put back before the checks and
// later tests do not inherit C:\.
TEST(ConverterSettings, RootOfADriveKeepsOneBackslash) {
    char saved[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
    ConverterSettings settings;
    settings.SetDefaults();
    SetCurrentDirectoryA(saved);
    for (const auto& slot : settings.directories) EXPECT_STREQ(slot, "C:\\");
}

// The loaded file is 3000 bytes, so a save that only overwrote the start would leave 912 old bytes
// behind; the size check rules that out.
TEST(ConverterSettings, SaveWritesExactly2088BytesWithSlotsFourToSevenUnchanged) {
    ScratchDir dir;
    std::vector<unsigned char> image = SlotImage();
    image.resize(3000, 'X');
    WriteBytes(dir.Path("T.CFG"), image);
    ConverterSettings settings;
    settings.Load(dir.Path("T.CFG").c_str());
    std::string longPath(300, 'L');
    settings.SetPageDirectories("E:\\RAW\\", "E:\\OUT\\", longPath.c_str(), "");
    // With a null path the save goes to the file that Load was given, as the read-back below
    // shows.
    ASSERT_TRUE(settings.Save(nullptr));
    std::vector<unsigned char> saved = ReadBytes(dir.Path("T.CFG"));
    ASSERT_EQ(saved.size(), kSettingsFileSize);
    // Slots 4 to 7 and whatever follows them start at byte 4 * 260 = 1040 and run to the end of
    // the file.
    std::vector<unsigned char> expectedTail(image.begin() + 4 * kDirectoryLength, image.begin() + kSettingsFileSize);
    EXPECT_EQ(std::vector<unsigned char>(saved.begin() + 4 * kDirectoryLength, saved.end()), expectedTail);
    EXPECT_STREQ(reinterpret_cast<const char*>(&saved[0]), "E:\\RAW\\");
    // The 300-character path is cut to 260 with no terminator of its own. Reading it as a C string
    // stops there only because slot 3 was set to an empty text and so begins with a zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&saved[2 * kDirectoryLength])), std::string(260, 'L'));
    // The bytes after a filled slot's terminator are zero.
    EXPECT_EQ(saved[kDirectoryLength - 1], 0);
    // The new text has 7 characters, so index 7 is its terminator, where the longer loaded text
    // still had a character.
    EXPECT_EQ(saved[7], 0);
}

// A save needs an existing file: an absent one is refused, while a 10-byte one is replaced by the
// full record.
TEST(ConverterSettings, SaveToAGivenPathNeverCreatesIt) {
    ScratchDir dir;
    ConverterSettings settings;
    settings.SetDefaults();
    EXPECT_FALSE(settings.Save(dir.Path("ABSENT.CFG").c_str()));
    EXPECT_FALSE(FileExists(dir.Path("ABSENT.CFG")));
    WriteBytes(dir.Path("OLD.CFG"), std::vector<unsigned char>(10, 'x'));
    EXPECT_TRUE(settings.Save(dir.Path("OLD.CFG").c_str()));
    EXPECT_EQ(ReadBytes(dir.Path("OLD.CFG")).size(), kSettingsFileSize);
}
