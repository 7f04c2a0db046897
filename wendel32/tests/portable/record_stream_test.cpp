// The record stream of the block-protocol and YMODEM receivers: records cut
// out of block groups whatever the group boundaries, the data-mode byte,
// count bytes, resynchronisation on garbage, and failures answered while
// blocks remain.
#include "block_record_framing.h"
#include "record_stream.h"
#include "record_stream_encoder.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TakenRecord {
    int type;
    int count;
    Bytes body;
    bool operator==(const TakenRecord& o) const { return type == o.type && count == o.count && body == o.body; }
};

class RecordingSink : public StreamRecordSink {
public:
    int DecodeRecord(int type, int count, const unsigned char* body, int length) override {
        records.push_back({type, count, Bytes(body, body + length)});
        return failWith;
    }
    std::vector<TakenRecord> records;
    int failWith = 0;
};

// Feeds `stream` in groups of `groupSize` bytes as the download does:
// append a group, take records until the stream is exhausted. Returns
// every result other than 1.
struct Feeder {
    RecordingSink sink;
    BlockRecordFraming framing{sink};
    RecordStream stream;
    std::vector<int> failures;

    Feeder(bool dataModeByte, int dataMode) {
        stream.Reset(1);
        framing.Start(stream, dataModeByte, dataMode);
    }
    void Feed(const Bytes& data, std::size_t groupSize) {
        for (std::size_t at = 0; at < data.size(); at += groupSize) {
            std::size_t n = std::min(groupSize, data.size() - at);
            ASSERT_TRUE(stream.Append(data.data() + at, static_cast<int>(n)));
            bool last = at + n >= data.size();
            for (int guard = 0; guard < 100000; ++guard) {
                int r = stream.Next(framing, last);
                if (r != kAnswerLoop) failures.push_back(r);
                if (stream.Exhausted()) break;
            }
        }
    }
};

StreamEpochValues SampleEpoch(int satellites, int32_t timeMs = 123456789) {
    StreamEpochValues e;
    e.timeMs = timeMs;
    e.x = 4331297.3, e.y = 567555.6, e.z = 4633133.5;
    e.pdop = 180;
    for (int i = 0; i < satellites; ++i) {
        StreamSatelliteValues s;
        s.prn = static_cast<uint8_t>(3 + i);
        s.blocks[0].range = 0.07 + i * 0.001;
        s.blocks[0].phase = 1.0e8 + i;
        s.blocks[0].fixStatus = 24;
        e.satellites.push_back(s);
    }
    return e;
}

Bytes Join(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A stream with every record type, each record body as the sink must see it.
struct MixedStream {
    Bytes bytes;
    std::vector<int> types;
    MixedStream() {
        EFileGpsRecord gps = {};
        gps.week = 1890, gps.iodc = 77, gps.sqrtA = 5153.6;
        StreamGlonassValues glo;
        glo.slot = 7, glo.dayInPeriod = 400, glo.frameTime = 3600;
        StreamPositionValues pos;
        pos.timeMs = 5000, pos.weekOrDay = 1890;
        bytes = Join({{0}, StreamEpochRecord(1, SampleEpoch(7)), StreamGpsEphemerisRecord(5, gps),
                      StreamEpochRecord(2, SampleEpoch(12)), StreamGlonassEphemerisRecord(glo),
                      StreamEventRecord(100, false, 5, std::string(256, 'x')), StreamPhotoMarkRecord("AB12", 7, true, 9),
                      StreamPositionRecord(pos), StreamEpochRecord(1, SampleEpoch(0))});
        types = {1, 4, 2, 5, 8, 9, 11, 1};
    }
};

}  // namespace

