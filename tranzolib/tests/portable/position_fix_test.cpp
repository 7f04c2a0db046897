// Single-epoch position fix: synthetic epochs from a known receiver position
// and exact pseudoranges (with the earth's rotation written out here), the
// no-solution and rejection rules, the GLONASS range gate and the velocity.
#include "earth_geometry.h"
#include "efile_builder.h"
#include "synthetic_sky.h"
#include "glonass_orbit.h"
#include "gps_orbit.h"
#include "position_fix.h"
#include "symmetric_inverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Doppler (0.0001 Hz, positive receding) of a receiver moving at
// `receiverVelocity` with the clock drift `drift` (m/s).
int32_t ExactDoppler(int prn, const Vector3& receiverVelocity, double drift) {
    Vector3 unit, satVelocity;
    ExactRange(prn, kReceiver, &unit, &satVelocity);
    // Only the motion along the line of sight changes the range. The clock drift adds the same
    // rate to every satellite, which is what lets the fix separate it from the velocity.
    const double rangeRate = dot(unit, satVelocity - receiverVelocity) + drift;
    // Each GLONASS satellite brings its own carrier frequency, found at index PRN - 33, while the
    // GPS satellites share one. Scaling with the wrong carrier would distort the recovered
    // velocity.
    const double frequency = IsGlonassPrn(prn) ? TestSky().glonass[prn - 33].l1Frequency : 1575420000.0;
    // A rate of 1 m/s on the GPS carrier is about 5.2550 Hz and is stored as 52550.
    return int32_t(std::lround(rangeRate / kC * frequency * 10000));
}

// The range is in seconds of travel time, not metres. Blocks 1 and 2 stay zero, so a test that
// needs a second block must mark it as offered itself.
rawdata Offered(int prn, double range, int32_t doppler = 0) {
    rawdata r{};
    r.prn = uint8_t(prn);
    r.channel = 99;
    r.blocks[0].range = range;
    r.blocks[0].doppler = doppler;
    r.blocks[0].fixStatus = kFixOffered;
    return r;
}

// Keeps the inputs and results of one receiver together, so that a second Fix() continues from the
// first one's state, epoch and previous time. `reset` starts at 1, which makes the first call a
// fresh start, and FixEpoch clears it. `clocks` has one slot more than the last PRN because it is
// indexed by the PRN itself.
struct FixRun {
    FixState state;
    std::vector<rawdata> satellites;
    BFileEpoch epoch{};
    int reset = 1;
    double previousTime = 0;
    double clocks[kLastPrn + 1] = {};
    int obsKind = 1;
    double elapsed = 1;

    void Fix(double time = kEpochTime) {
        epoch.time = time;
        // The inputs are rebuilt on each call because tests resize or replace `satellites` between
        // calls, which can change both its address and its count.
        FixEpochInputs in;
        in.satellites = satellites.data();
        in.satelliteCount = int(satellites.size());
        in.elapsedSeconds = elapsed;
        in.gpsEphemerides = TestSky().gps;
        in.glonassEphemerides = TestSky().glonass;
        in.obsKind = obsKind;
        in.codeBlock = 0;
        in.secondBlock = 2;
        in.clockCorrections = clocks;
        FixEpoch(state, in, epoch, reset, previousTime);
    }
    Vector3 Position() const { return {epoch.x, epoch.y, epoch.z}; }
};

// Satellites are stored in the order of `prns`, which lets tests address them by position. Without
// Dopplers the fields stay 0, and the velocity then has to come from the change of position.
FixRun EpochOf(const std::vector<int>& prns, bool withDoppler = false, const Vector3& receiver = kReceiver) {
    FixRun run;
    for (int prn : prns)
        run.satellites.push_back(
            Offered(prn, ExactRange(prn, receiver), withDoppler ? ExactDoppler(prn, Vector3(), 0) : 0));
    return run;
}

std::vector<int> First(std::vector<int> prns, std::size_t count) {
    // Without the minimum, resize would pad a short list with zeros, and 0 is not a valid PRN.
    prns.resize(std::min(count, prns.size()));
    return prns;
}

}  // namespace

