/*
 * Checks the S-Files that ConvertMetToSFile makes from a meteorological RINEX file and the header
 * of an observation file. The inputs come from the RINEX fixtures, and most results are read back
 * with SFileReader, which holds writer and reader to one format. Where the exact layout counts,
 * the tests search the text kept in lastText_. An input that is absent or of the wrong kind does
 * not fail the conversion: its fields get placeholders or zeros. A status other than 0 is expected
 * only when the S-File itself may not or cannot be written, or when SFileWriter is asked directly
 * about its meteorological file.
 */
#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "rinex_base.h"
#include "rinex_fixture.h"
#include "rinex_to_raw_jobs.h"
#include "scratch_files.h"
#include "sfile_reader.h"
#include "sfile_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Replaces the content of the header line with `label` (columns 1-60).
void SetHeaderLine(ObsFixture& obs, const std::string& label, const std::string& content) {
    // The label starts at index 60, so a line matches when everything from there on equals that
    // part of a line built with empty content. All matching lines are replaced; without a match
    // the header stays as it was.
    for (std::string& line : obs.Header().Lines())
        if (line.compare(60, std::string::npos, RinexHeaderLine("", label).substr(60)) == 0)
            line = RinexHeaderLine(content, label);
}

// Lets the expected texts be written with plain line ends. The test of the line ends themselves
// has to read the raw file instead.
std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

class SFileWriterTest : public ::testing::Test {
protected:
    // Writes the S-File from the two inputs (either may be "") and checks
    // that our reader accepts it.
    SFileSite WriteAndRead(const std::string& met, const std::string& obs) {
        // A new path for each call, so no existing file brings the overwrite rule into play.
        std::string sFile = files_.NewPath();
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_EQ(0, ConvertMetToSFile(met.c_str(), sFile.c_str(), obs.c_str(), kOverwriteAlways, host_));
        SFileReader reader(sFile.c_str());
        EXPECT_EQ(0, reader.Status()) << ReadText(sFile);
        // Set anew by each call, so a test must look at it before it converts again.
        lastText_ = WithoutCarriageReturns(ReadText(sFile));
        return reader.Site();
    }

    std::string Met(const std::vector<std::string>& types, const std::vector<FixtureMetRecord>& records) {
        return files_.Write(MetFixture(types, records).Text());
    }

    ScratchFiles files_;
    FakeWriterHost host_;  // answers Yes; mode 1 only asks in the overwrite cases
    std::string lastText_;
};

TEST_F(SFileWriterTest, WritesTheTenLines) {
    ObsFixture obs({"C1"}, 'G', "SITE NAME");
    // 17 December 2026 is a Thursday, day 4 of GPS week 2449. Two in the morning is 4 * 86400 +
    // 7200 = 352800 seconds into the week, the TIME expected below.
    SetHeaderLine(obs, "TIME OF FIRST OBS", "  2026    12    17     2     0    0.0000000     GPS");
    SetHeaderLine(obs, "REC # / TYPE / VERS", "RCV123              BRAVONT YK-XVI      1.20      24");
    SetHeaderLine(obs, "ANTENNA: DELTA H/E/N", "        1.5432        0.0000        0.0000");
    // The types come in another order than the columns of the S-File: ZW is last here but goes to
    // T-WET, and PR is first but goes to PRESSURE.
    std::string met = Met({"PR", "TD", "HR", "ZW"}, {{26, 12, 17, 2, 0, 0, {1013.2, 20.5, 55.0, 12.5}},
                                                     {26, 12, 17, 3, 0, 0, {1012.8, 22.5, 50.0, 13.5}}});
    // The returned site is not needed, since the whole text is compared. SITE NAME is cut to four
    // characters and RCV123 to three, and the antenna height appears in the BEFORE line only.
    WriteAndRead(met, files_.Write(obs.Text()));
    EXPECT_EQ("************ SITE INFORMATION *********************************\n"
              "NAME  WORDS   WEEK   TIME    SES RCR ANT MMDD OPR CODE             TYPE\n"
              "SITE       0 2449   352800    _  RCV ANT 1217 OBS TRANZOLIB_1.0 CHOKE_RING\n"
              "\n"
              "          HI   T-DRY T-WET  HUMIDITY  PRESSURE\n"
              "BEFORE  1.5432  20.5  12.5    55.0      1013.2\n"
              "AFTER   0.0000  22.5  13.5    50.0      1012.8\n"
              "\n"
              "RECEIVER Type: YK-XVI Nav: 1.20 Channel: 24 Options:\n"
              "***************************************************************",
              lastText_);
}

