// Sample lines of the header-data sheet's Met page: the line format, reading
// a line back, and local date and time to and from the sample's 32-bit time,
// under fixed time zones.
#include "met_sample_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {
// Changing TZ alone is not enough: the C library's local-time functions take the new zone over
// reliably only after the tzset call. On POSIX the last setenv argument, 1, replaces a value that
// is already there.
void UseTimeZone(const char* zone) {
#ifdef _WIN32
    _putenv_s("TZ", zone);
    _tzset();
#else
    setenv("TZ", zone, 1);
    tzset();
#endif
}

// Runs each test under a known time zone and puts the previous one back afterwards, because TZ
// belongs to the whole process and would otherwise leak into later tests.
class SampleLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        hadZone_ = old != nullptr;
        // Copied into a string before the zone changes, since the pointer from getenv may become
        // invalid once the environment is modified.
        if (old) oldZone_ = old;
        UseTimeZone("UTC0");
    }
    void TearDown() override {
#ifdef _WIN32
        // On Windows an empty value removes the variable, so one call covers both the restored and
        // the formerly unset case.
        _putenv_s("TZ", hadZone_ ? oldZone_.c_str() : "");
        _tzset();
#else
        // POSIX tells an unset TZ from an empty one, so a variable that was absent has to be
        // removed, not set to "".
        if (hadZone_) setenv("TZ", oldZone_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
#endif
    }

private:
    bool hadZone_ = false;
    std::string oldZone_;
};

// Takes the six date and time numbers first and the four readings after them, the same order as
// the columns of a sample line.
MetSampleFields Fields(int y, int mo, int d, int h, int mi, int s, float p, float t, float hu, float z) {
    MetSampleFields f;
    f.year = y, f.month = mo, f.day = d, f.hour = h, f.minute = mi, f.second = s;
    f.pressure = p, f.dryTemperature = t, f.humidity = hu, f.zenithWetDelay = z;
    return f;
}
}  // namespace

TEST_F(SampleLineTest, LineHasTheColumnsOfFormat728AndReadsBack) {
    // 1013.25 lies exactly between two one-decimal values and is expected to print as 1013.2, so
    // the value read back is 1013.2 and not the original. The other readings already have one
    // decimal and survive the round trip.
    const MetSampleFields f = Fields(2001, 4, 30, 7, 5, 9, 1013.25f, -5.5f, 80.0f, 120.4f);
    const std::string line = FormatSampleLine(kSampleLineFormat, f);
    EXPECT_EQ(line, std::string(13, ' ') + "2001: 4:30" + std::string(10, ' ') + " 7: 5: 9" + std::string(8, ' ') +
                        "1013.2" + std::string(14, ' ') + " -5.5" + std::string(15, ' ') + " 80.0" +
                        std::string(15, ' ') + "120.4");
    MetSampleFields back;
    ASSERT_TRUE(ParseSampleLine(line, &back));
    EXPECT_EQ(back.year, 2001);
    EXPECT_EQ(back.month, 4);
    EXPECT_EQ(back.day, 30);
    EXPECT_EQ(back.hour, 7);
    EXPECT_EQ(back.minute, 5);
    EXPECT_EQ(back.second, 9);
    EXPECT_FLOAT_EQ(back.pressure, 1013.2f);
    EXPECT_FLOAT_EQ(back.dryTemperature, -5.5f);
    EXPECT_FLOAT_EQ(back.humidity, 80.0f);
    EXPECT_FLOAT_EQ(back.zenithWetDelay, 120.4f);

    // A line with only seven of the ten numbers is refused, and the caller's pressure must still
    // be the old one after the failure.
    MetSampleFields untouched = f;
    EXPECT_FALSE(ParseSampleLine("2001 4 30 7 5 9 1013", &untouched));
    EXPECT_EQ(untouched.pressure, f.pressure);
}

// The format string decides how the arguments are read, so one whose conversions do not fit six
// ints followed by four reals must not reach the formatting. It is checked first and replaced by
// the built-in format if it does not fit.
TEST_F(SampleLineTest, OnlyFormatsOfSixIntsThenFourRealsAreUsed) {
    EXPECT_TRUE(IsSampleLineFormat(kSampleLineFormat));
    // Flags, widths, precisions, other separators and the e, g and F conversions are all
    // acceptable, and "%%" counts as text, not as an eleventh conversion.
    EXPECT_TRUE(IsSampleLineFormat("%d/%02d/%-2i %d.%d.%d 100%% %f %e %.3g %10.1F"));
    const char* rejected[] = {
        "%4d:%2d:%2d %2d:%2d:%2d %6.1f %5.1f %5.1f",          // nine
        "%4d:%2d:%2d %2d:%2d:%2d %6.1f %5.1f %5.1f %5.1f %d",  // eleven
        "%4d:%2d:%2d %2d:%2d:%6.1f %2d %5.1f %5.1f %5.1f",    // a real where an int goes
        "%4d:%2d:%2d %2d:%2d:%2d %6.1f %5.1f %5.1f %s",       // a string
        "%4d:%2d:%2d %2d:%2d:%2d %6.1f %5.1f %5.1f %n",       // a write
        "%4ld:%2d:%2d %2d:%2d:%2d %6.1f %5.1f %5.1f %5.1f",   // a length modifier
        "%*d:%2d:%2d %2d:%2d:%2d %6.1f %5.1f %5.1f %5.1f",    // a width argument
        "%4d:%2d:%2d %2d:%2d:%2d %6.1f %5.1f %5.1f %5.1f %",  // a lone '%'
        "",
    };
    const MetSampleFields f = Fields(2001, 4, 30, 7, 5, 9, 1013.25f, -5.5f, 80.0f, 120.4f);
    for (const char* format : rejected) {
        EXPECT_FALSE(IsSampleLineFormat(format)) << format;
        // A rejected format still yields a usable line, identical to the one made with the
        // built-in format.
        EXPECT_EQ(FormatSampleLine(format, f), FormatSampleLine(kSampleLineFormat, f)) << format;
    }
}

