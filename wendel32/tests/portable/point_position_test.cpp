// GPS satellite positions, elevation and azimuth, and the point position of
// the compressed TOLVAR epochs, against a synthetic constellation whose
// signal travel times are solved here from a chosen antenna position.
#include "bit_packed_encoder.h"
#include "bit_packed_records.h"
#include "earth_geometry.h"
#include "gps_orbit.h"
#include "observation_views.h"
#include "point_position.h"
#include "position_fix.h"
#include "satellite_position.h"
#include "synthetic_sky.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

GpsEphemerisTable SkyTable() {
    GpsEphemerisTable table;
    std::memcpy(table.slots, TestSky().gps, sizeof table.slots);
    return table;
}

// The satellite's position at GPS time `t` (s of week) by the conversion
// library's orbit, which takes `t` as a transmission time and removes the
// satellite clock itself.
Vector3 OrbitAt(const EFileGpsRecord& slot, double t) {
    const double dt = t - slot.toc;
    const double satelliteClock = slot.af0 + slot.af1 * dt + slot.af2 * dt * dt;
    Vector3 position, velocity;
    double unused;
    GpsSatPosition(slot, position, velocity, unused, t + satelliteClock);
    return position;
}

// The range (s) that the receiver's clock shows for `slot`'s satellite at
// `epochTime` when the antenna stands at `antenna` with the clock term
// `clock` (m): the satellite clock without a relativistic term, the earth's
// rotation during the travel as a turn of the antenna.
double TravelTime(const EFileGpsRecord& slot, const Vector3& antenna, double clock, double epochTime) {
    double travel = 0.07;
    for (int i = 0; i < 10; ++i) {
        // The library's orbit at a transmission time removes the satellite
        // clock (without a relativistic term from the orbit's own clock
        // correction being used here).
        const double t = epochTime - travel;
        const double dt = t - slot.toc;
        const Vector3 position = OrbitAt(slot, t - (slot.af0 + slot.af1 * dt + slot.af2 * dt * dt));
        const double range = norm(position - Turned(antenna, travel * kC * kOmega / kC));
        travel = (range + clock) / kC;
    }
    return travel;
}

struct Epoch {
    std::unique_ptr<ObservationEpoch> data{new ObservationEpoch()};

    Epoch(const GpsEphemerisTable& table, const std::vector<int>& prns, double time = kEpochTime,
          const Vector3& antenna = kReceiver) {
        ClearObservationEpoch(*data);
        data->record.time = time;
        data->record.satCount = int8_t(prns.size());
        for (std::size_t i = 0; i < prns.size(); ++i) {
            rawdata& s = data->satellites[i];
            s.prn = uint8_t(prns[i]);
            s.blocks[0].fixStatus = kStatusUsable;
            s.blocks[0].range = TravelTime(table.slots[prns[i] - 1], antenna, kGpsClock, time);
        }
    }
    EpochView View() const { return ViewOf(data->record); }
    SatelliteView Satellite(int i) const { return ViewOf(data->satellites[i]); }
    Vector3 Position() const { return {data->record.x, data->record.y, data->record.z}; }
};

struct Fix {
    PointPositionState state;
    GpsEphemerisTable table = SkyTable();
    Fix() { ResetPointPosition(state); }
    PointPositionOutcome Run(Epoch& epoch, int obsKind = 1) {
        return ComputePointPosition(state, table, obsKind, *epoch.data);
    }
};

// PDOP of satellites seen from the antenna, written out with a plain
// Gauss-Jordan inverse of the normal matrix.
double IndependentPdop(const GpsEphemerisTable& table, const std::vector<int>& prns, const Vector3& antenna) {
    double n[4][8] = {};
    for (int prn : prns) {
        Vector3 position, velocity;
        double clock;
        GpsSatPosition(table.slots[prn - 1], position, velocity, clock, kEpochTime - 0.07);
        const Vector3 u = (antenna - position) / norm(antenna - position);
        const double row[4] = {u.x, u.y, u.z, 1};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) n[i][j] += row[i] * row[j];
    }
    for (int i = 0; i < 4; ++i) n[i][4 + i] = 1;
    for (int c = 0; c < 4; ++c) {
        const double pivot = n[c][c];
        for (int j = 0; j < 8; ++j) n[c][j] /= pivot;
        for (int r = 0; r < 4; ++r)
            if (r != c) {
                const double f = n[r][c];
                for (int j = 0; j < 8; ++j) n[r][j] -= f * n[c][j];
            }
    }
    return std::sqrt(n[0][4] + n[1][5] + n[2][6]);
}

}  // namespace