TEST(PositionFix, TheSkyHasEnoughSatellitesAboveTheReceiver) {
    // Guards the fixture itself: later tests take the first four GPS satellites, or GLONASS alone,
    // and need at least four of each. If the synthetic sky changes, this fails first and points to
    // the cause.
    EXPECT_GE(VisiblePrns(false).size(), 6u);
    EXPECT_GE(VisiblePrns(true).size(), 4u);
}

TEST(PositionFix, RecoversTheReceiverFromExactGpsPseudoranges) {
    FixRun run = EpochOf(VisiblePrns(false));
    run.Fix();
    EXPECT_LT(norm(run.Position() - kReceiver), 0.01);
    EXPECT_NEAR(run.epoch.clockOffset, kGpsClock, 0.01);
    // The epoch stores the PDOP times 100, so these bounds mean 0.5 to 20. The unary plus hands
    // gtest a copied value rather than a reference to the field.
    EXPECT_GT(+run.epoch.pdop, 50);
    EXPECT_LT(+run.epoch.pdop, 2000);
    EXPECT_EQ(run.reset, 0);
    for (const rawdata& r : run.satellites) {
        EXPECT_EQ(r.blocks[0].fixStatus, kFixOffered);
        EXPECT_GE(r.elevation, 15);
        EXPECT_LE(r.azimuth, 180);
        EXPECT_NE(run.clocks[r.prn], 0.0);
    }
}

TEST(PositionFix, FourGpsSatellitesSolveFourUnknowns) {
    // Three coordinates and one clock use up all four ranges. With no redundancy, an error in a
    // single range would go straight into the position or the clock.
    FixRun run = EpochOf(First(VisiblePrns(false), 4));
    run.Fix();
    EXPECT_LT(norm(run.Position() - kReceiver), 0.01);
    EXPECT_NEAR(run.epoch.clockOffset, kGpsClock, 0.01);
    // No Doppler, first epoch: drift from the reset's 150000 m over the
    // elapsed time.
    EXPECT_NEAR(run.epoch.clockDrift, (kGpsClock - 150000) / run.elapsed, 0.01);
}

TEST(PositionFix, FourGpsAndOneGlonassSolveFiveUnknownsWithTheGlonassClockInTheDriftField) {
    std::vector<int> prns = First(VisiblePrns(false), 4);
    prns.push_back(VisiblePrns(true).front());
    FixRun run = EpochOf(prns);
    run.Fix();
    EXPECT_LT(norm(run.Position() - kReceiver), 0.01);
    EXPECT_NEAR(run.epoch.clockOffset, kGpsClock, 0.01);
    // When both systems take part, this field holds the GLONASS clock relative to the GPS clock in
    // metres, not a rate. A reader of the epoch has to know which systems were used before
    // interpreting it.
    EXPECT_NEAR(run.epoch.clockDrift, kGlonassClock, 0.01);
    EXPECT_NE(+run.epoch.pdop, kPdopNoSolution);
}

TEST(PositionFix, GlonassAloneSolvesFourUnknownsWithItsClockInTheOffset) {
    FixRun run = EpochOf(VisiblePrns(true));
    run.Fix();
    EXPECT_LT(norm(run.Position() - kReceiver), 0.01);
    // With no GPS range to separate them, both clock terms merge into the single clock unknown.
    EXPECT_NEAR(run.epoch.clockOffset, kGpsClock + kGlonassClock, 0.01);
}

TEST(PositionFix, AllVisibleSatellitesOfBothSystems) {
    std::vector<int> prns = VisiblePrns(false);
    for (int prn : VisiblePrns(true)) prns.push_back(prn);
    FixRun run = EpochOf(prns);
    run.Fix();
    EXPECT_LT(norm(run.Position() - kReceiver), 0.01);
    EXPECT_NEAR(run.epoch.clockDrift, kGlonassClock, 0.01);
}