TEST_F(SFileWriterTest, LinesEndInCrLfOnEveryBuild) {
    // Converts without the helper, because that strips the CR characters this test looks for.
    std::string sFile = files_.NewPath();
    ASSERT_EQ(0, ConvertMetToSFile("", sFile.c_str(), "", kOverwriteAlways, host_));
    std::string text = ReadText(sFile);
    EXPECT_NE(std::string::npos, text.find("*****\r\nNAME"));
    // The S-File has empty lines, so bare line ends would show up as two in a row; with CR LF a CR
    // stands between them.
    EXPECT_EQ(std::string::npos, text.find("\n\n")) << "no bare line end";
    // The closing line of stars has no line end after it.
    EXPECT_EQ('*', text.back());
}

TEST_F(SFileWriterTest, FirstAndLastMeteorologicalRecords) {
    // The middle record differs from both others in every value, so it would show if it reached
    // BEFORE or AFTER.
    std::string met = Met({"PR", "TD", "HR"}, {{26, 12, 17, 2, 0, 0, {1013.2, 20.5, 55.0}},
                                               {26, 12, 17, 3, 0, 0, {1000.0, 21.0, 60.0}},
                                               {26, 12, 17, 4, 0, 0, {1012.8, 22.5, 50.0}}});
    SFileSite site = WriteAndRead(met, files_.Write(ObsFixture({"C1"}).Text()));
    EXPECT_FLOAT_EQ(1013.2f, site.before.pressure);
    EXPECT_FLOAT_EQ(20.5f, site.before.dryTemperature);
    EXPECT_FLOAT_EQ(55.0f, site.before.humidity);
    EXPECT_FLOAT_EQ(1012.8f, site.after.pressure);
    EXPECT_FLOAT_EQ(22.5f, site.after.dryTemperature);
    EXPECT_FLOAT_EQ(50.0f, site.after.humidity);
    // There is no ZW column, so the wet temperature has no source and is written as zero.
    EXPECT_EQ(0.0f, site.before.wetTemperature);
    EXPECT_EQ(0.0f, site.after.wetTemperature);
    EXPECT_FLOAT_EQ(1.5f, site.before.antennaHeight);
    EXPECT_EQ(0.0f, site.after.antennaHeight);
}

TEST_F(SFileWriterTest, OneRecordLeavesTheAfterValuesZero) {
    // TD stands before PR here, which shows that values are matched by type and not by place. The
    // only record counts as the first and is not repeated as the last.
    SFileSite site = WriteAndRead(Met({"TD", "PR"}, {{26, 12, 17, 2, 0, 0, {20.5, 1013.2}}}), "");
    EXPECT_FLOAT_EQ(1013.2f, site.before.pressure);
    EXPECT_FLOAT_EQ(20.5f, site.before.dryTemperature);
    EXPECT_EQ(0.0f, site.after.pressure);
}

