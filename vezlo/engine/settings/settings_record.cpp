/*
 * Converts the settings record to and from its 632-byte file image, with integers stored low byte
 * first. Encode and Decode mirror each other, so their two number lists must keep the same order.
 */
#include "settings_record.h"

#include "binary_stream.h"

#include <cstring>

namespace vezlo {

const char kSettingsSignature[] = "Project for \"Orvanta 32\"";

namespace {

constexpr int kModeOffset = 80;
constexpr int kAlmanacPathOffset = 108;
constexpr int kLoadLastOffset = 628;
static_assert(kLoadLastOffset + 4 == kSettingsRecordSize, "the record ends after loadLast");

}  // namespace

void SettingsRecord::Encode(unsigned char bytes[kSettingsRecordSize]) const {
    std::memcpy(bytes, signature, kSettingsSignatureSize);
    const int32_t numbers[7] = {mode, displayTime, cutOff, obstructions, timeBar, gps, glonass};
    // Number i goes to 80 + 4 * i: cutOff (i = 2) to 88 and glonass (i = 6) to 104, ending where
    // almanacPath starts at 108.
    for (int i = 0; i < 7; ++i) PutInt32(bytes + kModeOffset + 4 * i, numbers[i]);
    std::memcpy(bytes + kAlmanacPathOffset, almanacPath, kSettingsAlmanacPathSize);
    PutInt32(bytes + kLoadLastOffset, loadLast);
}

// Takes the bytes as they come; terminators and ranges are left to the caller, as in
// fileConfiguration::Read.
void SettingsRecord::Decode(const unsigned char bytes[kSettingsRecordSize]) {
    std::memcpy(signature, bytes, kSettingsSignatureSize);
    int32_t* numbers[7] = {&mode, &displayTime, &cutOff, &obstructions, &timeBar, &gps, &glonass};
    for (int i = 0; i < 7; ++i) *numbers[i] = Int32At(bytes + kModeOffset + 4 * i);
    std::memcpy(almanacPath, bytes + kAlmanacPathOffset, kSettingsAlmanacPathSize);
    loadLast = Int32At(bytes + kLoadLastOffset);
}

}  // namespace vezlo
