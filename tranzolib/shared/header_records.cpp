/*
 * Supplies the current time and the constructors of the meteorological sample, and resets
 * observation header data.
 */
#include "header_records.h"

#include <ctime>

int32_t CurrentUnixTime32() { return static_cast<int32_t>(std::time(nullptr)); }

dataMetCurrent::dataMetCurrent() : time(CurrentUnixTime32()) {}

dataMetCurrent::dataMetCurrent(float pressure_, float dryTemperature_, float humidity_,
                               float zenithWetDelay_, int32_t time_)
    : pressure(pressure_),
      dryTemperature(dryTemperature_),
      humidity(humidity_),
      zenithWetDelay(zenithWetDelay_),
      time(time_) {}

// Assigning a default-constructed value restores the member initialisers, so new fields need no
// line here.
void ObsAdditionalData::Clear() { *this = ObsAdditionalData(); }
