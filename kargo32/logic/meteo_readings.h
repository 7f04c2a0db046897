#pragma once
// The eight weather readings of one session as its meteo page holds them:
// read from the receiver file entry with both wet-bulb temperatures worked
// out, shown in the chosen units, linked by the psychrometric formulas when
// one of them changes, and stored back.
#include <array>
#include <cstddef>

#include "meteo_conversions.h"
#include "wendel32.h"

// The readings, in the order the page fills its edits.
enum class MeteoField {
    PressureBefore,
    PressureAfter,
    HumidityAfter,
    HumidityBefore,
    DryAfter,
    DryBefore,
    WetAfter,
    WetBefore,
};
constexpr size_t kMeteoFieldCount = 8;

// Values in storage units (degrees Celsius, millibar, percent) unless said
// otherwise.
struct MeteoReadings {
    std::array<double, kMeteoFieldCount> values{};

    double& operator[](MeteoField field) { return values[static_cast<size_t>(field)]; }
    double operator[](MeteoField field) const { return values[static_cast<size_t>(field)]; }
};

// The units the readings are shown in (TemperatureUnit, PressureUnit).
struct MeteoUnits {
    int temperature = kCelsius;
    int pressure = kMillibar;
};

// The entry's pressures, humidities and dry temperatures, and both wet-bulb
// temperatures computed from them (the stored wet temperatures are not read;
// a side without a wet-bulb value, see WetBulbFromHumidity, shows 0).
MeteoReadings MeteoReadingsOf(const FileEntry& entry);

// The readings converted from storage units into `units`, and back.
MeteoReadings InDisplayUnits(MeteoReadings readings, MeteoUnits units);
MeteoReadings InStorageUnits(MeteoReadings shown, MeteoUnits units);

// After the edit of `changed` lost the focus with a new value: a dry
// temperature, pressure or humidity gives the wet-bulb temperature of its
// side, a wet temperature the humidity of its side. False, changing nothing,
// when the side's pressure is 0 or less or no finite value comes out.
bool RecomputeAfterChange(MeteoReadings& readings, MeteoField changed);

// Whether a value (storage units) can be stored in its field: the pressures
// in floats, the six others truncated toward zero in signed bytes.
bool MeteoValueFits(MeteoField field, double value);

// Stores the pressures as floats and the six other readings truncated toward
// zero as signed bytes. False, writing nothing, when a value does not fit.
bool StoreMeteoReadings(const MeteoReadings& readings, FileEntry& entry);

// Unit labels of the page, 8-bit text of the Western code page: "\xB0" "C"
// or "\xB0" "F"; "mb" or "\"Hg".
const char* TemperatureUnitLabel(int temperatureUnit);
const char* PressureUnitLabel(int pressureUnit);
