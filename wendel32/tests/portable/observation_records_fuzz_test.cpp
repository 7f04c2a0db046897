// Bit-packed observation records and position records are outside input:
// random records that pass their check word, cut short or grown, must never
// read or write out of bounds or divide by zero (run natively under the
// address and undefined-behaviour sanitizers).
#include "bit_packed_encoder.h"
#include "bit_packed_records.h"
#include "position_file.h"
#include "synthetic_sky.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

// Random bytes closed by a correct word sum, so that decoding goes on
// past the check.
std::vector<unsigned char> CheckedRandomRecord(std::mt19937& random, std::size_t bytes) {
    // Works in whole 16-bit words, so an odd byte count is rounded down; the check word then comes
    // on top of that.
    BitWriter w;
    for (std::size_t i = 0; i < bytes / 2; ++i) w.Put(random() & 0xFFFF, 16);
    return FinishBitRecord(w, 0);
}

}  // namespace

TEST(ObservationRecordsFuzz, BitPackedRecordsTakeAnyBytes) {
    std::mt19937 random(3117);
    // One decoding state serves all rounds, so each record also meets whatever the earlier ones
    // left behind, as within a real session.
    std::unique_ptr<ObservationDecoding> decoding(new ObservationDecoding());
    ResetSessionObservations(*decoding);
    // Starts from the synthetic sky's ephemerides rather than an empty table, so records are also
    // decoded against plausible orbits; some rounds damage the table further down.
    std::memcpy(decoding->ephemerides.slots, TestSky().gps, sizeof decoding->ephemerides.slots);
    // Type 21 is prepared apart from the others below because its record begins with its own word
    // count.
    const int types[] = {4, 5, 7, 8, 9, 21};
    for (int round = 0; round < 20000; ++round) {
        BitPackedSession session;
        session.engineType = 1 + int(random() % 20);
        session.firmwareClass = int(random() % 4);
        session.blockCount = int(random() % 5);
        session.obsKind = int(random() % 7);
        const int type = types[random() % 6];
        std::vector<unsigned char> record = CheckedRandomRecord(random, random() % 600);
        if (type != 21 && record.size() >= 2) {
            // Counts small enough that the length rule often fits the record.
            record[0] = uint8_t(random() & 0x1F);
            int words = 0;
            // When the length rule accepts the random counts and the record is long enough, half
            // of the cases are cut to exactly that length and summed again. For 50 words, 98 bytes
            // stay and the new check word makes 100. The other records keep a sum taken before
            // their first byte was changed, so they mostly exercise the refusals.
            if (BitPackedRecordWords(type, session, record.data(), record.size(), words) == 0 &&
                std::size_t(words) * 2 <= record.size() && random() % 2) {
                record.resize(std::size_t(words) * 2 - 2);
                BitWriter w;
                for (unsigned char b : record) w.Put(b, 8);
                record = FinishBitRecord(w, 0);
            }
        } else if (record.size() >= 2) {
            // The count leaves out the count word itself and the check word: a record of 100 bytes
            // holds 50 words and announces 48. It is written high byte first, and the sum is
            // renewed because it covers these bytes.
            const std::size_t words = record.size() / 2 - 2;
            record[0] = uint8_t(words >> 8);
            record[1] = uint8_t(words);
            record.resize(record.size() - 2);
            BitWriter w;
            for (unsigned char b : record) w.Put(b, 8);
            record = FinishBitRecord(w, 0);
        }
        // A quarter of the records are then cut at a random place, possibly to nothing, so the
        // announced length can exceed the bytes present.
        if (random() % 4 == 0) record.resize(random() % (record.size() + 1));
        if (random() % 7 == 0)
            for (unsigned char& b : reinterpret_cast<unsigned char(&)[sizeof(GpsEphemerisTable)]>(
                     decoding->ephemerides))
                if (random() % 64 == 0) b = uint8_t(random());
        // The copy is allocated at its exact size. A shortened vector keeps its old capacity,
        // which could hide a read past the end from the address sanitizer.
        std::vector<unsigned char> exact(record.begin(), record.end());
        const int result = DecodeBitPackedRecord(type, session, *decoding, exact.data(), exact.size());
        // Any bytes may be refused, but only with one of these answers; another value would mean
        // that an internal result leaked out.
        ASSERT_TRUE(result == 0 || result == kAnswerChecksum || result == kAnswerTransferFault ||
                    result == kAnswerTolvar1Length || result == kAnswerMeasurementCount ||
                    result == kAnswerCompressedLength || result == kAnswerUnsupportedData)
            << result;
        // The satellite count is used to walk the epoch's slots, so it must stay within them even
        // after a refused record.
        ASSERT_LE(decoding->epoch.record.satCount, kEpochSatelliteSlots);
    }
}

TEST(ObservationRecordsFuzz, PositionRecordsTakeAnyBytes) {
    std::mt19937 random(2114);
    // Kept over all rounds like the observation state, so both record forms and the stream records
    // act on values left by one another.
    PositionFileState state{};
    ClearPositionFileState(state);
    std::vector<char> buffer(4500);
    for (int round = 0; round < 20000; ++round) {
        PieceText out{buffer.data(), int(buffer.size())};
        BitWriter w;
        const std::size_t words = random() % 40;
        for (std::size_t i = 0; i < words; ++i) w.Put(random() & 0xFFFF, 16);
        const Bytes body = w.Data();
        const uint16_t sum = WordSum(body);
        std::vector<unsigned char> record;
        record.reserve(body.size() + 4);
        // In this record the word count and the sum both stand before the body, high bytes first,
        // and the sum covers only the body.
        for (unsigned char b : {uint8_t(words >> 8), uint8_t(words), uint8_t(sum >> 8), uint8_t(sum)}) record.push_back(b);
        for (unsigned char b : body) record.push_back(b);
        if (random() % 4 == 0) record.resize(random() % (record.size() + 1));
        std::vector<unsigned char> exact(record.begin(), record.end());
        const int engineType = 1 + int(random() % 20);
        // Both forms get the same kind of record; a wrong or short one must be turned down without
        // writing beyond the text buffer.
        if (random() % 2)
            DecodePositionFirstForm(state, engineType, random() % 2 == 0, exact.data(), exact.size(), out);
        else
            DecodePositionSecondForm(state, exact.data(), exact.size(), out);
        ASSERT_LE(out.length, out.capacity);

        std::vector<unsigned char> stream(43);
        for (unsigned char& b : stream) b = uint8_t(random());
        // The stream record is closed by one byte, the sum of its first 42 bytes modulo 256.
        unsigned sum8 = 0;
        for (int i = 0; i < 42; ++i) sum8 += stream[i];
        stream[42] = uint8_t(sum8);
        // The text of the record above is dropped, so the stream record starts with the whole
        // buffer.
        out.length = 0;
        // The sum is right by construction, so a checksum answer would be wrong; any other result
        // is accepted for random contents.
        ASSERT_NE(DecodeStreamPositionRecord(state, stream.data(), out), kAnswerChecksum);
        ASSERT_LE(out.length, out.capacity);
    }
}