TEST(PositionFix, TooFewSatellitesGiveNoSolution) {
    // One system needs four satellites. Mixing systems adds a clock unknown, so 3 + 1 and 2 + 2
    // also fail, with four ranges for five unknowns.
    struct Case { int gps, glonass; } cases[] = {{3, 0}, {0, 3}, {3, 1}, {2, 2}};
    for (const Case& c : cases) {
        std::vector<int> prns = First(VisiblePrns(false), std::size_t(c.gps));
        for (int prn : First(VisiblePrns(true), std::size_t(c.glonass))) prns.push_back(prn);
        FixRun run = EpochOf(prns);
        // Kind 3 brings the second block into play. On failure the two blocks end differently: the
        // code block reports no solution while the second block is rejected.
        run.obsKind = 3;
        for (rawdata& r : run.satellites) r.blocks[2].fixStatus = kFixOffered;
        run.epoch.clockOffset = 77;  // not written
        run.Fix();
        EXPECT_EQ(+run.epoch.pdop, kPdopNoSolution) << c.gps << "+" << c.glonass;
        EXPECT_EQ(run.Position().x, 0.0);  // the estimate: still the earth's centre
        EXPECT_EQ(+run.epoch.clockOffset, 77.0);
        for (const rawdata& r : run.satellites) {
            EXPECT_EQ(r.blocks[0].fixStatus, kFixNoSolution);
            EXPECT_EQ(r.blocks[2].fixStatus, kFixRejected);
            // With the estimate still at the earth's centre there is no local horizon, so
            // elevations stay 0. The next test shows the opposite case.
            EXPECT_EQ(r.elevation, 0);
        }
    }
}

TEST(PositionFix, NoSolutionAfterASolutionKeepsThePositionAndGivesElevations) {
    FixRun run = EpochOf(VisiblePrns(false));
    run.Fix();
    // Three satellites cannot solve, but `state` still holds the earlier position, from which
    // elevations can be computed.
    run.satellites.resize(3);
    // Statuses and elevations left by the first fix are cleared here, so the checks below see what
    // the second call wrote.
    for (rawdata& r : run.satellites) {
        r.blocks[0].fixStatus = kFixOffered;
        r.elevation = 0;
    }
    run.Fix(kEpochTime + 1);
    EXPECT_EQ(+run.epoch.pdop, kPdopNoSolution);
    EXPECT_LT(norm(run.Position() - kReceiver), 0.01);
    EXPECT_EQ(+run.epoch.vx, 0.0f);
    for (const rawdata& r : run.satellites) {
        EXPECT_EQ(r.blocks[0].fixStatus, kFixNoSolution);
        EXPECT_GE(r.elevation, 15);
    }
}

TEST(PositionFix, RejectsRangesOutsideTheGateAndSatellitesWithoutUsableEphemeris) {
    std::vector<int> prns = VisiblePrns(false);
    FixRun run = EpochOf(prns);
    run.satellites.push_back(Offered(prns[0], 0.09));       // 26 980 km
    run.satellites.push_back(Offered(prns[1], 0.0));        // no measurement
    run.satellites.push_back(Offered(25, 0.07));            // week 0: no ephemeris
    run.satellites.push_back(Offered(0, 0.07));             // no such PRN
    run.satellites.push_back(Offered(57, 0.07));
    // A private copy keeps the changed health flag out of the sky that other tests share. Fix()
    // always passes TestSky(), so the inputs are set up by hand here.
    Sky sky = TestSky();
    // GPS ephemerides are indexed by PRN - 1, and `prns[2]` belongs to `satellites[2]` because
    // EpochOf keeps the order.
    sky.gps[prns[2] - 1].health = 1;
    run.satellites[2].blocks[0].fixStatus = kFixOffered;
    run.epoch.time = kEpochTime;
    FixEpochInputs in;
    in.satellites = run.satellites.data();
    in.satelliteCount = int(run.satellites.size());
    in.gpsEphemerides = sky.gps;
    in.glonassEphemerides = sky.glonass;
    FixEpoch(run.state, in, run.epoch, run.reset, run.previousTime);
    const std::size_t n = prns.size();
    EXPECT_EQ(run.satellites[2].blocks[0].fixStatus, kFixRejected);  // unhealthy
    // The five appended entries start at index n. Two of them repeat PRNs that also have good
    // ranges, so rejection must apply to the entry and not to the PRN.
    for (std::size_t i = n; i < run.satellites.size(); ++i)
        EXPECT_EQ(run.satellites[i].blocks[0].fixStatus, kFixRejected) << i;
    EXPECT_LT(norm(run.Position() - kReceiver), 0.01);  // from the others
}

