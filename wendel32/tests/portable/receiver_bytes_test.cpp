// Byte order, bit fields, receiver floats, record checks and the date
// routines of the decoders.
#include "bit_fields.h"
#include "byte_order.h"
#include "glonass_dates.h"
#include "gps_time.h"
#include "receiver_encoder.h"
#include "receiver_float.h"
#include "record_checks.h"

#include <gtest/gtest.h>

#include <random>

// ReverseBytes works in place on the stated number of bytes, so an element must be reversed once
// and with its full width; a second call would restore the old order.
TEST(ReceiverBytes, ReverseBytesPutsBigEndianFieldsIntoHostOrder) {
    unsigned char word[2] = {0x12, 0x34};
    unsigned char quad[4] = {1, 2, 3, 4};
    unsigned char octet[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ReverseBytes(word, 2);
    ReverseBytes(quad, 4);
    ReverseBytes(octet, 8);
    EXPECT_EQ(word[0], 0x34);
    EXPECT_EQ(word[1], 0x12);
    EXPECT_EQ(quad[0], 4);
    EXPECT_EQ(quad[3], 1);
    EXPECT_EQ(octet[0], 8);
    EXPECT_EQ(octet[7], 1);
    EXPECT_EQ(Swap16(0x1234), 0x3412);
    BigEndianWriter w;
    // The 16-bit value fills bytes 0 and 1, so the 32-bit one is read back at offset 2, which is
    // not a multiple of four.
    w.U16(0xBEEF);
    w.U32(0x01020304);
    EXPECT_EQ(BigEndian16(w.Data().data()), 0xBEEF);
    EXPECT_EQ(BigEndian32(w.Data().data() + 2), 0x01020304u);
}

// The last two arguments are the first and last bit, both inclusive, counted from 1 at the top bit
// of the first byte. 0xA5 0x3C is 1010 0101 0011 1100, so bits 5 to 12 are 0101 0011, which is
// 0x53 and crosses the byte border.
TEST(ReceiverBytes, GetBitsWorkedExamples) {
    const unsigned char one[] = {0xA5};
    const unsigned char two[] = {0xA5, 0x3C};
    EXPECT_EQ(GetBits(one, 1, 1, 8), 165u);
    EXPECT_EQ(GetBits(two, 2, 5, 12), 0x53u);
    EXPECT_EQ(GetBits(two, 2, 9, 12), 0x3u);
}

// Two bytes hold bits 1 to 16. A last bit of 17, a first bit of 0 and a first bit behind the last
// one each give 0, which a caller cannot tell from a field that really holds 0.
TEST(ReceiverBytes, GetBitsOutsideTheDataReadsZero) {
    const unsigned char data[] = {0xFF, 0xFF};
    EXPECT_EQ(GetBits(data, 2, 10, 17), 0u);  // runs past the end
    EXPECT_EQ(GetBits(data, 2, 0, 4), 0u);
    EXPECT_EQ(GetBits(data, 2, 5, 4), 0u);
    EXPECT_EQ(GetBits(data, 2, 1, 16), 0xFFFFu);
}

// Fourteen ones are 16383 unsigned but -1 once the top bit counts as the sign. The cursor names
// the next unread bit, counted from 1, so it stands at 15 after the read.
TEST(ReceiverBytes, ReadBitFieldSignExtendsFourteenOnes) {
    BitWriter w;
    w.Put(0x3FFF, 14);
    BitCursor cursor{w.Data().data(), w.Data().size()};
    EXPECT_EQ(ReadBitField(cursor, 14, kBitsSigned), -1);
    EXPECT_EQ(cursor.position, 15);
}

// The bit writer of the test encoder and the engine's reader are inverses
// for every field width that occurs, signed and unsigned, at every offset.
TEST(ReceiverBytes, BitWriterAndReadBitFieldRoundTrip) {
    // The fixed seed gives the same number sequence on every run, so a failing round can be
    // repeated.
    std::mt19937 random(26);
    const int signedWidths[] = {14, 18, 19, 20, 21, 22, 24, 25, 31};
    for (int round = 0; round < 200; ++round) {
        BitWriter w;
        std::vector<std::pair<int, int64_t>> fields;
        // Zero to seven single bits in front move the start of the later fields to different
        // places within a byte.
        for (int lead = static_cast<int>(random() % 8); lead > 0; --lead) {
            w.Put(1, 1);
            fields.push_back({1, 1});
        }
        for (int width : signedWidths) {
            // Two's complement range of the width: 14 bits give -8192 to 8191.
            int64_t lo = -(int64_t(1) << (width - 1)), hi = (int64_t(1) << (width - 1)) - 1;
            int64_t v = lo + static_cast<int64_t>(random() % static_cast<uint64_t>(hi - lo + 1));
            w.Put(v, width);
            // A negative width marks a field as signed for the read loop below; the bit count is
            // its absolute value.
            fields.push_back({-width, v});
            uint32_t u = static_cast<uint32_t>(random()) & static_cast<uint32_t>((int64_t(1) << width) - 1);
            w.Put(u, width);
            fields.push_back({width, u});
        }
        w.Put(0xFFFFFFFFu, 32);
        fields.push_back({32, int64_t(0xFFFFFFFFu)});
        BitCursor cursor{w.Data().data(), w.Data().size()};
        // The cursor moves on with each read, so the fields must be read in the order in which
        // they were written.
        for (auto [width, value] : fields) {
            if (width < 0)
                ASSERT_EQ(ReadBitField(cursor, -width, kBitsSigned), value) << "signed width " << -width;
            else
                ASSERT_EQ(static_cast<uint32_t>(ReadBitField(cursor, width, kBitsUnsigned)),
                          static_cast<uint32_t>(value))
                    << "width " << width;
        }
    }
}

// The second argument is the index of the float, so 1 changes bytes 4 to 7 only. The first byte,
// 0x81, is spread over two: its upper seven bits give 0x40 and its lowest bit becomes the top bit
// of 0xA0.
TEST(ReceiverBytes, RepackReceiverFloatWorkedExample) {
    unsigned char data[8] = {0, 0, 0, 0, 0x81, 0x40, 0x80, 0x01};
    RepackReceiverFloat(data, 1);
    EXPECT_EQ(data[4], 0x40);
    EXPECT_EQ(data[5], 0xA0);
    EXPECT_EQ(data[6], 0x00);
    EXPECT_EQ(data[7], 0x01);
    EXPECT_EQ(data[0], 0);  // float 0 untouched
}

// The check is 0xCACA minus the sum of the bytes taken as signed. The letters add up to 0x131,
// which leaves 0xC999. 0xFF counts as -1 and gives 0xCACB, where an unsigned sum would give
// 0xC9CB.
TEST(ReceiverBytes, HandheldTagCheckCountsSignedBytes) {
    const unsigned char tag[] = {'V', 'F', 'I', 'L', 0, 0};
    EXPECT_EQ(HandheldTagCheck(tag, 6), 0xC999);
    const unsigned char minusOne[] = {0xFF};
    EXPECT_EQ(HandheldTagCheck(minusOne, 1), 0xCACB);
    // The explicit length keeps the two zero bytes, which would otherwise end the string. The
    // check follows the six tag bytes, low byte first.
    Bytes built = CacaTag(std::string("VFIL\0\0", 6));
    EXPECT_EQ(built[6], 0x99);
    EXPECT_EQ(built[7], 0xC9);
    EXPECT_TRUE(HandheldTagValid(built.data()));
    built[2] ^= 1;
    EXPECT_FALSE(HandheldTagValid(built.data()));
}

TEST(ReceiverBytes, SumsAgreeWithTheEncoder) {
    Bytes data;
    // The length is odd, so the 16-bit sum also meets a last byte without a partner, and the
    // values run through the whole byte range, negative ones included.
    for (int i = 0; i < 2241; ++i) data.push_back(static_cast<unsigned char>(i * 37 + 11));
    EXPECT_EQ(WordSum16(data.data(), data.size()), WordSum(data));
    EXPECT_EQ(ByteSum8(data.data(), data.size()), EightBitSum(data));
    EXPECT_EQ(HandheldTagCheck(data.data(), data.size()), CacaCheck(data));
}

TEST(ReceiverBytes, DayOfYearTreatsCenturyYearsOtherThan2000AsCommon) {
    EXPECT_EQ(DayOfYear(2000, 3, 1), 61);
    EXPECT_EQ(DayOfYear(1900, 3, 1), 60);
    EXPECT_EQ(DayOfYear(2100, 3, 1), 60);
    EXPECT_EQ(DayOfYear(2004, 12, 31), 366);
    EXPECT_EQ(DayOfYear(2003, 1, 1), 1);
}

namespace {
int g_year = 2003;
int FixedYear() { return g_year; }

// Fixes the year for one scope. The destructor takes the override back, also when an assertion
// leaves the scope early, so no later test sees the fixed year.
struct ClockYear {
    explicit ClockYear(int year) {
        g_year = year;
        SetPcClockYearForTests(FixedYear);
    }
    ~ClockYear() { SetPcClockYearForTests(nullptr); }
};
}  // namespace

// Day numbers run on through a four-year period that starts with 2000: 366 + 3 * 365 = 1461 days.
// Day 800 is 800 - 366 - 365 = 69 in 2002. In the period from 2100 the first year has 365 days, so
// day 400 is day 35 of 2101, not 34.
TEST(ReceiverBytes, GlonassDayToDatePlacesThePeriodByThePcClock) {
    struct Case {
        int clockYear, day, year, dayOfYear;
    } cases[] = {
        {2003, 1, 2000, 1},     {2001, 400, 2001, 34},  {2000, 59, 2000, 59},  {2003, 366, 2000, 366},
        {2003, 367, 2001, 1},   {2003, 1461, 2003, 365}, {2002, 800, 2002, 69}, {2101, 400, 2101, 35},
    };
    for (const Case& c : cases) {
        ClockYear clock(c.clockYear);
        int year = 0, dayOfYear = 0;
        GlonassDayToDate(c.day, year, dayOfYear);
        EXPECT_EQ(year, c.year) << c.clockYear << " day " << c.day;
        EXPECT_EQ(dayOfYear, c.dayOfYear) << c.clockYear << " day " << c.day;
    }
}

// No override is set here, so the result depends on the clock of the machine that runs the test;
// the bounds are wide for that reason.
TEST(ReceiverBytes, PcClockYearIsTheRealOneWithoutASeam) {
    int year = CurrentPcYear();
    EXPECT_GE(year, 2020);
    EXPECT_LE(year, 2200);
}
