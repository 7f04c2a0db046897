// The record bodies of the block-protocol and YMODEM stream read into the
// raw-file layouts, in both byte orders, and GLONASS times placed onto the
// GPS week.
#include "glonass_dates.h"
#include "glonass_time.h"
#include "gps_time.h"
#include "record_stream_encoder.h"
#include "stream_records.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int Year2026() { return 2026; }

// Holds the PC clock year at 2026 for one scope. The destructor passes nullptr, so the setting
// does not reach later tests in the process even when a failed ASSERT returns early.
struct ClockYear {
    ClockYear() { SetPcClockYearForTests(Year2026); }
    ~ClockYear() { SetPcClockYearForTests(nullptr); }
};

// Two satellites with three blocks each. Phase, range and Doppler step with the block index and
// the channel with the satellite, so a reader that mixes up blocks or satellites returns a visibly
// wrong value.
StreamEpochValues ThreeBlockEpoch() {
    StreamEpochValues e;
    // Two days, ten hours and 250 ms into the week: 208800250 ms, which must come back as
    // 208800.25 s.
    e.timeMs = 2 * 86400000 + 36000000 + 250;
    e.x = 4331297.3, e.y = 567555.6, e.z = 4633133.5;
    e.clock = 12345.5f, e.vx = 0.25f, e.vy = -0.5f, e.vz = 1.0f, e.drift = 0.125f, e.pdop = 215;
    for (int i = 0; i < 2; ++i) {
        StreamSatelliteValues s;
        s.prn = static_cast<uint8_t>(i == 0 ? 17 : 40);
        s.elevation = 33, s.azimuth = 150, s.channel = static_cast<uint8_t>(5 + i);
        for (int b = 0; b < 3; ++b) {
            RawObsBlock& k = s.blocks[b];
            k.warning = 0x80, k.fixStatus = 24, k.quality = 7, k.snr = 45, k.receiverByte = 12;
            k.phase = 1.25e8 + b, k.range = 0.0712345 + b * 1e-9, k.doppler = -123456 + b;
            k.statusWord = 0x5A;
            // Only block 1 is negative, so the sign has to be read per block.
            k.rangeCorrection = b == 1 ? -12.34f : 5.67f;
        }
        e.satellites.push_back(s);
    }
    return e;
}

}  // namespace

TEST(StreamRecords, EpochOfThreeBlocksReadsInBothByteOrders) {
    for (bool little : {false, true}) {
        Bytes record = StreamEpochRecord(2, ThreeBlockEpoch(), little);
        BFileEpoch epoch = {};
        rawdata sats[kStreamEpochSlots];
        int count = record[1];
        // The reader takes the type and the count as arguments, so the body starts after those two
        // bytes and the length is shortened to match. ASSERT, because the checks below read what a
        // successful call filled in.
        ASSERT_EQ(ReadStreamEpoch(2, count, record.data() + 2, static_cast<int>(record.size() - 2), little, epoch, sats),
                  0);
        // The unary plus hands the macro a copy of the value instead of a reference to the
        // record's field.
        EXPECT_DOUBLE_EQ(+epoch.time, 208800.25);
        EXPECT_DOUBLE_EQ(+epoch.x, 4331297.3);
        EXPECT_DOUBLE_EQ(+epoch.clockOffset, 12345.5);
        EXPECT_FLOAT_EQ(+epoch.vy, -0.5f);
        EXPECT_DOUBLE_EQ(+epoch.clockDrift, 0.125);
        EXPECT_EQ(+epoch.pdop, 215);
        EXPECT_EQ(+epoch.satCount, 2);
        EXPECT_EQ(sats[1].prn, 40);
        EXPECT_EQ(sats[1].channel, 6);
        EXPECT_EQ(sats[0].azimuth, 150);
        const RawObsBlock& b1 = sats[0].blocks[1];
        EXPECT_DOUBLE_EQ(+b1.range, 0.0712345 + 1e-9);
        EXPECT_DOUBLE_EQ(+b1.phase, 1.25e8 + 1);
        EXPECT_EQ(+b1.doppler, -123455);
        EXPECT_EQ(+b1.statusWord, 0x5A);
        EXPECT_FLOAT_EQ(+b1.rangeCorrection, -12.34f);  // sign and magnitude, cm
        EXPECT_FLOAT_EQ(+sats[0].blocks[2].rangeCorrection, 5.67f);
        EXPECT_EQ(b1.warning, 0x80);
        EXPECT_EQ(b1.receiverByte, 12);
        // PRN 17 decides this with its nonzero range; PRN 40 at about 0.07 would not count by
        // itself.
        EXPECT_TRUE(EpochHasGpsRanges(sats, 2));
    }
}

