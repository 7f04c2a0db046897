/*
 * Checks the calculator's results against a synthetic almanac and a fixed planning interval held
 * by a shared fixture. A test computes once for a site, then edits the stored tracks, satellite
 * states or switches and computes again at a chosen recompute level, so that just the stage under
 * test runs. The results stay in the calculator's public arrays, indexed by satellite and epoch,
 * and each stage reads what the previous one left there: positions, then angles, then visibility
 * and DOP. DOP values are compared with a separate least-squares solution worked in double
 * precision from the same stored positions.
 */
#include "calculator.h"

#include "almanac_file_builder.h"
#include "dense_inverse.h"
#include "fixed_interval_host.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace vezlo;

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Members are built in declaration order, so the scratch directory and the host exist before the
// calculator and outlive it. Tests change calc, host and site freely because gtest builds a new
// fixture for each one.
class CalculatorCompute : public testing::Test {
protected:
    void SetUp() override {
        std::string path = dir.Path("alm00.185");
        SpreadConstellation().Write(path);
        calc.LoadAlmanac(path.c_str());
        ASSERT_EQ(kAlmanacLoaded, calc.loadStatus);
        host.SetInterval(0, 0, 24, 0, 3, 7, 2000);
        site.latitude = 48.1;
        site.longitude = 11.6;
        site.altitude = 520.0;
        site.timeOffset = 2.0f;
        calc.cutOff = static_cast<float>(10.0 * kDeg);
    }

    // Every track point and per-epoch value, to compare before and after.
    std::vector<unsigned char> Snapshot() const {
        // The comparison is bitwise over the first epochCount entries of each series, so a change
        // in any one value shows. Two snapshots can only match when they were taken with the same
        // epoch count.
        std::vector<unsigned char> bytes;
        auto add = [&bytes](const void* p, size_t n) {
            const unsigned char* b = static_cast<const unsigned char*>(p);
            bytes.insert(bytes.end(), b, b + n);
        };
        size_t n = static_cast<size_t>(calc.epochCount);
        for (const TrackPoint* points : calc.track) add(points, n * sizeof(TrackPoint));
        for (const float* series : {calc.pdop, calc.gdop, calc.hdop, calc.vdop, calc.tdop}) add(series, n * sizeof(float));
        add(calc.svCount, n * sizeof(int));
        add(calc.dopValid, n * sizeof(int));
        return bytes;
    }

    // State 1 switches a satellite off and 0 switches it on. The numbers are 1-based, so number n
    // is calc.track[n - 1]. The stored results do not follow until the next compute at
    // kRecomputeVisibility or a lower level.
    void DisableAllBut(const std::vector<int>& numbers) {
        for (int n = 1; n <= kSatelliteCount; ++n) calc.SetSatelliteState(n, 1);
        for (int n : numbers) calc.SetSatelliteState(n, 0);
    }

    ScratchDir dir;
    FixedIntervalHost host;
    Calculator calc;
    ComputeSite site;
};

// Independent least squares: design rows from the stored satellite
// positions, Q = (H^T H)^-1, the five DOP values from Q.
struct ReferenceDop {
    double gdop = 0, pdop = 0, hdop = 0, vdop = 0, tdop = 0;
};

