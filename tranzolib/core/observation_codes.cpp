#include "observation_codes.h"

namespace {

struct TypeCode {
    char first, second;
    int code;
};

// Tested in this order; observation types first, then meteorological ones.
const TypeCode kTypeCodes[] = {
    {'L', '1', 1},   {'L', '2', 2},   {'C', '1', 4},   {'C', '2', 8},   {'P', '1', 16},
    {'P', '2', 32},  {'D', '1', 64},  {'D', '2', 128}, {'S', '1', 256}, {'S', '2', 512},
    {'P', 'R', 1},   {'T', 'D', 2},   {'H', 'R', 3},   {'Z', 'W', 4}};

// ASCII only: every code of the table is ASCII, and the runtime's toupper
// would be a library call per character of every epoch.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

int ObsTypeCode(const char* type) {
    if (!type || !type[0]) return 0;
    char first = Upper(type[0]), second = Upper(type[1]);
    for (const TypeCode& entry : kTypeCodes) {
        if (entry.first == first && entry.second == second) return entry.code;
    }
    return 0;
}

int StrengthToSnr(int strength) {
    if (strength < 0) strength = 0;
    if (strength > 9) strength = 9;
    return strength * 5 + 15;
}

int SnrToStrength(int snr) {
    if (snr <= 15) return 0;
    if (snr > 55) return 9;
    return (snr - 11) / 5;  // 16..20 -> 1, ..., 51..55 -> 8
}