TEST(StreamRecords, EpochCheckCoversTheEpochRecordOnly) {
    Bytes record = StreamEpochRecord(1, ThreeBlockEpoch());
    BFileEpoch epoch = {};
    rawdata sats[kStreamEpochSlots];
    Bytes satChanged = record;
    satChanged[10] ^= 0xFF;  // inside a satellite record: not checked
    EXPECT_EQ(ReadStreamEpoch(1, 2, satChanged.data() + 2, static_cast<int>(record.size() - 2), false, epoch, sats), 0);
    Bytes epochChanged = record;
    // The satellite records come first and the epoch record last, so counting back from the end
    // lands in the checked part. One flipped bit must be enough.
    epochChanged[record.size() - 3] ^= 1;  // inside the epoch record
    EXPECT_EQ(ReadStreamEpoch(1, 2, epochChanged.data() + 2, static_cast<int>(record.size() - 2), false, epoch, sats),
              kAnswerChecksum);
}

TEST(StreamRecords, GlonassOnlyRangesAreNotGpsRanges) {
    rawdata sats[2] = {};
    sats[0].prn = 40, sats[0].blocks[0].range = 0.07;  // GLONASS in GLONASS time
    sats[1].prn = 5, sats[1].blocks[0].range = 0.0;    // no GPS measurement
    EXPECT_FALSE(EpochHasGpsRanges(sats, 2));
    // PRN 5 still has range 0, so the changed answer can come only from the size of PRN 40's
    // range.
    sats[0].blocks[0].range = 13.07;  // GLONASS range in GPS time
    EXPECT_TRUE(EpochHasGpsRanges(sats, 2));
}

TEST(GlonassTime, MoscowTimeLandsOnTheGpsDayNearTheReference) {
    // 01:00 Moscow is 22:00 UTC of the day before: with a Wednesday 00:30
    // reference it is Tuesday 22:00.
    DayReference wednesday{3, 1800};
    // Moscow is three hours ahead: 3600 - 10800 = -7200, or 79200 s of the day before. Of the
    // possible days the one nearest the reference wins: 252000 lies 9000 s before 261000, while a
    // day later would be 77400 s off.
    EXPECT_DOUBLE_EQ(GlonassTimeOntoWeek(3600, wednesday), 2 * 86400 + 79200);
    // Near the reference on the same day.
    DayReference tuesdayEvening{2, 79000};
    EXPECT_DOUBLE_EQ(GlonassTimeOntoWeek(3600, tuesdayEvening), 2 * 86400 + 79200);
    // Sunday 00:30 reference, Moscow 01:00 -> Saturday 22:00 (week wraps).
    EXPECT_DOUBLE_EQ(GlonassTimeOntoWeek(3600, DayReference{0, 1800}), 6 * 86400 + 79200);
    // Saturday 23:00 reference, Moscow 03:30 -> Sunday 00:30.
    EXPECT_DOUBLE_EQ(GlonassTimeOntoWeek(12600, DayReference{6, 82800}), 1800);
    EXPECT_EQ(DayReferenceOfWeekTime(3 * 86400 + 1800.5).dayOfWeek, 3);
    EXPECT_DOUBLE_EQ(DayReferenceOfWeekTime(3 * 86400 + 1800.5).secondsOfDay, 1800.5);
}

