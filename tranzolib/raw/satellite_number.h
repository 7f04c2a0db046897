#pragma once
// Satellite numbers in the raw files and inside both engines: 1..32 GPS PRN,
// 33..56 GLONASS slot number + 32.

constexpr int kLastGpsPrn = 32;
constexpr int kLastPrn = 56;

inline bool IsKnownPrn(int prn) { return prn >= 1 && prn <= kLastPrn; }
inline bool IsGpsPrn(int prn) { return prn >= 1 && prn <= kLastGpsPrn; }
inline bool IsGlonassPrn(int prn) { return prn > kLastGpsPrn && prn <= kLastPrn; }
