// Observation blocks of B-File epochs: RINEX observations into the blocks
// by the layout of each ObsKind, the choice of the nearest ephemeris and the
// fix status, the time-tag correction and the adjustment after the fix.
#include "bfile_blocks.h"
#include "efile_builder.h"
#include "ephemeris_store.h"
#include "position_fix.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kLight = 299792458.0;

// Takes the types as a run of two-character codes: "C1P1L1" gives typeCount 3, and its six bytes
// are copied without a terminator. Both wavelength factors start at 1, so phases pass unscaled
// unless a test changes them.
ObsHeader HeaderWith(const std::string& types, int timeSystem = kTimeSystemGps, int leapSeconds = 0) {
    ObsHeader h;
    h.Reset();
    h.typeCount = int(types.size() / 2);
    std::memcpy(h.types, types.data(), types.size());
    h.firstTimeSystem = timeSystem;
    h.leapSeconds = leapSeconds;
    h.wavelengthL1 = h.wavelengthL2 = 1;
    return h;
}

struct Obs {
    double value;
    char lli = ' ';
    char strength = ' ';
};

// One satellite per entry, values in the header's type order.
ObsEpoch EpochWith(const std::vector<std::pair<int, std::vector<Obs>>>& satellites) {
    ObsEpoch e;
    e.Reset();
    e.flag = 0;
    for (const auto& s : satellites) {
        // The count is also the row being filled, so it moves on only after the satellite's values
        // are stored.
        e.prn[e.count] = s.first;
        for (std::size_t t = 0; t < s.second.size(); ++t) {
            e.obs[e.count][t] = s.second[t].value;
            e.lli[e.count][t] = s.second[t].lli;
            e.strength[e.count][t] = s.second[t].strength;
        }
        ++e.count;
    }
    return e;
}

struct Filled {
    rawdata records[kMaxEpochSatellites];
    int count = 0;
};

// Runs the two stages in their required order: ChooseSatellites writes indices into the epoch,
// then FillBlocks reads the epoch through them. Both satellite systems are switched on, so records
// follow the order of the epoch.
Filled Fill(const ObsHeader& h, const ObsEpoch& e, int blockL1, int blockL2) {
    Filled f;
    // The records have no initial values of their own; zeroing them gives the tests a known state
    // for fields that FillBlocks leaves alone.
    std::memset(f.records, 0, sizeof f.records);
    int chosen[kMaxEpochSatellites];
    f.count = ChooseSatellites(e, 1, 1, chosen);
    FillBlocks(h, e, chosen, f.count, f.records, blockL1, blockL2);
    return f;
}

}  // namespace

TEST(BFileBlocks, KindThreePutsEachTypeIntoItsBlockAndCopiesL1IntoTheCaBlock) {
    // L1 C1 P1 P2 L2 D1 D2: blockL1 1, blockL2 2.
    ObsHeader h = HeaderWith("L1C1P1P2L2D1D2");
    ObsEpoch e = EpochWith({{5, {{1000.5, ' ', '7'}, {21000000}, {21000001}, {21000002}, {800.25, ' ', '5'},
                                 {-1234.5678}, {-950.5}}}});
    Filled f = Fill(h, e, 1, 2);
    ASSERT_EQ(f.count, 1);
    const rawdata& r = f.records[0];
    EXPECT_EQ(r.prn, 5);
    // Ranges are stored as travel time in seconds: 21000000 m over the speed of light is about
    // 0.07005 s. The unary plus yields a temporary value, so the macro's reference parameter does
    // not bind to the record's field itself.
    EXPECT_DOUBLE_EQ(+r.blocks[0].range, 21000000 / kLight);
    EXPECT_DOUBLE_EQ(+r.blocks[1].range, 21000001 / kLight);
    EXPECT_DOUBLE_EQ(+r.blocks[2].range, 21000002 / kLight);
    EXPECT_EQ(+r.blocks[1].phase, 1000.5);
    EXPECT_EQ(+r.blocks[0].phase, 1000.5);
    // The strength digit s becomes 5 s + 15, so '7' gives 50.
    EXPECT_EQ(r.blocks[1].snr, 7 * 5 + 15);
    EXPECT_EQ(r.blocks[0].snr, 7 * 5 + 15);
    // The Doppler value changes sign and is scaled by 10000: -1234.5678 becomes 12345678.
    EXPECT_EQ(+r.blocks[1].doppler, 12345678);
    EXPECT_EQ(+r.blocks[0].doppler, 0);  // copied only after the fix
    EXPECT_EQ(+r.blocks[2].phase, 800.25);
    EXPECT_EQ(r.blocks[2].snr, 5 * 5 + 15);
    EXPECT_EQ(+r.blocks[2].doppler, 9505000);
}

