#pragma once
// Ion-file: the ionosphere and UTC parameters of the GPS message, one
// packed little-endian record of exactly 74 bytes.
#include <cstddef>
#include <cstdint>

constexpr std::size_t kIonFileSize = 74;

#pragma pack(push, 1)

struct IonFileRecord {
    float alpha[4];            // ionosphere alpha 0..3 (RINEX ION ALPHA)
    float beta[4];             // ionosphere beta 0..3 (RINEX ION BETA)
    double a0;                 // UTC A0, s
    double a1;                 // UTC A1, s/s
    int32_t utcReferenceTime;  // T, seconds of week
    int16_t utcReferenceWeek;  // W
    int16_t leapSeconds;
    int16_t uninterpreted[3];  // carried as received
    int16_t week;              // week of the data (1024 added below 815 by the writer)
    int32_t secondsOfWeek;     // seconds of that week
    int16_t secondWeek;        // carried as received
    int32_t secondValue;       // carried as received
};

#pragma pack(pop)

static_assert(sizeof(IonFileRecord) == kIonFileSize, "Ion-file record is 74 bytes");

// `bytes` holds kIonFileSize bytes.
void DecodeIonFileRecord(const unsigned char* bytes, IonFileRecord& record);
void EncodeIonFileRecord(const IonFileRecord& record, unsigned char* bytes);