TEST(SatellitePosition, AgreesWithTheConversionLibrarysOrbit) {
    const Sky& sky = TestSky();
    for (int prn : {1, 7, 13, 24})
        for (double t : {kEpochTime - 3600, kEpochTime, kEpochTime + 7200}) {
            double x, y, z;
            SatellitePosition(sky.gps[prn - 1], t, x, y, z);
            const Vector3 position = OrbitAt(sky.gps[prn - 1], t);
            EXPECT_LT(norm(Vector3(x, y, z) - position), 1e-3) << prn << " at " << t;
        }
}

TEST(SatellitePosition, ElevationAndAzimuthFromTheEpochsOwnPosition) {
    const GpsEphemerisTable table = SkyTable();
    const std::vector<int> prns = VisiblePrns(false);
    Epoch epoch(table, prns);
    epoch.data->record.x = kReceiver.x;
    epoch.data->record.y = kReceiver.y;
    epoch.data->record.z = kReceiver.z;
    epoch.data->satellites[0].prn = 40;  // a GLONASS PRN has no slot here
    SatElevAz(table, *epoch.data);
    EXPECT_EQ(epoch.Satellite(0).elevation, 0);
    for (std::size_t i = 1; i < prns.size(); ++i) {
        const Vector3 position =
            OrbitAt(table.slots[prns[i] - 1], kEpochTime - epoch.Satellite(int(i)).blocks[0].range);
        const double elevation = ElevationDegrees(kReceiver, position);
        const double azimuth = SatelliteAzimuth(kReceiver.x, kReceiver.y, kReceiver.z, position.x, position.y,
                                                position.z);
        EXPECT_EQ(epoch.Satellite(int(i)).elevation, int(elevation)) << prns[i];
        EXPECT_EQ(epoch.Satellite(int(i)).azimuth, int(azimuth) / 2) << prns[i];
    }

    // Not from a position outside 5,000-20,000 km, nor with only status 22.
    Epoch far(table, prns);
    far.data->record.x = 3e7;
    far.data->record.y = far.data->record.z = 1;
    SatElevAz(table, *far.data);
    Epoch rejected(table, prns);
    rejected.data->record.x = kReceiver.x;
    rejected.data->record.y = kReceiver.y;
    rejected.data->record.z = kReceiver.z;
    for (int i = 0; i < int(prns.size()); ++i) rejected.data->satellites[i].blocks[0].fixStatus = kStatusNotUsed;
    SatElevAz(table, *rejected.data);
    for (int i = 0; i < int(prns.size()); ++i) {
        EXPECT_EQ(far.Satellite(i).elevation, 0);
        EXPECT_EQ(rejected.Satellite(i).elevation, 0);
    }
}