// An observation of 0 counts as missing. Whichever of C1 and P1 is present fills both L1 blocks,
// and the second header swaps the two types to cover the opposite direction.
TEST(BFileBlocks, MissingCodeTakesTheOtherL1Code) {
    ObsHeader h = HeaderWith("C1P1L1");
    Filled f = Fill(h, EpochWith({{7, {{0}, {22000000}, {5}}}}), 1, 1);
    EXPECT_DOUBLE_EQ(+f.records[0].blocks[0].range, 22000000 / kLight);
    EXPECT_DOUBLE_EQ(+f.records[0].blocks[1].range, 22000000 / kLight);

    ObsHeader reversed = HeaderWith("P1C1");
    Filled g = Fill(reversed, EpochWith({{7, {{0}, {23000000}}}}), 1, 1);
    EXPECT_DOUBLE_EQ(+g.records[0].blocks[0].range, 23000000 / kLight);
    EXPECT_DOUBLE_EQ(+g.records[0].blocks[1].range, 23000000 / kLight);
}

TEST(BFileBlocks, LossOfLockReachesBothL1BlocksAndAntiSpoofingOnlyThePBlock) {
    ObsHeader h = HeaderWith("C1P1L1");
    Filled lost = Fill(h, EpochWith({{3, {{2e7}, {2e7}, {100, '1', '6'}}}}), 1, 1);
    // The indicator is a digit character holding bits: '1' sets 0x80 in both L1 blocks, while '4'
    // sets 0x20 in block 1 only.
    EXPECT_EQ(lost.records[0].blocks[1].warning, 0x80);
    EXPECT_EQ(lost.records[0].blocks[0].warning, 0x80);
    Filled spoofed = Fill(h, EpochWith({{3, {{2e7}, {2e7}, {100, '4', '6'}}}}), 1, 1);
    EXPECT_EQ(spoofed.records[0].blocks[1].warning, 0x20);
    EXPECT_EQ(spoofed.records[0].blocks[0].warning, 0);
    // No phase: signal-to-noise 15, indicators ignored.
    Filled none = Fill(h, EpochWith({{3, {{2e7}, {2e7}, {0, '1', '9'}}}}), 1, 1);
    EXPECT_EQ(none.records[0].blocks[1].warning, 0);
    // The strength '9' would give 60 if it were used, so 15 shows that it is ignored too.
    EXPECT_EQ(none.records[0].blocks[1].snr, 15);
}

