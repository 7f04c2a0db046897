/*
 * Turns the almanac and ionosphere answers of the receivers into the records, presence flags and
 * reference times of an AlmanacStore. A received stream is cut by an AlmanacSplitter, and each
 * piece goes by its kind to one decoder. Binary answers must have an exact length and a matching
 * check word, while text sentences are scaled field by field into the same GPS record layout. GPS
 * and GLONASS records stay big-endian in the store; the ionosphere record is turned into host
 * order. A block read from receiver memory bypasses the splitter and replaces all GPS records at
 * once.
 */
#include "almanac_answers.h"

#include "byte_order.h"
#include "receiver_dates.h"
#include "record_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kGpsAnswerBytes = 70;      // 68 data bytes and the check word
constexpr std::size_t kGlonassAnswerBytes = 44;  // slot, 40-byte record, check word
constexpr std::size_t kIonAnswerBytes = 76;      // 74-byte record and the check word
constexpr std::size_t kRetryBytes = 10;          // searched again after a failed check

// The body without a trailing CR LF.
std::string WithoutLineEnd(const std::string& body) {
    if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0) return body.substr(0, body.size() - 2);
    return body;
}

// The 16-bit word sum of the data before the check word equals it.
bool CheckWordHolds(const unsigned char* data, std::size_t length) {
    // Needs at least two bytes, or length - 2 wraps around; the callers have checked the exact
    // size before. For 70 bytes the sum covers bytes 0 to 67.
    return WordSum16(data, length - 2) == BigEndian16(data + length - 2);
}

void PutBig16(unsigned char* at, int value) {
    at[0] = static_cast<unsigned char>((value >> 8) & 0xFF);
    at[1] = static_cast<unsigned char>(value & 0xFF);
}