TEST(PositionFix, GlonassRangeWithWholeSecondsPassesTheGate) {
    const int prn = VisiblePrns(true).front();
    FixRun run = EpochOf({prn});
    // Thirteen whole seconds from the time scales plus 0.072 s of travel. The gate must judge the
    // fraction, since 13.072 s as a distance would be far out of bounds.
    run.satellites[0].blocks[0].range = 13.072;
    run.Fix();
    EXPECT_EQ(run.state.satelliteCount, 1);
    // One satellite cannot give a position, but this status differs from kFixRejected and so shows
    // that the range passed the gate.
    EXPECT_EQ(run.satellites[0].blocks[0].fixStatus, kFixNoSolution);
    // Transmission time on the UTC scale, clock-corrected.
    EXPECT_NEAR(run.state.satellites[0].transmissionTime + run.clocks[prn], kEpochTime - 13.072, 1e-9);
}

TEST(PositionFix, AtMostTwentyFourSatellitesEnterTheFix) {
    FixRun run;
    // Twenty-four GPS satellites fill the table before the four GLONASS ones are reached, so list
    // order decides who is left out. The ranges are not consistent with a position, which is why
    // the test looks only at the count and the statuses.
    for (int prn = 1; prn <= 24; ++prn) run.satellites.push_back(Offered(prn, 0.07));
    for (int prn = 33; prn <= 36; ++prn) run.satellites.push_back(Offered(prn, 13.07));
    run.Fix();
    EXPECT_EQ(run.state.satelliteCount, kMaxFixSatellites);
    for (std::size_t i = 24; i < run.satellites.size(); ++i)
        EXPECT_EQ(run.satellites[i].blocks[0].fixStatus, kFixRejected);
}

TEST(PositionFix, VelocityAndDriftFromTheDopplers) {
    FixRun run = EpochOf(VisiblePrns(false));
    const Vector3 velocity(12.5, -3.25, 0.75);
    const double drift = 40.0;  // m/s
    // The Dopplers are replaced after the ranges were built for a receiver at rest. Position and
    // velocity are thus solved from independent data, and with GPS alone the drift field holds a
    // true rate.
    for (rawdata& r : run.satellites) r.blocks[0].doppler = ExactDoppler(r.prn, velocity, drift);
    run.Fix();
    EXPECT_NEAR(run.epoch.vx, velocity.x, 0.01);
    EXPECT_NEAR(run.epoch.vy, velocity.y, 0.01);
    EXPECT_NEAR(run.epoch.vz, velocity.z, 0.01);
    EXPECT_NEAR(run.epoch.clockDrift, drift, 0.01);
}

TEST(PositionFix, VelocityFromThePreviousEpochWithoutDoppler) {
    const Vector3 moved = kReceiver + Vector3(20, -10, 5);
    FixRun run = EpochOf(VisiblePrns(false));
    run.Fix();
    // This must follow the first Fix(), whose reset sets the previous time to 0. The five seconds
    // turn the move of (20, -10, 5) m into (4, -2, 1) m/s.
    run.previousTime = kEpochTime - 5;  // the caller passes the solved epoch's time
    FixRun second = EpochOf(VisiblePrns(false), false, moved);
    // Only the satellites are taken over. The state and epoch of the first run must stay, as they
    // hold the position from which the velocity is measured.
    run.satellites = second.satellites;
    run.Fix();  // same epoch time, moved receiver: the previous time differs
    EXPECT_LT(norm(run.Position() - moved), 0.01);
    EXPECT_NEAR(run.epoch.vx, 20 / 5.0, 1e-3);
    EXPECT_NEAR(run.epoch.vy, -10 / 5.0, 1e-3);
    EXPECT_NEAR(run.epoch.vz, 5 / 5.0, 1e-3);
}

