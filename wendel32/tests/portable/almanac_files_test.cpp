// Almanac files, Ion-files and photogrammetry lines: names and sizes, the
// answer decoders, and the files read back by the planner (almanac) and the
// conversion library (Ion-file).
#include "almanac_answers.h"
#include "almanac_encoder.h"
#include "glonass_dates.h"
#include "glonass_orbit.h"
#include "gps_orbit.h"
#include "ionfile_reader.h"
#include "photo_marks.h"
#include "planner_probe.h"
#include "synthetic_sky.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The pointer is good only as long as the string it came from, so the result must not be kept
// beyond a temporary.
const unsigned char* Data(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// A GLONASS day number repeats every four years, so the year must come from the PC clock. A fixed
// year keeps the expected names from depending on when the tests run.
int Year2001() { return 2001; }

// Day within the four-year period (from 1 January 2016) of Sunday 27 March
// 2016, day 0 of GPS week 1890.
constexpr int kWeek1890FirstDay = 87;

// The synthetic sky's GPS ephemerides as "$PBVNR,SAL," answers, one block.
std::string SkyGpsAnswers() {
    std::string block;
    // A sqrtA of 0 marks a PRN the synthetic sky does not have. No answer is made for it, and the
    // planner later reports status 2 for that satellite.
    for (int prn = 1; prn <= 32; ++prn)
        if (TestSky().gps[prn - 1].sqrtA > 0) block += SalAnswer(prn, GpsAlmanacRecordFromEphemeris(TestSky().gps[prn - 1]));
    return block;
}

// Only the node's longitude and time vary with the slot, so that records differ from each other:
// slot 5 gives -0.4 + 0.15 = -0.25 and 3600 + 500 = 4100.
GlonassAlmanacValues ValidGlonass(int slot, int day) {
    GlonassAlmanacValues v;
    v.slot = static_cast<int16_t>(slot);
    v.day = day;
    v.eccentricity = 0.001f;
    v.inclinationCorrection = 0.01f;
    v.nodeLongitude = -0.4f + 0.03f * slot;
    v.nodeTime = 3600.0f + 100.0f * slot;
    v.perigee = 0.2f;
    v.periodCorrection = -2.5f;
    v.periodRate = 0.0002f;
    v.clock = 1e-5f;
    return v;
}

// The buffer has room for the largest file, but just the length reported by FileImage is written.
// The size must be exact, as it differs with the systems present: 2240, 3200 or 960 bytes.
std::string WriteAlmanacFile(const AlmanacStore& store, const ScratchDir& dir, const char* name) {
    unsigned char image[kAlmanacFileMaxBytes];
    int length = store.FileImage(image);
    std::string path = dir.Path(name);
    WriteBytes(path, Bytes(image, image + length));
    return path;
}

}  // namespace

TEST(AlmanacFiles, NamesDatesAndSizesBySystem) {
    SetPcClockYearForTests(Year2001);
    struct Case {
        bool gps, glonass;
        const char *name, *date, *time, *size;
    } cases[] = {
        // Week 1890, 208208 s: Tuesday 29 March 2016, 09:50:08.
        {true, false, "alm16.089", "03/29/16", "09/50/08", "   2240"},
        {true, true, "alm16.089", "03/29/16", "09/50/08", "   3200"},
        // GLONASS day 400 of the period, with the PC clock in 2001: 3 February 2001.
        {false, true, "alm01.034", "02/03/01", "00/00/00", "    960"},
    };
    // The extension is the day of the year: 29 March 2016 is 31 + 29 + 29 = 89. The time comes
    // from 208208 - 2 x 86400 = 35408 s, or 09:50:08. With both systems present the GPS date is
    // used. For GLONASS alone, day 400 less the 366 days of the leap year 2000 is day 34 of 2001.
    for (const Case& c : cases) {
        AlmanacStore store;
        // The temporary string lives until the end of the full expression, so the pointer into it
        // holds for the whole call. Its size comes from a second call that builds the same text.
        if (c.gps) DecodeAlmanacAnswers(store, Data(SkyGpsAnswers()), static_cast<int>(SkyGpsAnswers().size()), false);
        if (c.glonass) {
            // One record is enough to make the whole block appear in the file: 960 bytes for 24
            // slots of 40 bytes, whether or not the other slots were received.
            std::string sag = SagAnswer(5, GlonassAlmanacRecord(ValidGlonass(5, 400)));
            DecodeAlmanacAnswers(store, Data(sag), static_cast<int>(sag.size()), false);
        }
        FileEntry entry{};
        ASSERT_EQ(BuildAlmanacName(store, entry), 0) << c.name;
        EXPECT_STREQ(entry.outputBaseName, c.name);
        EXPECT_STREQ(entry.dateText, c.date);
        EXPECT_STREQ(entry.timeText, c.time);
        EXPECT_STREQ(entry.sessionType, "ALMANAC ");
        EXPECT_STREQ(entry.sizeText, c.size);
        unsigned char image[kAlmanacFileMaxBytes];
        EXPECT_EQ(store.FileImage(image), std::atoi(c.size));
    }
    AlmanacStore undated;
    // Presence is set by hand with no reference time behind it. The name cannot be built, the
    // answer is 37, and the flag is cleared so that the store no longer claims an almanac.
    undated.gpsPresent = true;
    FileEntry entry{};
    EXPECT_EQ(BuildAlmanacName(undated, entry), 37);
    EXPECT_FALSE(undated.gpsPresent);
    // Drops the fixed year so that it does not carry over into later tests.
    SetPcClockYearForTests(nullptr);
}

