#pragma once
// Units of the session weather readings: stored in degrees Celsius and
// millibar, shown in the unit the user chose, and the small storage fields of
// the receiver file entry (temperatures and humidity in signed bytes,
// pressures in floats).
#include <cstdint>

enum TemperatureUnit { kCelsius = 0, kFahrenheit = 1 };
enum PressureUnit { kMillibar = 0, kInchOfMercury = 1 };

// Degrees Fahrenheit from degrees Celsius: F = C x 1.8 + 32.
double CelsiusToFahrenheit(double celsius);
// Degrees Celsius from degrees Fahrenheit: C = (F - 32) x 0.5555555555555556.
double FahrenheitToCelsius(double fahrenheit);
// Inch of mercury from millibar (x 0.029529987508038178).
double MillibarToInchOfMercury(double millibar);
// Millibar from inch of mercury (x 33.86388157894737, the reciprocal).
double InchOfMercuryToMillibar(double inchOfMercury);

// Whether a value truncated toward zero fits a signed byte (-128..127); never
// for no number.
bool FitsSignedByte(double value);
// The value truncated toward zero; only for a value that FitsSignedByte.
int8_t ToSignedByte(double value);
// Whether a value is a number within the range of a float.
bool FitsFloat(double value);