void PutBig32(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

void PutBigFloat(unsigned char* at, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutBig32(at, bits);
}

void PutBigDouble(unsigned char* at, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i) at[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
}

double BigDouble(const unsigned char* at) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | at[i];
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

// The two markers that the receivers' records carry at 58 and 68.
void MarkGpsRecord(unsigned char* record) {
    record[kGpsAlmHealth] = 0x00;
    record[kGpsAlmHealth + 1] = 0x01;
    record[kGpsAlmSpare] = 0x00;
    record[kGpsAlmSpare + 1] = 0x01;
}

int DecodeBinaryGps(AlmanacStore& store, const std::string& text) {
    if (text.size() != kGpsAnswerBytes) return kAnswerUnsupportedData;
    const unsigned char* a = reinterpret_cast<const unsigned char*>(text.data());
    if (!CheckWordHolds(a, kGpsAnswerBytes)) return kAnswerChecksum;
    int index = static_cast<int16_t>(BigEndian16(a));
    // Indexes count from 0, and the signed cast turns FFFF into -1. An answer out of range is
    // passed over without storing, yet returns kAnswerDone.
    if (index < 0 || index >= kGpsAlmanacRecords) return kAnswerDone;
    unsigned char* record = store.gps + index * kGpsAlmanacRecordBytes;
    // The answer has the health word before the orbit data and the record keeps it elsewhere, so
    // three runs are copied around it. Each run relies on its fields being adjacent in the record
    // in the same order.
    std::memcpy(record + kGpsAlmEccentricity, a + 4, 16);
    std::memcpy(record + kGpsAlmHealthWord, a + 2, 2);
    std::memcpy(record + kGpsAlmSqrtA, a + 20, 40);
    std::memcpy(record + kGpsAlmWeek, a + 60, 8);
    MarkGpsRecord(record);
    int week = static_cast<int16_t>(BigEndian16(a + 62));
    int32_t seconds = static_cast<int32_t>(BigEndian32(a + 64));
    // Each usable binary answer overwrites the reference time, so the last one wins; DecodeTextGps
    // takes only a later week.
    if (week >= 0 && seconds > 0) {
        store.referenceWeek = FullGpsWeek(week);
        store.referenceSeconds = seconds;
    }
    store.gpsPresent = true;
    return kAnswerDone;
}

int DecodeBinaryGlonass(AlmanacStore& store, const std::string& text) {
    if (text.size() != kGlonassAnswerBytes) return kAnswerUnsupportedData;
    const unsigned char* a = reinterpret_cast<const unsigned char*>(text.data());
    if (!CheckWordHolds(a, kGlonassAnswerBytes)) return kAnswerChecksum;
    int slot = static_cast<int16_t>(BigEndian16(a));
    if (slot < 1 || slot > kGlonassAlmanacRecords) return kAnswerDone;
    unsigned char* record = store.glonass + (slot - 1) * kGlonassAlmanacRecordBytes;
    std::memcpy(record, a + 2, kGlonassAlmanacRecordBytes);
    int32_t day = static_cast<int32_t>(BigEndian32(record + kGloAlmDay));
    if (day > 0) store.glonassDay = day;
    store.glonassPresent = true;
    return kAnswerDone;
}

int DecodeBinaryIonosphere(AlmanacStore& store, const std::string& text) {
    if (text.size() != kIonAnswerBytes) return kAnswerUnsupportedData;
    const unsigned char* a = reinterpret_cast<const unsigned char*>(text.data());
    if (!CheckWordHolds(a, kIonAnswerBytes)) return kAnswerChecksum;
    DecodeIonosphereRecord(store, a);
    return kAnswerDone;
}

// A hexadecimal field; eight digits opening with "FFFF" are a 16-bit
// two's-complement value written sign-extended.
long HexField(const std::string& field) {
    // "FFFFFFFE" gives FFFE = 65534 and, as a 16-bit value, -2.
    if (field.size() == 8 && field.compare(0, 4, "FFFF") == 0)
        return static_cast<int16_t>(std::strtoul(field.c_str() + 4, nullptr, 16));
    return static_cast<long>(std::strtoul(field.c_str(), nullptr, 16));
}

// A 24-bit two's-complement hexadecimal field.
long Hex24Field(const std::string& field) {
    if (field.size() == 8 && field.compare(0, 4, "FFFF") == 0) return HexField(field);
    // "C00000" is 12582912, and its set top bit makes it 12582912 - 16777216 = -4194304, which the
    // 2^23 divisor of the callers turns into -0.5.
    long value = static_cast<long>(std::strtoul(field.c_str(), nullptr, 16) & 0xFFFFFF);
    return value & 0x800000 ? value - 0x1000000 : value;
}

// A text almanac sentence: fields numbered from 1 for the sentence tag.
int DecodeTextGps(AlmanacStore& store, const std::string& sentence) {
    std::vector<std::string> fields(1);
    for (char c : WithoutLineEnd(sentence)) {
        if (c == ',') fields.emplace_back();
        else fields.back() += c;
    }
    // Fields missing at the end become empty strings, which read as 0, so a short sentence can't
    // make field() reach past the vector.
    fields.resize(std::max<std::size_t>(fields.size(), 14));
    auto field = [&](int number) -> const std::string& { return fields[static_cast<std::size_t>(number - 1)]; };
    int prn = std::atoi(field(3).c_str());
    if (prn < 1 || prn > kGpsAlmanacRecords) return kAnswerDone;
    int week = std::atoi(field(4).c_str());
    // The field counts units of 4096 seconds: "90" is 144 and gives 589824. The week, in contrast,
    // is decimal.
    uint32_t toa = static_cast<uint32_t>(HexField(field(7))) * 4096u;
    unsigned char* record = store.gps + (prn - 1) * kGpsAlmanacRecordBytes;
    std::memset(record, 0, kGpsAlmanacRecordBytes);
    PutBigFloat(record + kGpsAlmEccentricity, static_cast<float>(HexField(field(6)) / std::ldexp(1.0, 21)));
    PutBig32(record + kGpsAlmToa, toa);
    // The inclination is sent as the difference from 0.3 semicircles, so a field of 0 gives 0.3.
    PutBigFloat(record + kGpsAlmInclination, static_cast<float>(HexField(field(8)) / std::ldexp(1.0, 19) + 0.3));
    PutBigFloat(record + kGpsAlmRateOfRightAscension, static_cast<float>(HexField(field(9)) / std::ldexp(1.0, 38)));
    PutBig16(record + kGpsAlmHealthWord, static_cast<int>(HexField(field(5))));
    // Must stay unsigned: "A10D00" is 10554624 and gives 5153.625, while Hex24Field would take its
    // top bit for a sign.
    PutBigDouble(record + kGpsAlmSqrtA, HexField(field(10)) / 2048.0);
    PutBigDouble(record + kGpsAlmPerigee, Hex24Field(field(11)) / std::ldexp(1.0, 23));
    PutBigDouble(record + kGpsAlmRightAscension, Hex24Field(field(12)) / std::ldexp(1.0, 23));
    PutBigDouble(record + kGpsAlmMeanAnomaly, Hex24Field(field(13)) / std::ldexp(1.0, 23));
    PutBig16(record + kGpsAlmWeek, week);
    PutBig16(record + kGpsAlmReferenceWeek, week);
    PutBig32(record + kGpsAlmReferenceSeconds, toa);
    MarkGpsRecord(record);
    int full = FullGpsWeek(week);
    if (week >= 0 && toa > 0 && full > store.referenceWeek) {
        store.referenceWeek = full;
        store.referenceSeconds = static_cast<int32_t>(toa);
    }
    store.gpsPresent = true;
    return kAnswerDone;
}

}  // namespace

