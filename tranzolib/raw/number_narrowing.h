#pragma once
// Narrowing of values read from outside files into the fields of the raw
// records, defined for every input: C++ leaves a double that does not fit
// the target type undefined, and a damaged file may hold anything.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

// Truncated toward zero; beyond the int64 range the nearest end of it, NaN 0.
inline int64_t TruncateToInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9.2e18) return INT64_MAX;
    if (value <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(value);
}

// Truncated, then reduced to the low bits of an integer field type T (the
// two's-complement wrap of a C cast), e.g. a 16-bit health word.
template <class T>
T TruncateToField(double value) {
    return static_cast<T>(static_cast<uint64_t>(TruncateToInt64(value)));
}

// Single precision; beyond the float range an infinity of the same sign,
// as IEEE rounding gives.
inline float NarrowToFloat(double value) {
    if (value > double(FLT_MAX)) return std::numeric_limits<float>::infinity();
    if (value < -double(FLT_MAX)) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
