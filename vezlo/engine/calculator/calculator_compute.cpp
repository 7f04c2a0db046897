// The epoch window, visibility and DOP of the Calculator.
#include "calculator.h"

#include "geodesy.h"
#include "planner_host.h"
#include "symmetric_matrix.h"
#include "time_interval.h"

#include <cmath>
#include <cstring>

namespace vezlo {

namespace {

// The interval's window in seconds of its begin day; an end not after the
// begin lies on the next day (equal times: 24 hours).
void IntervalWindow(const TimeInterval& interval, int& begin, int& end) {
    begin = interval.beginHour * 3600 + interval.beginMinute * 60;
    end = interval.endHour * 3600 + interval.endMinute * 60;
    if (begin >= end) end += 86400;
}

}  // namespace

int Calculator::IntervalStartSeconds() const {
    const TimeInterval* interval = CurrentPlannerHost().CurrentTimeInterval();
    if (interval == nullptr) return 0;
    return interval->beginHour * 3600 + interval->beginMinute * 60;
}

int Calculator::ComputeForSite(const ComputeSite& siteToCompute, int level) {
    if (loadStatus != kAlmanacLoaded) return 0;
    const TimeInterval* interval = CurrentPlannerHost().CurrentTimeInterval();
    if (interval == nullptr) return 0;
    // Sites come from files: a position or offset that is not a number
    // would turn every angle into one.
    if (!std::isfinite(siteToCompute.latitude) || !std::isfinite(siteToCompute.longitude) ||
        !std::isfinite(siteToCompute.altitude) || !std::isfinite(siteToCompute.timeOffset)) {
        return 0;
    }
    // A level outside 1..4 only does the window bookkeeping: it is not
    // raised, and a pending full recompute stays pending.
    bool validLevel = level >= kRecomputePositions && level <= kRecomputeNothing;
    if (recompute && validLevel) {
        recompute = 0;
        level = kRecomputePositions;
    }
    computeSite_ = siteToCompute;

    int begin = 0, end = 0;
    IntervalWindow(*interval, begin, end);
    if (begin < windowStart || end > windowEnd) {
        // Re-centre the one-day window on the interval.
        int margin = (windowLength - (end - begin)) / 2;
        windowStart = begin - margin;
        windowEnd = end + margin;
        if (windowStart < 0) {
            windowStart = 0;
            windowEnd = windowLength;
        }
        // The results belong to the old window until recomputed.
        if (validLevel) {
            level = kRecomputePositions;
        } else {
            recompute = 1;
        }
    }
    displayedSteps = (end - begin) / stepSeconds + 1;
    firstStep = (begin - windowStart) / stepSeconds;
    if (firstStep + displayedSteps > epochCount) displayedSteps = epochCount - firstStep;
    // An interval beyond a day of hours (not from the time bar) shows
    // nothing rather than epochs outside the arrays.
    if (displayedSteps < 0) displayedSteps = 0;

    // First epoch: the window start (whole minutes) on the begin date in
    // local time, turned into GPS time by the site's offset.
    CalendarTime local = CalendarFromDate(windowStart / 3600, (windowStart % 3600) / 60, 0, interval->beginDay,
                                          interval->beginMonth, interval->beginYear);
    GpsTime gps = GpsFromCalendar(local);
    GpsSubtractSeconds(gps, computeSite_.timeOffset * 3600.0);
    CalendarTime firstEpoch = CalendarFromGps(gps);

    switch (level) {
    case kRecomputePositions:
        ComputePositions(firstEpoch);
        ComputeAzEl();
        ComputeVisibilityAndDop();
        return 1;
    case kRecomputeAngles:
        ComputeAzEl();
        ComputeVisibilityAndDop();
        return 1;
    case kRecomputeVisibility:
        ComputeVisibilityAndDop();
        return 1;
    case kRecomputeNothing:
        return 1;
    default:
        return 0;
    }
}

int Calculator::IsVisible(float elevation, float azimuth) const {
    if (!(elevation > cutOff)) return 0;
    if (useObstructions == 0 || computeSite_.isBlocked == nullptr) return 1;
    float elevationDegrees = static_cast<float>(elevation * kDegreesPerRadian);
    float azimuthDegrees = static_cast<float>(azimuth * kDegreesPerRadian);
    point<double> direction(elevationDegrees, azimuthDegrees);
    return computeSite_.isBlocked(computeSite_.owner, direction) == 0 ? 0 : 1;
}

bool Calculator::UsableAndVisible(int s, int i) const {
    return IsUsable(s) && IsVisible(track[s][i].elevation, track[s][i].azimuth) != 0;
}

void Calculator::AccumulateNormal(const Vector3& r, const TrackPoint& satellite, int clockColumn) {
    Vector3 s(satellite.x, satellite.y, satellite.z);
    Vector3 d = s - r;
    double range = Length(d) + (r.y * s.x - r.x * s.y) * kEarthRotationOverLight;
    Vector3 u = d / range;
    double row[5] = {0, 0, 0, 0, 0};
    int base;
    if (mode2D == 1) {
        row[0] = u.x * localAxes[0] + u.y * localAxes[1] + u.z * localAxes[2];
        row[1] = u.x * localAxes[3] + u.y * localAxes[4] + u.z * localAxes[5];
        base = 2;
    } else {
        row[0] = u.x;
        row[1] = u.y;
        row[2] = u.z;
        base = 3;
    }
    row[base + clockColumn] = -1.0;
    for (int a = 0; a < unknowns; ++a) {
        for (int b = 0; b <= a; ++b) {
            normal[a * unknowns + b] += row[a] * row[b];
            if (a != b) normal[b * unknowns + a] = normal[a * unknowns + b];
        }
    }
}

void Calculator::ComputeVisibilityAndDop() {
    Vector3 site = SitePosition();
    double latitude = computeSite_.latitude * kRadiansPerDegree;
    double longitude = computeSite_.longitude * kRadiansPerDegree;
    double sinLat = std::sin(latitude), cosLat = std::cos(latitude);
    double sinLon = std::sin(longitude), cosLon = std::cos(longitude);
    const double axes[9] = {-cosLon * sinLat, -sinLon * sinLat, cosLat,   // north
                            -sinLon,          cosLon,           0.0,      // east
                            cosLon * cosLat,  sinLon * cosLat,  sinLat};  // up
    std::memcpy(localAxes, axes, sizeof localAxes);
    int baseUnknowns = mode2D == 1 ? 2 : 3;

    for (int s = 0; s < kSatelliteCount; ++s) track[s][0].visible = UsableAndVisible(s, 0) ? 1 : 0;

    for (int i = 0; i < epochCount; ++i) {
        int next = i + 1 < epochCount ? i + 1 : i;
        std::memset(normal, 0, sizeof normal);
        bool gpsInView = false, glonassInView = false;
        svCount[i] = 0;
        // A satellite counts at epoch i only when it is visible at i and at
        // the next epoch (at the last epoch: when visible there).
        for (int s = 0; s < kSatelliteCount; ++s) {
            track[s][next].visible = 0;
            if (!IsUsable(s)) continue;
            if (UsableAndVisible(s, next)) {
                track[s][next].visible = 1;
                if (track[s][i].visible == 1) (s < kGpsSatelliteCount ? gpsInView : glonassInView) = true;
            } else {
                track[s][i].visible = 0;
            }
        }
        int systems = (gpsInView ? 1 : 0) + (glonassInView ? 1 : 0);
        unknowns = baseUnknowns + systems;
        for (int s = 0; s < kSatelliteCount; ++s) {
            if (track[s][i].visible != 1) continue;
            int clockColumn = (systems == 2 && s >= kFirstGlonassIndex) ? 1 : 0;
            AccumulateNormal(site, track[s][i], clockColumn);
            ++svCount[i];
        }

        gdop[i] = pdop[i] = tdop[i] = vdop[i] = hdop[i] = 0.0f;
        dopValid[i] = 0;
        if (svCount[i] < unknowns) continue;
        if (InvertSymmetric(normal, unknowns) != 0.0) {
            int n = unknowns;
            double trace = 0.0, clock = 0.0;
            for (int k = 0; k < n; ++k) trace += normal[k * n + k];
            for (int k = n - systems; k < n; ++k) clock += normal[k * n + k];
            gdop[i] = static_cast<float>(std::sqrt(std::fabs(trace)));
            pdop[i] = static_cast<float>(std::sqrt(std::fabs(trace - clock)));
            tdop[i] = static_cast<float>(std::sqrt(std::fabs(clock)));
            if (mode2D != 1) {
                // Variances along north, east and up: R Q R^T on the
                // position block.
                double variance[3];
                for (int axis = 0; axis < 3; ++axis) {
                    const double* row = localAxes + 3 * axis;
                    double sum = 0.0;
                    for (int a = 0; a < 3; ++a) {
                        for (int b = 0; b < 3; ++b) sum += row[a] * normal[a * n + b] * row[b];
                    }
                    variance[axis] = sum;
                }
                hdop[i] = static_cast<float>(std::sqrt(std::fabs(variance[0]) + std::fabs(variance[1])));
                vdop[i] = static_cast<float>(std::sqrt(std::fabs(variance[2])));
            }
        }
        dopValid[i] = 1;
    }
}

}  // namespace vezlo
