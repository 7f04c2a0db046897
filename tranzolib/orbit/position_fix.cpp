/*
 * Turns the code ranges of one epoch into a position by iterated least squares. TakeSatellites
 * filters the records and evaluates the orbits at transmission time, CorrectPseudoranges forms
 * ranges in metres, and FixEpoch alternates residuals and LsqSolver steps until the solution
 * settles. The velocity then reuses the rows and inverse of the last step. FixState carries the
 * solution from one epoch to the next as the starting point, so the result depends on the order of
 * the calls.
 */
#include "position_fix.h"

#include "earth_geometry.h"
#include "glonass_orbit.h"
#include "gps_orbit.h"
#include "lsq_solver.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kMaxIterations = 10;
constexpr double kConvergence = 1e-12;
constexpr double kMaxPdop = 20;           // above: no position written
constexpr double kMaxReportedPdop = 400;  // above: pdop 40000
constexpr double kGpsL1Frequency = 1575420000.0;  // Hz
constexpr int kGlonassSlots = kLastPrn - kLastGpsPrn;

// A vector of three zeros counts as not set, and infinities and NaN are refused.
bool IsKnownPosition(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
           (p.x != 0 || p.y != 0 || p.z != 0);
}

bool IsValidBlock(int block) { return block >= 0 && block < kMaxObsBlocks; }

// The ephemeris of a PRN, or null when the table has none usable: no table,
// week 0 (none) or not healthy.
const EFileGpsRecord* UsableGps(const FixEpochInputs& in, int prn) {
    if (!in.gpsEphemerides || !IsGpsPrn(prn)) return nullptr;
    const EFileGpsRecord& e = in.gpsEphemerides[prn - 1];
    return (e.week != 0 && e.health == 0) ? &e : nullptr;
}

const EFileGlonassRecord* UsableGlonass(const FixEpochInputs& in, int prn) {
    if (!in.glonassEphemerides || !IsGlonassPrn(prn)) return nullptr;
    const EFileGlonassRecord& e = in.glonassEphemerides[prn - kLastGpsPrn - 1];
    return (e.week != 0 && e.health == 0) ? &e : nullptr;
}

// Elevation (whole degrees, 0..90) and azimuth (whole degrees / 2) of a
// satellite from the receiver, 0 where the value falls outside its range.
void StoreElevationAzimuth(rawdata& record, const Vector3& receiver, const Vector3& satellite) {
    // The elevation arrives in radians and is converted, while the azimuth is used as degrees
    // directly. Halving lets 360 degrees fit eight bits: 359.9 becomes 359 and is stored as 179.
    // NaN fails the comparisons and gives 0.
    const double elevation = GeocentricElevation(receiver.x, receiver.y, receiver.z, satellite.x,
                                                 satellite.y, satellite.z) * kRadiansToDegrees;
    const double azimuth = SatelliteAzimuth(receiver.x, receiver.y, receiver.z, satellite.x,
                                            satellite.y, satellite.z);
    record.elevation = (elevation >= 0 && elevation <= 90) ? uint8_t(int(elevation)) : 0;
    record.azimuth = (azimuth >= 0 && azimuth <= 360) ? uint8_t(int(azimuth) / 2) : 0;
}

// A velocity (m/s) for the epoch record's float fields; 0 where a float
// cannot hold it.
float ToFloat(double value) {
    // Converting a double outside the float range is undefined, so the range is tested first; NaN
    // fails the test as well.
    return std::fabs(value) <= double(std::numeric_limits<float>::max()) ? float(value) : 0.0f;
}

void CopySolution(const double (&from)[kMaxUnknowns], double (&to)[kMaxUnknowns]) {
    for (int k = 0; k < kMaxUnknowns; ++k) to[k] = from[k];
}

// Reset at the start of a file or after a power failure.
void ApplyReset(FixState& state, int& reset, double& previousEpochTime) {
    // The position of the last estimate survives a reset as the new starting point; only the clock
    // terms start afresh. The previous time of 0 makes WriteVelocity fall back on the elapsed
    // seconds.
    if (!reset) return;
    CopySolution(state.estimate, state.previous);
    state.previous[kSolGpsClock] = kStartClockTerm;
    state.previous[kSolGlonassClock] = kStartClockTerm;
    state.estimate[kSolGpsClock] = 0;
    state.estimate[kSolGlonassClock] = 0;
    previousEpochTime = 0;
    reset = 0;
}

// Systems decides between four and five unknowns. A single satellite without Doppler clears
// allHaveDoppler, since the Doppler solution needs an observation for each row.
struct TakenSummary {
    bool gps = false;
    bool glonass = false;
    bool allHaveDoppler = true;
    int Systems() const { return int(gps) + int(glonass); }
};