TEST_F(SFileWriterTest, GroupWithoutObservationFileKeepsDefaults) {
    std::string met = Met({"PR"}, {{26, 12, 17, 2, 0, 0, {1013.2}}});
    // Three ways to have no observation header: no path, a path to nothing, and a file of another
    // kind. All three have to give the same placeholders.
    for (const std::string& obs : {std::string(), files_.Path("missing.obs"), met}) {
        SFileSite site = WriteAndRead(met, obs);
        EXPECT_STREQ("____", site.name);
        EXPECT_EQ(0, site.week);
        EXPECT_EQ(0u, site.time);
        EXPECT_STREQ("0106", site.monthDay);  // 1980-01-06, the start of week 0
        EXPECT_STREQ("___", site.receiverNumber);
        EXPECT_STREQ("___", site.antennaNumber);
        EXPECT_STREQ("___", site.operatorId);
        EXPECT_STREQ("_____________", site.code);
        EXPECT_STREQ("UNKNOWN", site.antennaType);
        EXPECT_EQ('_', site.session);
        EXPECT_FLOAT_EQ(1013.2f, site.before.pressure);
        EXPECT_NE(std::string::npos, lastText_.find("RECEIVER Type: ______ Nav:    Channel:    Options:"));
    }
}

TEST_F(SFileWriterTest, MissingMeteorologicalFileKeepsReadingsZero) {
    std::string obs = files_.Write(ObsFixture({"C1"}).Text());
    // The same three ways for the other input. The name still comes from the observation header,
    // so one bad input does not spoil what the other gives.
    for (const std::string& met : {std::string(), files_.Path("missing.met"), obs}) {
        SFileSite site = WriteAndRead(met, obs);
        EXPECT_EQ(0.0f, site.before.pressure);
        EXPECT_EQ(0.0f, site.after.dryTemperature);
        EXPECT_STREQ("SITE", site.name);
    }
}

TEST_F(SFileWriterTest, CompactObservationHeaderServesAlike) {
    // A compact file puts two lines of its own before the normal header. The fields have to be
    // found behind them just as in a plain file.
    std::string compact = RinexHeaderLine("1.0                 COMPACT RINEX FORMAT", "CRINEX VERS   / TYPE") + "\n" +
                          RinexHeaderLine("RNX2CRX ver.4.0.7                       17-Dec-26 03:20", "CRINEX PROG / DATE") +
                          "\n" + ObsFixture({"C1"}, 'G', "CMPT").Text();
    SFileSite site = WriteAndRead("", files_.Write(compact));
    EXPECT_STREQ("CMPT", site.name);
    EXPECT_STREQ("RCV", site.receiverNumber);
    EXPECT_EQ(2449, site.week);
    EXPECT_FLOAT_EQ(1.5f, site.before.antennaHeight);
}

TEST_F(SFileWriterTest, TextFieldsFromTheObservationHeader) {
    // The expected pieces include the blanks or line ends around a field, which fixes its place
    // and width. Blanks inside a field become underscores, since the reader splits at white space.
    // "A B C", for example, is cut to four characters, loses the blank at its end and appears as
    // A_B, set to the right in four columns.
    struct Case {
        const char* label;
        const char* content;
        const char* expected;  // as the line shows it
    } cases[] = {
        {"REC # / TYPE / VERS", "                    BRAVONT YK-XVI      1.20      24", " ___ "},
        {"REC # / TYPE / VERS", "  7                                                 ", "RECEIVER Type: UNKNOWN Nav:    Channel:    Options:"},
        {"REC # / TYPE / VERS", "R 1                 TRIMBLE 4000SSE     NAV 5.6   CH 12", "RECEIVER Type: 4000SSE Nav: NAV 5.6 Channel: CH 12 Options:"},
        {"REC # / TYPE / VERS", "R 1                 SOME RECEIVER TYPE  ", "RECEIVER Type: SOME RECE Nav:"},
        {"MARKER NAME", "A B C", " A_B  "},
        {"MARKER NAME", "", "\n____ "},
        {"OBSERVER / AGENCY", "J D", " J_D "},
        {"ANT # / TYPE", "1 2                 AT 502 GP", " 1_2 "},
        {"ANT # / TYPE", "                    AT 502 GP", " AT_502_GP\n"},
        {"ANT # / TYPE", "12345                     ", " UNKNOWN\n"},
        {"PGM / RUN BY / DATE", "MY PROG 1.0         ", "   MY_PROG_1.0 CHOKE_RING\n"},
        {"PGM / RUN BY / DATE", "", " _____________ "},
    };
    for (const Case& c : cases) {
        ObsFixture obs({"C1"});
        SetHeaderLine(obs, c.label, c.content);
        WriteAndRead("", files_.Write(obs.Text()));
        // Searched in the text and not in the site, because the writer puts out more than the
        // reader keeps: AT_502_GP has nine characters, while the reader takes eight of the antenna
        // type.
        EXPECT_NE(std::string::npos, lastText_.find(c.expected)) << c.label << " [" << c.content << "]\n" << lastText_;
    }
}

