// The record stream is outside input: random, mutated and truncated streams
// fed in random block groups must never read or write out of bounds (run
// natively under the address and undefined-behaviour sanitizers), and
// every record handed on has exactly the length its type and count fix;
// whole mutated sessions decoded by the engine into files end cleanly.
#include "block_record_framing.h"
#include "record_stream.h"
#include "record_stream_encoder.h"
#include "stream_decode_run.h"
#include "stream_records.h"
#include "stream_sky_session.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Reads every record as the engine's decoders do, from a copy of exactly
// the record's bytes.
class ReadingSink : public StreamRecordSink {
public:
    // Gets each record the framing hands on and answers 0 to accept it or kAnswerChecksum to
    // refuse it. The values read are not compared with anything; what counts is that reading them
    // stays within bounds.
    int DecodeRecord(int type, int count, const unsigned char* body, int length) override {
        EXPECT_EQ(length, StreamBodyLength(type, count)) << type << " " << count;
        // A heap copy without spare bytes lets the address sanitizer catch a read even one byte
        // past the record, which would go unnoticed inside the larger stream buffer.
        std::vector<unsigned char> exact(body, body + length);
        ++records;
        // The byte order alternates from record to record, whatever the stream uses, so both
        // reading paths also meet values that make no sense.
        bool little = records % 2 == 0;
        switch (type) {
        case kStreamEpochOneBlock:
        case kStreamEpochThreeBlocks: {
            BFileEpoch epoch = {};
            rawdata sats[kStreamEpochSlots];
            int r = ReadStreamEpoch(type, count, exact.data(), length, little, epoch, sats);
            EXPECT_TRUE(r == 0 || r == kAnswerChecksum);
            // Runs even after a refused epoch, so the satellite count must stay within the slots
            // of the array in that case too. The result itself does not matter.
            EpochHasGpsRanges(sats, epoch.satCount);
            return r;
        }
        case kStreamGlonassEphemeris: {
            StreamGlonassEphemeris in;
            ReadStreamGlonassEphemeris(exact.data(), little, in);
            EFileGlonassRecord out;
            DayReference reference;
            BuildGlonassEFileRecord(in, out, reference);
            return 0;
        }
        case kStreamGpsEphemeris: {
            EFileGpsRecord out;
            ReadStreamGpsEphemeris(exact.data(), little, out);
            return 0;
        }
        case kStreamEvent:
        case kStreamPhotoMark: {
            bool glonass = false;
            // The time of a photo mark starts four bytes into the body, that of an event at its
            // first byte.
            double t = StreamEventSeconds(exact.data() + (type == kStreamPhotoMark ? 4 : 0), little, glonass);
            GlonassTimeOntoWeek(t, DayReference{records % 7, 1000.0 * records});
            return 0;
        }
        default: return kAnswerChecksum;
        }
    }
    int records = 0;
};

// Builds one zero byte followed by 20 well-formed records of random kinds. The sizes include the
// extremes: epochs with 0 to 12 satellites and event texts of 0 to 256 characters.
Bytes ValidStream(std::mt19937& random) {
    Bytes all = {0};
    for (int i = 0; i < 20; ++i) {
        Bytes r;
        switch (random() % 5) {
        case 0: {
            StreamEpochValues e;
            e.satellites.resize(random() % 13);
            r = StreamEpochRecord(1 + static_cast<int>(random() % 2), e);
            break;
        }
        case 1: r = StreamGpsEphemerisRecord(1 + static_cast<int>(random() % 32), EFileGpsRecord()); break;
        case 2: r = StreamGlonassEphemerisRecord(StreamGlonassValues()); break;
        case 3: r = StreamEventRecord(random(), random() % 2, 0, std::string(random() % 257, 'e')); break;
        default: r = StreamPhotoMarkRecord("MARK", random(), random() % 2, 1); break;
        }
        all.insert(all.end(), r.begin(), r.end());
    }
    return all;
}

}  // namespace