TEST_F(SampleLineTest, LocalDateAndTimeRoundTripThroughTheSampleTime) {
    struct Case {
        const char* zone;
        MetSampleFields fields;
        int32_t time;
    };
    // EST5 lies five hours behind UTC, so noon there and 17:00 in UTC are the same moment and
    // share the count 988650000. The other rows take a leap day and 2147483647, the largest value
    // a signed 32-bit time can hold.
    const Case cases[] = {
        {"UTC0", Fields(2001, 4, 30, 17, 0, 0, 0, 0, 0, 0), 988650000},
        {"EST5", Fields(2001, 4, 30, 12, 0, 0, 0, 0, 0, 0), 988650000},
        {"UTC0", Fields(2000, 2, 29, 12, 30, 15, 0, 0, 0, 0), 951827415},
        {"UTC0", Fields(2038, 1, 19, 3, 14, 7, 0, 0, 0, 0), 2147483647},
    };
    for (const Case& c : cases) {
        // Switching zones inside the test is fine because TearDown restores the one saved before
        // SetUp.
        UseTimeZone(c.zone);
        EXPECT_EQ(SampleTimeOfFields(c.fields), c.time) << c.zone << " " << c.fields.year;
        // Converts the expected time back under the same zone, so both directions are checked
        // against the table and not just against each other.
        const MetSampleFields back = FieldsOfSample(dataMetCurrent(1010.0f, 20.0f, 50.0f, 0.0f, c.time));
        EXPECT_EQ(back.year, c.fields.year) << c.zone;
        EXPECT_EQ(back.month, c.fields.month);
        EXPECT_EQ(back.day, c.fields.day);
        EXPECT_EQ(back.hour, c.fields.hour);
        EXPECT_EQ(back.minute, c.fields.minute);
        EXPECT_EQ(back.second, c.fields.second);
        EXPECT_FLOAT_EQ(back.pressure, 1010.0f);
    }
}

TEST_F(SampleLineTest, TimesA32BitCountCannotHoldBecomeMinusOne) {
    EXPECT_EQ(SampleTimeOfFields(Fields(2040, 1, 1, 0, 0, 0, 0, 0, 0, 0)), -1);
    // One second past the largest 32-bit time: 3:14:07 gives 2147483647, and 3:14:08 would need
    // 2147483648.
    EXPECT_EQ(SampleTimeOfFields(Fields(2038, 1, 19, 3, 14, 8, 0, 0, 0, 0)), -1);
    EXPECT_EQ(SampleTimeOfFields(Fields(2070, 12, 31, 23, 59, 59, 0, 0, 0, 0)), -1);
    // No calendar date: never normalised into another one.
    EXPECT_EQ(SampleTimeOfFields(Fields(2001, 13, 1, 0, 0, 0, 0, 0, 0, 0)), -1);
    // 2001 is no leap year. The C library's mktime would quietly turn this date into 1 March, so
    // the expected -1 needs a check of its own.
    EXPECT_EQ(SampleTimeOfFields(Fields(2001, 2, 29, 0, 0, 0, 0, 0, 0, 0)), -1);
    EXPECT_EQ(SampleTimeOfFields(Fields(0, 0, 0, 0, 0, 0, 0, 0, 0, 0)), -1);
    // A date that cannot be stored costs only the time; the reading typed beside it is still kept.
    const dataMetCurrent saved = SampleOfFields(Fields(2040, 1, 1, 0, 0, 0, 990.5f, 1.0f, 2.0f, 3.0f));
    EXPECT_EQ(saved.time, -1);
    EXPECT_FLOAT_EQ(saved.pressure, 990.5f);
}

// Follows a sample with time -1 through the sheet: it is shown as a date of zeros, written as a
// line, read back and turned into -1 again. Zeros are no calendar date, so this sample cannot be
// confused with a dated one, and its readings come through unchanged.
TEST_F(SampleLineTest, ATimeWithoutDateShowsZerosThatReadBackAsMinusOne) {
    const MetSampleFields shown = FieldsOfSample(dataMetCurrent(1000.0f, 10.0f, 40.0f, 5.0f, -1));
    EXPECT_EQ(shown.year, 0);
    EXPECT_EQ(shown.month, 0);
    EXPECT_EQ(shown.second, 0);
    EXPECT_FLOAT_EQ(shown.humidity, 40.0f);
    MetSampleFields back;
    ASSERT_TRUE(ParseSampleLine(FormatSampleLine(kSampleLineFormat, shown), &back));
    EXPECT_EQ(SampleOfFields(back).time, -1);
    EXPECT_FLOAT_EQ(SampleOfFields(back).zenithWetDelay, 5.0f);
}
