#pragma once
// The psychrometric link between a wet-bulb temperature and the relative
// humidity that the session weather readings use: temperatures in degrees
// Celsius, pressures in millibar, humidity in percent.
#include <optional>

// Saturation vapour pressure over water (mbar) at `t` (degrees Celsius, above
// -273.15): the Goff-Gratch formula in natural-logarithm form.
double SaturationVapourPressure(double t);

// Relative humidity (percent, above 0; a wet temperature above the dry one
// gives more than 100) from the dry and wet temperatures and the pressure.
// The psychrometer coefficient is the one over water from a dry temperature
// of 0 degrees on, over ice below it. A result of 0 or less becomes 0.01.
double HumidityFromWetBulb(double dry, double wet, double pressure);

// Wet-bulb temperature (degrees Celsius) from the pressure, the dry
// temperature and the relative humidity, by Newton steps from halfway between
// the dry temperature and the dew point until a step is below 0.1 K. A
// humidity of 0 or less gives 0. No value (nothing to show or store) for a
// pressure of 0 or less, where the steps need not settle, nor when they do
// not settle within kMaxWetBulbSteps or leave the numbers.
std::optional<double> WetBulbFromHumidity(double pressure, double dry, double humidity);

// Sound readings settle in two to four steps.
constexpr int kMaxWetBulbSteps = 100;