TEST(BFileBlocks, GlonassCodeInGpsTimeIsShiftedByTheLeapSeconds) {
    ObsHeader h = HeaderWith("C1L1", kTimeSystemGps, 13);
    // PRN 40 is a GLONASS satellite and PRN 2 a GPS one; equal ranges make the shift the only
    // difference between the two records.
    Filled f = Fill(h, EpochWith({{40, {{21000000}, {1}}}, {2, {{21000000}, {1}}}}), 0, 1);
    EXPECT_NEAR(+f.records[0].blocks[0].range, (21000000 + 13 * kLight) / kLight, 1e-12);
    EXPECT_NEAR(+f.records[0].blocks[0].range, 13.07, 0.001);
    EXPECT_DOUBLE_EQ(+f.records[1].blocks[0].range, 21000000 / kLight);
    // In GLONASS time the GPS satellite moves instead.
    ObsHeader g = HeaderWith("C1L1", kTimeSystemGlonass, 13);
    Filled k = Fill(g, EpochWith({{40, {{21000000}, {1}}}, {2, {{21000000}, {1}}}}), 0, 1);
    EXPECT_DOUBLE_EQ(+k.records[0].blocks[0].range, 21000000 / kLight);
    // The shift is subtracted here, so the stored value is negative: 0.07 - 13 is about -12.93 s.
    EXPECT_NEAR(+k.records[1].blocks[0].range, (21000000 - 13 * kLight) / kLight, 1e-12);
}

TEST(BFileBlocks, HalfWavelengthL2IsDoubled) {
    ObsHeader h = HeaderWith("L1L2C1C2");
    // Factor 2 marks half-cycle phase: 20.5 is stored as 41, while the range in the same block is
    // not scaled.
    h.wavelengthL2 = 2;
    Filled f = Fill(h, EpochWith({{9, {{10}, {20.5}, {2e7}, {2e7 + 3}}}}), 0, 1);
    EXPECT_EQ(+f.records[0].blocks[1].phase, 41.0);
    EXPECT_DOUBLE_EQ(+f.records[0].blocks[1].range, (2e7 + 3) / kLight);
}

TEST(BFileBlocks, ChoosesTheSystemsInUseAndNeverMoreThanTwentyFour) {
    std::vector<std::pair<int, std::vector<Obs>>> satellites;
    // The GLONASS satellites go in first, so a result that starts with PRN 1 must come from
    // filtering by system and not from the epoch's order.
    for (int prn = 33; prn <= 56; ++prn) satellites.push_back({prn, {{2e7}}});
    for (int prn = 1; prn <= 30; ++prn) satellites.push_back({prn, {{2e7}}});
    ObsEpoch e = EpochWith(satellites);
    int chosen[kMaxEpochSatellites];
    // Thirty GPS satellites qualify, and the limit drops PRN 25 to 30.
    ASSERT_EQ(ChooseSatellites(e, 1, 0, chosen), 24);
    EXPECT_EQ(e.prn[chosen[0]], 1);
    EXPECT_EQ(e.prn[chosen[23]], 24);
    ASSERT_EQ(ChooseSatellites(e, 0, 1, chosen), 24);
    EXPECT_EQ(e.prn[chosen[0]], 33);
    // With both systems on, epoch order decides: PRN 33 to 56 use up all 24 places before a GPS
    // satellite is reached.
    ASSERT_EQ(ChooseSatellites(e, 1, 1, chosen), 24);
    EXPECT_EQ(e.prn[chosen[23]], 56);
    EXPECT_EQ(ChooseSatellites(e, 0, 0, chosen), 0);
}

TEST(BFileBlocks, TimeDiffGoesTheShortWayAroundTheWeek) {
    // The plain difference is 604600 s, more than half a week, so it becomes 604800 - 604600 =
    // 200. The 5800 s below is under half a week and stays.
    EXPECT_EQ(TimeDiff(100, 604700), 200);
    EXPECT_EQ(TimeDiff(604700, 100), 200);
    EXPECT_EQ(TimeDiff(7200, 13000), 5800);
    // Damaged times do not overflow.
    EXPECT_EQ(TimeDiff(INT32_MIN, INT32_MAX), 4294967295LL - 604800);
}

namespace {

// Holds an E-File on disk, the store loaded from it and the tables that the selection fills. The
// records persist between calls of Select, so a test can set warnings beforehand and select again
// at another time.
struct Selection {
    ScratchDir dir;
    EphemerisStore store;
    rawdata records[kMaxEpochSatellites] = {};
    EFileGpsRecord gps[kGpsTableSize];
    EFileGlonassRecord glonass[kGlonassTableSize];