TEST(AlmanacFiles, MemoryAreaIsDatedByTheFirstPlausibleHealthyRecord) {
    Bytes area;
    for (int prn = 1; prn <= 32; ++prn) {
        EFileGpsRecord e = TestSky().gps[0];
        e.week = static_cast<int16_t>(800 + prn);  // receiver weeks: 1,024 added below 815
        e.toe = 86400 * (prn % 7);
        if (prn <= 2) e.sqrtA = 4000.0;  // far from 5100: no date
        Bytes record = GpsAlmanacRecordFromEphemeris(e, prn == 3 ? 63 : 0);  // PRN 3 unhealthy
        area.insert(area.end(), record.begin(), record.end());
    }
    AlmanacStore store;
    ASSERT_EQ(DecodeMemoryAlmanacArea(store, area.data(), static_cast<int>(area.size())), 0);
    // PRN 1 and 2 fail on sqrt A and PRN 3 on its health, so PRN 4 gives the date: week 800 + 4 +
    // 1024 = 1828 and 4 x 86400 = 345600 s.
    EXPECT_EQ(store.referenceWeek, 804 + 1024);
    EXPECT_EQ(store.referenceSeconds, 86400 * 4);
    EXPECT_EQ(std::memcmp(store.gps, area.data(), area.size()), 0);  // records as read
    // One byte short of 32 x 70 = 2240: the area is refused, as records are found by position
    // alone.
    EXPECT_EQ(DecodeMemoryAlmanacArea(store, area.data(), 2239), 30);
}

TEST(AlmanacAnswers, BinaryRecordsAreStoredAtTheirNumberAndCheckedByTheirWordSum) {
    Bytes record = GpsAlmanacRecordFromEphemeris(TestSky().gps[6]);
    std::string good = SalAnswer(7, record);
    std::string bad = good;
    // The change is made after the answer was built, so the sum it carries no longer fits.
    bad[40] ^= 0x01;  // inside the float64 fields
    // Number 33 would be stored at 32 x 70 = 2240, just past the GPS table, so it must be dropped
    // although its sum is right.
    std::string outOfRange = SalAnswer(33, record);
    // The damaged answer for PRN 7 comes first, so the test also shows that a bad record does not
    // keep the reader from finding the ones behind it.
    std::string block = bad + outOfRange + good + SagAnswer(25, GlonassAlmanacRecord(ValidGlonass(25, 9)));
    AlmanacStore store;
    // Three of the four answers count. PRN 33 and slot 25 pass their sums and are counted although
    // they leave nothing in the store; only the damaged one is left out.
    EXPECT_EQ(DecodeAlmanacAnswers(store, Data(block), static_cast<int>(block.size()), false), 3);
    const unsigned char* stored = store.gps + 6 * 70;
    // PRN 7 starts at 6 x 70 = 420. Bytes 0 to 57 and 60 to 67 are kept as received, while the
    // two-byte gaps at 58 and 68 are written by the decoder, so comparing all 70 bytes would not
    // do.
    EXPECT_EQ(std::memcmp(stored, record.data(), 58), 0);
    EXPECT_EQ(std::memcmp(stored + 60, record.data() + 60, 8), 0);
    EXPECT_EQ(stored[58], 0x00);  // the markers at 58 and 68
    EXPECT_EQ(stored[59], 0x01);
    EXPECT_EQ(stored[69], 0x01);
    for (int prn = 1; prn <= 32; ++prn) {
        if (prn == 7) continue;
        EXPECT_EQ(store.gps[(prn - 1) * 70 + 18], 0) << prn;
    }
    EXPECT_FALSE(store.glonassPresent);  // slot 25 is ignored

    // The single-record decoder takes the text behind the prefix, which is 11 characters long.
    // Here the wrong sum shows as answer 19; the block decoder above merely passes over such a
    // record.
    AlmanacRecord one{AlmanacRecordKind::Gps, bad.substr(11)};
    EXPECT_EQ(DecodeAlmanacAnswer(store, one), 19);
}

