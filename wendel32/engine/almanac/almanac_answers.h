#pragma once
// Decoders of the receivers' almanac and ionosphere data into the almanac
// store: the memory-read receivers' almanac area, the binary and text
// almanac answers ("$PBVNR,SAL,", "$PBVNR,ALM,", "$PBVNR,SAG,",
// "$PBVNR,ION,", "$PSNKALM,") and the tagged stream's AREC and IREC records.
#include "almanac_splitter.h"
#include "almanac_store.h"

#include <cstdint>

// Square root of the semi-major axis (m^0.5) of a GPS record that may date
// the almanac: within this distance of the nominal value.
constexpr double kNominalSqrtA = 5100.0;
constexpr double kSqrtADateTolerance = 200.0;
constexpr int kUnhealthyAlmanac = 63;

// The memory-read receivers' almanac area: 32 records of 70 bytes as read
// (the check word was verified by the caller). Stores them as the GPS
// block; the first record in PRN order with a plausible semi-major axis and
// a health other than 63 dates the almanac. 0, or 30 when `length` is below
// 2,240 bytes.
int DecodeMemoryAlmanacArea(AlmanacStore& store, const unsigned char* area, int length);

// One almanac or ionosphere answer as split off its prefix. 0 stored (or an
// out-of-range PRN or slot, ignored), 19 a failed check word, 22 a body
// of the wrong length.
int DecodeAlmanacAnswer(AlmanacStore& store, const AlmanacRecord& record);

// Every answer in a received block (binary answers when `handheld` is
// false, "$PSNKALM," lines when it is true). A record whose check fails is
// searched again from 10 bytes before its end. Returns the number of
// answers stored.
int DecodeAlmanacAnswers(AlmanacStore& store, const unsigned char* data, int length, bool handheld);

// The 74-byte ionosphere record, big-endian as the receivers send it, into
// the Ion-file image (little-endian); weeks below 815 gain 1,024. Sets the
// Ion-file's date when the week at 62 is positive.
void DecodeIonosphereRecord(AlmanacStore& store, const unsigned char record[kIonFileBytes]);

// A GPS record's reference date (week at 62, full; seconds at 64) from the
// big-endian record.
int32_t GpsRecordReferenceWeek(const unsigned char* record);
int32_t GpsRecordReferenceSeconds(const unsigned char* record);