    void Load(const EFileBuilder& builder) {
        const std::string path = dir.Path("E.dat");
        builder.Write(path);
        // A fatal assertion returns from the enclosing function and so needs one that returns
        // void; it ends Load, not the calling test.
        ASSERT_TRUE(store.Load(path.c_str()));
    }
    void Select(const std::vector<int>& prns, double time, int obsKind = 1, int blockL1 = 0, int blockL2 = 1) {
        // Only the PRN is written; warnings and earlier statuses stay in the record.
        for (std::size_t i = 0; i < prns.size(); ++i) records[i].prn = uint8_t(prns[i]);
        SelectEphemerides(store, records, int(prns.size()), time, obsKind, blockL1, blockL2, gps, glonass);
    }
};

EFileGpsRecord GpsWithToe(int toe, int health) {
    EFileGpsRecord e = SampleGpsEphemeris(2400, toe - 16, health);
    // Set after the sample is built, so the tests control the reference time directly.
    e.toe = toe;
    return e;
}

}  // namespace

TEST(BFileBlocks, NearestHealthyEphemerisIsChosen) {
    Selection s;
    s.Load(EFileBuilder().AddGps(4, GpsWithToe(7200, 0)).AddGps(4, GpsWithToe(14400, 0)));
    s.Select({4}, 13000);
    // At 13000 s the record of 14400 is 1400 s away and that of 7200 is 5800 s away. The table row
    // is PRN - 1.
    EXPECT_EQ(+s.gps[3].toe, 14400);
    EXPECT_EQ(s.records[0].blocks[0].fixStatus, kFixOffered);
    EXPECT_EQ(s.records[0].blocks[0].quality, 5);

    Selection u;
    // The nearer record is now unhealthy, so the farther healthy one wins.
    u.Load(EFileBuilder().AddGps(4, GpsWithToe(7200, 0)).AddGps(4, GpsWithToe(14400, 1)));
    u.Select({4}, 13000);
    EXPECT_EQ(+u.gps[3].toe, 7200);
    EXPECT_EQ(u.records[0].blocks[0].fixStatus, kFixOffered);  // 5800 s away

    // The first record of a PRN is taken whatever its health.
    Selection first;
    // The healthy record comes second but is farther away, so it does not replace the first.
    first.Load(EFileBuilder().AddGps(4, GpsWithToe(14400, 1)).AddGps(4, GpsWithToe(7200, 0)));
    first.Select({4}, 13000);
    EXPECT_EQ(+first.gps[3].toe, 14400);
}

TEST(BFileBlocks, EphemerisTooFarOrWarningOrMissingRejectsTheSatellite) {
    Selection s;
    s.Load(EFileBuilder().AddGps(4, GpsWithToe(7200, 0)).AddGps(6, GpsWithToe(7200, 0)));
    // Select is given block 0 as the L1 block, so this warning in block 1 must not reject PRN 6.
    // The same bit in block 0 rejects PRN 4 at the end of the test.
    s.records[1].blocks[1].warning = 0x40;
    // The age limit is 7200 s inclusive: 7201 s rejects PRN 4, and the next call at exactly 7200 s
    // offers it again, which also shows that an earlier rejection is overwritten.
    s.Select({4, 6, 9}, 7200 + 7201, 6, 0, 1);
    EXPECT_EQ(s.records[0].blocks[0].fixStatus, kFixRejected);
    s.Select({4, 6, 9}, 7200 + 7200, 6, 0, 1);
    EXPECT_EQ(s.records[0].blocks[0].fixStatus, kFixOffered);
    EXPECT_EQ(s.records[1].blocks[0].fixStatus, kFixOffered);  // warning is in the L1 block only
    EXPECT_EQ(s.records[2].blocks[0].fixStatus, kFixRejected);  // no record in the E-File
    EXPECT_EQ(+s.gps[8].week, 0);
    for (int i = 0; i < 3; ++i) {
        // For this kind block 1 is rejected for each of the three satellites, even those whose
        // block 0 is offered, and still gets quality 5.
        EXPECT_EQ(s.records[i].blocks[1].fixStatus, kFixRejected);
        EXPECT_EQ(s.records[i].blocks[1].quality, 5);
    }
    s.records[0].blocks[0].warning = 0x40;
    // The time equals the reference time, so age cannot cause the rejection; the warning does.
    s.Select({4}, 7200);
    EXPECT_EQ(s.records[0].blocks[0].fixStatus, kFixRejected);
}