// Mixes degrees of damage: up to 11 changed bytes, possibly none, a random cut in every third
// round and pure noise in every seventh. The fixed seed makes a failing round repeatable.
TEST(RecordStreamFuzz, AnyStreamInAnyBlockGroups) {
    std::mt19937 random(3300);
    for (int round = 0; round < 3000; ++round) {
        Bytes stream = ValidStream(random);
        int changes = static_cast<int>(random() % 12);
        for (int i = 0; i < changes; ++i) stream[random() % stream.size()] = static_cast<unsigned char>(random());
        // The added 1 lets the cut keep the full length as well as nothing at all; an empty stream
        // skips the feeding loop.
        if (round % 3 == 0) stream.resize(random() % (stream.size() + 1));
        if (round % 7 == 0)
            for (auto& b : stream) b = static_cast<unsigned char>(random());
        ReadingSink sink;
        BlockRecordFraming framing(sink);
        RecordStream buffer;
        buffer.Reset(1);
        framing.Start(buffer, round % 2 == 0, static_cast<int>(random() % 5));
        std::size_t at = 0;
        while (at < stream.size()) {
            // Groups of 1 to 2560 bytes, limited to what is left, so records are split at
            // arbitrary places and must be carried over to the next group.
            std::size_t group = std::min<std::size_t>(1 + random() % 2560, stream.size() - at);
            ASSERT_TRUE(buffer.Append(stream.data() + at, static_cast<int>(group)));
            at += group;
            bool last = at >= stream.size();
            int guard = 0;
            do {
                int r = buffer.Next(framing, last);
                // Before the last group the only allowed answer is to go on, as a record may still
                // be completed. A checksum fault may be reported only once the final bytes are
                // there.
                ASSERT_TRUE(r == kAnswerLoop || (last && r == kAnswerChecksum)) << r;
                // Stops a Next that neither consumes bytes nor reports the buffer as exhausted;
                // without it the test would hang instead of failing.
                ASSERT_LT(++guard, 100000);
            } while (!buffer.Exhausted());
            // What remains for the next group may never exceed one record buffer.
            ASSERT_LE(buffer.Carried(), kStreamRecordCapacity);
        }
    }
}

TEST(RecordStreamFuzz, MutatedSessionsThroughTheEngine) {
    std::mt19937 random(3301);
    SkySessionOptions options;
    options.epochs = 3;
    // Both streams are built once and copied in each round, so changes do not add up. The options
    // are altered only after this stream has been made.
    const Bytes big = SkySessionStream(options);
    options.littleEndian = true;
    options.dataModeByte = false;
    const Bytes little = SkySessionStream(options);
    ReceiverTruth truth;
    truth.code = "Q1";
    for (int round = 0; round < 150; ++round) {
        const bool ymodem = round % 2 == 1;
        Bytes stream = ymodem ? little : big;
        int changes = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < changes; ++i) stream[random() % stream.size()] = static_cast<unsigned char>(random());
        // Without an added 1 the result is always at least one byte shorter.
        if (round % 5 == 0) stream.resize(random() % stream.size());
        // Built after the cut, so the size in the header agrees with the stream that is really
        // fed; the damage lies in the contents.
        Bytes header = SessionHeaderBytes(static_cast<int32_t>(70 + stream.size()), static_cast<int8_t>(random() % 5),
                                          kSkySessionPackedStart, ymodem);
        ScratchDir dir;
        // The engine type and the header form must fit the stream: 18 goes with the little-endian
        // one, 10 with the other. Each round writes into its own directory, so files of an earlier
        // round cannot interfere.
        StreamDecodeRun run = DecodeStreamSession(ymodem ? 18 : 10, truth, header, stream, 1 + random() % 2560, dir.Dir());
        // A damaged session may end without a failure or with these two codes; another code means
        // that the damage reached a place that does not expect it.
        for (int r : run.failures) ASSERT_TRUE(r == kAnswerChecksum || r == kAnswerTransferFault) << r;
    }
}
