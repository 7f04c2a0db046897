#pragma once
// The planner's computation engine: one object (the program's global
// TheCalculator) that holds the loaded almanac, the per-satellite status
// table, the epoch grid of one day and every result array the views draw.
// The user interface calls its operations directly, writes cutOff, mode2D
// and useObstructions, and reads the status table, the track points and the
// per-epoch arrays in place.
//
// Satellite indices: GPS PRN 1..32 at 0..31, GLONASS slots 1..24 at 32..55.
// Satellite numbers (SetSatelliteState) are the index plus 1.
#include "almanac_records.h"
#include "planner_time.h"
#include "point.h"
#include "vector3.h"

#include <cstdint>
#include <cstdio>

namespace vezlo {

class SiteInfo;
struct TimeInterval;

constexpr int kGpsSatelliteCount = 32;
constexpr int kGlonassSatelliteCount = 24;
constexpr int kSatelliteCount = kGpsSatelliteCount + kGlonassSatelliteCount;  // 56
constexpr int kFirstGlonassIndex = kGpsSatelliteCount;                        // 32
constexpr int kAlmanacPathLimit = 260;  // characters of a path kept in almanacFile

// One satellite at one epoch.
struct TrackPoint {
    float x, y, z;     // earth-centred, earth-fixed, metres (WGS-84)
    float azimuth;     // radians, 0 up to 2pi, clockwise from north
    float elevation;   // radians
    int32_t visible;   // 1 or 0
};
static_assert(sizeof(TrackPoint) == 24, "five floats and an int32");

// One per satellite index. Bit value 4 marks an unhealthy almanac and
// survives every state change; bit value 1 is the user's disable mark. A
// satellite is usable when its status without bit value 4 is 0.
enum SatelliteStatus {
    kSatelliteUsable = 0,
    kSatelliteDisabled = 1,
    kSatelliteNoAlmanac = 2,           // record missing or failed its checks; never computed
    kSatelliteUnhealthyEnabled = 4,    // usable
    kSatelliteUnhealthyDisabled = 5,   // every unhealthy satellite right after loading
};
constexpr int kSatelliteUnhealthyMark = 4;

enum AlmanacLoadStatus {
    kAlmanacLoaded = 0,       // GPS, GLONASS or both; computing is allowed
    kAlmanacOutOfMemory = 1,  // final: the engine stays unusable
    kAlmanacOpenFailed = 2,
    kAlmanacTooShort = 3,     // shorter than one GLONASS block (960 bytes)
};

// How much Compute recomputes after the window bookkeeping. A set
// recompute flag, or an interval that leaves the window, raises any level
// to 1.
enum RecomputeLevel {
    kRecomputePositions = 1,   // positions, angles, visibility and DOP
    kRecomputeAngles = 2,      // angles, visibility and DOP
    kRecomputeVisibility = 3,  // visibility and DOP
    kRecomputeNothing = 4,
};

// What a computation reads of a site. The site module fills it from a
// SiteInfo (latitude, longitude, altitude, timeOffset, IsBlocked).
struct ComputeSite {
    double latitude = 0.0;   // degrees, north positive
    double longitude = 0.0;  // degrees, east positive
    double altitude = 0.0;   // metres above the ellipsoid
    float timeOffset = 0.0f; // hours; the site's local time = GPS time + offset
    // 0 when the direction (elevation, azimuth; degrees) lies inside one of
    // the site's obstruction outlines, else -1. Null: no outlines.
    int (*isBlocked)(const void* owner, const point<double>& direction) = nullptr;
    const void* owner = nullptr;  // handed to isBlocked
};

class Calculator {
public:
    // Allocates the almanac blocks, the status table and (through
    // SetStep(900)) the per-epoch arrays, and sets the WGS-84 ellipsoid.
    // loadStatus 1 when memory ran out.
    Calculator();
    ~Calculator();
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    // Loads an almanac file of 3200 (GPS and GLONASS), 2240 (GPS) or 960
    // (GLONASS) bytes and checks every record. The outcome is loadStatus
    // and the status table; almanacFile keeps the path of the last good load.
    void LoadAlmanac(const char* path);

    // number 1..56, state 0 (enable) or 1 (disable). 0 and nothing changes
    // for a satellite without almanac or an argument out of range; else 1.
    int SetSatelliteState(int number, int state);
    // Frequency channel (record field 0) of GLONASS index 32..55; 0 for any
    // other index.
    int GetGlonassChannel(int index) const;
    // Lowest usable PRN 1..32, else 0.
    int FirstGpsSatellite() const;
    // Lowest usable GLONASS slot 1..24, else 0.
    int FirstGlonassSatellite() const;
    // Systems with a usable satellite: 0, 1 or 2.
    int CountSystems() const;
    // True when the satellite at this index (0..55) is usable.
    bool IsUsable(int index) const;