TEST(BFileBlocks, GlonassEphemerisIsChosenByItsReferenceTimeWithinFifteenMinutes) {
    // tb 46800 s Moscow = 36000 s UTC on day 2 of the week.
    const double reference = 2 * 86400 + 36000;
    Selection s;
    s.Load(EFileBuilder().AddGlonass(40, SampleGlonassEphemeris(2400, 2 * 86400 + 46800, 46800)));
    s.Select({40}, reference + 900);
    // GLONASS rows are PRN - 33, so PRN 40 is row 7. The limit of 900 s is inclusive, and 901 s
    // rejects.
    EXPECT_EQ(+s.glonass[7].week, 2400);
    EXPECT_EQ(s.records[0].blocks[0].fixStatus, kFixOffered);
    s.Select({40}, reference + 901);
    EXPECT_EQ(s.records[0].blocks[0].fixStatus, kFixRejected);
}

TEST(BFileBlocks, StoreSkipsRecordsOfNoSatelliteAndAShortTail) {
    ScratchDir dir;
    EFileBuilder b;
    // Satellite numbers run from 1 to 56; 0, 57 and 255 lie outside at both ends and at the
    // largest byte value.
    b.AddRaw(0, 1).AddRaw(57, 2).AddRaw(255, 3).AddGps(12, GpsWithToe(100, 0));
    std::vector<unsigned char> bytes = b.Bytes();
    bytes.resize(bytes.size() + 60, 0x0C);  // a cut record of PRN 12
    WriteBytes(dir.Path("E.dat"), bytes);
    EphemerisStore store;
    ASSERT_TRUE(store.Load(dir.Path("E.dat").c_str()));
    EXPECT_TRUE(store.Has(12));
    // A count of one shows that the tail was not taken as a second record, although its first byte
    // reads as PRN 12.
    EXPECT_EQ(store.Records(12).size(), 1u);
    EXPECT_FALSE(store.Has(0));
    EXPECT_FALSE(store.Has(57));
    // Asking for a PRN outside the range gives an empty list.
    EXPECT_TRUE(store.Records(255).empty());
    EXPECT_FALSE(store.Load(dir.Path("missing.dat").c_str()));
}