TEST(PositionFix, VelocityThatNoFloatHoldsIsWrittenAsZero) {
    FixRun run = EpochOf(VisiblePrns(false));
    // Coordinates of millions of metres divided by 1e-300 s still fit a double, but they far
    // exceed the float limit of about 3.4e38. The position must survive even though the velocity
    // is dropped.
    run.elapsed = 1e-300;  // first epoch: from the earth's centre over this interval
    run.Fix();
    EXPECT_LT(norm(run.Position() - kReceiver), 0.01);
    EXPECT_EQ(+run.epoch.vx, 0.0f);
    EXPECT_EQ(+run.epoch.vy, 0.0f);
    EXPECT_EQ(+run.epoch.vz, 0.0f);
}

TEST(PositionFix, ResetClearsThePreviousEpochTime) {
    FixRun run = EpochOf(VisiblePrns(false));
    run.previousTime = 1234;
    run.Fix();
    EXPECT_EQ(run.reset, 0);
    EXPECT_EQ(run.previousTime, 0.0);
    run.previousTime = 1234;
    run.Fix();
    EXPECT_EQ(run.previousTime, 1234.0);  // no reset: left to the caller
}

// An epoch of four satellites close together in the sky, `spread`
// (semicircles) apart in mean anomaly and node; the epoch's x starts at 11.
static FixRun CrowdedEpoch(double spread) {
    const int prn = VisiblePrns(false).front();
    Sky sky = TestSky();
    for (int i = 0; i < 4; ++i) {
        // Reads TestSky() rather than the local copy, because the loop overwrites that copy. If
        // prn were 2, step 1 would shift its own source and steps 2 and 3 would inherit the shift.
        sky.gps[i] = TestSky().gps[prn - 1];
        sky.gps[i].m0 += i * spread;
        // The node alternates while the anomaly grows steadily, so the four satellites do not
        // simply follow one another along a single orbit.
        sky.gps[i].omega0 += (i % 2) * spread;
    }
    FixRun run;
    // These ranges are about 3 km apart and fit no real position, which is enough because the PDOP
    // is what the callers examine.
    for (int i = 0; i < 4; ++i) run.satellites.push_back(Offered(i + 1, 0.07 + i * 1e-5));
    run.epoch.x = 11;
    run.epoch.time = kEpochTime;
    FixEpochInputs in;
    in.satellites = run.satellites.data();
    in.satelliteCount = 4;
    in.gpsEphemerides = sky.gps;
    in.glonassEphemerides = sky.glonass;
    FixEpoch(run.state, in, run.epoch, run.reset, run.previousTime);
    return run;
}

TEST(PositionFix, BadGeometryWritesOnlyThePdop) {
    FixRun run = CrowdedEpoch(2e-3);
    // Above 400 the epoch receives the no-solution mark instead of a number, while the state keeps
    // the computed PDOP.
    EXPECT_GT(run.state.pdop, 400);
    EXPECT_EQ(+run.epoch.pdop, kPdopNoSolution);
    EXPECT_EQ(+run.epoch.x, 11.0);

    // A spread whose PDOP lies between 20 and 400: reported x 100.
    bool found = false;
    // The spread grows by a fifth each time, about 26 values up to 0.2, until one falls in the
    // wanted band. Without `found` the test would pass even if none did.
    for (double spread = 2e-3; spread < 0.2 && !found; spread *= 1.2) {
        run = CrowdedEpoch(spread);
        if (run.state.pdop <= 20 || run.state.pdop > 400) continue;
        found = true;
        // The conversion cuts off rather than rounds: a PDOP of 35.678 is stored as 3567. The
        // position is withheld here as well.
        EXPECT_EQ(+run.epoch.pdop, int(run.state.pdop * 100)) << spread;
        EXPECT_EQ(+run.epoch.x, 11.0);
    }
    EXPECT_TRUE(found);
}

