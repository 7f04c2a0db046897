/*
 * Checks the ordering of almanac names by date, the directory scan and the warning about an
 * almanac's age. The name tests fill lists directly. The directory tests create files in a scratch
 * directory, scan it and read the result from the shared AlmanacNameList. The warning tests load a
 * generated almanac, set the planning interval through the host and then inspect the messages the
 * host recorded and the answer passed back.
 */
#include "almanac_directory.h"

#include "almanac_file_builder.h"
#include "almanac_warning.h"
#include "calculator.h"
#include "planner_test_host.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace vezlo;

namespace {

// First and Next return 0 when there is no further element. They move a position kept in the list
// itself, so the parameter is not const.
std::vector<std::string> Names(AList<AString>& list) {
    std::vector<std::string> names;
    for (int more = list.First(); more != 0; more = list.Next()) names.push_back(list.Current()->c_str());
    return names;
}

TEST(AlmanacNames, NewestFirstWhateverTheOrderFound) {
    const char* orders[][3] = {{"alm99.365", "alm00.001", "alm05.032"},
                               {"alm05.032", "alm99.365", "alm00.001"},
                               {"alm00.001", "alm05.032", "alm99.365"}};
    // The dates are 1999365, 2000001 and 2005032. Sorting the names as text, highest first, would
    // put alm99.365 in front instead of last.
    for (const auto& order : orders) {
        ASortedList<AString> list;
        for (const char* name : order) ASSERT_EQ(1, AddAlmanacNameByDate(list, name));
        EXPECT_EQ((std::vector<std::string>{"alm05.032", "alm00.001", "alm99.365"}), Names(list));
    }
}

TEST(AlmanacNames, YearsAbove80AreThe1900sAndEqualDatesKeepTheirOrder) {
    // The number is year * 1000 + day: 81 gives 1981 * 1000 + 1, while 80 already belongs to 2080.
    // A name without an extension has day 0.
    EXPECT_EQ(1981001, AlmanacNameDate("alm81.001"));
    EXPECT_EQ(2080001, AlmanacNameDate("alm80.001"));
    EXPECT_EQ(2000000, AlmanacNameDate("alm00"));
    AList<AString> list;
    AddAlmanacNameByDate(list, "alm81.001");
    AddAlmanacNameByDate(list, "alm80.001");
    // This name and alm80.1 both give 2080001 like the one before, so they must line up behind it
    // in the order added.
    AddAlmanacNameByDate(list, "ALM80.001");
    AddAlmanacNameByDate(list, "alm80.1");
    EXPECT_EQ((std::vector<std::string>{"alm80.001", "ALM80.001", "alm80.1", "alm81.001"}), Names(list));
}

class AlmanacDirectory : public testing::Test {
protected:
    // The files hold only zero bytes, so a scan can tell them apart by name and size but not by
    // content.
    void Put(const std::string& name, size_t size) { WriteBytes(dir.Path(name), std::vector<unsigned char>(size, 0)); }