TEST(AlmanacAnswers, TextRecordsScaleTheirHexadecimalFields) {
    // PRN 5, week 300 (1,324), health 0, e 0x2A00 / 2^21, toa 0x90 x 4096,
    // inclination 0x1000 / 2^19 + 0.3, rate "FFFFFF80" (-128 / 2^38),
    // sqrt A 0xA10D00 / 2048, perigee, node and mean anomaly 24-bit.
    const std::string body = "1,5,300,0,2A00,90,1000,FFFFFF80,A10D00,400000,C00000,000001,0,0*1A\r\n";
    // The two text forms differ by the leading "1," of the handheld one. Cutting two characters
    // gives the other form, and both must store the same record.
    for (AlmanacRecordKind kind : {AlmanacRecordKind::Handheld, AlmanacRecordKind::GpsText}) {
        AlmanacStore store;
        ASSERT_EQ(DecodeAlmanacAnswer(store, {kind, kind == AlmanacRecordKind::Handheld ? body : body.substr(2)}), 0);
        const unsigned char* r = store.gps + 4 * 70;
        EXPECT_FLOAT_EQ(ReadBigEndianFloat(r + 0), 0x2A00 / std::ldexp(1.0, 21));
        EXPECT_FLOAT_EQ(ReadBigEndianFloat(r + 8), static_cast<float>(0x1000 / std::ldexp(1.0, 19) + 0.3));
        EXPECT_FLOAT_EQ(ReadBigEndianFloat(r + 12), static_cast<float>(-128 / std::ldexp(1.0, 38)));
        // The time is stored as a big-endian integer, highest byte first: 144 x 4096 = 589824 s.
        // The same value becomes the store's reference time.
        EXPECT_EQ(r[4] << 24 | r[5] << 16 | r[6] << 8 | r[7], 0x90 * 4096);
        EXPECT_EQ(store.referenceWeek, 300 + 1024);
        EXPECT_EQ(store.referenceSeconds, 0x90 * 4096);
    }
    // The "$PBVNR,ALM," prefix carries either form: text runs to its line end.
    std::string block = "$PBVNR,ALM," + body.substr(2) + SalAnswer(9, GpsAlmanacRecordFromEphemeris(TestSky().gps[8]));
    AlmanacStore store;
    EXPECT_EQ(DecodeAlmanacAnswers(store, Data(block), static_cast<int>(block.size()), false), 2);
}