// Repeats the calculator's geometry for one epoch by its own route: site to earth-fixed
// coordinates, one design row per visible satellite, normal matrix, inverse, then sums over the
// diagonal. It takes visibility from the calculator, so it checks the DOP values and not the
// choice of satellites.
ReferenceDop LeastSquaresDop(const Calculator& calc, const ComputeSite& site, int epoch, bool twoD) {
    double lat = site.latitude * kDeg, lon = site.longitude * kDeg;
    const double a = 6378137.0, e2 = 0.0818191913305 * 0.0818191913305;
    // Radius of curvature in the prime vertical, which turns geodetic latitude, longitude and
    // altitude into the earth-fixed vector r.
    double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    double r[3] = {(n + site.altitude) * std::cos(lat) * std::cos(lon),
                   (n + site.altitude) * std::cos(lat) * std::sin(lon), (n * (1 - e2) + site.altitude) * std::sin(lat)};
    double north[3] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    double east[3] = {-std::sin(lon), std::cos(lon), 0};
    double up[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    bool gps = false, glonass = false;
    for (int s = 0; s < kSatelliteCount; ++s) {
        // Indices 0 to 31 count as GPS and those from 32 on as GLONASS.
        if (calc.track[s][epoch].visible) (s < 32 ? gps : glonass) = true;
    }
    // Each system in view adds a clock unknown of its own. Both systems in 3D give 3 + 2 = 5
    // unknowns, GPS alone gives 4, and GPS alone in 2D gives 3.
    int clocks = (gps ? 1 : 0) + (glonass ? 1 : 0);
    int geometry = twoD ? 2 : 3;
    int m = geometry + clocks;
    std::vector<double> normal(m * m, 0.0);
    for (int s = 0; s < kSatelliteCount; ++s) {
        const TrackPoint& p = calc.track[s][epoch];
        if (!p.visible) continue;
        double d[3] = {p.x - r[0], p.y - r[1], p.z - r[2]};
        // The planner's range model: geometric distance plus the Sagnac
        // term (earth rotation rate over the speed of light), up to ~40 m.
        double range = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) +
                       (r[1] * p.x - r[0] * p.y) * 7.2921151467e-5 / 299792458.0;
        std::vector<double> row(m, 0.0);
        for (int k = 0; k < 3; ++k) {
            // Because range includes the Sagnac term, this is not exactly a unit vector. Dividing
            // by the plain distance would give slightly different rows from the planner's model.
            double u = -d[k] / range;
            // In 2D the direction must be projected on north and east so that the height can be
            // dropped. In 3D the earth-fixed axes will do, since the sum of the three position
            // variances does not depend on how the axes are turned.
            if (twoD) {
                row[0] += u * north[k];
                row[1] += u * east[k];
            } else {
                row[k] = u;
            }
        }
        // The second clock column exists only when both systems are in view. GLONASS alone uses
        // the first one, or the index would run past the row.
        row[geometry + ((clocks == 2 && s >= 32) ? 1 : 0)] = 1.0;
        for (int i = 0; i < m; ++i) {
            // Adds the outer product of the row with itself, which builds H^T H satellite by
            // satellite without storing H.
            for (int j = 0; j < m; ++j) normal[i * m + j] += row[i] * row[j];
        }
    }
    std::vector<double> q;
    GaussJordanInverse(normal, m, q);
    ReferenceDop dop;
    double position = 0, clock = 0;
    for (int k = 0; k < geometry; ++k) position += q[k * m + k];
    for (int k = geometry; k < m; ++k) clock += q[k * m + k];
    dop.gdop = std::sqrt(position + clock);
    dop.pdop = std::sqrt(position);
    dop.tdop = std::sqrt(clock);
    if (!twoD) {
        // Variance along a local axis, a^T Q a over the 3 by 3 position block. It needs the
        // earth-fixed unknowns of the 3D case; in 2D hdop and vdop keep their initial 0.
        auto variance = [&q, m](const double* axis) {
            double sum = 0;
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) sum += axis[i] * q[i * m + j] * axis[j];
            }
            return sum;
        };
        dop.hdop = std::sqrt(variance(north) + variance(east));
        dop.vdop = std::sqrt(variance(up));
    }
    return dop;
}