TEST_F(SFileWriterTest, SessionStartFromFirstObservation) {
    // The second case is the last moment of a Saturday. On the millisecond grid 59.9999 becomes 60
    // seconds, so the date moves on to 1220, but the week stays 2449 with 604800 seconds instead
    // of turning into week 2450 at 0.
    struct Case {
        const char* time;
        int week;
        uint32_t seconds;
        const char* monthDay;
    } cases[] = {
        {"  2026    12    17     2     0    0.0000000     GPS", 2449, 352800, "1217"},
        // The date is that of the start on the millisecond grid.
        {"  2026    12    19    23    59   59.9999000     GPS", 2449, 604800, "1220"},
        {"  1980     1     6     0     0    0.0000000     GPS", 0, 0, "0106"},
        // Not a usable start: week 0, time 0.
        {"  1980     1     5     0     0    0.0000000     GPS", 0, 0, "0106"},
        {"    26    12    17     2     0    0.0000000     GPS", 0, 0, "0106"},
        {"  2026    13    17     2     0    0.0000000     GPS", 0, 0, "0106"},
        {"  2026    12    17    99     0    0.0000000     GPS", 0, 0, "0106"},
        {"", 0, 0, "0106"},
    };
    for (const Case& c : cases) {
        // A fresh header for each case, so no time is left over from the one before.
        ObsFixture obs({"C1"});
        SetHeaderLine(obs, "TIME OF FIRST OBS", c.time);
        SFileSite site = WriteAndRead("", files_.Write(obs.Text()));
        EXPECT_EQ(c.week, site.week) << c.time;
        EXPECT_EQ(c.seconds, site.time) << c.time;
        EXPECT_STREQ(c.monthDay, site.monthDay) << c.time;
    }
}

TEST_F(SFileWriterTest, ReadingsTheReaderCannotTakeAreWrittenAsZero) {
    ObsFixture obs({"C1"});
    // RINEX allows D for the exponent. The number is far above the largest float, about 3.4e38.
    SetHeaderLine(obs, "ANTENNA: DELTA H/E/N", "   1.0000D+300        0.0000        0.0000");
    // The record is written by hand, in fields of seven columns after the time, to get in text
    // such as nan. 1.0E38 would fit a float and is still written as zero, while 9.9E14 is kept, so
    // the writer's limit lies between them.
    std::string met = files_.Write(MetFixture({"PR", "TD", "HR", "ZW"}, {}).Text() +
                                   " 26 12 17  2  0  0 1.0E38    nan   -inf 9.9E14\n");
    SFileSite site = WriteAndRead(met, files_.Write(obs.Text()));
    EXPECT_EQ(0.0f, site.before.antennaHeight);
    EXPECT_EQ(0.0f, site.before.pressure);
    EXPECT_EQ(0.0f, site.before.dryTemperature);
    EXPECT_EQ(0.0f, site.before.humidity);
    EXPECT_FLOAT_EQ(9.9e14f, site.before.wetTemperature);
}

