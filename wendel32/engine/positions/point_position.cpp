/*
 * Computes a receiver position and clock term from one epoch's pseudoranges by iterated least
 * squares. Satellites are selected and placed at their transmission times, then each pass
 * linearises about state.estimate, solves the normal equations by Cholesky factorisation and moves
 * the estimate. The result goes into the epoch record, and fix status, elevation and azimuth into
 * the satellite records. The state carries the last solution, which starts the next epoch's
 * iteration, and the transmission times, which its velocity needs, so one state belongs to one run
 * of successive epochs.
 */
#include "point_position.h"

#include "earth_geometry.h"
#include "satellite_position.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kSpeedOfLight = 299792458.0;       // m/s
constexpr double kMinPseudorange = 18000000.0;     // m
constexpr double kMaxPseudorange = 26000000.0;     // m
constexpr double kHalfWeek = 302400.0;
constexpr double kWeek = 604800.0;
constexpr int kMaxIterations = 10;
// Compared with a sum of squared ratios, so it stands for a combined relative change of 1e-6.
constexpr double kConvergence = 1e-12;
constexpr double kSmallClockPivot = 1e-10;  // square of the last diagonal term
constexpr double kClockPivotReplacement = 1e-9;
constexpr double kMaxPdop = 200.0;
constexpr double kMaxReportedPdop = 400.0;

struct UsedSatellite {
    int index;          // in the epoch's satellite records
    double pseudorange; // m
    double x, y, z;     // satellite position at transmission, m
};

// An all-zero position means that no estimate exists yet, as after ResetPointPosition; the
// earth-rotation turn and the elevations are then skipped.
bool IsZeroPosition(const double (&v)[kFixUnknowns]) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

// The receiver turned east about the earth's axis by `angle` (rad), through
// geodetic latitude, longitude and height on WGS-84.
void TurnEast(const double (&receiver)[kFixUnknowns], double angle, double& x, double& y, double& z) {
    // GeodeticEcef takes pointers, so the const receiver is copied first. Mode 0 converts to
    // geodetic values, mode 1 converts back; longitude is in degrees.
    double xe = receiver[0], ye = receiver[1], ze = receiver[2];
    double latitude, longitude, height;
    GeodeticEcef(0, kWgs84SemiMajorAxis, kWgs84Flattening, &latitude, &longitude, &height, &xe, &ye, &ze);
    longitude += angle * kRadiansToDegrees;
    GeodeticEcef(1, kWgs84SemiMajorAxis, kWgs84Flattening, &latitude, &longitude, &height, &x, &y, &z);
}

// Upper Cholesky factor r of the normal matrix n (r' r = n). False when a
// pivot other than the clock's is not positive (the geometry has no
// solution); a small clock pivot is replaced.
bool Cholesky(const double (&n)[kFixUnknowns][kFixUnknowns], double (&r)[kFixUnknowns][kFixUnknowns]) {
    // The lower triangle stays zero from here on; the loops read and write upper elements only.
    std::memset(r, 0, sizeof r);
    for (int i = 0; i < kFixUnknowns; ++i) {
        for (int j = i; j < kFixUnknowns; ++j) {
            double s = n[i][j];
            for (int k = 0; k < i; ++k) s -= r[k][i] * r[k][j];
            if (i == j) {
                // The clock is the last unknown. Its pivot of 1e-12, say, becomes 1e-9 and its
                // diagonal term about 3.2e-5, so the factorisation can finish.
                if (i == kFixUnknowns - 1 && s <= kSmallClockPivot) s = kClockPivotReplacement;
                // Written as a negation so that a NaN pivot fails too.
                if (!(s > 0)) return false;
                r[i][i] = std::sqrt(s);
            } else {
                r[i][j] = s / r[i][i];
            }
        }
    }
    return true;
}