TEST(PositionFix, SurvivesRandomEphemeridesAndRanges) {
    // The fixed seed makes a failing round repeatable. There are no expectations in the loop: the
    // test passes when every call returns without a crash.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 300; ++round) {
        Sky sky = TestSky();
        unsigned char* gpsBytes = reinterpret_cast<unsigned char*>(sky.gps);
        unsigned char* glonassBytes = reinterpret_cast<unsigned char*>(sky.glonass);
        // At most forty bytes per table are altered, so most ephemerides remain plausible and the
        // calculation gets past the first checks.
        for (int k = 0; k < 40; ++k) {
            gpsBytes[std::size_t(random()) % sizeof(sky.gps)] = uint8_t(byte(random));
            glonassBytes[std::size_t(random()) % sizeof(sky.glonass)] = uint8_t(byte(random));
        }
        FixRun run;
        // Counts run from 1 to 30 and so also exceed the limit of 24.
        const int count = 1 + int(random() % 30);
        for (int i = 0; i < count; ++i) {
            rawdata r{};
            unsigned char* bytes = reinterpret_cast<unsigned char*>(&r);
            for (std::size_t k = 0; k < sizeof(r); ++k) bytes[k] = uint8_t(byte(random));
            // About half the satellites get a range between 0.06 and 0.06999 s and about half are
            // marked as offered. Purely random bytes would seldom get past the gate.
            if (random() % 2) r.blocks[0].range = 0.06 + (random() % 1000) * 1e-5;
            if (random() % 2) r.blocks[0].fixStatus = kFixOffered;
            // Set after the random bytes, which would overwrite it. Values 0 to 59 include 0 and
            // 57 to 59, which are not valid PRNs.
            r.prn = uint8_t(random() % 60);
            run.satellites.push_back(r);
        }
        run.epoch.time = double(random() % 604800);
        FixEpochInputs in;
        in.satellites = run.satellites.data();
        in.satelliteCount = count;
        in.gpsEphemerides = sky.gps;
        in.glonassEphemerides = sky.glonass;
        in.obsKind = 3;
        // Block indexes reach from -2 to 3, beyond the blocks 0 to 2 used by the other tests.
        // Every seventh round shifts the code block down by two to produce the negative ones.
        in.codeBlock = int(random() % 4) - (round % 7 == 0 ? 2 : 0);
        in.secondBlock = int(random() % 5) - 1;
        in.clockCorrections = run.clocks;
        FixEpoch(run.state, in, run.epoch, run.reset, run.previousTime);
    }
}

TEST(InvertSymmetric, InvertsAPositiveDefiniteMatrix) {
    double m[9] = {4, 2, 0.6, 2, 5, 1, 0.6, 1, 3};
    // The inversion overwrites its input, so the product check needs this second copy.
    const double original[9] = {4, 2, 0.6, 2, 5, 1, 0.6, 1, 3};
    // Expanded along the first row: 56 - 10.8 - 0.6 = 44.6. The function returns the determinant
    // along with the inverse.
    const double determinant = 4 * (15 - 1) - 2 * (6 - 0.6) + 0.6 * (2 - 3);
    EXPECT_NEAR(InvertSymmetric(m, 3), determinant, 1e-12);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double product = 0;
            for (int k = 0; k < 3; ++k) product += original[i * 3 + k] * m[k * 3 + j];
            EXPECT_NEAR(product, i == j ? 1 : 0, 1e-14);
        }
}

TEST(InvertSymmetric, FailsWithoutChangingTheMatrix) {
    // A return of 0 means failure. In the first case the second pivot is 4 - 2 * 2 = 0, in the
    // second it is 4 - 3 * 3 = -5.
    struct Case { double m[4]; int n; } cases[] = {
        {{1, 2, 2, 4}, 2},     // singular
        {{1, 3, 3, 4}, 2},     // indefinite
        {{-1, 0, 0, 1}, 2},    // negative pivot
        {{NAN, 0, 0, 1}, 2},
        {{1, 0, 0, 1}, 0},     // no matrix
    };
    for (Case& c : cases) {
        double copy[4];
        std::memcpy(copy, c.m, sizeof copy);
        EXPECT_EQ(InvertSymmetric(c.m, c.n), 0.0);
        // Bytes are compared because NaN is unequal to itself, so comparing numbers would fail on
        // an unchanged matrix.
        EXPECT_EQ(std::memcmp(copy, c.m, sizeof copy), 0);
    }
}
