// Satellite positions over the epoch grid and their angles from the site.
#include "calculator.h"

#include "almanac_orbits.h"
#include "geodesy.h"

#include <cmath>

namespace vezlo {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kMoscowOffsetSeconds = 10800.0;  // GLONASS time = GPS time + 3 h (no leap seconds)
}  // namespace

// Reads computeSite_, so ComputeForSite has to store the site before the angle and DOP steps call
// this.
Vector3 Calculator::SitePosition() const {
    GeodeticPosition g;
    g.latitude = computeSite_.latitude * kRadiansPerDegree;
    g.longitude = computeSite_.longitude * kRadiansPerDegree;
    g.height = computeSite_.altitude;
    return GeodeticToEcef(g);
}

// Fills x, y and z of the track for each epoch; ComputeAzEl then derives the angles from them, so
// it has to run afterwards. Unhealthy satellites get positions too.
void Calculator::ComputePositions(const CalendarTime& firstEpoch) {
    GpsTime gps = GpsFromCalendar(firstEpoch);
    GpsTime moscow = gps;
    // The shift is made before the calendar conversion so that it carries into the date: 22:30
    // becomes 01:30 on the next day.
    GpsAddSeconds(moscow, kMoscowOffsetSeconds);
    GlonassTime glonass = GlonassFromCalendar(CalendarFromGps(moscow));

    for (int epoch = 0; epoch < epochCount; ++epoch) {
        for (int s = 0; s < kSatelliteCount; ++s) {
            if (satStatus[s] == kSatelliteNoAlmanac) continue;
            Vector3 p = s < kGpsSatelliteCount
                            ? GpsAlmanacPosition(gpsAlmanac[s], gps.week, gps.seconds)
                            : GlonassAlmanacPosition(glonassAlmanac[s - kFirstGlonassIndex], glonass.day + 1,
                                                     2.0 * glonass.units);
            TrackPoint& point = track[s][epoch];
            point.x = static_cast<float>(p.x);
            point.y = static_cast<float>(p.y);
            point.z = static_cast<float>(p.z);
        }
        // Both clocks advance by the same step, keeping the two systems at the same instant in
        // each epoch.
        GpsAddSeconds(gps, stepSeconds);
        GlonassAddSeconds(glonass, stepSeconds);
    }
}

void Calculator::ComputeAzEl() {
    double latitude = computeSite_.latitude * kRadiansPerDegree;
    double longitude = computeSite_.longitude * kRadiansPerDegree;
    double sinLat = std::sin(latitude), cosLat = std::cos(latitude);
    double sinLon = std::sin(longitude), cosLon = std::cos(longitude);
    Vector3 site = SitePosition();

    for (int s = 0; s < kSatelliteCount; ++s) {
        if (satStatus[s] == kSatelliteNoAlmanac) continue;
        for (int epoch = 0; epoch < epochCount; ++epoch) {
            TrackPoint& point = track[s][epoch];
            // The float coordinates are subtracted in double because the site is held in double.
            double dx = point.x - site.x, dy = point.y - site.y, dz = point.z - site.z;
            double east = cosLon * dy - sinLon * dx;
            // Rotates the offset into local axes; t is its part pointing away from the Earth's
            // axis in the site's meridian plane. At latitude 0 and longitude 0, an offset along x
            // gives t = dx, hence up = dx and north = 0 when dz is 0.
            double t = cosLon * dx + sinLon * dy;
            double north = cosLat * dz - sinLat * t;
            double up = sinLat * dz + cosLat * t;
            // atan2 needs no division, so a satellite straight overhead, with no horizontal part,
            // gives a quarter turn.
            point.elevation = static_cast<float>(std::atan2(up, std::sqrt(north * north + east * east)));
            float azimuth = static_cast<float>(std::atan2(east, north));
            // atan2 returns -pi to pi; negative angles gain a full turn so that azimuth runs
            // clockwise from north, due west going from -90 to 270 degrees.
            if (azimuth < 0.0f) azimuth = static_cast<float>(azimuth + kTwoPi);
            point.azimuth = azimuth;
        }
    }
}

}  // namespace vezlo
