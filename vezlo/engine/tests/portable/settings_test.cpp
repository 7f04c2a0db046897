/*
 * Checks how the settings record is loaded, corrected and saved. A test lays down a 632-byte file
 * by hand, or lets fileConfiguration create one, then constructs the object on that path and
 * compares the loaded fields with one of two fixed sets, the defaults or the stored values. Saving
 * happens when the object goes out of scope, so the inner braces decide when the file can be read
 * back. The fixture's scratch directory doubles as the program directory.
 */
#include "file_configuration.h"

#include "planner_test_host.h"
#include "test_files.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace vezlo;

namespace {

// A settings file written byte by byte at the record's offsets.
std::vector<unsigned char> SettingsBytes(const std::string& signature, const int32_t numbers[7],
                                         const std::string& almanacPath, int32_t loadLast) {
    // Layout: signature at 0 to 79, seven 4-byte numbers at 80 to 107, almanac path at 108 to 627,
    // loadLast at 628, which makes 632 bytes. The zero fill terminates strings shorter than their
    // field.
    std::vector<unsigned char> bytes(632, 0);
    std::memcpy(bytes.data(), signature.data(), signature.size() < 80 ? signature.size() : 80);
    // Low byte first whatever the host's byte order. The cast to unsigned keeps the shift well
    // defined for negative values: -1 becomes four 0xFF bytes.
    auto put = [&bytes](size_t at, int32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
    };
    for (int i = 0; i < 7; ++i) put(80 + 4 * i, numbers[i]);
    // A path of 520 or more characters fills the field and leaves no terminator, which one test
    // below relies on.
    std::memcpy(bytes.data() + 108, almanacPath.data(), almanacPath.size() < 520 ? almanacPath.size() : 520);
    put(628, loadLast);
    return bytes;
}

const std::string kSignature = "Project for \"Orvanta 32\"";
// In file order: mode, displayTime, cutOff, obstructions, timeBar, gps, glonass. Apart from gps
// these differ from the defaults, so a field that wrongly fell back would show.
const int32_t kStored[7] = {0, 1, 20, 0, 0, 1, 0};

class Settings : public testing::Test {
protected:
    void ExpectDefaults(const fileConfiguration& config) {
        EXPECT_EQ(kSignature, config.settings.signature);
        EXPECT_EQ(1, config.settings.mode);
        EXPECT_EQ(0, config.settings.displayTime);
        EXPECT_EQ(15, config.settings.cutOff);
        EXPECT_EQ(1, config.settings.obstructions);
        EXPECT_EQ(1, config.settings.timeBar);
        EXPECT_EQ(1, config.settings.gps);
        EXPECT_EQ(1, config.settings.glonass);
        EXPECT_EQ(dir.Dir(), config.settings.almanacPath);
        EXPECT_EQ(0, config.settings.loadLast);
    }

    void ExpectStored(const fileConfiguration& config) {
        EXPECT_EQ(0, config.settings.mode);
        EXPECT_EQ(1, config.settings.displayTime);
        EXPECT_EQ(20, config.settings.cutOff);
        EXPECT_EQ(0, config.settings.obstructions);
        EXPECT_EQ(0, config.settings.timeBar);
        EXPECT_EQ(1, config.settings.gps);
        EXPECT_EQ(0, config.settings.glonass);
        EXPECT_STREQ("C:\\alm\\alm00.185", config.settings.almanacPath);
        EXPECT_EQ(1, config.settings.loadLast);
    }

    std::string CfgPath() const { return PathInProgramDir("VEZLO.CFG"); }