    ScratchDir dir;
    PlannerTestHost host;
};

TEST_F(AlmanacDirectory, ListsOnlyAlmanacFilesNewestFirst) {
    // Each entry to be rejected breaks one condition: almanac.txt, alm98.12a, alm9x.123 and
    // other.001 have an accepted size but a wrong name, alm98.100 is one byte short of 3200, and
    // alm96.001 is a directory.
    Put("almanac.txt", 3200);
    Put("alm98.12a", 3200);
    Put("alm9x.123", 3200);
    Put("alm98.100", 3199);
    Put("alm98.101", 960);
    // Name and size of this file would pass, so only the host's hidden set can keep it out.
    host.hiddenNames.insert("alm98.101");
    Put("ALM98.100", 960);  // differs from alm98.100 only in case: a file of its own natively
    Put("alm99.010", 2240);
    Put("alm97.300", 3200);
    Put("other.001", 960);
    std::filesystem::create_directory(dir.Path("alm96.001"));

    // The counter is compared with its value before the scan. One more call and a depth of 0 show
    // that the scan entered the quiet state once and left it again.
    int quietBefore = host.quietCalls;
    ASSERT_EQ(1, ScanAlmanacDirectory(dir.Dir().c_str()));
    EXPECT_EQ(quietBefore + 1, host.quietCalls);
    EXPECT_EQ(0, host.quietDepth);
    std::vector<std::string> names = Names(AlmanacNameList);
#ifdef _WIN32
    // One file on a case-blind file system: the last size written counts.
    EXPECT_EQ((std::vector<std::string>{"alm99.010", "alm98.100", "alm97.300"}), names);
#else
    // Here the 3199-byte alm98.100 is rejected and the separate 960-byte ALM98.100 is listed.
    EXPECT_EQ((std::vector<std::string>{"alm99.010", "ALM98.100", "alm97.300"}), names);
#endif
}

TEST_F(AlmanacDirectory, DirectoryWithoutTrailingSeparatorAndMissingDirectory) {
    Put("alm01.002", 960);
    // Dir() ends with a separator, which is cut off here, so the scan has to put one between
    // directory and name itself.
    std::string withoutSeparator = dir.Dir().substr(0, dir.Dir().size() - 1);
    EXPECT_EQ(1, ScanAlmanacDirectory(withoutSeparator.c_str()));
    EXPECT_EQ((std::vector<std::string>{"alm01.002"}), Names(AlmanacNameList));
    // The failed scan must also empty the shared list, or alm01.002 from the scan above would
    // still be there.
    EXPECT_EQ(0, ScanAlmanacDirectory(dir.Path("missing").c_str()));
    EXPECT_EQ(0, AlmanacNameList.Count());
}

// Almanac of GPS week 1069 at toa 17:04 on 2 July 2000 (GPS only).
class AlmanacWarning : public testing::Test {
protected:
    void SetUp() override {
        AlmanacFileBuilder builder = SpreadConstellation();
        // Without GLONASS data those satellites keep the no-almanac status that the last test
        // expects.
        builder.withGlonass = false;
        std::string path = dir.Path("alm00.184");
        builder.Write(path);
        calc.LoadAlmanac(path.c_str());
        // A fatal failure in SetUp keeps the test body from running on a calculator without an
        // almanac.
        ASSERT_EQ(kAlmanacLoaded, calc.loadStatus);
    }

    ScratchDir dir;
    // Members are built in this order and destroyed in reverse, so the host exists before the
    // calculator and outlives it.
    PlannerTestHost host;
    Calculator calc;
};

TEST_F(AlmanacWarning, WithinTheLimitAnswersYesSilently) {
    // From 17:04 on 2 July to the start of 1 September is 60 days and about 7 hours, so 60 whole
    // days must still pass without a message.
    host.SetInterval(0, 0, 24, 0, 1, 9, 2000);
    EXPECT_EQ(kAnswerYes, AlmanacAgeWarning(calc, 4));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(AlmanacWarning, OldAlmanacWithOkBoxShowsTheWarningWithoutTheQuestion) {
    host.SetInterval(0, 0, 24, 0, 2, 9, 2000);  // 61 days
    host.answer = 1;
    // The host's answer 1 comes back unchanged, and with this box type the text ends without
    // CONTINUE?.
    EXPECT_EQ(1, AlmanacAgeWarning(calc, 0x40));
    ASSERT_EQ(1u, host.messages.size());
    EXPECT_EQ("WARNING!\nTHE ALMANAC FILE IS OVER 60 DAYS OLD!\n", host.messages[0].text);
    EXPECT_EQ("Information", host.messages[0].caption);
    EXPECT_EQ(0x40u, host.messages[0].boxType);
}

TEST_F(AlmanacWarning, AlmanacAheadWithAQuestionBoxAsksToContinue) {
    // The interval now starts before the almanac's time, which changes the wording from OLD to IN
    // ADVANCE.
    host.SetInterval(0, 0, 24, 0, 2, 5, 2000);  // 61 days ahead
    host.answer = 7;
    // The answer 7 is passed through as well, and both parts of the box type must reach the host
    // together.
    EXPECT_EQ(7, AlmanacAgeWarning(calc, 4 | 0x30));
    ASSERT_EQ(1u, host.messages.size());
    EXPECT_EQ("WARNING!\nTHE ALMANAC FILE IS OVER 60 DAYS IN ADVANCE!\nCONTINUE?", host.messages[0].text);
    EXPECT_EQ(4u | 0x30u, host.messages[0].boxType);
}

TEST_F(AlmanacWarning, SystemSwitchesDisableEverySatelliteOfTheirSystem) {
    DisableAllGps(calc);
    // With every GPS satellite disabled there is no first one, and 0 says so.
    EXPECT_EQ(0, calc.FirstGpsSatellite());
    for (int i = 0; i < kGpsSatelliteCount; ++i) EXPECT_EQ(kSatelliteDisabled, calc.satStatus[i]) << i;
    // The GLONASS switch leaves satellites without almanac as they are.
    DisableAllGlonass(calc);
    for (int i = kFirstGlonassIndex; i < kSatelliteCount; ++i) EXPECT_EQ(kSatelliteNoAlmanac, calc.satStatus[i]);
}

}  // namespace
