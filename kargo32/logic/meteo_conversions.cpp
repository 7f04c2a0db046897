/*
 * Plain arithmetic on doubles, plus range checks to be made before a value is narrowed for
 * storage.
 */
#include "meteo_conversions.h"

#include <cfloat>
#include <cmath>

double CelsiusToFahrenheit(double celsius) { return celsius * 1.8 + 32; }

double FahrenheitToCelsius(double fahrenheit) { return (fahrenheit - 32) * 0.5555555555555556; }

double MillibarToInchOfMercury(double millibar) { return millibar * 0.029529987508038178; }

double InchOfMercuryToMillibar(double inchOfMercury) { return inchOfMercury * 33.86388157894737; }

// Open bounds suit truncation: 127.9 becomes 127 and -128.9 becomes -128. NaN fails both
// comparisons.
bool FitsSignedByte(double value) { return value > -129.0 && value < 128.0; }

int8_t ToSignedByte(double value) { return static_cast<int8_t>(static_cast<int>(value)); }

bool FitsFloat(double value) { return std::isfinite(value) && std::fabs(value) <= FLT_MAX; }