TEST(PointPosition, SyntheticConstellationGivesTheAntennaBack) {
    Fix fix;
    Epoch first(fix.table, VisiblePrns(false));
    PointPositionOutcome outcome = fix.Run(first);
    EXPECT_EQ(outcome.satellitesUsed, int(VisiblePrns(false).size()));
    EXPECT_LT(norm(first.Position() - kReceiver), 0.05);
    EXPECT_NEAR(first.View().clockOffset, kGpsClock, 0.05);
    EXPECT_NEAR(first.View().pdop, int(outcome.pdop * 100), 0);
    EXPECT_GT(first.View().pdop, 50);
    EXPECT_LT(first.View().pdop, 1000);
    EXPECT_EQ(first.View().vx, 0.0f);  // no previous epoch
    for (int i = 0; i < first.View().satCount; ++i) {
        EXPECT_EQ(first.Satellite(i).blocks[0].fixStatus, kStatusUsable);
        EXPECT_GE(first.Satellite(i).elevation, 15);
    }

    // One second later the antenna has moved 1.5 m east: the velocity comes
    // from the solutions over the time since the first epoch's first
    // transmission, and the fix starts from the last solution.
    const Vector3 moved = kReceiver + Vector3(-1.5 * std::sin(0.1304), 1.5 * std::cos(0.1304), 0);
    Epoch second(fix.table, VisiblePrns(false), kEpochTime + 1, moved);
    outcome = fix.Run(second);
    EXPECT_LT(norm(second.Position() - moved), 0.05);
    EXPECT_LE(outcome.iterations, 3);
    const double dt = kEpochTime + 1 - RoundToHundredths(kEpochTime - first.Satellite(0).blocks[0].range);
    EXPECT_NEAR(second.View().vy, (moved.y - kReceiver.y) / dt, 0.05);
}

TEST(PointPosition, AgreesWithTheConversionLibrarysFixOnTheSameData) {
    const std::vector<int> prns = VisiblePrns(false);
    // The conversion library's own exact ranges (with its relativistic
    // clock term, which the engine does not apply).
    Fix fix;
    Epoch engineEpoch(fix.table, prns);
    std::vector<rawdata> library(prns.size());
    for (std::size_t i = 0; i < prns.size(); ++i) {
        const double range = ExactRange(prns[i], kReceiver);
        engineEpoch.data->satellites[i].blocks[0].range = range;
        library[i] = engineEpoch.data->satellites[i];
    }
    fix.Run(engineEpoch);

    FixState state;
    BFileEpoch epoch{};
    epoch.time = kEpochTime;
    FixEpochInputs in;
    in.satellites = library.data();
    in.satelliteCount = int(library.size());
    in.elapsedSeconds = 1;
    in.gpsEphemerides = TestSky().gps;
    in.codeBlock = 0;
    int reset = 1;
    double previousTime = 0;
    FixEpoch(state, in, epoch, reset, previousTime);
    const Vector3 libraryPosition(epoch.x, epoch.y, epoch.z);
    EXPECT_LT(norm(libraryPosition - kReceiver), 0.05);
    EXPECT_LT(norm(engineEpoch.Position() - libraryPosition), 25.0);
    EXPECT_NEAR(engineEpoch.View().pdop, +epoch.pdop, 2);
}

TEST(PointPosition, ThreeUsableSatellitesKeepTheLastEstimate) {
    Fix fix;
    std::vector<int> prns = VisiblePrns(false);
    Epoch first(fix.table, prns);
    fix.Run(first);
    const Vector3 estimate(fix.state.estimate[0], fix.state.estimate[1], fix.state.estimate[2]);
    EXPECT_LT(norm(estimate - kReceiver), 1.0);

    // Four satellites, one of them below the 18,000 km gate.
    prns.resize(4);
    Epoch second(fix.table, prns, kEpochTime + 1);
    second.data->satellites[3].blocks[0].range = 17999999.0 / 299792458.0;
    PointPositionOutcome outcome = fix.Run(second, 3);
    EXPECT_EQ(outcome.satellitesUsed, 3);
    EXPECT_EQ(second.View().pdop, 40000);
    EXPECT_EQ(second.Position().x, estimate.x);
    EXPECT_EQ(second.Position().z, estimate.z);
    EXPECT_EQ(second.View().vx, 0.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(second.Satellite(i).blocks[0].fixStatus, kStatusNoPosition);
        EXPECT_EQ(second.Satellite(i).blocks[1].fixStatus, kStatusNotUsed);  // kind 3
        EXPECT_GT(second.Satellite(i).elevation, 0);
    }
    EXPECT_EQ(second.Satellite(3).blocks[0].fixStatus, kStatusNotUsed);
    EXPECT_EQ(second.Satellite(3).elevation, 0);

    // Right after the session start the estimate is zero: no elevations.
    Fix fresh;
    prns.resize(3);
    Epoch lonely(fresh.table, prns);
    fresh.Run(lonely);
    EXPECT_EQ(lonely.View().pdop, 40000);
    EXPECT_EQ(lonely.Satellite(0).blocks[0].fixStatus, kStatusNoPosition);
    EXPECT_EQ(lonely.Satellite(0).elevation, 0);
    EXPECT_EQ(lonely.Position().x, 0.0);
}