TEST(RecordStream, RecordsComeOutTheSameWhateverTheBlockGroups) {
    MixedStream mixed;
    Feeder whole(true, 0);
    whole.Feed(mixed.bytes, mixed.bytes.size());
    ASSERT_EQ(whole.sink.records.size(), mixed.types.size());
    for (std::size_t i = 0; i < mixed.types.size(); ++i) EXPECT_EQ(whole.sink.records[i].type, mixed.types[i]);
    EXPECT_EQ(whole.sink.records[0].count, 7);
    EXPECT_EQ(whole.sink.records[2].count, 12);
    EXPECT_EQ(whole.sink.records[4].count, 256);  // count byte 0: 256 text bytes
    EXPECT_EQ(whole.sink.records[4].body.size(), 264u);
    EXPECT_EQ(whole.sink.records[7].count, 0);
    EXPECT_TRUE(whole.failures.empty());
    // Five-block groups, single blocks, and one byte at a time: every record
    // split somewhere, carried over and completed.
    for (std::size_t group : {std::size_t(2560), std::size_t(512), std::size_t(97), std::size_t(1)}) {
        Feeder split(true, 0);
        split.Feed(mixed.bytes, group);
        EXPECT_EQ(split.sink.records, whole.sink.records) << group;
        EXPECT_TRUE(split.failures.empty()) << group;
    }
}

TEST(RecordStream, TheDataModeByteOpensABlockProtocolSession) {
    Bytes epoch = StreamEpochRecord(1, SampleEpoch(2));
    // Data mode 4: the leading 4 is the mode, not a type.
    Feeder tolvar(true, 4);
    tolvar.Feed(Join({{4}, epoch}), 512);
    ASSERT_EQ(tolvar.sink.records.size(), 1u);
    EXPECT_EQ(tolvar.sink.records[0].type, 1);
    // A first byte other than the mode: the next byte is read as a type.
    Feeder other(true, 0);
    other.Feed(Join({{3}, epoch}), 512);
    ASSERT_EQ(other.sink.records.size(), 1u);
    EXPECT_EQ(other.sink.records[0].count, 2);
    // Without the mode byte (YMODEM files) the first byte is a type.
    Feeder ymodem(false, 0);
    ymodem.Feed(epoch, 512);
    EXPECT_EQ(ymodem.sink.records.size(), 1u);
}

TEST(RecordStream, GarbageCostsOneByteAndOversizedCountsAreRefused) {
    Bytes epoch = StreamEpochRecord(2, SampleEpoch(3));
    // Unknown types 0, 3, 200; a type 1 with 13 satellites and a type 2 with
    // 255: the count byte is read again as a type.
    Feeder feeder(false, 0);
    feeder.Feed(Join({{0, 3, 200, 1, 13, 2, 255}, epoch}), 512);
    ASSERT_EQ(feeder.sink.records.size(), 1u);
    EXPECT_EQ(feeder.sink.records[0].type, 2);
    EXPECT_EQ(feeder.sink.records[0].count, 3);
    // The count byte of a refused count starts the next record.
    Feeder resync(false, 0);
    resync.Feed(Join({{1, 99}, StreamPhotoMarkRecord("MARK", 1, false, 2)}), 512);
    ASSERT_EQ(resync.sink.records.size(), 1u);
    EXPECT_EQ(resync.sink.records[0].type, 9);
}

TEST(RecordStream, FailuresCountOnlyOnTheLastBlock) {
    Bytes record = StreamPhotoMarkRecord("MARK", 1, false, 2);
    Feeder feeder(false, 0);
    feeder.sink.failWith = kAnswerChecksum;
    // Two groups: the failure in the first is answered 1, the one in the
    // last group is returned.
    feeder.Feed(Join({record, record}), record.size());
    EXPECT_EQ(feeder.sink.records.size(), 2u);
    EXPECT_EQ(feeder.failures, std::vector<int>({kAnswerChecksum}));
}

TEST(RecordStream, ExhaustedStreamEmptiesItsBufferForTheNextGroup) {
    RecordingSink sink;
    BlockRecordFraming framing(sink);
    RecordStream stream;
    stream.Reset(1);
    framing.Start(stream, false, 0);
    EXPECT_EQ(stream.Next(framing, false), kAnswerLoop);  // no bytes at all
    EXPECT_TRUE(stream.Exhausted());
    Bytes record = StreamPhotoMarkRecord("MARK", 1, false, 2);
    ASSERT_TRUE(stream.Append(record.data(), 5));
    do stream.Next(framing, false);
    while (!stream.Exhausted());
    EXPECT_EQ(stream.Buffered(), 0);
    EXPECT_EQ(stream.Carried(), 4);  // the type byte was taken, four body bytes wait
    Bytes big(kRecordStreamCapacity, 0);
    EXPECT_TRUE(stream.Append(big.data(), kRecordStreamCapacity));
    EXPECT_FALSE(stream.Append(big.data(), 1));
}