// Position dilution of precision: the root of the sum of squares of the
// first three rows of r's inverse (the position part of the trace of the
// normal matrix's inverse).
double PositionDilution(const double (&r)[kFixUnknowns][kFixUnknowns]) {
    double inverse[kFixUnknowns][kFixUnknowns] = {};
    // Inverts column by column, from the diagonal upward, because each element needs the ones
    // below it in its column.
    for (int j = kFixUnknowns - 1; j >= 0; --j) {
        inverse[j][j] = 1.0 / r[j][j];
        for (int i = j - 1; i >= 0; --i) {
            double s = 0;
            for (int k = i + 1; k <= j; ++k) s += r[i][k] * inverse[k][j];
            inverse[i][j] = -s / r[i][i];
        }
    }
    double sum = 0;
    // Column 3 is included: the clock's coupling adds to the position variance even though the
    // clock's own row is left out.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < kFixUnknowns; ++j) sum += inverse[i][j] * inverse[i][j];
    return std::sqrt(sum);
}

// Solves r' r x = b by forward and back substitution.
void Substitute(const double (&r)[kFixUnknowns][kFixUnknowns], const double (&b)[kFixUnknowns],
                double (&x)[kFixUnknowns]) {
    // The transpose of r is lower triangular, so y is found from the first unknown down; r itself
    // then gives x from the last unknown up.
    double y[kFixUnknowns];
    for (int i = 0; i < kFixUnknowns; ++i) {
        double s = b[i];
        for (int k = 0; k < i; ++k) s -= r[k][i] * y[k];
        y[i] = s / r[i][i];
    }
    for (int i = kFixUnknowns - 1; i >= 0; --i) {
        double s = y[i];
        for (int k = i + 1; k < kFixUnknowns; ++k) s -= r[i][k] * x[k];
        x[i] = s / r[i][i];
    }
}

// Relative change of the unknowns between two iterations; estimates of 0
// have no relative change and are left out.
double RelativeChange(const double (&solution)[kFixUnknowns], const double (&estimate)[kFixUnknowns]) {
    double sum = 0;
    for (int k = 0; k < kFixUnknowns; ++k) {
        if (estimate[k] == 0) continue;
        double ratio = (solution[k] - estimate[k]) / estimate[k];
        sum += ratio * ratio;
    }
    return sum;
}

// A velocity (m/s) for the epoch's float fields; 0 where a float cannot
// hold it.
float ToFloat(double value) { return std::fabs(value) <= 3.0e38 ? float(value) : 0.0f; }

// Moves a difference by one week at most: 604000 s becomes -800 s. This keeps times on either side
// of the week change close together.
double WrapHalfWeek(double seconds) {
    if (seconds > kHalfWeek) return seconds - kWeek;
    if (seconds < -kHalfWeek) return seconds + kWeek;
    return seconds;
}