TEST(PointPosition, SlotsWithoutWeekOrHealthAreNotUsed) {
    Fix fix;
    std::vector<int> prns = VisiblePrns(false);
    fix.table.slots[prns[0] - 1].health = 1;
    fix.table.slots[prns[1] - 1].week = 0;
    Epoch epoch(SkyTable(), prns);
    epoch.data->satellites[2].blocks[0].fixStatus = kStatusNoPosition;  // only status 24 counts
    PointPositionOutcome outcome = fix.Run(epoch);
    EXPECT_EQ(outcome.satellitesUsed, int(prns.size()) - 3);
    EXPECT_EQ(epoch.Satellite(0).blocks[0].fixStatus, kStatusNotUsed);
    EXPECT_EQ(epoch.Satellite(1).blocks[0].fixStatus, kStatusNotUsed);
    EXPECT_EQ(epoch.Satellite(2).blocks[0].fixStatus, kStatusNoPosition);
    EXPECT_EQ(epoch.Satellite(2).elevation, 0);
}

TEST(PointPosition, PdopAbove200LeavesThePositionZero) {
    // Four satellites crowded into a small patch of sky: copies of one orbit
    // with the mean anomaly and the node moved by `spread` semicircles.
    const int base = VisiblePrns(false)[0];
    const std::vector<int> prns = {1, 2, 3, 4};
    auto crowded = [&](double spread) {
        GpsEphemerisTable table = SkyTable();
        const double dm[] = {0, 1, 0, 1}, dn[] = {0, 0, 1, 1.3};
        for (int i = 0; i < 4; ++i) {
            table.slots[i] = TestSky().gps[base - 1];
            table.slots[i].m0 += spread * dm[i];
            table.slots[i].omega0 += spread * dn[i];
        }
        return table;
    };
    // The spread that gives a PDOP of 250.
    double low = 1e-4, high = 0.2;
    for (int i = 0; i < 60; ++i) {
        const double mid = std::sqrt(low * high);
        (IndependentPdop(crowded(mid), prns, kReceiver) > 250 ? low : high) = mid;
    }
    const GpsEphemerisTable table = crowded(high);
    const double pdop = IndependentPdop(table, prns, kReceiver);
    ASSERT_NEAR(pdop, 250, 1);

    Fix fix;
    Epoch first(fix.table, VisiblePrns(false));
    fix.Run(first);  // the solution now lies at the antenna
    fix.table = table;
    Epoch crowdedEpoch(table, prns, kEpochTime);
    PointPositionOutcome outcome = fix.Run(crowdedEpoch);
    EXPECT_NEAR(outcome.pdop, pdop, 1);
    EXPECT_EQ(crowdedEpoch.View().pdop, int(outcome.pdop * 100));
    EXPECT_GT(crowdedEpoch.View().pdop, 24900);
    EXPECT_LT(crowdedEpoch.View().pdop, 25100);
    EXPECT_EQ(crowdedEpoch.Position().x, 0.0);
    EXPECT_EQ(crowdedEpoch.Position().y, 0.0);
    EXPECT_EQ(crowdedEpoch.Satellite(0).elevation, 0);

    // Crowded further, PDOP above 400 is reported as 40000.
    fix.table = crowded(high / 2);
    Epoch tighter(fix.table, prns, kEpochTime);
    outcome = fix.Run(tighter);
    EXPECT_GT(outcome.pdop, 400);
    EXPECT_EQ(tighter.View().pdop, 40000);
}