// Epochs without a DOP solution are skipped, so a run with none would pass unnoticed. The caller
// therefore sets solved to 0 first and checks the count afterwards. A failing ASSERT leaves this
// helper only, not the calling test.
void ExpectDopMatches(const Calculator& calc, const ComputeSite& site, bool twoD, int& solved) {
    for (int i = 0; i < calc.epochCount; ++i) {
        if (!calc.dopValid[i] || calc.gdop[i] == 0.0f) continue;
        ReferenceDop ref = LeastSquaresDop(calc, site, i, twoD);
        const double tolerance = 1e-6;
        ASSERT_NEAR(ref.gdop, calc.gdop[i], tolerance * ref.gdop) << i;
        ASSERT_NEAR(ref.pdop, calc.pdop[i], tolerance * ref.pdop) << i;
        ASSERT_NEAR(ref.tdop, calc.tdop[i], tolerance * ref.tdop) << i;
        // The small constant keeps the tolerance above zero in 2D, where the reference value is 0.
        ASSERT_NEAR(ref.hdop, calc.hdop[i], tolerance * ref.hdop + 1e-12) << i;
        ASSERT_NEAR(ref.vdop, calc.vdop[i], tolerance * ref.vdop + 1e-12) << i;
        ++solved;
    }
}

}  // namespace

TEST_F(CalculatorCompute, WindowPlacement) {
    // The cases run in order on one calculator, and each starts from the window the previous one
    // left. A step is 900 seconds, so 13:00 is step 46800 / 900 = 52, and 13:00 to 14:01 covers 4
    // whole steps, hence 5 epochs. For 22:00 to 2:00 the middle is 86400, the window starts 43200
    // earlier, and the first step is (79200 - 43200) / 900 = 40.
    struct Case { int bh, bm, eh, em; int windowStart, firstStep, displayedSteps; } cases[] = {
        {13, 0, 14, 1, 0, 52, 5},            // inside the fresh window
        {10, 0, 10, 0, 36000, 0, 97},        // equal times: 24 hours, re-centred
        {0, 30, 23, 0, 0, 2, 91},            // re-centring below 0 clamps to 0..86400
        {22, 0, 2, 0, 43200, 40, 17},        // the end on the next day
        {23, 0, 1, 0, 43200, 44, 9}};        // inside the moved window: it stays
    for (const Case& c : cases) {
        host.SetInterval(c.bh, c.bm, c.eh, c.em, 3, 7, 2000);
        ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeNothing));
        SCOPED_TRACE(testing::Message() << c.bh << ":" << c.bm << "-" << c.eh << ":" << c.em);
        EXPECT_EQ(c.windowStart, calc.windowStart);
        EXPECT_EQ(c.windowStart + 86400, calc.windowEnd);
        EXPECT_EQ(c.firstStep, calc.firstStep);
        EXPECT_EQ(c.displayedSteps, calc.displayedSteps);
        EXPECT_EQ(c.bh * 3600 + c.bm * 60, calc.IntervalStartSeconds());
    }
}

TEST_F(CalculatorCompute, RefusesWithoutAlmanacIntervalOrValidLevel) {
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeNothing)) << "clears the recompute flag";
    // This interval ends after the window 0..86400, so the window has to move. The refused level
    // stops the computation but not the move, which leaves the stored tracks belonging to the old
    // window.
    host.SetInterval(22, 0, 2, 0, 3, 7, 2000);
    EXPECT_EQ(0, calc.ComputeForSite(site, 5)) << "a level outside 1..4";
    EXPECT_EQ(43200, calc.windowStart) << "the window still moves";
    EXPECT_EQ(40, calc.firstStep);
    EXPECT_EQ(0, calc.ComputeForSite(site, 0));
    // The pending flag is what makes the next call at kRecomputeNothing compute in full. Without
    // it the old tracks would be shown against the new window.
    EXPECT_EQ(1, calc.recompute) << "results of the old window are recomputed by the next valid call";
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeNothing));
    EXPECT_EQ(0, calc.recompute);

    host.hasInterval = false;
    EXPECT_EQ(0, calc.ComputeForSite(site, kRecomputePositions)) << "no interval";
    EXPECT_EQ(0, calc.IntervalStartSeconds());

    // The interval comes back first, so that the failed load is the only reason left for the
    // refusal.
    host.hasInterval = true;
    calc.LoadAlmanac(dir.Path("missing").c_str());
    EXPECT_EQ(0, calc.ComputeForSite(site, kRecomputePositions)) << "no almanac";
}