// Step 1: the satellites the fix may use, with their transmission times
// stored for the next epoch's velocity.
int SelectSatellites(PointPositionState& state, const GpsEphemerisTable& table, ObservationEpoch& epoch,
                     UsedSatellite (&used)[kMaxPointPositionSatellites]) {
    int count = epoch.record.satCount;
    // A count above the array size is cut to it; a negative count leaves the loop unentered.
    if (count > kEpochSatelliteSlots) count = kEpochSatelliteSlots;
    const double epochTime = RoundToHundredths(epoch.record.time);
    // Unused entries stay 0, and a first entry of 0 tells the next epoch that there is no earlier
    // time to derive a velocity from.
    double times[kMaxPointPositionSatellites] = {};
    int n = 0;
    for (int i = 0; i < count; ++i) {
        rawdata& satellite = epoch.satellites[i];
        RawObsBlock& block = satellite.blocks[0];
        // The range is a travel time in seconds: 0.07 gives about 20985 km and passes, 0.09 gives
        // about 26981 km and is rejected. The negated test also rejects NaN, and it runs before
        // the status is looked at, so it overwrites any status.
        const double range = block.range;
        const double pseudorange = range * kSpeedOfLight;
        if (!(pseudorange >= kMinPseudorange && pseudorange <= kMaxPseudorange)) {
            block.fixStatus = kFixRejected;
            continue;
        }
        if (block.fixStatus != kFixOffered) continue;
        if (satellite.prn < 1 || satellite.prn > kGpsEphemerisSlots ||
            !SlotUsableForFix(table.slots[satellite.prn - 1])) {
            block.fixStatus = kFixRejected;
            continue;
        }
        // Goes on instead of stopping, so that later satellites still get the rejection checks; a
        // surplus usable one keeps kFixOffered.
        if (n == kMaxPointPositionSatellites) continue;
        const EFileGpsRecord& slot = table.slots[satellite.prn - 1];
        // Reception time less travel time gives the transmission time, from which the satellite's
        // clock polynomial about toc is then taken off.
        double t = epochTime - range;
        const double dt = WrapHalfWeek(t - slot.toc);
        t -= double(slot.af2) * dt * dt + double(slot.af1) * dt + double(slot.af0);
        UsedSatellite& u = used[n];
        u.index = i;
        u.pseudorange = pseudorange;
        SatellitePosition(slot, t, u.x, u.y, u.z);
        times[n] = t;
        ++n;
    }
    std::memcpy(state.transmissionTimes, times, sizeof times);
    return n;
}

// Step 5: statuses of a failed fix, elevation and azimuth from the estimate.
void MarkSatellites(const PointPositionState& state, int obsKind, const UsedSatellite* used, int n,
                    ObservationEpoch& epoch) {
    // Only a shortage of satellites changes statuses here; with four or more, the used ones keep
    // kFixOffered.
    const bool tooFew = n < 4;
    for (int k = 0; k < n; ++k) {
        rawdata& satellite = epoch.satellites[used[k].index];
        if (tooFew) {
            satellite.blocks[0].fixStatus = kFixNoSolution;
            if (obsKind == 3 || obsKind == 6) satellite.blocks[1].fixStatus = kFixRejected;
        }
    }
    // Elevation and azimuth need a receiver position. One left from an earlier epoch will do, even
    // when this epoch has too few satellites.
    if (IsZeroPosition(state.estimate)) return;
    for (int k = 0; k < n; ++k)
        StoreElevationAzimuth(epoch.satellites[used[k].index], state.estimate[0], state.estimate[1],
                              state.estimate[2], used[k].x, used[k].y, used[k].z);
}

}  // namespace

// Clears the history, then sets the clock term; the other order would wipe it. The zero position
// makes the first pass start from the earth's centre.
void ResetPointPosition(PointPositionState& state) {
    std::memset(&state, 0, sizeof state);
    state.solution[3] = kInitialClockTerm;
}