TEST(StreamRecords, GlonassEphemerisBecomesTheEFileRecord) {
    ClockYear year;
    StreamGlonassValues v;
    v.frameTime = 3600;     // 01:00 Moscow: 22:00 UTC the day before
    // The leap year 2024 takes 366 days, so 400 - 366 = 34. The period itself comes from the PC
    // clock year, which is why the test fixes it.
    v.dayInPeriod = 400;    // 2025 (period from 2024), day 34: 3 February
    v.tb = 4500, v.gammaN = 1e-12f, v.tauN = -2e-5f;
    v.x = 12345.5, v.y = -6789.25, v.z = 20000.125;
    v.vx = 1.5f, v.vy = -2.25f, v.vz = 0.5f, v.ax = 1e-6f, v.ay = -2e-6f, v.az = 3e-6f;
    v.timeCorrection = 1.5e-8, v.age = 3, v.receiverByte = 0x44, v.k = -3, v.slot = 9;
    for (bool little : {false, true}) {
        Bytes record = StreamGlonassEphemerisRecord(v, little);
        StreamGlonassEphemeris in;
        ReadStreamGlonassEphemeris(record.data() + 1, little, in);
        EXPECT_EQ(in.slot, 9);
        EXPECT_EQ(in.k, -3);
        EFileGlonassRecord out;
        DayReference reference;
        ASSERT_TRUE(BuildGlonassEFileRecord(in, out, reference));
        int week = 0;
        double sow = 0;
        // Day 33, not 34, because the three hours taken off 01:00 cross midnight.
        CalendarToGps(2025, 33, 22, 0, 0.0, week, sow);  // 2 February 22:00 UTC
        EXPECT_EQ(+out.week, week);
        EXPECT_EQ(+out.tow, static_cast<uint32_t>(sow));
        EXPECT_EQ(reference.dayOfWeek, static_cast<int>(sow / 86400));
        EXPECT_DOUBLE_EQ(reference.secondsOfDay, 79200);
        EXPECT_EQ(+out.dayOfPeriod, 400);
        // The frame time and tb stay in Moscow time as received; only week and tow are converted.
        EXPECT_EQ(+out.frameTime, 3600u);
        EXPECT_DOUBLE_EQ(+out.tb, 4500);
        // Kilometres become metres, for velocities and accelerations too.
        EXPECT_DOUBLE_EQ(+out.x, 12345500.0);
        EXPECT_DOUBLE_EQ(+out.vy, -2250.0);
        EXPECT_DOUBLE_EQ(+out.az, 3e-6f * 1000.0);
        // Channel spacing is 562.5 kHz, so k = -3 gives 1600.3125 MHz.
        EXPECT_DOUBLE_EQ(+out.l1Frequency, 1.602e9 - 3 * 562500.0);
        EXPECT_EQ(out.k, -3);
        EXPECT_EQ(out.age, 3);
        EXPECT_EQ(+out.health, 0);
        EXPECT_EQ(+out.receiverSpecific, 0x44);
        EXPECT_EQ(out.source, 2);
    }
    StreamGlonassEphemeris bad;
    // Four years hold 1461 days, so this is the first day number past the period.
    bad.dayInPeriod = 1462;
    EFileGlonassRecord out;
    DayReference reference;
    EXPECT_FALSE(BuildGlonassEFileRecord(bad, out, reference));
}

TEST(StreamRecords, GpsEphemerisAndEventTimes) {
    EFileGpsRecord e = {};
    e.week = 1890, e.tow = 208800, e.iodc = 300, e.toc = 216000, e.af0 = 1.5e-5f, e.m0 = 0.25, e.e = 0.01;
    e.sqrtA = 5153.7, e.toe = 216000, e.omega0 = -0.75, e.i0 = 0.3, e.iDot = 1e-10f, e.accuracy = 2, e.health = 0;
    Bytes record = StreamGpsEphemerisRecord(12, e, false);
    EFileGpsRecord out;
    ReadStreamGpsEphemeris(record.data() + 1, false, out);
    // Compares all bytes, so fields left at zero in the input must also be written by the reader.
    EXPECT_EQ(std::memcmp(&out, &e, sizeof e), 0);
    EXPECT_EQ(record[129], 11);  // PRN - 1 at 128 of the body

    bool glonass = false;
    Bytes event = StreamEventRecord(345600, true, 250000, "text", true);
    // 250000 microseconds add 0.25 s. The GLONASS time is returned unshifted, with the flag
    // telling the caller to convert it.
    EXPECT_DOUBLE_EQ(StreamEventSeconds(event.data() + 2, true, glonass), 345600.25);
    EXPECT_TRUE(glonass);
    Bytes mark = StreamPhotoMarkRecord("AB12", 7, false, -500000);
    // A negative fraction is subtracted: 7 - 0.5 = 6.5. The flag is still true from the event
    // above, so the reader must clear it, not just set it.
    EXPECT_DOUBLE_EQ(StreamEventSeconds(mark.data() + 5, false, glonass), 6.5);
    EXPECT_FALSE(glonass);
}
