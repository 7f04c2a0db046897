/*
 * Rearranges an OBEN body into the header and records of a vector file. ConvertObenBody has to run
 * first, and once per body, because the other functions read the numbers in host order and a
 * second pass would reverse them back. ObenCarriesVector then tells whether the body yields a
 * record, BuildVectorRecord lays it out, and CountVectorRecord keeps the count and the first
 * record's data in a header begun by BuildVectorFileHeader.
 */
#include "vector_file.h"

#include "byte_order.h"

#include <cstring>

namespace {

// OBEN body fields (byte offsets).
constexpr int kFlag = 0;             // int16, non-zero: a vector
// A group takes 60 bytes, so the first ends where the second begins, at 62.
constexpr int kFirstGroup = 2;       // 4-character name, 56 bytes of values
constexpr int kSecondGroup = 62;
constexpr int kGroupNameBytes = 4;
constexpr int kGroupValueBytes = 56;  // eight 32-bit values, three float64
// Counted from the group's start, name included: 4 + 32 bytes of 32-bit values.
constexpr int kGroupFloat64 = 36;    // the three float64 inside a group
constexpr int kShorts = 122;         // int16 x 4
constexpr int kArray16A = 130;       // int16 x 12
constexpr int kArray32Tenths = 154;  // int32 x 12, tenths
constexpr int kArray16B = 202;       // int16 x 12
constexpr int kArray32A = 226;       // int32 x 12
constexpr int kArray32TenthsB = 274; // int32 x 12, tenths
constexpr int kArray32B = 322;       // int32 x 12
constexpr int kSigmas = 370;         // float32 x 3: s1, s2, s3
constexpr int kCovariances = 382;    // float32 x 3: c12, c13, c23
constexpr int kVector = 394;         // float64 x 3: vecA, vecB, vecC
constexpr int kValue418 = 418;       // int32
constexpr int kValue422 = 422;       // int16
constexpr int kValue424 = 424;       // int32
constexpr int kCount1 = 432;         // int16 k1
constexpr int kCount2 = 434;         // int16 k2
constexpr int kTime1 = 436;          // int32, ms
constexpr int kTime2 = 440;          // int32, ms

// Vector record and block offsets.
constexpr int kRecordSecondGroup = 130;
constexpr int kRecordGroupValues = 74;
// The same block is stored twice. Each copy has 934 bytes: 260 + 934 = 1194, and 1194 + 934 =
// 2128, where the counts begin.
constexpr int kRecordBlockCopy = 260;
constexpr int kRecordBlock = 1194;
constexpr int kRecordCounts = 2128;  // k1, k1, k2, k2 (int16)
constexpr int kRecordTimes = 2136;   // t1, t1, t2, t2 (float64, s)

template <typename T>
T Get(const unsigned char* at) {
    // Body offsets such as 38 are not aligned for a float64, so values are copied out and not read
    // through a cast pointer.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
void Put(unsigned char* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

// One run describes `count` neighbouring numbers of `width` bytes each, starting at `offset`. The
// two group names are in no run, since text must keep its byte order.
struct FieldRun {
    int offset;
    int width;
    int count;
};

// Every numeric field of the body: runs of equal-width fields.
const FieldRun kObenFields[] = {
    {kFlag, 2, 1},
    {kFirstGroup + kGroupNameBytes, 4, 8}, {kFirstGroup + kGroupFloat64, 8, 3},
    {kSecondGroup + kGroupNameBytes, 4, 8}, {kSecondGroup + kGroupFloat64, 8, 3},
    {kShorts, 2, 4}, {kArray16A, 2, 12}, {kArray32Tenths, 4, 12}, {kArray16B, 2, 12},
    {kArray32A, 4, 12}, {kArray32TenthsB, 4, 12}, {kArray32B, 4, 12},
    {kSigmas, 4, 3}, {kCovariances, 4, 3}, {kVector, 8, 3},
    {kValue418, 4, 1}, {kValue422, 2, 1}, {kValue424, 4, 1}, {428, 4, 1},
    {kCount1, 2, 2}, {kTime1, 4, 2},
};

// A group's name (NUL behind it) and its 56 bytes of values.
void PutGroup(const unsigned char* group, unsigned char* out) {
    std::memcpy(out, group, kGroupNameBytes);
    out[kGroupNameBytes] = '\0';
    // The values begin at 74 and take 56 bytes, which makes an output group 130 bytes long, the
    // offset of the second group.
    Put<int16_t>(out + 72, 0);
    std::memcpy(out + kRecordGroupValues, group + kGroupNameBytes, kGroupValueBytes);
}

void BuildVectorBlock(const unsigned char* body, unsigned char* block) {
    // Adds the vector to the first group's three float64, component by component. The vector alone
    // is stored again at 904.
    for (int i = 0; i < 3; ++i)
        Put<double>(block + 8 * i, Get<double>(body + kFirstGroup + kGroupFloat64 + 8 * i) +
                                       Get<double>(body + kVector + 8 * i));
    // Widened with its sign: -1 becomes 0xFFFFFFFF. The last two of the four shorts keep their 16
    // bits and are copied together.
    Put<uint32_t>(block + 24, static_cast<uint32_t>(static_cast<int32_t>(Get<int16_t>(body + kShorts))));
    Put<uint32_t>(block + 28, static_cast<uint32_t>(static_cast<int32_t>(Get<int16_t>(body + kShorts + 2))));
    std::memcpy(block + 32, body + kShorts + 4, 4);
    std::memcpy(block + 36, body + kArray16A, 24);
    for (int i = 0; i < 12; ++i) {
        // The integers count tenths, so 123 is stored as 12.3.
        Put<double>(block + 84 + 8 * i, Get<int32_t>(body + kArray32Tenths + 4 * i) / 10.0);
        // These 16-bit values are widened to 32 bits, so the twelve take 48 bytes in the block
        // instead of 24.
        Put<int32_t>(block + 372 + 4 * i, Get<int16_t>(body + kArray16B + 2 * i));
        Put<double>(block + 564 + 8 * i, Get<int32_t>(body + kArray32TenthsB + 4 * i) / 10.0);
    }
    std::memcpy(block + 468, body + kArray32A, 48);
    std::memcpy(block + 756, body + kArray32B, 48);
    std::memcpy(block + 852, body + kSigmas, 12);
    std::memcpy(block + 864, body + kValue424, 4);
    const float s1 = Get<float>(body + kSigmas), s2 = Get<float>(body + kSigmas + 4), s3 = Get<float>(body + kSigmas + 8);
    const float c12 = Get<float>(body + kCovariances), c13 = Get<float>(body + kCovariances + 4),
                c23 = Get<float>(body + kCovariances + 8);
    // Dividing a covariance by both sigmas gives a correlation: c12 = 4 with s1 = 2 and s2 = 4
    // gives 0.5. If one sigma is zero, all three covariances are stored undivided, which avoids a
    // division by zero and a mix of scaled and unscaled values.
    const bool scale = s1 != 0.0f && s2 != 0.0f && s3 != 0.0f;
    Put<float>(block + 868, scale ? c12 / (s1 * s2) : c12);
    Put<float>(block + 872, scale ? c13 / (s1 * s3) : c13);
    Put<float>(block + 876, scale ? c23 / (s2 * s3) : c23);
    std::memcpy(block + 904, body + kVector, 24);
    std::memcpy(block + 928, body + kValue418, 4);
    std::memcpy(block + 932, body + kValue422, 2);
}

}  // namespace

void ConvertObenBody(unsigned char body[kObenBodyBytes]) {
    // Works in place on single numbers, so the width in a run must match the field exactly.
    // Reversing two int16 as one 32-bit value would also swap their places.
    for (const FieldRun& run : kObenFields)
        for (int i = 0; i < run.count; ++i) ReverseBytes(body + run.offset + i * run.width, static_cast<std::size_t>(run.width));
}

bool ObenCarriesVector(const unsigned char body[kObenBodyBytes]) {
    // The test of k1 matters to CountVectorRecord as well, which takes a zero in the header to
    // mean that no record has been counted yet.
    return Get<int16_t>(body + kFlag) != 0 && Get<int16_t>(body + kCount1) != 0;
}

void BuildVectorFileHeader(const char* receiverType, const char* navigationFirmware, char sessionLetter,
                           unsigned char header[kVectorHeaderBytes]) {
    std::memset(header, 0, kVectorHeaderBytes);
    std::memcpy(header, "VECTOR FILE", 11);
    Put<int16_t>(header + 12, 1);
    // strncpy cuts a longer text at 10 characters and fills a shorter one with NULs. A text of
    // full length has no NUL behind it, because the next field starts at 24.
    std::strncpy(reinterpret_cast<char*>(header + 14), receiverType ? receiverType : "", 10);
    std::strncpy(reinterpret_cast<char*>(header + 24), navigationFirmware ? navigationFirmware : "", 7);
    // Going through unsigned char keeps letter codes above 127 positive.
    Put<int16_t>(header + 58, static_cast<int16_t>(static_cast<unsigned char>(sessionLetter)));
    Put<float>(header + 70, 1.0f);
    Put<int16_t>(header + 74, 2);
    Put<int16_t>(header + 76, 5);
    Put<float>(header + 80, 0.0f);
}

void CountVectorRecord(const unsigned char body[kObenBodyBytes], unsigned char header[kVectorHeaderBytes]) {
    // This runs for each record, whereas the fields below are filled from the first one only.
    Put<int16_t>(header + kVectorHeaderCountOffset,
                 static_cast<int16_t>(Get<int16_t>(header + kVectorHeaderCountOffset) + 1));
    if (Get<int16_t>(header + 60) != 0) return;
    Put<int16_t>(header + 60, Get<int16_t>(body + kCount1));
    // The integer division drops the milliseconds: 123,999 ms gives 123.0 here, while the record
    // itself keeps 123.999.
    Put<double>(header + 62, static_cast<double>(Get<int32_t>(body + kTime1) / 1000));
}

void BuildVectorRecord(const unsigned char body[kObenBodyBytes], unsigned char record[kVectorRecordBytes]) {
    // The block has gaps that nothing below writes, for instance from 180 to 371, and this is what
    // makes them zero.
    std::memset(record, 0, kVectorRecordBytes);
    PutGroup(body + kFirstGroup, record);
    PutGroup(body + kSecondGroup, record + kRecordSecondGroup);
    BuildVectorBlock(body, record + kRecordBlock);
    // The copy must follow BuildVectorBlock, which fills only the block at 1194.
    std::memcpy(record + kRecordBlockCopy, record + kRecordBlock, kVectorBlockBytes);
    const int16_t k1 = Get<int16_t>(body + kCount1), k2 = Get<int16_t>(body + kCount2);
    const double t1 = Get<int32_t>(body + kTime1) / 1000.0, t2 = Get<int32_t>(body + kTime2) / 1000.0;
    // Each count and each time is written twice in a row, in the order 1, 1, 2, 2.
    Put<int16_t>(record + kRecordCounts, k1);
    Put<int16_t>(record + kRecordCounts + 2, k1);
    Put<int16_t>(record + kRecordCounts + 4, k2);
    Put<int16_t>(record + kRecordCounts + 6, k2);
    Put<double>(record + kRecordTimes, t1);
    Put<double>(record + kRecordTimes + 8, t1);
    Put<double>(record + kRecordTimes + 16, t2);
    Put<double>(record + kRecordTimes + 24, t2);
}