// Edited values act as tracers: one that survives a call shows that its stage did not run, and one
// that is overwritten shows that it did. The levels run from 4 down to 1, so the same edits serve
// several checks.
TEST_F(CalculatorCompute, EachLevelDoesNoMoreThanItMust) {
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeNothing)) << "the first call computes everything";
    TrackPoint computed = calc.track[0][10];
    EXPECT_NE(0.0f, computed.x);
    std::vector<unsigned char> full = Snapshot();

    // Level 4: nothing at all.
    calc.track[0][10].x += 1000.0f;
    calc.track[1][10].elevation = 1.0f;
    calc.gdop[20] = -1.0f;
    std::vector<unsigned char> edited = Snapshot();
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeNothing));
    EXPECT_EQ(edited, Snapshot());

    // Level 3: visibility and DOP from the stored angles only.
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeVisibility));
    EXPECT_EQ(computed.x + 1000.0f, calc.track[0][10].x);
    EXPECT_EQ(1.0f, calc.track[1][10].elevation);
    // The DOP of epoch 20 was overwritten, so level 3 did run its own stage while the edited
    // position and elevation stayed.
    EXPECT_NE(-1.0f, calc.gdop[20]);

    // Level 2: angles from the stored positions.
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeAngles));
    EXPECT_EQ(computed.x + 1000.0f, calc.track[0][10].x);
    EXPECT_NE(computed.azimuth, calc.track[0][10].azimuth) << "angles follow the edited position";
    EXPECT_NE(1.0f, calc.track[1][10].elevation);

    // Level 1: everything again.
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputePositions));
    // Bitwise equality with the first snapshot shows that no edit is left and that the computation
    // is repeatable.
    EXPECT_EQ(full, Snapshot());

    // A new step and an interval outside the window both raise any level to 1.
    calc.track[0][10].x += 1000.0f;
    host.SetInterval(22, 0, 2, 0, 3, 7, 2000);
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeNothing));
    EXPECT_NE(computed.x + 1000.0f, calc.track[0][10].x);
    // With 300-second steps the day has 86400 / 300 + 1 = 289 epochs. Index 288 is the last, and a
    // position there shows that the longer series was filled to its end.
    calc.SetStep(300);
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeNothing));
    EXPECT_EQ(289, calc.epochCount);
    EXPECT_NE(0.0f, calc.track[0][288].x);
    EXPECT_EQ(0, calc.recompute);
}

TEST_F(CalculatorCompute, SatelliteCountsOnlyWhileVisibleAtTheNextEpochToo) {
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputePositions));
    DisableAllBut({1});
    // The satellite stands above the cut-off at epochs 10 to 20. Epoch 20 is not counted, because
    // at 21 it is already below. The following compute must stay at the visibility level, since a
    // lower one would overwrite these angles.
    for (int i = 0; i < calc.epochCount; ++i) calc.track[0][i].elevation = (i >= 10 && i <= 20) ? 0.5f : -0.5f;
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeVisibility));
    for (int i = 0; i < calc.epochCount; ++i) {
        int expected = (i >= 10 && i <= 19) ? 1 : 0;
        EXPECT_EQ(expected, calc.track[0][i].visible) << i;
        EXPECT_EQ(expected, calc.svCount[i]) << i;
        EXPECT_EQ(0, calc.dopValid[i]) << "one satellite is too few";
        EXPECT_EQ(0, calc.track[5][i].visible) << "disabled";
    }
    // Visible at the last epoch counts there.
    calc.track[0][96].elevation = 0.5f;
    calc.ComputeForSite(site, kRecomputeVisibility);
    EXPECT_EQ(1, calc.track[0][96].visible);
    EXPECT_EQ(0, calc.track[0][95].visible);

    // An elevation equal to the cut-off is not visible.
    for (int i = 0; i < calc.epochCount; ++i) calc.track[0][i].elevation = calc.cutOff;
    calc.ComputeForSite(site, kRecomputeVisibility);
    for (int i = 0; i < calc.epochCount; ++i) EXPECT_EQ(0, calc.track[0][i].visible) << i;
}

