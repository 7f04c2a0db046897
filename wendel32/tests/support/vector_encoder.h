#pragma once
// Test encoder of the tagged stream's vector and T records: the OBEN body
// (444 bytes, big-endian) and the bit-packed CBEN body, written from the
// formats apart from the engine's decoders.
#include "receiver_encoder.h"

#include <cstdint>

struct ObenValues {
    int16_t flag = 1;  // non-zero: a vector
    char firstName[4] = {'B', 'A', 'S', 'E'};
    int32_t firstValues[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    double firstCoordinates[3] = {4331297.3, 567555.6, 4633133.5};
    char secondName[4] = {'R', 'O', 'V', 'R'};
    int32_t secondValues[8] = {11, 12, 13, 14, 15, 16, 17, 18};
    double secondCoordinates[3] = {4331300.0, 567560.0, 4633130.0};
    int16_t shorts[4] = {-2, 300, 7, -9};
    int16_t array16a[12] = {};
    int32_t tenths[12] = {};
    int16_t array16b[12] = {};
    int32_t array32a[12] = {};
    int32_t tenthsB[12] = {};
    int32_t array32b[12] = {};
    float sigmas[3] = {0.002f, 0.004f, 0.005f};
    float covariances[3] = {1e-6f, 2e-6f, -3e-6f};
    double vector[3] = {2.7, 4.4, -3.5};
    int32_t value418 = 418;
    int16_t value422 = 422;
    int32_t value424 = 424;
    int32_t value428 = 428;
    int16_t k1 = 3;
    int16_t k2 = 4;
    int32_t time1 = 208800123;  // ms
    int32_t time2 = 208805999;
};
Bytes ObenBody(const ObenValues& values);

// The T record's raw fields in bit order.
struct TRecordFields {
    uint32_t milliseconds = 208800125;  // 30 bits
    int8_t bytes[4] = {-3, 4, -5, 6};
    uint32_t u4 = 9;
    uint32_t f = 25;                    // 10 bits, value / 10
    bool sign5 = true;
    uint32_t whole5 = 12, fraction5 = 500000000;
    uint32_t whole6 = 300, fraction6 = 250000000;
    bool sign7 = false;
    uint32_t value7 = 123456;
    uint32_t c = 1500;                  // 17 bits, value / 1000
    uint32_t b = 120, d = 50, a = 200;  // 8 bits each, value / 100
    bool eSign[3] = {false, true, false};
    uint32_t e[3] = {10, 20, 30};
    uint32_t u8 = 77;
    bool sign12[3] = {true, false, true};
    uint32_t value12[3] = {1000, 2000, 3000};
    uint32_t u14[3] = {100, 200, 300};
    uint32_t u8b = 250;
    uint32_t u14b = 1234;
    uint32_t u2 = 3;
};
// The CBEN body: a first byte (skipped by the decoder) and the fields.
Bytes CbenBody(const TRecordFields& fields);
