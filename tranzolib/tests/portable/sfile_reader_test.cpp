/*
 * Checks how SFileReader takes an S-File apart and which status it gives for files it cannot
 * accept. Most tests take the good lines from SFileLines(SFileValues()), change or drop some by
 * index, write them to a scratch file and look at Status and Site. The indexes follow the layout:
 * 1 holds the column names, 2 the site, 4 the reading columns, 5 BEFORE and 6 AFTER. A status of 0
 * means the site is filled, so the tests assert it before they compare fields.
 */
#include "c_locale_scope.h"
#include "engine_message_id.h"
#include "sfile_builder.h"
#include "sfile_reader.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SFileReaderTest : public ::testing::Test {
protected:
    int StatusOf(const std::string& text) { return SFileReader(Write(text).c_str()).Status(); }
    std::string Write(const std::string& text) { return files_.Write(text); }

    CLocaleScope locale_;
    ScratchFiles files_;
};

// These values mirror the defaults of SFileValues, so both have to change together. Both readings
// share the antenna height 1.2345, while the other four numbers differ and would show a mix-up of
// BEFORE and AFTER.
void ExpectDefaultSite(const SFileSite& s) {
    EXPECT_STREQ("SITE", s.name);
    EXPECT_EQ(0u, s.words);
    EXPECT_EQ(1200, s.week);
    EXPECT_EQ(345600u, s.time);
    EXPECT_EQ('A', s.session);
    EXPECT_STREQ("123", s.receiverNumber);
    EXPECT_STREQ("456", s.antennaNumber);
    EXPECT_STREQ("0104", s.monthDay);
    EXPECT_STREQ("OPR", s.operatorId);
    EXPECT_STREQ("_____________", s.code);
    EXPECT_STREQ("UNKNOWN", s.antennaType);
    EXPECT_FLOAT_EQ(1.2345f, s.before.antennaHeight);
    EXPECT_FLOAT_EQ(20.5f, s.before.dryTemperature);
    EXPECT_FLOAT_EQ(15.0f, s.before.wetTemperature);
    EXPECT_FLOAT_EQ(55.0f, s.before.humidity);
    EXPECT_FLOAT_EQ(1013.2f, s.before.pressure);
    EXPECT_FLOAT_EQ(1.2345f, s.after.antennaHeight);
    EXPECT_FLOAT_EQ(22.5f, s.after.dryTemperature);
    EXPECT_FLOAT_EQ(16.0f, s.after.wetTemperature);
    EXPECT_FLOAT_EQ(50.0f, s.after.humidity);
    EXPECT_FLOAT_EQ(1012.8f, s.after.pressure);
}

TEST_F(SFileReaderTest, ReadsFileOfConversionEngineWithEitherLineEnd) {
    for (const char* lineEnd : {"\n", "\r\n"}) {
        // The path is a temporary string that is gone after this statement, so Status and Site
        // must not depend on the pointer passed in.
        SFileReader reader(Write(JoinLines(SFileLines(SFileValues()), lineEnd)).c_str());
        ASSERT_EQ(0, reader.Status()) << "line end " << (lineEnd[0] == '\r' ? "CR LF" : "LF");
        ExpectDefaultSite(reader.Site());
    }
}

TEST_F(SFileReaderTest, OtherSpacingAndExtraLinesReadAlike) {
    std::vector<std::string> lines = SFileLines(SFileValues());
    // Single blanks, a tab and trailing blanks replace the padded columns here: fields are told
    // apart by white space, not by position.
    lines[1] = "NAME WORDS WEEK TIME SES RCR ANT MMDD OPR CODE TYPE";
    lines[2] = "SITE 0 1200 345600 A 123 456 0104 OPR _____________ UNKNOWN";
    lines[5] = "BEFORE\t1.2345 20.5 15.0 55.0 1013.2";
    lines[6] = "AFTER 1.2345 22.5 16.0 50.0 1012.8   ";
    lines.push_back("further lines that the reader never looks at");
    // Far longer than a line may be, yet harmless, because it comes after the AFTER line.
    lines.push_back(std::string(5000, 'x'));
    SFileReader reader(Write(JoinLines(lines, "\r\n")).c_str());
    ASSERT_EQ(0, reader.Status());
    ExpectDefaultSite(reader.Site());
}

TEST_F(SFileReaderTest, FileEndingAfterAfterLineIsValid) {
    std::vector<std::string> lines = SFileLines(SFileValues());
    // Keeps indexes 0 to 6, so AFTER is the last line. It has to be accepted with and without a
    // further line end.
    lines.resize(7);
    EXPECT_EQ(0, StatusOf(JoinLines(lines)));
    EXPECT_EQ(0, StatusOf(JoinLines(lines) + "\n"));
}