TEST(AlmanacFiles, PlannerAcceptsTheFilesAndItsOrbitsFollowTheEphemerides) {
    ScratchDir dir;
    AlmanacStore store;
    std::string gps = SkyGpsAnswers();
    std::string glonass;
    for (int slot = 1; slot <= 24; ++slot)
        glonass += SagAnswer(slot, GlonassAlmanacRecord(GlonassAlmanacFromEphemeris(TestSky().glonass[slot - 1], slot,
                                                                                    kWeek1890FirstDay)));
    DecodeAlmanacAnswers(store, Data(gps), static_cast<int>(gps.size()), false);
    DecodeAlmanacAnswers(store, Data(glonass), static_cast<int>(glonass.size()), false);
    FileEntry entry{};
    ASSERT_EQ(BuildAlmanacName(store, entry), 0);
    std::string both = WriteAlmanacFile(store, dir, entry.outputBaseName);

    PlannerAlmanac loaded = LoadWithPlanner(both.c_str());
    // Everything below needs the file loaded, so a failure ends the test here.
    ASSERT_EQ(loaded.loadStatus, 0);
    for (int prn = 1; prn <= 32; ++prn)
        EXPECT_EQ(loaded.status[prn - 1], TestSky().gps[prn - 1].sqrtA > 0 ? 0 : 2) << "PRN " << prn;
    for (int slot = 1; slot <= 24; ++slot) {
        // GLONASS follows the 32 GPS entries and slots count from 1, so slot 1 is at index 32.
        EXPECT_EQ(loaded.status[31 + slot], 0) << "slot " << slot;
        // The channel is the first field of the record, which holds the slot number in the files
        // written here.
        EXPECT_EQ(loaded.glonassChannel[slot - 1], slot);
    }

    // Within an hour of the ephemerides' reference times the almanac orbits
    // stay within a few kilometres of the broadcast orbits.
    for (int prn = 1; prn <= 24; ++prn) {
        const EFileGpsRecord& e = TestSky().gps[prn - 1];
        for (double dt : {0.0, 1800.0, 3600.0}) {
            Vector3 position, velocity;
            double clock = 0;
            // The reference is the position from the full ephemeris by the conversion library's
            // orbit code; the planner computes its own from the few almanac values in the file.
            // Agreement shows that scales, units and field order are right on both sides.
            GpsSatPosition(e, position, velocity, clock, e.toe + dt);
            double xyz[3];
            ASSERT_TRUE(PlannerGpsPosition(both.c_str(), prn, e.week, e.toe + dt, xyz));
            double distance = std::sqrt(std::pow(xyz[0] - position.x, 2) + std::pow(xyz[1] - position.y, 2) +
                                        std::pow(xyz[2] - position.z, 2));
            EXPECT_LT(distance, 3000.0) << "PRN " << prn << " at toe + " << dt;
        }
    }

    for (int slot = 1; slot <= 24; ++slot) {
        const EFileGlonassRecord& e = TestSky().glonass[slot - 1];
        const double tb = GlonassReferenceTime(e);
        for (double dt : {-3600.0, 0.0, 3600.0}) {
            Vector3 position, velocity;
            double clock = 0;
            GlonassSatPosition(e, position, velocity, clock, tb + dt);
            // Moscow time is three hours ahead, 10800 s. Whole days go into the day number and the
            // rest into the seconds: 75600 s becomes 86400 s, so day 88 and 0 s. Without the
            // split, late evenings would ask for the wrong day.
            const double moscow = tb + dt + 10800.0;
            double xyz[3];
            ASSERT_TRUE(PlannerGlonassPosition(both.c_str(), slot, kWeek1890FirstDay + static_cast<int>(moscow / 86400),
                                               std::fmod(moscow, 86400.0), xyz));
            double distance = std::sqrt(std::pow(xyz[0] - position.x, 2) + std::pow(xyz[1] - position.y, 2) +
                                        std::pow(xyz[2] - position.z, 2));
            EXPECT_LT(distance, 3000.0) << "slot " << slot << " at tb + " << dt;
        }
    }

    // GLONASS alone: 960 bytes, read by the planner as the GLONASS block.
    AlmanacStore glonassOnly;
    DecodeAlmanacAnswers(glonassOnly, Data(glonass), static_cast<int>(glonass.size()), false);
    // The name is that of the combined file, which this one replaces, so checks that need both
    // systems must come before this line.
    std::string path = WriteAlmanacFile(glonassOnly, dir, "alm16.089");
    EXPECT_EQ(ReadBytes(path).size(), 960u);
    loaded = LoadWithPlanner(path.c_str());
    ASSERT_EQ(loaded.loadStatus, 0);
    // With no GPS block in the file, PRN 1 has no almanac, while slot 1 at index 32 is still
    // found. The planner must therefore not take the 960 bytes for the start of a GPS block.
    EXPECT_EQ(loaded.status[0], 2);
    EXPECT_EQ(loaded.status[32], 0);
}