TEST_F(CalculatorCompute, ObstructionsHideDirectionsThroughTheSite) {
    struct Recorder {
        // Returns 0 for a blocked direction and non-zero for a free one. The owner pointer arrives
        // as const, and the cast is valid because the recorder itself is not a const object.
        static int EasternHalfBlocked(const void* owner, const point<double>& direction) {
            Recorder* self = const_cast<Recorder*>(static_cast<const Recorder*>(owner));
            ++self->calls;
            self->last = direction;
            return direction.azimuth < 180.0 ? 0 : -1;
        }
        int calls = 0;
        point<double> last;
    } recorder;
    site.isBlocked = &Recorder::EasternHalfBlocked;
    site.owner = &recorder;
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputePositions));
    EXPECT_GT(recorder.calls, 0);
    int visible = 0;
    for (int s = 0; s < kSatelliteCount; ++s) {
        for (int i = 0; i < calc.epochCount; ++i) {
            if (!calc.track[s][i].visible) continue;
            ++visible;
            EXPECT_GE(calc.track[s][i].azimuth, static_cast<float>(kDeg * 180.0));
        }
    }
    // Makes sure the loop had something to check; with no satellite visible it would pass without
    // testing anything.
    EXPECT_GT(visible, 0);

    // IsVisible takes radians, elevation first, and uses the site of the last compute, so it still
    // calls the recorder.
    EXPECT_EQ(1, calc.IsVisible(static_cast<float>(30 * kDeg), static_cast<float>(200 * kDeg)));
    EXPECT_NEAR(30.0, recorder.last.elevation, 1e-4) << "directions reach the site in degrees";
    EXPECT_NEAR(200.0, recorder.last.azimuth, 1e-4);
    EXPECT_EQ(0, calc.IsVisible(static_cast<float>(30 * kDeg), static_cast<float>(90 * kDeg)));
    calc.useObstructions = 0;
    EXPECT_EQ(1, calc.IsVisible(static_cast<float>(30 * kDeg), static_cast<float>(90 * kDeg)));
    // Switching the obstructions off leaves the cut-off in force, and an elevation equal to it is
    // still not visible.
    EXPECT_EQ(0, calc.IsVisible(calc.cutOff, 0.0f));
}

TEST_F(CalculatorCompute, DopMatchesIndependentLeastSquares3D) {
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputePositions));
    int solved = 0;
    ExpectDopMatches(calc, site, false, solved);
    // The day has 97 epochs at the 900-second step, so nearly all of them must have been solved
    // and compared.
    EXPECT_GT(solved, 90);
    EXPECT_EQ(5, calc.unknowns) << "both systems in view";

    // Numbers 33 to 56 are the track indices from 32 on. Switching them off removes one clock
    // unknown, 5 to 4.
    for (int n = 33; n <= 56; ++n) calc.SetSatelliteState(n, 1);
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeVisibility));
    solved = 0;
    ExpectDopMatches(calc, site, false, solved);
    EXPECT_GT(solved, 90);
    EXPECT_EQ(4, calc.unknowns) << "GPS only";
}

TEST_F(CalculatorCompute, DopMatchesIndependentLeastSquares2D) {
    calc.mode2D = 1;
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputePositions));
    int solved = 0;
    ExpectDopMatches(calc, site, true, solved);
    EXPECT_GT(solved, 90);
    for (int i = 0; i < calc.epochCount; ++i) {
        EXPECT_EQ(0.0f, calc.hdop[i]);
        EXPECT_EQ(0.0f, calc.vdop[i]);
    }
}

