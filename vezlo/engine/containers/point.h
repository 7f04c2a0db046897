#pragma once
// A vertex of an obstruction outline on the sky: elevation (degrees above the
// horizon, 0..90) then azimuth (degrees clockwise from north, 0 up to 360).

namespace vezlo {

template <class T>
struct point {
    point() = default;
    point(T elevationDegrees, T azimuthDegrees) : elevation(elevationDegrees), azimuth(azimuthDegrees) {}

    T elevation = 0;
    T azimuth = 0;
};

}  // namespace vezlo
