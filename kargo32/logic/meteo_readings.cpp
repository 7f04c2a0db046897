/*
 * Keeps pressure, dry bulb, wet bulb and humidity consistent for each of two sides, before and
 * after the session. An entry is read by MeteoReadingsOf, converted by InDisplayUnits for showing,
 * brought back by InStorageUnits, relinked by RecomputeAfterChange and written by
 * StoreMeteoReadings. The formulas and range checks work on storage units, so shown values have to
 * be converted back before the last two steps. The two conversions share one loop and differ in
 * the functions handed to it.
 */
#include "meteo_readings.h"

#include <cmath>

#include "psychrometry.h"

namespace {
bool IsTemperature(MeteoField field) {
    return field == MeteoField::DryAfter || field == MeteoField::DryBefore || field == MeteoField::WetAfter ||
           field == MeteoField::WetBefore;
}

bool IsPressure(MeteoField field) { return field == MeteoField::PressureBefore || field == MeteoField::PressureAfter; }

// The index must stay below kMeteoFieldCount; the loops rely on the enumerators running from 0 to
// 7 without gaps.
MeteoField FieldAt(size_t index) { return static_cast<MeteoField>(index); }

// One side's readings: before or after the session.
struct Side {
    MeteoField pressure, dry, wet, humidity;
};
constexpr Side kBefore{MeteoField::PressureBefore, MeteoField::DryBefore, MeteoField::WetBefore,
                       MeteoField::HumidityBefore};
constexpr Side kAfter{MeteoField::PressureAfter, MeteoField::DryAfter, MeteoField::WetAfter,
                      MeteoField::HumidityAfter};

// Lets a change on one side leave the other side's readings alone; the four fields ending in After
// fall to the default.
const Side& SideOf(MeteoField field) {
    switch (field) {
    case MeteoField::PressureBefore:
    case MeteoField::HumidityBefore:
    case MeteoField::DryBefore:
    case MeteoField::WetBefore:
        return kBefore;
    default:
        return kAfter;
    }
}

// The temperatures converted by `temperature` when they are shown in
// Fahrenheit, the pressures by `pressure` when in inch of mercury.
MeteoReadings Converted(MeteoReadings r, MeteoUnits units, double (*temperature)(double), double (*pressure)(double)) {
    for (size_t i = 0; i < kMeteoFieldCount; ++i) {
        const MeteoField field = FieldAt(i);
        // Humidity matches neither test and passes through unchanged, as does a field whose chosen
        // unit is already the storage unit.
        if (IsTemperature(field) && units.temperature == kFahrenheit) r[field] = temperature(r[field]);
        if (IsPressure(field) && units.pressure == kInchOfMercury) r[field] = pressure(r[field]);
    }
    return r;
}

std::optional<double> WetBulbOf(const MeteoReadings& r, const Side& side) {
    return WetBulbFromHumidity(r[side.pressure], r[side.dry], r[side.humidity]);
}
}  // namespace

MeteoReadings MeteoReadingsOf(const FileEntry& entry) {
    MeteoReadings r;
    r[MeteoField::PressureBefore] = entry.pressureBefore;
    r[MeteoField::PressureAfter] = entry.pressureAfter;
    r[MeteoField::HumidityAfter] = entry.humidityAfter;
    r[MeteoField::HumidityBefore] = entry.humidityBefore;
    r[MeteoField::DryAfter] = entry.dryTemperatureAfter;
    r[MeteoField::DryBefore] = entry.dryTemperatureBefore;
    // The wet bulbs come last because WetBulbOf reads the pressure, dry temperature and humidity
    // set above.
    r[MeteoField::WetBefore] = WetBulbOf(r, kBefore).value_or(0.0);
    r[MeteoField::WetAfter] = WetBulbOf(r, kAfter).value_or(0.0);
    return r;
}

MeteoReadings InDisplayUnits(MeteoReadings r, MeteoUnits units) {
    return Converted(r, units, CelsiusToFahrenheit, MillibarToInchOfMercury);
}

MeteoReadings InStorageUnits(MeteoReadings r, MeteoUnits units) {
    return Converted(r, units, FahrenheitToCelsius, InchOfMercuryToMillibar);
}

bool RecomputeAfterChange(MeteoReadings& r, MeteoField changed) {
    const Side& side = SideOf(changed);
    // A pressure of 0 or less is no reading: nothing is worked out from it.
    // Nor is a value that leaves the numbers (temperatures far outside a
    // signed byte).
    if (!(r[side.pressure] > 0)) return false;
    if (changed == side.wet) {
        const double humidity = HumidityFromWetBulb(r[side.dry], r[side.wet], r[side.pressure]);
        // Checked before the assignment, so a failed calculation leaves the old humidity in place.
        if (!std::isfinite(humidity)) return false;
        r[side.humidity] = humidity;
        return true;
    }
    const std::optional<double> wet = WetBulbOf(r, side);
    if (!wet) return false;
    r[side.wet] = *wet;
    return true;
}

bool MeteoValueFits(MeteoField field, double value) {
    return IsPressure(field) ? FitsFloat(value) : FitsSignedByte(value);
}

bool StoreMeteoReadings(const MeteoReadings& r, FileEntry& entry) {
    // Every value is checked before the first is written, so the entry is never left half updated.
    for (size_t i = 0; i < kMeteoFieldCount; ++i) {
        if (!MeteoValueFits(FieldAt(i), r.values[i])) return false;
    }
    entry.pressureBefore = static_cast<float>(r[MeteoField::PressureBefore]);
    entry.pressureAfter = static_cast<float>(r[MeteoField::PressureAfter]);
    entry.humidityAfter = ToSignedByte(r[MeteoField::HumidityAfter]);
    entry.humidityBefore = ToSignedByte(r[MeteoField::HumidityBefore]);
    entry.dryTemperatureAfter = ToSignedByte(r[MeteoField::DryAfter]);
    entry.dryTemperatureBefore = ToSignedByte(r[MeteoField::DryBefore]);
    entry.wetTemperatureAfter = ToSignedByte(r[MeteoField::WetAfter]);
    entry.wetTemperatureBefore = ToSignedByte(r[MeteoField::WetBefore]);
    return true;
}

// The literal is split because C and F are hexadecimal digits: joined up, they would be read as
// part of the \xB0 escape.
const char* TemperatureUnitLabel(int temperatureUnit) { return temperatureUnit == kFahrenheit ? "\xB0" "F" : "\xB0" "C"; }

const char* PressureUnitLabel(int pressureUnit) { return pressureUnit == kInchOfMercury ? "\"Hg" : "mb"; }