    // Must be declared before host, whose initializer uses the directory; members are built in
    // declaration order and destroyed in reverse.
    ScratchDir dir;
    PlannerTestHost host{dir.Dir()};
};

TEST_F(Settings, MissingFileGivesDefaultsAndIsWrittenAtTheEnd) {
    std::string path = CfgPath();
    EXPECT_EQ(dir.Path("VEZLO.CFG"), path);
    {
        fileConfiguration config(path.c_str());
        ExpectDefaults(config);
    }
    std::vector<unsigned char> bytes = ReadBytes(path);
    ASSERT_EQ(632u, bytes.size());
    EXPECT_EQ(kSignature, std::string(reinterpret_cast<const char*>(bytes.data())));
    // The rest of the signature field must be zero, so that no leftover memory reaches the file.
    for (size_t i = kSignature.size(); i < 80; ++i) EXPECT_EQ(0, bytes[i]) << i;
    EXPECT_EQ(1, bytes[80]);   // mode 3D
    EXPECT_EQ(15, bytes[88]);  // cut-off
    EXPECT_EQ(dir.Dir(), std::string(reinterpret_cast<const char*>(bytes.data() + 108)));
}

TEST_F(Settings, StoredValuesRoundTrip) {
    std::string path = CfgPath();
    WriteBytes(path, SettingsBytes(kSignature, kStored, "C:\\alm\\alm00.185", 1));
    {
        fileConfiguration config(path.c_str());
        ExpectStored(config);
        // Cut-off 5, gps 0 and the new path match neither the old file nor the defaults, so
        // finding them again proves that they were saved. Mode 1 is also the default and proves
        // less.
        config.SetValues(1, 0, 5, 1, 1, 0, 1, "D:\\x\\alm01.001", 0);
    }
    fileConfiguration again(path.c_str());
    EXPECT_EQ(1, again.settings.mode);
    EXPECT_EQ(5, again.settings.cutOff);
    EXPECT_EQ(0, again.settings.gps);
    EXPECT_STREQ("D:\\x\\alm01.001", again.settings.almanacPath);
}

TEST_F(Settings, OnlyExactlyTheFirst632BytesWithTheExactSignatureCount) {
    std::string path = CfgPath();
    std::vector<unsigned char> valid = SettingsBytes(kSignature, kStored, "C:\\alm\\alm00.185", 1);

    // 631 bytes: one byte short discards the whole record, including the fields that are complete.
    std::vector<unsigned char> shortFile(valid.begin(), valid.end() - 1);
    WriteBytes(path, shortFile);
    {
        fileConfiguration config(path.c_str());
        ExpectDefaults(config);
    }

    std::vector<unsigned char> longFile = valid;
    longFile.push_back('x');
    WriteBytes(path, longFile);
    {
        fileConfiguration config(path.c_str());
        ExpectStored(config);
    }
    // Closing the scope above rewrote the file from the record.
    EXPECT_EQ(632u, ReadBytes(path).size());  // the extra byte is dropped

    std::string otherCase = kSignature;
    otherCase[0] = 'p';
    WriteBytes(path, SettingsBytes(otherCase, kStored, "C:\\alm\\alm00.185", 1));
    {
        fileConfiguration config(path.c_str());
        ExpectDefaults(config);
    }
    // The valid signature is only a prefix here, and a prefix does not count as a match.
    WriteBytes(path, SettingsBytes(kSignature + "x", kStored, "C:\\alm\\alm00.185", 1));
    fileConfiguration longer(path.c_str());
    ExpectDefaults(longer);
}

TEST_F(Settings, ValuesTheDialogsCannotHoldTakeTheirDefaults) {
    std::string path = CfgPath();
    // Each number lies outside its field's range, loadLast is 3 and the path has no terminator, so
    // the fields fall back one by one while the signature stays valid.
    const int32_t wild[7] = {2, -1, 90, 7, -5, 100, 1 << 30};
    std::vector<unsigned char> bytes = SettingsBytes(kSignature, wild, std::string(520, 'p'), 3);
    WriteBytes(path, bytes);
    fileConfiguration config(path.c_str());
    ExpectDefaults(config);
    // Correction is per field: the cut-off of -1 becomes 15, while the stored mode 0 is kept
    // although its default is 1.
    const int32_t negativeCutOff[7] = {0, 0, -1, 0, 0, 0, 0};
    WriteBytes(path, SettingsBytes(kSignature, negativeCutOff, "x", 0));
    fileConfiguration second(path.c_str());
    EXPECT_EQ(15, second.settings.cutOff);
    EXPECT_EQ(0, second.settings.mode);
    // 89 is the largest cut-off kept; 90 was replaced above.
    const int32_t edge[7] = {0, 0, 89, 0, 0, 0, 0};
    WriteBytes(path, SettingsBytes(kSignature, edge, "x", 0));
    fileConfiguration third(path.c_str());
    EXPECT_EQ(89, third.settings.cutOff);
}

TEST_F(Settings, WithoutAPathNothingIsWritten) {
    {
        fileConfiguration config;
        ExpectDefaults(config);
        EXPECT_EQ(0, config.Write());
    }
    // An overlong path must not lead to a file under a shortened name, hence the check that the
    // directory is empty.
    std::string tooLong = dir.Path(std::string(300, 'c'));
    { fileConfiguration config(tooLong.c_str()); }
    EXPECT_FALSE(std::filesystem::exists(dir.Path("VEZLO.CFG")));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Dir()));
}

TEST_F(Settings, SetValuesCutsALongAlmanacPath) {
    fileConfiguration config;
    std::string path(600, 'a');
    config.SetValues(0, 0, 10, 0, 0, 0, 0, path.c_str(), 0);
    // The field holds 520 bytes, so 519 characters and the terminator remain of the 600.
    EXPECT_EQ(std::string(519, 'a'), config.settings.almanacPath);
}

TEST_F(Settings, FailedWriteReportsZero) {
    fileConfiguration config;
    // Filled in directly so that the object starts without a file and Write then meets a folder
    // that does not exist.
    BoundedCopy(config.path, dir.Path("missing/VEZLO.CFG").c_str(), kPathSize);
    EXPECT_EQ(0, config.Write());
    // With an empty path the object does not try to write again when it is destroyed.
    config.path[0] = '\0';
}

}  // namespace