TEST(IonFiles, DecodedRecordIsReadByTheConversionLibrary) {
    IonosphereValues values;
    std::string answer = IonAnswer(IonosphereRecord(values));
    AlmanacStore store;
    ASSERT_EQ(DecodeAlmanacAnswers(store, Data(answer), static_cast<int>(answer.size()), false), 1);
    FileEntry entry{};
    ASSERT_EQ(BuildIonName(store, entry), 0);
    // 23 December is day 357 of 2014, a year of 365 days.
    EXPECT_STREQ(entry.outputBaseName, "ion14.357");  // week 800 + 1,024: 23 December 2014
    EXPECT_STREQ(entry.sessionType, "IONOSPHE");
    EXPECT_STREQ(entry.sizeText, "     74");

    ScratchDir dir;
    std::string path = dir.Path(entry.outputBaseName);
    WriteBytes(path, Bytes(store.ion, store.ion + kIonFileBytes));
    IonFileReader reader(path.c_str());
    ASSERT_EQ(reader.Status(), 0);
    const IonFileRecord& r = reader.Record();
    for (int i = 0; i < 4; ++i) {
        // The unary plus makes a temporary value of each field. EXPECT_EQ takes its arguments by
        // reference, which would not work for a field of a packed record.
        EXPECT_EQ(+r.alpha[i], values.alpha[i]);
        EXPECT_EQ(+r.beta[i], values.beta[i]);
    }
    EXPECT_EQ(+r.a0, values.a0);
    EXPECT_EQ(+r.a1, values.a1);
    EXPECT_EQ(+r.utcReferenceTime, values.utcTime);
    // The UTC week is stored as received; only the record's own week, checked below, has the 1,024
    // weeks added.
    EXPECT_EQ(+r.utcReferenceWeek, values.utcWeek);
    EXPECT_EQ(+r.leapSeconds, values.leapSeconds);
    EXPECT_EQ(+r.week, values.week + 1024);
    EXPECT_EQ(+r.secondsOfWeek, values.seconds);

    AlmanacStore none;
    // An empty store has no week to build a name from, and gives the same 37 as an undated
    // almanac.
    EXPECT_EQ(BuildIonName(none, entry), 37);
}

TEST(PhotoMarks, LinesCarryDayAndTimeOfWeekWithinTheirPiece) {
    struct Case {
        double microseconds;
        const char* line;
    } cases[] = {
        {1.5e11, "CAM1 1 17:40: 0.0000000\r\n"},
        {0.0, "CAM1 0 00:00: 0.0000000\r\n"},
        {6 * 8.64e10 + 86399.25e6, "CAM1 6 23:59:59.2500000\r\n"},
    };
    // A day is 8.64e10 microseconds. 1.5e11 is 150000 s, one day and 63600 s, which is 17:40:00.
    // Seconds take ten characters filled with blanks, so a zero prints as " 0.0000000" and the
    // lines keep one length.
    for (const Case& c : cases) {
        char line[kPhotoLineCapacity];
        int length = FormatPhotoMark("CAM1", c.microseconds, line, sizeof line);
        EXPECT_STREQ(line, c.line);
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.line)));
    }
    // Corrupt times stay inside the 30-byte piece.
    for (double t : {-9.9e14, 9.9e14, 1e300, std::nan("")}) {
        char line[kPhotoLineCapacity];
        int length = FormatPhotoMark("CAM1", t, line, sizeof line);
        EXPECT_LT(length, kPhotoLineCapacity);
        EXPECT_EQ(length, static_cast<int>(std::strlen(line)));
    }
    // A stored mark: four characters and a big-endian float64.
    BigEndianWriter w;
    w.Text("PT07", 4);
    // The same time as in the first case, so the stored form must print the same day and time
    // behind its own four characters.
    w.F64(1.5e11);
    char line[kPhotoLineCapacity];
    FormatStoredPhotoMark(w.Data().data(), line, sizeof line);
    EXPECT_STREQ(line, "PT07 1 17:40: 0.0000000\r\n");
}