TEST_F(SFileReaderTest, FieldWidthsCutLongFields) {
    SFileValues values;
    values.antennaType = "ANTENNATYPE1";  // TYPE keeps 8 characters
    std::vector<std::string> lines = SFileLines(values);
    SFileReader reader(Write(JoinLines(lines)).c_str());
    ASSERT_EQ(0, reader.Status());
    EXPECT_STREQ("ANTENNAT", reader.Site().antennaType);

    // 4294967295 is the largest unsigned 32-bit number. The eleven digits of the time split into 8
    // for TIME, 1 for SES and 2 for RCR, which moves the B meant for SES on to ANT.
    lines[2] = "SITE 4294967295 -3 99999999999 B RRR AAA 1231 OOO CCCCCCCCCCCCC T";
    SFileReader wide(Write(JoinLines(lines)).c_str());
    // TIME takes 8 digits; the rest of its digits then fill SES and the fields after it.
    ASSERT_EQ(0, wide.Status());
    EXPECT_EQ(4294967295u, wide.Site().words);
    EXPECT_EQ(-3, wide.Site().week);
    EXPECT_EQ(99999999u, wide.Site().time);
    EXPECT_EQ('9', wide.Site().session);
    EXPECT_STREQ("99", wide.Site().receiverNumber);
    EXPECT_STREQ("B", wide.Site().antennaNumber);
}

TEST_F(SFileReaderTest, MalformedFilesGiveInvalidFormat) {
    std::vector<std::string> good = SFileLines(SFileValues());
    // Works on a copy, so each case differs from the good file in one line only.
    auto with = [&good](int index, const std::string& line) {
        std::vector<std::string> lines = good;
        lines[index] = line;
        return JoinLines(lines);
    };
    auto firstLines = [&good](std::size_t count) {
        return JoinLines(std::vector<std::string>(good.begin(), good.begin() + count));
    };
    // Each text must give the same status, whether a line is missing, a word is wrong or a number
    // is lacking. BEFORE and AFTER need five numbers, so four are refused.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"sixth column word XCR", with(1, "NAME  WORDS   WEEK   TIME    SES XCR ANT MMDD OPR CODE TYPE")},
        {"column line of five words", with(1, "NAME WORDS WEEK TIME SES")},
        {"site line without TYPE", with(2, "SITE       0 1200   345600    A  123 456 0104 OPR _____________")},
        {"site line with text for WEEK", with(2, "SITE 0 WEEK 345600 A 123 456 0104 OPR CODE TYPE")},
        {"empty site line", with(2, "")},
        {"BEFORE with four numbers", with(5, "BEFORE  1.2345  20.5  15.0    55.0")},
        {"AFTER with four numbers", with(6, "AFTER   1.2345  22.5  16.0    50.0")},
        {"BEFORE label in lower case", with(5, "before  1.2345  20.5  15.0    55.0      1013.2")},
        {"BEFORE and AFTER swapped", with(5, good[6])},
        {"no AFTER line", firstLines(6)},
        {"only the stars line", firstLines(1)},
    };
    for (const Case& c : cases) EXPECT_EQ(kMsgInvalidSFile, StatusOf(c.text)) << c.what;
}

TEST_F(SFileReaderTest, OverlongLineFailsAndIsNeverSplit) {
    std::vector<std::string> lines = SFileLines(SFileValues());
    // The reading columns line is never interpreted: only its length counts.
    lines[4] = std::string(SFileReader::kMaxLineLength, ' ');
    EXPECT_EQ(0, StatusOf(JoinLines(lines))) << "199 characters";
    EXPECT_EQ(0, StatusOf(JoinLines(lines, "\r\n"))) << "199 characters and CR LF";
    lines[4] = std::string(SFileReader::kMaxLineLength + 1, ' ');
    EXPECT_EQ(kMsgInvalidSFile, StatusOf(JoinLines(lines))) << "200 characters";

    // A long reading-columns line whose tail, cut at the buffer, would read
    // as the BEFORE line (and the next line as AFTER) if the reader split it.
    lines = SFileLines(SFileValues());
    lines[4] = std::string(SFileReader::kMaxLineLength, ' ') + lines[5];
    lines[5] = lines[6];
    // Drops the old AFTER line, which has moved up to index 5. Six lines remain, and only a reader
    // that split the long one would find the seven it needs.
    lines.resize(6);
    EXPECT_EQ(kMsgInvalidSFile, StatusOf(JoinLines(lines)));
}

// A file that cannot be opened has its own status, apart from the one for bad content.
TEST_F(SFileReaderTest, MissingFileFailsToOpen) {
    SFileReader reader(files_.Path("none.dat").c_str());
    EXPECT_EQ(kMsgOpenSFile, reader.Status());
}

}  // namespace
