/*
 * Owns the planner's arrays and answers which satellites may be used. The constructor allocates
 * the almanac blocks and status table once, while SetStep replaces the per-epoch arrays whenever
 * the spacing changes. loadStatus guards that step: after a failed allocation SetStep refuses
 * further work. The usability queries all go through IsUsable, which reads the status table that
 * SetSatelliteState edits.
 */
#include "calculator.h"

#include "geodesy.h"

#include <initializer_list>
#include <new>

namespace vezlo {

namespace {

template <class T>
void FreeArray(T*& array) {
    // Deleting null does nothing, so arrays that were never allocated, or were already freed, can
    // pass through here.
    delete[] array;
    array = nullptr;
}

}  // namespace

Calculator::Calculator()
    : almanacFile{}, gpsAlmanac(nullptr), glonassAlmanac(nullptr), satStatus(nullptr), site(nullptr), cutOff(0.0f),
      epochCount(0), displayedSteps(0), firstStep(0), windowLength(0), stepSeconds(0), windowStart(0), windowEnd(0),
      unknowns(0), track{}, pdop(nullptr), gdop(nullptr), hdop(nullptr), vdop(nullptr), tdop(nullptr),
      svCount(nullptr), dopValid(nullptr), normal{}, localAxes{}, recompute(0), loadStatus(kAlmanacLoaded),
      mode2D(0), useObstructions(0) {
    gpsAlmanac = new (std::nothrow) GpsAlmanacRecord[kGpsAlmanacRecordCount]();
    glonassAlmanac = new (std::nothrow) GlonassAlmanacRecord[kGlonassAlmanacRecordCount]();
    satStatus = new (std::nothrow) int[kSatelliteCount];
    if (gpsAlmanac == nullptr || glonassAlmanac == nullptr || satStatus == nullptr) {
        loadStatus = kAlmanacOutOfMemory;
        // The per-epoch pointers are still null here, and the destructor accepts that.
        return;
    }
    for (int i = 0; i < kSatelliteCount; ++i) satStatus[i] = kSatelliteNoAlmanac;
    recompute = 1;
    windowLength = 86400;
    windowStart = 0;
    windowEnd = 86400;
    mode2D = 0;
    useObstructions = 1;
    // Needs windowLength already set and loadStatus still 0. The initial stepSeconds of 0 differs
    // from 900, so the arrays really get allocated.
    SetStep(900);
    SetEllipsoid(kWgs84Eccentricity, kWgs84SemiMajorAxis);
}

Calculator::~Calculator() {
    FreeArray(gpsAlmanac);
    FreeArray(glonassAlmanac);
    FreeArray(satStatus);
    FreeEpochArrays();
}

void Calculator::FreeEpochArrays() {
    for (TrackPoint*& points : track) FreeArray(points);
    FreeArray(pdop);
    FreeArray(gdop);
    FreeArray(hdop);
    FreeArray(vdop);
    FreeArray(tdop);
    FreeArray(svCount);
    FreeArray(dopValid);
}

int Calculator::SetStep(int seconds) {
    if (loadStatus != kAlmanacLoaded) return 0;
    if (seconds == stepSeconds) return 1;
    if (seconds <= 0) return 0;  // no epoch grid without a positive spacing
    stepSeconds = seconds;
    // Counts both ends of the window: 86400 / 900 + 1 = 97 epochs, or 289 at a step of 300.
    epochCount = windowLength / seconds + 1;
    // Marked unusable until every array is in place again.
    loadStatus = kAlmanacOutOfMemory;
    // The new arrays start zeroed, so earlier results are lost and must be computed again.
    recompute = 1;
    // Pointers into the old arrays are invalid from here on. All members become null first, so a
    // failure midway leaves no dangling pointer.
    FreeEpochArrays();
    for (TrackPoint*& points : track) {
        points = new (std::nothrow) TrackPoint[epochCount]();
        if (points == nullptr) return 0;
    }
    for (float** series : {&pdop, &gdop, &hdop, &vdop, &tdop}) {
        *series = new (std::nothrow) float[epochCount]();
        if (*series == nullptr) return 0;
    }
    for (int** series : {&svCount, &dopValid}) {
        *series = new (std::nothrow) int[epochCount]();
        if (*series == nullptr) return 0;
    }
    loadStatus = kAlmanacLoaded;
    return 1;
}

int Calculator::SetSatelliteState(int number, int state) {
    if (satStatus == nullptr || number < 1 || number > kSatelliteCount) return 0;
    if (state != 0 && state != 1) return 0;
    int& status = satStatus[number - 1];
    // Without this, enabling would clear the status to 0 and make a satellite without a usable
    // record count as usable.
    if (status == kSatelliteNoAlmanac) return 0;
    // An unhealthy satellite goes from 5 to 4 when enabled and back to 5 when disabled.
    status = state | (status & kSatelliteUnhealthyMark);
    return 1;
}

int Calculator::GetGlonassChannel(int index) const {
    if (glonassAlmanac == nullptr || index < kFirstGlonassIndex || index >= kSatelliteCount) return 0;
    return glonassAlmanac[index - kFirstGlonassIndex].slot;
}

bool Calculator::IsUsable(int index) const {
    if (satStatus == nullptr || index < 0 || index >= kSatelliteCount) return false;
    // Status 0 and 4 pass; 1, 2 and 5 do not.
    return (satStatus[index] & ~kSatelliteUnhealthyMark) == 0;
}

int Calculator::FirstGpsSatellite() const {
    for (int i = 0; i < kGpsSatelliteCount; ++i) {
        if (IsUsable(i)) return i + 1;
    }
    return 0;
}

int Calculator::FirstGlonassSatellite() const {
    for (int i = kFirstGlonassIndex; i < kSatelliteCount; ++i) {
        // Converts the table index to a slot number, so index 32 gives 1 and 0 stays free to mean
        // none.
        if (IsUsable(i)) return i - kFirstGlonassIndex + 1;
    }
    return 0;
}

int Calculator::CountSystems() const { return (FirstGpsSatellite() != 0 ? 1 : 0) + (FirstGlonassSatellite() != 0 ? 1 : 0); }

}  // namespace vezlo