TEST(BFileBlocks, TimeTagCorrectionMovesRangesAndPhasesByTheirCarrier) {
    EFileGlonassRecord glonass[kGlonassTableSize] = {};
    // Row 0 belongs to PRN 33, whose carrier frequency is read from this table and not from a
    // constant.
    glonass[0].l1Frequency = 1602e6;
    rawdata gps{};
    gps.prn = 3;
    for (RawObsBlock& b : gps.blocks) b.range = 0.07, b.phase = 1000;
    // A range of 0 means no measurement and must stay 0, while the phase of the same block is
    // still corrected.
    gps.blocks[2].range = 0;
    // The last argument is the index of the L1 block: blocks up to it use the L1 carrier and later
    // ones L2.
    CorrectTimeTag(gps, 3, 0.0003, glonass, 1);
    EXPECT_DOUBLE_EQ(+gps.blocks[0].range, 0.07 - 0.0003);
    // The correction in cycles is time by frequency: 0.0003 s at 1575.42 MHz is 472626 cycles,
    // which leaves -471626.
    EXPECT_DOUBLE_EQ(+gps.blocks[0].phase, 1000 - 0.0003 * 1575.42e6);
    EXPECT_DOUBLE_EQ(+gps.blocks[1].phase, 1000 - 0.0003 * 1575.42e6);
    EXPECT_DOUBLE_EQ(+gps.blocks[2].phase, 1000 - 0.0003 * 1227.6e6);
    EXPECT_EQ(+gps.blocks[2].range, 0.0);

    rawdata r{};
    r.prn = 33;
    r.blocks[0].phase = 10;
    r.blocks[1].phase = 10;
    r.blocks[2].phase = 10;  // beyond the block count: untouched
    CorrectTimeTag(r, 2, -0.001, glonass, 0);
    EXPECT_DOUBLE_EQ(+r.blocks[0].phase, 10 + 0.001 * 1602e6);
    // The GLONASS L2 carrier is 7/9 of L1: 0.001 s is 1602000 cycles on L1 and 1246000 on L2. The
    // negative correction adds them.
    EXPECT_DOUBLE_EQ(+r.blocks[1].phase, 10 + 0.001 * 1602e6 * 7 / 9);
    EXPECT_EQ(+r.blocks[2].phase, 10.0);
}

TEST(BFileBlocks, AdjustmentCopiesL1DataAndClearsBlocksWithoutRange) {
    rawdata r{};
    r.blocks[0].range = 0.07;
    r.blocks[1].range = 0.07;
    r.blocks[1].phase = 5;
    r.blocks[1].doppler = 77;
    r.blocks[1].snr = 40;
    r.blocks[1].fixStatus = kFixOffered;
    r.blocks[1].warning = 0xA0;
    r.blocks[2].range = 0;
    r.blocks[2].quality = 5;
    r.blocks[2].fixStatus = kFixRejected;
    AdjustBlocks(r, 3);
    EXPECT_EQ(+r.blocks[0].phase, 5.0);
    EXPECT_EQ(+r.blocks[0].doppler, 77);
    EXPECT_EQ(r.blocks[0].snr, 40);
    EXPECT_EQ(r.blocks[0].fixStatus, kFixOffered);
    // Block 1 has quality 0 here, so the 5 is set by the adjustment and not copied.
    EXPECT_EQ(r.blocks[0].quality, 5);
    // Of 0xA0 only the loss-of-lock bit 0x80 is carried over; 0x20 stays with the P block.
    EXPECT_EQ(r.blocks[0].warning, 0x80);
    // Without a range the block loses its quality and its status, even a rejected one.
    EXPECT_EQ(r.blocks[2].quality, 0);
    EXPECT_EQ(r.blocks[2].fixStatus, 0);

    rawdata six{};
    six.blocks[0].range = 0.07;
    six.blocks[0].phase = 3;
    six.blocks[1].phase = 9;
    six.blocks[1].snr = 30;
    six.blocks[1].quality = 5;
    // Kind 6 does not copy between blocks: block 0 keeps its phase 3 although block 1 holds 9.
    // Block 1 has no range, so its data are cleared and its warning becomes 7.
    AdjustBlocks(six, 6);
    EXPECT_EQ(+six.blocks[0].phase, 3.0);
    EXPECT_EQ(six.blocks[1].warning, 7);
    EXPECT_EQ(+six.blocks[1].phase, 0.0);
    EXPECT_EQ(six.blocks[1].snr, 0);
    EXPECT_EQ(six.blocks[1].quality, 0);

    rawdata two = six;
    // The copy comes from the adjusted record, so the phase is put back first. It then survives
    // although the block still has no range.
    two.blocks[1].phase = 9;
    AdjustBlocks(two, 2);  // kinds 1, 2 and 4 stay as filled
    EXPECT_EQ(+two.blocks[1].phase, 9.0);
}