TEST_F(SFileWriterTest, ExistingSFileUnderTheOverwriteRule) {
    // Only the asking mode puts a question, and only there does the answer count: the last case
    // would answer yes but is never asked.
    struct Case {
        int mode;
        bool answer;
        int result;
        std::size_t questions;
    } cases[] = {{kOverwriteAlways, false, 0, 0}, {kOverwriteAsk, true, 0, 1}, {kOverwriteAsk, false, kMsgFileExists, 1},
                 {kOverwriteNever, true, kMsgFileExists, 0}};
    for (const Case& c : cases) {
        std::string sFile = files_.Write(std::string("old"));
        // A host of its own for each case, so the count of questions starts at zero.
        FakeWriterHost question;
        question.answerYes = c.answer;
        EXPECT_EQ(c.result, ConvertMetToSFile("", sFile.c_str(), "", c.mode, question));
        EXPECT_EQ(c.questions, question.questions.size());
        if (c.result == 0) {
            EXPECT_EQ(0, SFileReader(sFile.c_str()).Status());
        } else {
            // A refused conversion must leave the old content untouched, not empty the file first.
            EXPECT_EQ("old", ReadText(sFile));
        }
    }
    // The folder does not exist, so the S-File cannot be created.
    EXPECT_EQ(kMsgOpenSFile, ConvertMetToSFile("", (files_.Path("none") + "/S.dat").c_str(), "", 0, host_));
}

// A header without records is good enough for status 0. The conversion returns 0 even for a
// missing or wrong meteorological file, so its state can only be seen by asking the writer itself.
TEST(SFileWriterStatus, MeteorologicalReaderState) {
    ScratchFiles files;
    EXPECT_EQ(0, SFileWriter(files.Write(MetFixture({"PR"}, {}).Text()).c_str()).Status());
    EXPECT_EQ(kMsgOpenMetFile, SFileWriter(files.Path("none.met").c_str()).Status());
    EXPECT_EQ(kMsgInvalidMetFile, SFileWriter(files.Write(ObsFixture({"C1"}).Text()).c_str()).Status());
}

// Damaged observation headers and meteorological files, made by changing
// characters of good ones at random: every S-File written reads back.
TEST_F(SFileWriterTest, EveryFileWrittenReadsBack) {
    // The fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 random(20261217);
    ObsFixture goodObs({"C1"});
    SetHeaderLine(goodObs, "OBSERVER / AGENCY", "J D A               AGENCY");
    std::string obsText = goodObs.Text();
    std::string metText = MetFixture({"PR", "TD", "HR", "ZW"}, {{26, 12, 17, 2, 0, 0, {1013.2, 20.5, 55.0, 12.5}},
                                                               {26, 12, 17, 3, 0, 0, {1012.8, 22.5, 50.0, 13.5}}})
                              .Text();
    // Favours characters that matter to number and field parsing, along with control characters
    // and bytes outside ASCII.
    const char alphabet[] = " \t_9-.+eED\x01\x7f\xff";
    auto mutate = [&](std::string text) {
        int changes = 1 + int(random() % 12);
        for (int i = 0; i < changes; ++i) {
            std::size_t at = random() % text.size();
            // Line ends are neither changed nor added, so lines keep their number and length and
            // the damage stays inside them. A skipped place still uses up one of the changes.
            if (text[at] == '\n') continue;
            text[at] = random() % 2 ? alphabet[random() % (sizeof alphabet - 1)] : char(random() % 256);
            if (text[at] == '\n' || text[at] == '\0') text[at] = ' ';
        }
        return text;
    };
    for (int i = 0; i < 300; ++i) {
        std::string obs = files_.Write(mutate(obsText));
        std::string met = files_.Write(mutate(metText));
        std::string sFile = files_.NewPath();
        // Both inputs are damaged at once. Even then the conversion has to succeed, and the S-File
        // must satisfy the reader, whatever ended up in its fields.
        ASSERT_EQ(0, ConvertMetToSFile(met.c_str(), sFile.c_str(), obs.c_str(), kOverwriteAlways, host_));
        ASSERT_EQ(0, SFileReader(sFile.c_str()).Status()) << ReadText(sFile);
    }
}

}  // namespace
