/*
 * Loads an almanac file through the planner's Calculator and hands the outcome back as plain ints
 * and doubles. Each entry point builds its own Calculator from the path, so calls share no object
 * and need no order. The position functions answer false and leave xyz untouched unless the load
 * succeeded, the number is in range and its record is present.
 */
#include "planner_probe.h"

#include "almanac_orbits.h"
#include "calculator.h"

#include <memory>

namespace {

std::unique_ptr<vezlo::Calculator> Loaded(const char* path) {
    auto calculator = std::make_unique<vezlo::Calculator>();
    calculator->LoadAlmanac(path);
    return calculator;
}

void Copy(const vezlo::Vector3& p, double xyz[3]) {
    xyz[0] = p.x;
    xyz[1] = p.y;
    xyz[2] = p.z;
}

}  // namespace

PlannerAlmanac LoadWithPlanner(const char* path) {
    auto calculator = Loaded(path);
    PlannerAlmanac result;
    result.loadStatus = calculator->loadStatus;
    for (int i = 0; i < vezlo::kSatelliteCount; ++i) result.status[i] = calculator->satStatus[i];
    for (int k = 0; k < vezlo::kGlonassSatelliteCount; ++k)
        result.glonassChannel[k] = calculator->GetGlonassChannel(vezlo::kFirstGlonassIndex + k);
    return result;
}

bool PlannerGpsPosition(const char* path, int prn, int week, double seconds, double xyz[3]) {
    auto calculator = Loaded(path);
    // The range tests stand before the satStatus lookup, since || stops at the first true operand;
    // prn 0 would otherwise index -1.
    if (calculator->loadStatus != vezlo::kAlmanacLoaded || prn < 1 || prn > vezlo::kGpsSatelliteCount ||
        calculator->satStatus[prn - 1] == vezlo::kSatelliteNoAlmanac)
        return false;
    Copy(vezlo::GpsAlmanacPosition(calculator->gpsAlmanac[prn - 1], week, seconds), xyz);
    return true;
}

bool PlannerGlonassPosition(const char* path, int slot, int day, double seconds, double xyz[3]) {
    auto calculator = Loaded(path);
    // Slots count from 1, so slot 1 falls on kFirstGlonassIndex itself.
    const int index = vezlo::kFirstGlonassIndex + slot - 1;
    if (calculator->loadStatus != vezlo::kAlmanacLoaded || slot < 1 || slot > vezlo::kGlonassSatelliteCount ||
        calculator->satStatus[index] == vezlo::kSatelliteNoAlmanac)
        return false;
    Copy(vezlo::GlonassAlmanacPosition(calculator->glonassAlmanac[slot - 1], day, seconds), xyz);
    return true;
}