PointPositionOutcome ComputePointPosition(PointPositionState& state, const GpsEphemerisTable& table,
                                          int obsKind, ObservationEpoch& epoch) {
    PointPositionOutcome outcome;
    // Must be read before SelectSatellites, which overwrites the transmission times with this
    // epoch's, even when the fix then fails.
    const double previousFirstTime = RoundToHundredths(state.transmissionTimes[0]);
    UsedSatellite used[kMaxPointPositionSatellites];
    const int n = SelectSatellites(state, table, epoch, used);
    outcome.satellitesUsed = n;
    BFileEpoch& record = epoch.record;

    // Four unknowns need four satellites. The record repeats the last estimate with zero velocity,
    // and state.solution stays as the start for the next epoch.
    if (n < 4) {
        record.pdop = kPdopNoSolution;
        record.x = state.estimate[0];
        record.y = state.estimate[1];
        record.z = state.estimate[2];
        record.vx = record.vy = record.vz = 0;
        record.clockDrift = 0;
        MarkSatellites(state, obsKind, used, n, epoch);
        return outcome;
    }

    double previous[kFixUnknowns];
    // Kept for the velocity, since state.solution is replaced at the end.
    std::memcpy(previous, state.solution, sizeof previous);
    std::memcpy(state.estimate, state.solution, sizeof previous);
    double solution[kFixUnknowns];
    std::memcpy(solution, state.solution, sizeof solution);
    double pdop = 0;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        outcome.iterations = iteration + 1;
        const double (&estimate)[kFixUnknowns] = state.estimate;
        double turned[3] = {estimate[0], estimate[1], estimate[2]};
        double normal[kFixUnknowns][kFixUnknowns] = {};
        double rightSide[kFixUnknowns] = {};
        for (int k = 0; k < n; ++k) {
            const UsedSatellite& s = used[k];
            // The earth turns while the signal travels, so the receiver is turned separately for
            // each satellite: for 0.07 s, about 33 m at the equator.
            if (!IsZeroPosition(estimate))
                TurnEast(estimate, s.pseudorange * kEarthRotationOverLight, turned[0], turned[1], turned[2]);
            const double rho = norm(Vector3(s.x - turned[0], s.y - turned[1], s.z - turned[2]));
            // The clock term is subtracted from metres unscaled, so it is itself in metres.
            const double residual = s.pseudorange - rho - estimate[3];
            const double row[kFixUnknowns] = {(estimate[0] - s.x) / rho, (estimate[1] - s.y) / rho,
                                             (estimate[2] - s.z) / rho, 1.0};
            for (int i = 0; i < kFixUnknowns; ++i) {
                // The matrix is symmetric and Cholesky reads its upper half only.
                for (int j = i; j < kFixUnknowns; ++j) normal[i][j] += row[i] * row[j];
                rightSide[i] += row[i] * residual;
            }
        }
        double r[kFixUnknowns][kFixUnknowns];
        pdop = Cholesky(normal, r) ? PositionDilution(r) : HUGE_VAL;
        // A failed factorisation arrives as HUGE_VAL and takes this exit, as does NaN. Only the
        // PDOP is written to the record: 250 is stored as 25000, while above 400 the no-solution
        // value is used. The latest iterate becomes the next start.
        if (!(pdop <= kMaxPdop)) {
            outcome.pdop = pdop;
            record.pdop = (pdop > kMaxReportedPdop || !std::isfinite(pdop)) ? kPdopNoSolution
                                                                           : uint16_t(pdop * 100.0);
            std::memcpy(state.solution, solution, sizeof solution);
            return outcome;
        }
        double correction[kFixUnknowns];
        Substitute(r, rightSide, correction);
        for (int i = 0; i < kFixUnknowns; ++i) solution[i] = estimate[i] + correction[i];
        // At least two passes run. A break leaves state.estimate one step behind solution; after
        // ten passes without convergence the last solution is still accepted.
        if (iteration > 0 && (std::fabs(estimate[3]) <= kConvergence ||
                              RelativeChange(solution, estimate) <= kConvergence))
            break;
        std::memcpy(state.estimate, solution, sizeof solution);
    }
    std::memcpy(state.solution, solution, sizeof solution);
    outcome.pdop = pdop;

    record.x = solution[0];
    record.y = solution[1];
    record.z = solution[2];
    record.clockOffset = solution[3];
    // Without an earlier time, or with no time elapsed, the velocity and drift fields keep what
    // the caller put there.
    if (previousFirstTime != 0) {
        const double dt = record.time - previousFirstTime;
        if (dt != 0) {
            record.vx = ToFloat((solution[0] - previous[0]) / dt);
            record.vy = ToFloat((solution[1] - previous[1]) / dt);
            record.vz = ToFloat((solution[2] - previous[2]) / dt);
            record.clockDrift = (solution[3] - previous[3]) / dt;
        }
    }
    // The PDOP is at most 200 here, so the scaled value of at most 20000 fits 16 bits.
    record.pdop = uint16_t(pdop * 100.0);
    MarkSatellites(state, obsKind, used, n, epoch);
    return outcome;
}