TEST(PointPosition, CompressedEpochIsSolvedFromItsRecord) {
    const GpsEphemerisTable table = SkyTable();
    const std::vector<int> prns = VisiblePrns(false);
    std::vector<CompressedSatellite> satellites;
    for (int prn : prns) {
        CompressedSatellite s;
        s.prnField = prn - 1;
        s.range = uint32_t(std::llround(TravelTime(table.slots[prn - 1], kReceiver, kGpsClock, kEpochTime) * 1e10));
        s.correction = -42;
        s.statusWord = 7;
        satellites.push_back(s);
    }
    satellites.back().rejected = 1;
    std::unique_ptr<ObservationDecoding> decoding(new ObservationDecoding());
    std::memset(decoding.get(), 0, sizeof(ObservationDecoding));
    ResetSessionObservations(*decoding);
    decoding->ephemerides = table;
    std::memcpy(decoding->epoch.record.siteName, "OLD1", 4);
    BitPackedSession session;
    session.engineType = 7;
    session.firmwareClass = 3;
    session.obsKind = 4;
    const Bytes record = EncodeCompressedEpoch(true, satellites, uint32_t(kEpochTime * 1000), -4000, false, "");
    ASSERT_EQ(DecodeBitPackedRecord(21, session, *decoding, record.data(), record.size()), 0);
    const EpochView e = ViewOf(decoding->epoch.record);
    EXPECT_EQ(e.satCount, int(prns.size()));
    EXPECT_EQ(e.site, "OLD1");
    EXPECT_DOUBLE_EQ(e.time, kEpochTime);
    EXPECT_LT(norm(Vector3(e.x, e.y, e.z) - kReceiver), 0.5);
    EXPECT_DOUBLE_EQ(e.clockOffset, -4000 * 2.99792458);  // the record's, not the solution's
    EXPECT_GT(e.pdop, 0);
    EXPECT_LT(e.pdop, 40000);
    const SatelliteView first = ViewOf(decoding->epoch.satellites[0]);
    EXPECT_EQ(first.channel, 99);
    EXPECT_EQ(first.blocks[0].fixStatus, kStatusUsable);
    EXPECT_EQ(first.blocks[0].quality, 5);
    EXPECT_FLOAT_EQ(first.blocks[0].rangeCorrection, -0.42f);
    EXPECT_EQ(first.blocks[0].statusWord, 7);
    EXPECT_GE(first.elevation, 15);
    const SatelliteView last = ViewOf(decoding->epoch.satellites[prns.size() - 1]);
    EXPECT_EQ(last.blocks[0].fixStatus, kStatusNotUsed);
    EXPECT_EQ(last.blocks[0].warning, 4);
    EXPECT_EQ(last.blocks[0].quality, 0);

    // Other firmware classes: 1 ns ranges and a whole-cycle phase; a new site.
    satellites.assign(1, CompressedSatellite());
    satellites[0].range = 70000000;
    satellites[0].codeRange = -1234.56;
    session.firmwareClass = 1;
    const Bytes other = EncodeCompressedEpoch(false, satellites, 1000, 0, true, "NEW2");
    ASSERT_EQ(DecodeBitPackedRecord(21, session, *decoding, other.data(), other.size()), 0);
    const SatelliteView only = ViewOf(decoding->epoch.satellites[0]);
    EXPECT_NEAR(only.blocks[0].range, 0.07, 1e-15);
    EXPECT_EQ(only.blocks[0].phase, -1235.0);
    EXPECT_EQ(ViewOf(decoding->epoch.record).pdop, 40000);
    // 31 bits of site: the first character loses its top bit.
    EXPECT_EQ(ViewOf(decoding->epoch.record).site, std::string("NEW2"));

    Bytes shortCount = other;
    shortCount[0] = 0;
    shortCount[1] = 7;
    EXPECT_EQ(DecodeBitPackedRecord(21, session, *decoding, shortCount.data(), shortCount.size()),
              kAnswerTolvar1Length);
    Bytes damaged = other;
    damaged[4] ^= 0x10;
    EXPECT_EQ(DecodeBitPackedRecord(21, session, *decoding, damaged.data(), damaged.size()), kAnswerChecksum);
}