// Range gate, ephemeris check and satellite positions: fills the state's
// taken satellites.
TakenSummary TakeSatellites(FixState& state, const FixEpochInputs& in, double epochTime) {
    TakenSummary taken;
    state.satelliteCount = 0;
    const int count = in.satellites ? in.satelliteCount : 0;
    for (int i = 0; i < count; ++i) {
        rawdata& record = in.satellites[i];
        RawObsBlock& block = record.blocks[in.codeBlock];
        const double s = block.range;
        // Only the fraction of a second is tested, as a range may carry whole seconds: 0.07 s and
        // 3.07 s both give about 20985 km, inside the gate.
        const double gated = s != 0 ? (s - std::floor(s)) * kSpeedOfLight : 0;
        // The negated form also rejects a range that is NaN.
        if (!(gated >= kMinPseudorange && gated <= kMaxPseudorange)) block.fixStatus = kFixRejected;

        const int prn = record.prn;
        const EFileGpsRecord* gps = UsableGps(in, prn);
        const EFileGlonassRecord* glonass = UsableGlonass(in, prn);
        if (!gps && !glonass) {
            block.fixStatus = kFixRejected;
            continue;
        }
        // Tested after the gate and the ephemeris check, so that satellites not offered to the fix
        // still get their rejection mark from those two.
        if (block.fixStatus != kFixOffered) continue;
        if (state.satelliteCount == kMaxFixSatellites) {  // no room in the fix
            block.fixStatus = kFixRejected;
            continue;
        }

        // The orbit functions expect a time within the week: an epoch at 0 s with a range of 0.07
        // s gives 604799.93.
        double transmission = epochTime - s;
        if (transmission < 0)
            transmission += kSecondsPerWeek;
        else if (transmission >= kSecondsPerWeek)
            transmission -= kSecondsPerWeek;

        double clock = 0;
        if (gps)
            GpsSatPosition(*gps, state.satellitePosition[prn], state.satelliteVelocity[prn], clock, transmission);
        else
            GlonassSatPosition(*glonass, state.satellitePosition[prn], state.satelliteVelocity[prn], clock,
                               transmission);
        if (in.clockCorrections) in.clockCorrections[prn] = clock;

        FixSatellite& sat = state.satellites[state.satelliteCount++];
        sat = FixSatellite();
        sat.prn = prn;
        sat.index = i;
        // The clock correction enters twice with opposite signs: it makes the transmission time
        // earlier and the travel time longer by the same amount.
        sat.transmissionTime = transmission - clock;
        sat.travelTime = s + clock;

        // Range rate (m/s) from the Doppler (0.0001 Hz, positive receding).
        const double frequency = gps ? kGpsL1Frequency : glonass->l1Frequency;
        // A Doppler of 0 counts as missing. A stored value of 10000000 is 1000 Hz, which on GPS L1
        // gives about 190.3 m/s.
        if (block.doppler == 0 || !(frequency > 0))
            taken.allHaveDoppler = false;
        else
            sat.rangeRate = block.doppler / 10000.0 * kSpeedOfLight / frequency;
        (gps ? taken.gps : taken.glonass) = true;
    }
    return taken;
}

// An epoch without a solution: position of the current estimate, pdop 40000
// and the taken satellites marked.
void WriteNoSolution(FixState& state, const FixEpochInputs& in, BFileEpoch& epoch) {
    // The clock offset of the epoch is left as it was. The estimate also becomes the previous
    // solution, so the next epoch starts from the position written here.
    epoch.pdop = kPdopNoSolution;
    epoch.x = state.estimate[kSolX];
    epoch.y = state.estimate[kSolY];
    epoch.z = state.estimate[kSolZ];
    epoch.vx = epoch.vy = epoch.vz = 0;
    epoch.clockDrift = 0;
    CopySolution(state.estimate, state.previous);

    const Vector3 receiver(epoch.x, epoch.y, epoch.z);
    const bool secondMarked = (in.obsKind == 3 || in.obsKind == 6) && IsValidBlock(in.secondBlock);
    for (int i = 0; i < state.satelliteCount; ++i) {
        const FixSatellite& sat = state.satellites[i];
        rawdata& record = in.satellites[sat.index];
        const Vector3& position = state.satellitePosition[sat.prn];
        // Tells a usable orbit from a failed one: only a satellite with a finite, nonzero position
        // is marked as taken without solution, the others as rejected.
        const bool known = IsKnownPosition(position);
        record.blocks[in.codeBlock].fixStatus = known ? kFixNoSolution : kFixRejected;
        if (secondMarked) record.blocks[in.secondBlock].fixStatus = kFixRejected;
        if (known && IsKnownPosition(receiver)) StoreElevationAzimuth(record, receiver, position);
    }
}

