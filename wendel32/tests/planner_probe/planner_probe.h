#pragma once
// The planner's view of an almanac file, for the download engine's tests:
// its almanac loading with the record checks, and the satellite positions of
// its almanac orbits. Plain types only, so that a test can include this
// beside the engine's headers (the planner's own headers share names with
// the conversion library's).

struct PlannerAlmanac {
    int loadStatus = -1;  // the planner's AlmanacLoadStatus (0 loaded)
    int status[56] = {};  // per satellite index: GPS PRN 1..32 at 0..31, GLONASS slots at 32..55
    int glonassChannel[24] = {};  // record field 0 of each GLONASS record
};

// Loads `path` as the planner does.
PlannerAlmanac LoadWithPlanner(const char* path);

// Earth-centred position (m) of GPS PRN `prn` from the almanac file at GPS
// time (week, seconds of week), by the planner's almanac orbit. False when
// the planner has no valid record for it.
bool PlannerGpsPosition(const char* path, int prn, int week, double seconds, double xyz[3]);

// The same for GLONASS slot `slot` at day within the four-year period
// (1..1461) and Moscow seconds of that day.
bool PlannerGlonassPosition(const char* path, int slot, int day, double seconds, double xyz[3]);