int32_t GpsRecordReferenceWeek(const unsigned char* record) {
    return FullGpsWeek(static_cast<int16_t>(BigEndian16(record + kGpsAlmReferenceWeek)));
}

int32_t GpsRecordReferenceSeconds(const unsigned char* record) {
    return static_cast<int32_t>(BigEndian32(record + kGpsAlmReferenceSeconds));
}

int DecodeMemoryAlmanacArea(AlmanacStore& store, const unsigned char* area, int length) {
    if (!area || length < kGpsAlmanacBlockBytes) return kAnswerNoAlmanac;
    std::memcpy(store.gps, area, kGpsAlmanacBlockBytes);
    store.gpsPresent = true;
    for (int i = 0; i < kGpsAlmanacRecords; ++i) {
        const unsigned char* record = store.gps + i * kGpsAlmanacRecordBytes;
        double sqrtA = BigDouble(record + kGpsAlmSqrtA);
        int health = static_cast<int16_t>(BigEndian16(record + kGpsAlmHealth));
        // The negated comparison makes a NaN square root fail too. The first record near the
        // nominal value and not marked unhealthy supplies the reference time; when none does, the
        // old one stays.
        if (!(std::fabs(sqrtA - kNominalSqrtA) <= kSqrtADateTolerance) || health == kUnhealthyAlmanac) continue;
        store.referenceWeek = GpsRecordReferenceWeek(record);
        store.referenceSeconds = GpsRecordReferenceSeconds(record);
        break;
    }
    return kAnswerDone;
}

int DecodeAlmanacAnswer(AlmanacStore& store, const AlmanacRecord& record) {
    switch (record.kind) {
    case AlmanacRecordKind::Gps: return DecodeBinaryGps(store, WithoutLineEnd(record.body));
    case AlmanacRecordKind::Glonass: return DecodeBinaryGlonass(store, WithoutLineEnd(record.body));
    case AlmanacRecordKind::Ionosphere: return DecodeBinaryIonosphere(store, WithoutLineEnd(record.body));
    // The tag is put back so that the field numbers hold: the satellite number is field 3, thus
    // the second field of this body but the first of a GpsText body.
    case AlmanacRecordKind::Handheld: return DecodeTextGps(store, "$PSNKALM," + record.body);
    case AlmanacRecordKind::GpsText: return DecodeTextGps(store, "$PBVNR,ALM," + record.body);
    }
    return kAnswerUnsupportedData;
}

int DecodeAlmanacAnswers(AlmanacStore& store, const unsigned char* data, int length, bool handheld) {
    AlmanacSplitter splitter(handheld);
    splitter.Append(data, length);
    AlmanacRecord record;
    int stored = 0;
    while (splitter.Next(record)) {
        int r = DecodeAlmanacAnswer(store, record);
        // An answer outside the index range counts as stored too. After a failed check word the
        // splitter steps back, since the broken record may have run into the start of the next
        // one.
        if (r == kAnswerDone) ++stored;
        else if (r == kAnswerChecksum) splitter.StepBack(kRetryBytes);
    }
    return stored;
}

void DecodeIonosphereRecord(AlmanacStore& store, const unsigned char record[kIonFileBytes]) {
    unsigned char* ion = store.ion;
    std::memcpy(ion, record, kIonFileBytes);
    // Field widths in order; each is put into host (little-endian) order.
    static const int kWidths[] = {4, 4, 4, 4, 4, 4, 4, 4, 8, 8, 4, 2, 2, 2, 2, 2, 2, 4, 2, 4};
    int at = 0;
    // The widths add up to 74, the whole record, so one wrong width would shift and garble the
    // fields after it.
    for (int width : kWidths) {
        ReverseBytes(ion + at, static_cast<std::size_t>(width));
        at += width;
    }
    // Has to follow the reversal, since the weeks are read as host integers. The result of
    // FullGpsWeek is written back into the stored record.
    for (int offset : {static_cast<int>(kIonWeek), static_cast<int>(kIonSecondWeek)}) {
        int16_t week;
        std::memcpy(&week, ion + offset, 2);
        week = static_cast<int16_t>(FullGpsWeek(week));
        std::memcpy(ion + offset, &week, 2);
    }
    store.ionPresent = true;
    int16_t week;
    int32_t seconds;
    std::memcpy(&week, ion + kIonWeek, 2);
    std::memcpy(&seconds, ion + kIonSeconds, 4);
    // The record counts as present even without a positive week; only the reference time is then
    // left as it was.
    if (week > 0) {
        store.ionWeek = week;
        store.ionSeconds = seconds;
    }
}
