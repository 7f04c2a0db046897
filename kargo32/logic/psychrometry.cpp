/*
 * Converts between wet-bulb temperature and relative humidity, each direction with its own
 * formula: HumidityFromWetBulb goes through SaturationVapourPressure, while WetBulbFromHumidity
 * iterates on a simpler exponential curve. A round trip therefore need not return exactly the
 * starting value.
 */
#include "psychrometry.h"

#include <cmath>

namespace {
constexpr double kZeroCelsius = 273.15;  // K
}  // namespace

double SaturationVapourPressure(double t) {
    const double T = t + kZeroCelsius;
    const double r = 373.15 / T;
    const double c = r - 1;
    const double s = 1 - T / 373.15;
    const double X = 18.19728 * c + 0.0187265 * (1 - std::exp(-8.03945 * c)) + 3.1813e-7 * (std::exp(26.1205 * s) - 1);
    return 1013.246 * std::exp(5.02808 * std::log(r)) / std::exp(X);
}

double HumidityFromWetBulb(double dry, double wet, double pressure) {
    const double Td = dry + kZeroCelsius;
    const double Tw = wet + kZeroCelsius;
    const double A = Td >= kZeroCelsius ? 0.00064309 : 0.00056759;
    const double e = SaturationVapourPressure(wet) - A * pressure * (Td - Tw);
    const double H = e / SaturationVapourPressure(dry) * 100;
    // The comparison is also false for a NaN, which thus becomes 0.01 as well.
    return H > 0 ? H : 0.01;
}

std::optional<double> WetBulbFromHumidity(double pressure, double dry, double humidity) {
    // The negated test catches a NaN too; the logarithm below needs a positive humidity.
    if (!(humidity > 0)) return 0.0;
    if (!(pressure > 0)) return std::nullopt;
    const double Td = dry + kZeroCelsius;
    const double h = humidity / 100;
    const double Tp = 1 / (1 / Td - 0.000184604 * std::log(h));  // dew point, K
    const double K = 19.853536490601535;
    const double g = 0.462383 * pressure / 4368.65;
    const double Ep = std::exp(K * (Tp - kZeroCelsius) / Tp);
    double x = (Td + Tp) / 2;
    for (int step = 0; step < kMaxWetBulbSteps; ++step) {
        const double R = std::exp(K * (x - kZeroCelsius) / x);
        const double D = R - Ep;
        const double S = kZeroCelsius * K * R / (x * x);
        // Newton step for D = g * (Td - x), the balance at the wet bulb; S is the slope of R at x.
        const double next = (g * Td - D + S * x) / (S + g);
        const double change = std::fabs(next - x);
        x = next;
        if (!std::isfinite(x)) return std::nullopt;
        if (change < 0.1) return x - kZeroCelsius;
    }
    return std::nullopt;
}