// Corrected pseudoranges (m): epoch time - clock-corrected transmission
// time, taken as range + clock correction so that no centimetres are lost
// to the rounding of times of week (1e-11 s at 600000 s).
void CorrectPseudoranges(FixState& state) {
    for (int i = 0; i < state.satelliteCount; ++i) {
        FixSatellite& sat = state.satellites[i];
        double travel = sat.travelTime;
        WrapHalfWeek(travel);
        // Leaves a travel time above 0 and at most 1 s: for 3.07, ceil(2.07) is 3 and 0.07
        // remains. GPS ranges keep their whole seconds.
        if (IsGlonassPrn(sat.prn) && travel > 1) travel -= std::ceil(travel - 1);  // whole seconds off
        sat.pseudorange = travel * kSpeedOfLight;
    }
}

// Converged when the relative change of the solution is at most 1e-12; a
// clock term at 0 also ends the iteration.
bool IsConverged(const double (&old)[kMaxUnknowns], const double (&next)[kMaxUnknowns], int unknowns) {
    // Written as a negation so that a NaN clock term also stops the loop instead of running
    // through the remaining iterations.
    if (!(std::fabs(old[kSolGpsClock]) > kConvergence)) return true;
    if (unknowns == 5 && !(std::fabs(old[kSolGlonassClock]) > kConvergence)) return true;
    double q = 0;
    for (int k = 0; k < unknowns; ++k) {
        if (old[k] == 0) return false;  // relative change unbounded
        const double change = next[k] - old[k];
        // Squares are summed, so the limit of 1e-12 corresponds to a combined relative change of
        // about 1e-6, or some 6 m on a coordinate of 6000 km. It measures the last step taken,
        // whose result is the one reported.
        q += change * change / (old[k] * old[k]);
    }
    return q <= kConvergence;
}

// Uses the Dopplers when each taken satellite has one, otherwise the change since the previous
// solution. FixEpoch must call it after a successful Solve, because the rows and the inverse are
// read from the state.
void WriteVelocity(FixState& state, const LsqSolver& solver, const TakenSummary& taken,
                   const double (&solution)[kMaxUnknowns], const double (&before)[kMaxUnknowns],
                   double epochTime, double previousEpochTime, double elapsedSeconds, BFileEpoch& epoch) {
    double velocity[kMaxUnknowns] = {};
    if (taken.allHaveDoppler) {
        double y[kMaxFixSatellites];
        for (int i = 0; i < state.satelliteCount; ++i) {
            const FixSatellite& sat = state.satellites[i];
            const double* row = state.rows[i];
            const Vector3 unit(row[0], row[1], row[2]);
            // Taking out the satellite's own motion along the line of sight leaves the part due to
            // the receiver's velocity and clock drift, which depends on the rows just as the
            // position residuals do.
            y[i] = sat.rangeRate - dot(unit, state.satelliteVelocity[sat.prn]);
        }
        solver.SolveWithLastInverse(y, velocity);
    } else {
        double interval = elapsedSeconds;
        // The true time between the epochs is preferred to the nominal interval. Across the week
        // change, 10 after 604795 gives -604785 and wraps to 15 s.
        if (previousEpochTime != 0 && previousEpochTime != epochTime) {
            interval = epochTime - previousEpochTime;
            WrapHalfWeek(interval);
        }
        // An interval of 0 or one that is not finite leaves the velocity at zero. The GLONASS
        // clock term is not differenced.
        if (interval != 0 && std::isfinite(interval))
            for (int k = 0; k <= kSolGpsClock; ++k) velocity[k] = (solution[k] - before[k]) / interval;
    }
    epoch.vx = ToFloat(velocity[kSolX]);
    epoch.vy = ToFloat(velocity[kSolY]);
    epoch.vz = ToFloat(velocity[kSolZ]);
    // With both systems present this field already holds the GLONASS clock term from FixEpoch and
    // must not be overwritten.
    if (taken.Systems() < 2) epoch.clockDrift = velocity[kSolGpsClock];
}

}  // namespace

void RangeAndResidual(const Vector3& receiver, const Vector3& satellite, double pseudorange,
                      double clockTerm, double& range, double& residual) {
    // The receiver is turned instead of the satellite, so the stored satellite positions serve
    // every iteration unchanged. The turn is a shift in longitude, hence the way to geodetic
    // coordinates and back. For a pseudorange of 21000 km it is about 5.1e-6 rad, some 33 m on the
    // equator.
    Vector3 turned = receiver;
    if (receiver.x != 0 || receiver.y != 0 || receiver.z != 0) {
        double latitude = 0, longitude = 0, height = 0;
        GeodeticEcef(0, kWgs84SemiMajorAxis, kWgs84Flattening, &latitude, &longitude, &height, &turned.x,
                     &turned.y, &turned.z);
        longitude += pseudorange * kEarthRotationOverLight * kRadiansToDegrees;
        GeodeticEcef(1, kWgs84SemiMajorAxis, kWgs84Flattening, &latitude, &longitude, &height, &turned.x,
                     &turned.y, &turned.z);
    }
    range = norm(satellite - turned);
    residual = pseudorange - range - clockTerm;
}