    // Age in whole days (truncated toward zero) of the first usable
    // satellite's almanac at 0:00 of the interval's begin date, taken as GPS
    // time; 0 without a usable satellite. The GLONASS age lies within
    // -730..730 days.
    int GpsAlmanacAgeDays(const TimeInterval& interval) const;
    int GlonassAlmanacAgeDays(const TimeInterval& interval) const;
    // 1 when either age exceeds the limit (days), -1 when either lies more
    // than the limit ahead, else 0.
    int CheckAlmanacAge(const TimeInterval& interval, int limit) const;

    // Epoch spacing (s, > 0; 900 or 300 from the user interface) and the
    // reallocation of every per-epoch array. 0 when loadStatus is not 0 or
    // memory ran out (loadStatus then 1); 1 otherwise.
    int SetStep(int seconds);

    // The user interface's entry: fills a ComputeSite from the site
    // (position, time offset and its outlines as the blocked-direction
    // test), stores the site pointer in `site` and runs ComputeForSite.
    // 0 without a site (nothing done); otherwise ComputeForSite's result.
    // IsVisible tests against this site from then on, even when nothing
    // was computed; it must stay alive while the results are read.
    int Compute(const SiteInfo* siteToCompute, int level);
    // Brings the results up to date for a site and the current time
    // interval (read through the planner host) at a RecomputeLevel: 0 when
    // no almanac is loaded or there is no interval (nothing done) or the
    // level is not 1..4 (only the window bookkeeping done); 1 otherwise.
    int ComputeForSite(const ComputeSite& site, int level);
    // 1 when a direction (radians) lies above the cut-off and, with
    // obstructions on, outside the outlines of the site of the last
    // computation; else 0. An elevation equal to the cut-off is not visible.
    int IsVisible(float elevation, float azimuth) const;
    // Begin of the current interval in seconds of the day (0 without one):
    // epoch firstStep + k lies at this time plus k * stepSeconds.
    int IntervalStartSeconds() const;

    // Positions of every satellite with an almanac at the epochs 0 ..
    // epochCount - 1 from a first epoch in GPS time, step stepSeconds.
    void ComputePositions(const CalendarTime& firstEpoch);
    // Azimuth and elevation of the same track points for the current site.
    void ComputeAzEl();
    // Visibility per satellite and epoch, the satellite count and the five
    // DOP series.
    void ComputeVisibilityAndDop();

    char almanacFile[520];
    GpsAlmanacRecord* gpsAlmanac;          // 32 records, PRN n at n-1
    GlonassAlmanacRecord* glonassAlmanac;  // 24 records, slot k at k-1
    int* satStatus;                        // 56 SatelliteStatus values
    const SiteInfo* site;                  // site of the last Compute; not owned
    float cutOff;                          // elevation cut-off, radians
    int epochCount;                        // windowLength / stepSeconds + 1
    int displayedSteps;                    // epochs of the chosen interval
    int firstStep;                         // the interval's first epoch in the window
    int windowLength;                      // seconds, always 86400
    int stepSeconds;                       // epoch spacing, seconds
    int windowStart;                       // seconds of the day
    int windowEnd;                         // windowStart + 86400
    int unknowns;                          // of the last DOP epoch, 2..5
    TrackPoint* track[kSatelliteCount];    // epochCount points per satellite
    float* pdop;                           // per epoch, in this order
    float* gdop;
    float* hdop;
    float* vdop;
    float* tdop;
    int* svCount;                          // satellites used per epoch
    int* dopValid;                         // 1 where a DOP solution was attempted
    double normal[25];                     // normal matrix, row length = unknowns
    double localAxes[9];                   // rows: north, east, up of the site
    int recompute;                         // 1 forces the next Compute to level 1
    int loadStatus;                        // AlmanacLoadStatus
    int mode2D;                            // 1 = 2D (height held), 0 = 3D
    int useObstructions;                   // 1 = the site's outlines hide satellites

private:
    void FreeEpochArrays();
    // Whether satellite index s is usable and visible at epoch i.
    bool UsableAndVisible(int s, int i) const;
    // Adds one satellite's design row to the normal matrix; clockColumn 0
    // or 1 after the position unknowns.
    void AccumulateNormal(const Vector3& site, const TrackPoint& satellite, int clockColumn);
    // The site's earth-centred position from computeSite_.
    Vector3 SitePosition() const;

    ComputeSite computeSite_;
    // Reads the blocks from an open file; see LoadAlmanac.
    void ReadAlmanacBlocks(std::FILE* file);
};

}  // namespace vezlo
