#pragma once
// The planner's settings: one 632-byte record, the whole content of the
// file "VEZLO.CFG" beside the program (little-endian, packed):
//   0 signature char[80] | 80 mode | 84 displayTime | 88 cutOff |
//   92 obstructions | 96 timeBar | 100 gps | 104 glonass (int32 each) |
//   108 almanacPath char[520] | 628 loadLast int32
#include <cstdint>

namespace vezlo {

constexpr int kSettingsRecordSize = 632;
constexpr int kSettingsSignatureSize = 80;
constexpr int kSettingsAlmanacPathSize = 520;  // at most 519 characters
static_assert(kSettingsSignatureSize + 7 * 4 + kSettingsAlmanacPathSize + 4 == kSettingsRecordSize,
              "signature, seven int32, the almanac path and loadLast");

// The built-in signature text: Project for "Orvanta 32".
extern const char kSettingsSignature[];

struct SettingsRecord {
    char signature[kSettingsSignatureSize];  // zero-terminated, zero-filled
    int32_t mode;          // 1 = 3D, 0 = 2D
    int32_t displayTime;   // epoch step of the displays: 0 = 15 min, 1 = 5 min
    int32_t cutOff;        // elevation cut-off, whole degrees 0..89
    int32_t obstructions;  // 1 = outlines hide satellites
    int32_t timeBar;       // 1 = the time control bar is shown
    int32_t gps;           // 1 = GPS satellites in use
    int32_t glonass;       // 1 = GLONASS satellites in use
    char almanacPath[kSettingsAlmanacPathSize];  // almanac last chosen
    int32_t loadLast;      // 1 = load almanacPath first at start, 0 = the newest

    void Encode(unsigned char bytes[kSettingsRecordSize]) const;
    void Decode(const unsigned char bytes[kSettingsRecordSize]);
};
// The fields fall on their file offsets in memory too (4-byte aligned), but
// the file is still read and written field by field.
static_assert(sizeof(SettingsRecord) == kSettingsRecordSize, "632 bytes");

}  // namespace vezlo