void FixEpoch(FixState& state, const FixEpochInputs& in, BFileEpoch& epoch, int& reset,
              double& previousEpochTime) {
    ApplyReset(state, reset, previousEpochTime);
    double before[kMaxUnknowns];
    CopySolution(state.previous, before);

    const double epochTime = epoch.time;
    TakenSummary taken;
    if (IsValidBlock(in.codeBlock))
        taken = TakeSatellites(state, in, epochTime);
    else
        state.satelliteCount = 0;

    // Three coordinates and one clock term per system. With no satellite taken this gives 4, so
    // the count test below also covers an empty epoch and an invalid code block.
    const int unknowns = 3 + (taken.Systems() == 2 ? 2 : 1);
    if (state.satelliteCount < unknowns) {
        WriteNoSolution(state, in, epoch);
        return;
    }

    CorrectPseudoranges(state);
    state.estimate[kSolX] = state.previous[kSolX];
    state.estimate[kSolY] = state.previous[kSolY];
    state.estimate[kSolZ] = state.previous[kSolZ];
    state.estimate[kSolGpsClock] = state.previous[kSolGpsClock];
    // The GLONASS clock term is not carried over; each epoch finds it anew from zero.
    state.estimate[kSolGlonassClock] = 0;

    _navstrct nav;
    LsqSolver solver(state, unknowns);
    double next[kMaxUnknowns];
    bool solvedOnce = false;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        const Vector3 receiver(state.estimate[kSolX], state.estimate[kSolY], state.estimate[kSolZ]);
        for (int i = 0; i < state.satelliteCount; ++i) {
            FixSatellite& sat = state.satellites[i];
            double clockTerm = state.estimate[kSolGpsClock];
            if (IsGlonassPrn(sat.prn)) clockTerm += state.estimate[kSolGlonassClock];
            // The residuals belong to the current estimate, so they are renewed before each Solve,
            // which reads them together with the positions.
            nav.Range(receiver, state.satellitePosition[sat.prn], sat.pseudorange, clockTerm, sat.range,
                      sat.residual);
        }
        // Solve stands first so that it runs in each iteration. When it fails, next equals the
        // estimate, while the PDOP and inverse of an earlier success stay in use.
        solvedOnce = solver.Solve(next) || solvedOnce;
        // Poor geometry ends the fix at once: only the pdop of the epoch is written, and the
        // previous solution stays as the start of the next epoch. A PDOP of 35.5 is stored as
        // 3550; above 400 the no-solution value takes its place.
        if (solvedOnce && state.pdop > kMaxPdop) {
            epoch.pdop = state.pdop > kMaxReportedPdop ? kPdopNoSolution : uint16_t(state.pdop * 100);
            return;
        }
        // At least two steps are made, because the first one starts from an old position and
        // clock. Reaching the iteration limit is not treated as a failure; the last step is
        // reported.
        if (iteration > 0 && IsConverged(state.estimate, next, unknowns)) break;
        CopySolution(next, state.estimate);
    }
    if (!solvedOnce) {  // no inverse in any iteration: nothing to report
        WriteNoSolution(state, in, epoch);
        return;
    }

    epoch.x = next[kSolX];
    epoch.y = next[kSolY];
    epoch.z = next[kSolZ];
    epoch.clockOffset = next[kSolGpsClock];
    // With two systems the drift field carries the GLONASS clock term in metres, not a rate.
    if (taken.Systems() == 2) epoch.clockDrift = next[kSolGlonassClock];
    WriteVelocity(state, solver, taken, next, before, epochTime, previousEpochTime, in.elapsedSeconds, epoch);
    // At most 2000 here, since a PDOP above 20 has already returned.
    epoch.pdop = uint16_t(state.pdop * 100);

    const Vector3 receiver(next[kSolX], next[kSolY], next[kSolZ]);
    for (int i = 0; i < state.satelliteCount; ++i) {
        const FixSatellite& sat = state.satellites[i];
        // The fix status is not touched, so the satellites used keep the mark with which they were
        // offered.
        StoreElevationAzimuth(in.satellites[sat.index], receiver, state.satellitePosition[sat.prn]);
    }
    CopySolution(next, state.estimate);
    // Stored only after WriteVelocity, which needs the older solution for its difference; from
    // here on it is the start of the next epoch.
    CopySolution(next, state.previous);
}