TEST_F(CalculatorCompute, SmallestSatelliteSetsThatAreSolved) {
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputePositions));
    // The satellites in view at epochs 0 and 1.
    std::vector<int> gps, glonass;
    for (int s = 0; s < kSatelliteCount; ++s) {
        // Visible at epoch 0 implies above the cut-off at epoch 1 too. The lists hold satellite
        // numbers, index plus one, as DisableAllBut expects.
        if (calc.track[s][0].visible) (s < 32 ? gps : glonass).push_back(s + 1);
    }
    ASSERT_GE(gps.size(), 4u);
    ASSERT_GE(glonass.size(), 1u);

    // 4 GPS and 1 GLONASS in 3D: 5 unknowns, 5 satellites.
    DisableAllBut({gps[0], gps[1], gps[2], gps[3], glonass[0]});
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeVisibility));
    EXPECT_EQ(5, calc.svCount[0]);
    EXPECT_EQ(1, calc.dopValid[0]);
    EXPECT_GT(calc.gdop[0], 0.0f);
    int solved = 0;
    ExpectDopMatches(calc, site, false, solved);

    // 3 GPS in 2D: 3 unknowns.
    calc.mode2D = 1;
    DisableAllBut({gps[0], gps[1], gps[2]});
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeVisibility));
    EXPECT_EQ(3, calc.svCount[0]);
    EXPECT_EQ(1, calc.dopValid[0]);
    EXPECT_GT(calc.pdop[0], 0.0f);
    EXPECT_EQ(0.0f, calc.hdop[0]);

    // 3 GPS in 3D are too few.
    calc.mode2D = 0;
    // Three satellites cannot determine 3 coordinates and a clock. The epoch is marked invalid and
    // its DOP reset to 0, not left at the value of the previous run.
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputeVisibility));
    EXPECT_EQ(0, calc.dopValid[0]);
    EXPECT_EQ(0.0f, calc.gdop[0]);
}

TEST_F(CalculatorCompute, LocalAxesOfTheSite) {
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputePositions));
    double lat = 48.1 * kDeg, lon = 11.6 * kDeg;
    // The nine values are three rows: north at 0 to 2, east at 3 to 5, up at 6 to 8. East has no
    // component along the earth's axis, so element 5 is exactly 0.
    EXPECT_NEAR(-std::cos(lon) * std::sin(lat), calc.localAxes[0], 1e-15);
    EXPECT_NEAR(std::cos(lat), calc.localAxes[2], 1e-15);
    EXPECT_NEAR(-std::sin(lon), calc.localAxes[3], 1e-15);
    EXPECT_EQ(0.0, calc.localAxes[5]);
    EXPECT_NEAR(std::sin(lat), calc.localAxes[8], 1e-15);
}

TEST_F(CalculatorCompute, SitesThatAreNotNumbersAreRefused) {
    ComputeSite bad = site;
    bad.latitude = std::nan("");
    EXPECT_EQ(0, calc.ComputeForSite(bad, kRecomputePositions));
    bad = site;
    bad.timeOffset = INFINITY;
    EXPECT_EQ(0, calc.ComputeForSite(bad, kRecomputePositions));
    // Far-off but finite values compute without a fault.
    bad = site;
    // Close to the largest float but finite, so the site is accepted. The return value is checked
    // here, not the results.
    bad.timeOffset = 3.0e38f;
    EXPECT_EQ(1, calc.ComputeForSite(bad, kRecomputePositions));
    bad.timeOffset = -3.0e38f;
    EXPECT_EQ(1, calc.ComputeForSite(bad, kRecomputePositions));
    bad = site;
    bad.altitude = 1e300;
    EXPECT_EQ(1, calc.ComputeForSite(bad, kRecomputeAngles));
}

TEST_F(CalculatorCompute, IntervalsBeyondADayShowNoEpochs) {
    // An hour of 30000 lies far outside a day. Either no epoch is displayed or the displayed range
    // must end within epochCount, because both values index the per-epoch arrays.
    const int16_t begin[5] = {30000, 0, 3, 7, 2000};
    const int16_t end[5] = {0, 0, 4, 7, 2000};
    host.interval = TimeInterval(begin, end);
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputePositions));
    EXPECT_GE(calc.displayedSteps, 0);
    EXPECT_TRUE(calc.displayedSteps == 0 || calc.firstStep + calc.displayedSteps <= calc.epochCount);
}
