// The tagged record stream of the file-system receivers: tags found among
// garbage, records framed across block groups of any size, refused counts,
// lengths and check words reported and skipped; the "error.log" lines; the
// session-information record; the 'U' file's block headers; the handheld
// files' tags and record starts. Random streams under the sanitizers.
#include "handheld_raw_records.h"
#include "record_checks.h"
#include "record_stream.h"
#include "session_information_record.h"
#include "tagged_error_log.h"
#include "tagged_record_framing.h"
#include "tagged_stream_encoder.h"
#include "u_file_blocks.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>

namespace {

// One record as the framing handed it over: the tag's number and the bytes behind the four tag
// bytes, which are not part of it.
struct Seen {
    int tag;
    Bytes record;
};

// Copies what the framing delivers, so a test can compare records and failures in order after Feed
// has returned.
class RecordingSink : public TaggedRecordSink {
public:
    int DecodeTaggedRecord(int tag, const unsigned char* record, int length) override {
        records.push_back({tag, Bytes(record, record + length)});
        // Reads one byte past the record on purpose: the framing has to leave a zero behind the
        // length it reports.
        EXPECT_EQ(record[length], 0);
        return kAnswerDone;
    }
    void TaggedRecordFailed(int tag, int code) override { failures.emplace_back(tag, code); }
    std::vector<Seen> records;
    std::vector<std::pair<int, int>> failures;
};

// Feeds `stream` in groups of `group` bytes as the engine does: append,
// then take records until the buffered bytes run out.
void Feed(const Bytes& stream, int group, TaggedRecordSink& sink) {
    RecordStream rs;
    TaggedRecordFraming framing(sink);
    rs.Reset(kTagBytes);
    framing.Start(rs, 13);
    // The group must be above 0, or this loop would not advance. The last group may be shorter,
    // and an empty stream never reaches the framing.
    for (std::size_t at = 0; at < stream.size(); at += static_cast<std::size_t>(group)) {
        int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(group), stream.size() - at));
        // A fatal assertion leaves only this function, which is why it returns void; the calling
        // test carries on with whatever the sink holds.
        ASSERT_TRUE(rs.Append(stream.data() + at, n));
        // True for the group that reaches the end of the stream, so that the framing knows no
        // further bytes will complete a pending record.
        bool last = at + static_cast<std::size_t>(n) >= stream.size();
        // One group can hold many records, so Next is repeated until the stream reports itself
        // exhausted. The bound keeps a framing that makes no progress from hanging the test.
        for (int guard = 0; guard < 100000; ++guard) {
            rs.Next(framing, last);
            if (rs.Exhausted()) break;
        }
    }
}

// A pattern that differs by seed and position, taken modulo 256: Filled(100, 1) begins 1, 8, 15.
// Lost or shifted bytes therefore show up in a comparison.
Bytes Filled(int size, unsigned char seed) {
    Bytes b(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) b[static_cast<std::size_t>(i)] = static_cast<unsigned char>(seed + i * 7);
    return b;
}

// A BR record: count word (channels, measurement sets), then the rest of
// the words the length rule asks for (the decoder checks them).
Bytes EpochRecord(int channels, int sets) {
    Bytes r{'B', 'R', 0x00, 0x09};
    // Channels go in the top four bits and sets start at bit 6, high byte first: 4 channels and 6
    // sets give 0x4180, stored as 0x41 0x80.
    unsigned counts = static_cast<unsigned>(channels << 12 | sets << 6);
    r.push_back(static_cast<unsigned char>(counts >> 8));
    r.push_back(static_cast<unsigned char>(counts));
    // Three sets make one satellite of 393 bits. For 6 sets that is 786 + 270 = 1056 bits, so 66
    // words and one more, 67 words or 134 bytes behind the tag. The fill below starts at 2 because
    // the count word is already written.
    int bits = sets / 3 * 393 + 259 + 11;
    int words = (bits + 15) / 16 + 1;
    for (int i = 2; i < words * 2; ++i) r.push_back(static_cast<unsigned char>(i));
    return r;
}

// The word count, high byte first, covers only the data behind the four bytes that follow the tag:
// 9 words make a record of 4 + 18 = 22 bytes.
Bytes PositionRecord(const char tag[4], int words) {
    Bytes r(tag, tag + 4);
    r.push_back(static_cast<unsigned char>(words >> 8));
    r.push_back(static_cast<unsigned char>(words));
    r.push_back(0x12);
    r.push_back(0x34);
    for (int i = 0; i < words * 2; ++i) r.push_back(static_cast<unsigned char>(i));
    return r;
}

// An array rather than a string literal: the tag contains a zero byte and has no terminator, so it
// must be handled as exactly four bytes.
const char kWh[4] = {'W', 'H', 0x00, 0x16};

// One record of every tag, garbage between them.
Bytes EveryTag(std::vector<std::pair<int, std::size_t>>& expected) {
    Bytes s;
    auto add = [&](int tag, const Bytes& record) {
        AppendBytes(s, record);
        // The sink receives records without their tag, so the expected size leaves the tag bytes
        // out.
        expected.emplace_back(tag, record.size() - kTagBytes);
        // The closing "BR" runs straight into the next tag, as in "BRBHDR". A search that drops a
        // partial match has to start again at the second 'B', or it loses the real record. Behind
        // the last record it leaves an unfinished tag at the end of the stream, which must not
        // count as a failure.
        AppendBytes(s, Bytes{'Y', 'R', 'E', 'x', 0x00, 'B', 'R'});  // garbage, tag-like at first
    };
    // Three letters of "AREC" directly before "YREC", so the very first search also begins with a
    // false start.
    AppendBytes(s, Bytes{0xFF, 'A', 'R', 'E'});
    add(kTagSessionInfo, TaggedRecord("YREC", Filled(100, 1)));
    add(kTagBFileHeader, TaggedRecord("BHDR", Filled(90, 2)));
    add(kTagEpoch, EpochRecord(4, 6));
    add(kTagPositionFirst, PositionRecord(kWh, 9));
    add(kTagPositionSecond, PositionRecord("WRDT", 3));
    add(kTagGpsEphemeris, TaggedRecord("EREC", Filled(130, 3)));
    add(kTagAlmanac, TaggedRecord("AREC", Filled(72, 4)));
    add(kTagMark, TaggedRecord("MREC", Filled(28, 5), false));
    add(kTagEvent, TaggedEventRecord("123456.5\r\nPOINT 7\r\n"));
    add(kTagTHead, TaggedLengthRecord("CFHD", Filled(200, 6)));
    add(kTagTRecord, TaggedLengthRecord("CBEN", Filled(100, 7)));
    add(kTagVector, TaggedLengthRecord("OBEN", Filled(2181, 8)));
    add(kTagIonosphere, TaggedRecord("IREC", Filled(74, 9)));
    return s;
}

TEST(TaggedRecordStream, EveryTagFramedAmongGarbageInAnyGroupSize) {
    std::vector<std::pair<int, std::size_t>> expected;
    Bytes stream = EveryTag(expected);
    // Groups of 1 and 3 bytes split the tags and count words themselves; 508 is the data of one
    // 512-byte block and 2540 that of five.
    for (int group : {1, 3, 508, 2540, 4050}) {
        RecordingSink sink;
        Feed(stream, group, sink);
        ASSERT_EQ(sink.records.size(), expected.size()) << group;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(sink.records[i].tag, expected[i].first) << group;
            EXPECT_EQ(sink.records[i].record.size(), expected[i].second) << TaggedRecordTagName(expected[i].first);
        }
        EXPECT_TRUE(sink.failures.empty());
        // The first parts travel with the record.
        EXPECT_EQ(sink.records[2].record[0], 0x41);
        EXPECT_EQ(sink.records[8].record[0], 10);  // "DRC " count
        EXPECT_EQ(0, std::memcmp(sink.records[8].record.data() + 1, "123456.5\r\n", 10));
    }
}

// Each refused record is followed by a valid ionosphere record. Exactly one failure may be
// reported, so the remains of the refused record must pass as garbage, and the valid record must
// still arrive last.
TEST(TaggedRecordStream, RefusedRecordsAreReportedAndTheStreamGoesOn) {
    struct Case {
        const char* what;
        Bytes record;
        int tag;
        int code;
    };
    Bytes badCheck = TaggedRecord("EREC", Filled(130, 3));
    // Byte 20 lies in the body, behind the four tag bytes, so the stored check word no longer
    // matches.
    badCheck[20] ^= 1;
    Bytes shortEvent{'D', 'R', 'C', ' ', 1, 'x', 'y', 'z', 'w'};
    // Nothing follows the count here: the next tag comes at once. If the framing skipped the 500
    // bytes that 250 announces, it would run over the valid record.
    Bytes longEvent{'D', 'R', 'C', ' ', 250};
    Bytes shortLength{'C', 'F', 'H', 'D', 0, 2, 0, 0, 0, 0};
    const Case cases[] = {
        {"failed check word", badCheck, kTagGpsEphemeris, kAnswerChecksum},
        {"sets not divisible by three", EpochRecord(4, 4), kTagEpoch, kAnswerMeasurementCount},
        {"fewer channels than satellites", EpochRecord(1, 6), kTagEpoch, kAnswerCompressedLength},
        {"event count below 2", shortEvent, kTagEvent, kAnswerTransferFault},
        {"event beyond the D buffer", longEvent, kTagEvent, kAnswerTransferFault},
        {"position length 0", PositionRecord(kWh, 0), kTagPositionFirst, kAnswerTolvar2Length},
        {"position beyond the record buffer", PositionRecord("WRDT", 1200), kTagPositionSecond,
         kAnswerTransferFault},
        {"T head length below 3", shortLength, kTagTHead, kAnswerTransferFault},
    };
    Bytes after = TaggedRecord("IREC", Filled(74, 9));
    for (const Case& c : cases) {
        Bytes stream = c.record;
        AppendBytes(stream, after);
        RecordingSink sink;
        Feed(stream, 508, sink);
        ASSERT_EQ(sink.failures.size(), 1u) << c.what;
        EXPECT_EQ(sink.failures[0], std::make_pair(c.tag, c.code)) << c.what;
        ASSERT_FALSE(sink.records.empty()) << c.what;
        EXPECT_EQ(sink.records.back().tag, kTagIonosphere) << c.what;
    }
}

// Bytes of a tag that cannot be printed appear as hex, so the epoch tag reads BRX00X09, and the
// blank in "DRC " becomes an underscore.
TEST(TaggedRecordStream, ErrorLogLinesNameTheRecord) {
    EXPECT_EQ(TaggedErrorLogLines("LOG0012A.U", kTagEpoch, 1540),
              "\n\n Name:                    LOG0012A.U\n Data type:               BRX00X09"
              "\n Index in raw data:       1540");
    const char* names[] = {"YREC", "BHDR", "BRX00X09", "WHX00X16", "WRDT", "EREC", "AREC",
                           "MREC", "DRC_", "CFHD",     "CBEN",     "OBEN", "IREC"};
    for (int i = 0; i < kTaggedRecordTags; ++i) EXPECT_STREQ(TaggedRecordTagName(i), names[i]);
    EXPECT_STREQ(TaggedRecordTagName(-1), "UNKNOWN");
    // Two blocks read, all 1,016 bytes still in the stream, read index 600:
    // 600 stream bytes lie behind two block headers.
    EXPECT_EQ(TaggedRawOffset(2, 1016, 600), 608u);
    // Only the fifth block's 508 bytes are still in the stream, so four whole blocks lie before
    // it: 2048 + 10 + 4 for its own header = 2062.
    EXPECT_EQ(TaggedRawOffset(5, 508, 10), 4u * 512 + 10 + 4);

    // Appended record after record; a folder that cannot hold the file
    // gets nothing.
    ScratchDir dir;
    AppendTaggedErrorLog(dir.Dir().c_str(), "A.U", kTagAlmanac, 10);
    // This number is one past the last tag; it has to log the same UNKNOWN name as -1 instead of
    // reading beyond the name table.
    AppendTaggedErrorLog(dir.Dir().c_str(), "A.U", kTaggedRecordTags, 20);
    AppendTaggedErrorLog(dir.Path("missing/").c_str(), "A.U", kTagMark, 30);
    // A text file: line ends are CR LF under Windows.
    std::string log = ReadText(dir.Path("error.log"));
    log.erase(std::remove(log.begin(), log.end(), '\r'), log.end());
    EXPECT_EQ(log, TaggedErrorLogLines("A.U", kTagAlmanac, 10) + TaggedErrorLogLines("A.U", -1, 20));
    EXPECT_NE(TaggedErrorLogLines("A.U", -1, 20).find("UNKNOWN"), std::string::npos);
}

TEST(TaggedRecordStream, SessionInformationRecord) {
    Bytes b = SessionInformationBody();
    Bytes withCheck = TaggedRecord("YREC", b);
    // The reader expects the record without its tag: 100 body bytes and a two-byte check word,
    // hence the length of 102 below.
    withCheck.erase(withCheck.begin(), withCheck.begin() + 4);
    SessionInformation info;
    ASSERT_EQ(ReadSessionInformation(withCheck.data(), 102, info), 0);
    EXPECT_EQ(0, std::memcmp(info.header.site, "PT01", 4));
    EXPECT_EQ(info.header.dataMode, 2);
    EXPECT_EQ(info.header.letter, 'C');
    EXPECT_EQ(info.header.week, 1124);
    EXPECT_EQ(info.header.seconds, 86400.0);
    // The height is kept twice: exactly as a float, and as a whole number in the header, where 1.5
    // becomes 1.
    EXPECT_FLOAT_EQ(info.heightBefore, 1.5f);
    EXPECT_EQ(info.header.heightBefore, 1);
    EXPECT_EQ(info.header.meteo[1], -3);
    EXPECT_EQ(info.header.pressureBefore, 10000);
    EXPECT_STREQ(info.firmware, "N123");
    EXPECT_STREQ(info.channels, "C024");
    EXPECT_STREQ(info.options, "OPTIONS12");
    EXPECT_STREQ(info.receiverType, "R9000");
    withCheck[5] ^= 1;
    EXPECT_EQ(ReadSessionInformation(withCheck.data(), 102, info), kAnswerChecksum);
    Bytes empty(102, 0);
    EXPECT_EQ(ReadSessionInformation(empty.data(), 102, info), kAnswerTransferFault);
    // The flipped bit is still in place, yet the answer is a transfer fault and not a checksum
    // error: a length that is too short is refused first.
    EXPECT_EQ(ReadSessionInformation(withCheck.data(), 99, info), kAnswerTransferFault);
}

TEST(TaggedRecordStream, UFileBlockHeadersDroppedInPiecesOfAnySize) {
    Bytes stream = Filled(1300, 11);
    Bytes file = UFileOf(stream);
    // 1300 bytes fill two blocks of 508 and leave 284 for a third. Each block has a four-byte
    // header and the last is not padded, which makes 1312.
    ASSERT_EQ(file.size(), 1300u + 3 * 4);
    for (int piece : {1, 5, 464, 504, 512, 2000}) {
        // The filter keeps its place in the block between calls, so each piece size needs a fresh
        // one. Pieces of 5 bytes, for example, cut the second header, at file bytes 512 to 515,
        // after its third byte.
        UBlockHeaderFilter filter;
        Bytes out(file.size());
        int kept = 0;
        for (std::size_t at = 0; at < file.size(); at += static_cast<std::size_t>(piece)) {
            int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(piece), file.size() - at));
            kept += filter.Filter(file.data() + at, n, out.data() + kept);
        }
        out.resize(static_cast<std::size_t>(kept));
        EXPECT_EQ(out, stream) << piece;
    }
}

TEST(TaggedRecordStream, HandheldFileStartsAndRecordStarts) {
    const unsigned char six[6] = {'R', 'A', 'W', 0x81, 0x7F, 0x00};
    // HandheldTag makes eight bytes of the six by adding a two-byte check, so tag and header take
    // 8 + 90 = 98 bytes, and 97 are too few.
    Bytes r = HandheldTag(six);
    AppendBytes(r, Filled(90, 1));
    long start = 0;
    EXPECT_EQ(HandheldDataStart('R', r.data(), static_cast<long>(r.size()), start), 0);
    EXPECT_EQ(start, 98);  // a file of tag and header only: no data
    EXPECT_EQ(HandheldDataStart('V', r.data(), 90, start), 0);
    EXPECT_EQ(start, 90);  // a 90-byte file: no data
    EXPECT_EQ(HandheldDataStart('V', r.data(), 89, start), kAnswerUnsupportedData);
    EXPECT_EQ(HandheldDataStart('R', r.data(), 97, start), kAnswerUnsupportedData);
    EXPECT_EQ(HandheldDataStart('W', r.data(), 0, start), 0);
    EXPECT_EQ(start, 0);
    Bytes bad = r;
    // Byte 6 is the first of the two check bytes, so the tag's text stays intact and only the
    // check can refuse it.
    bad[6] ^= 1;
    EXPECT_EQ(HandheldDataStart('R', bad.data(), static_cast<long>(bad.size()), start), kAnswerChecksum);

    // Garbage, a record start whose check fails, an event, a valid file record.
    const unsigned char efil[6] = {'E', 'F', 'I', 'L', 0x01, 0x02};
    // The final 'D' stands right before "DRC ", so the search must recover from a repeated first
    // letter and report offset 10, not 9.
    Bytes data{'x', 'V', 'F', 'I', 'L', 0, 0, 0, 0, 'D'};
    std::size_t event = data.size();
    AppendBytes(data, Bytes{'D', 'R', 'C', ' '});
    std::size_t file = data.size();
    AppendBytes(data, HandheldTag(efil));
    int kind = 0;
    char letter = 0;
    long size = static_cast<long>(data.size());
    EXPECT_EQ(FindHandheldRecordStart(data.data(), size, 0, kind, letter), static_cast<long>(event));
    EXPECT_EQ(kind, kHandheldEventRecord);
    // Starting one byte behind the event's first letter hides that record, and the search moves on
    // to the file record at offset 14.
    EXPECT_EQ(FindHandheldRecordStart(data.data(), size, static_cast<long>(event) + 1, kind, letter),
              static_cast<long>(file));
    EXPECT_EQ(kind, kHandheldFileRecord);
    EXPECT_EQ(letter, 'E');
    // With the last byte cut off, the eight-byte file record is incomplete and does not count as a
    // start.
    EXPECT_EQ(FindHandheldRecordStart(data.data(), size - 1, static_cast<long>(file), kind, letter), -1);
}

// The result has three meanings: -1 asks for more bytes of the first part, 0 refuses the record
// and sets the failure code, and a positive value is the length in bytes behind the tag.
TEST(TaggedRecordStream, HandheldRecordLengths) {
    int failure = 0;
    const unsigned char counts[2] = {0x40, 0xC0};  // 4 channels, 3 sets: one satellite
    EXPECT_EQ(HandheldRecordLength(kHandheldEpochCode, 15, counts, 1, failure), -1);
    // 393 + 259 + 11 = 663 bits round up to 42 words; one more makes 43, or 86 bytes.
    EXPECT_EQ(HandheldRecordLength(kHandheldEpochCode, 13, counts, 2, failure), 2 * ((393 + 259 + 11 + 15) / 16 + 1));
    EXPECT_EQ(failure, 0);
    const unsigned char many[2] = {0xF0, 0x24};  // 15 channels, 36 sets: 12 satellites of 393 bits
    HandheldRecordLength(kHandheldEpochCode, 13, many, 2, failure);
    EXPECT_EQ(failure, 0);
    const unsigned char longPosition[4] = {0x04, 0xB0, 0, 0};  // 1,200 words
    EXPECT_EQ(HandheldRecordLength(kHandheldPositionFirstCode, 15, longPosition, 4, failure), 0);
    EXPECT_EQ(failure, kAnswerTransferFault);
    const unsigned char shortPosition[4] = {0x00, 0x05, 0, 0};
    // Five words of data and the four bytes before them: 4 + 10 = 14.
    EXPECT_EQ(HandheldRecordLength(kHandheldPositionSecondCode, 15, shortPosition, 4, failure), 14);
    EXPECT_EQ(HandheldRecordLength(-3, 15, shortPosition, 4, failure), 0);
    EXPECT_EQ(failure, kAnswerLoop);
}

// Random and mutated streams: never out of bounds (sanitizers); every
// record handed on has the length its first part fixes and a check word
// that holds where the tag has one.
class CheckingSink : public TaggedRecordSink {
public:
    int DecodeTaggedRecord(int tag, const unsigned char* record, int length) override {
        EXPECT_GE(tag, 0);
        EXPECT_LT(tag, kTaggedRecordTags);
        EXPECT_LE(length, kStreamRecordCapacity);
        // Copying touches each byte of the reported length, so a length that reaches outside the
        // buffer is caught by the sanitizers.
        Bytes exact(record, record + length);
        if (tag == kTagPositionFirst || tag == kTagPositionSecond) {
            EXPECT_EQ(length, 4 + 2 * (exact[0] << 8 | exact[1]));
        }
        if (tag == kTagEvent) {
            // A count byte, the data in two-byte units and two closing bytes: a count of 10 gives
            // 1 + 20 + 2 = 23.
            EXPECT_EQ(length, 1 + 2 * exact[0] + 2);
        }
        ++records;
        // Refusing every fifth record also drives the path on which the sink, not the framing,
        // finds the fault.
        return records % 5 == 0 ? kAnswerChecksum : kAnswerDone;
    }
    void TaggedRecordFailed(int, int) override { ++failures; }
    int records = 0;
    int failures = 0;
};

TEST(TaggedRecordStream, RandomAndMutatedStreamsStayInBounds) {
    // The fixed seed repeats the same streams on each run, so a failing round can be reproduced.
    std::mt19937 rng(35);
    std::vector<std::pair<int, std::size_t>> expected;
    const Bytes good = EveryTag(expected);
    for (int round = 0; round < 300; ++round) {
        Bytes s = good;
        // A third of the rounds are pure noise. The others keep most of the valid records, with 1
        // to 40 overwrites, so that damaged counts and lengths are reached behind intact tags.
        if (round % 3 == 0) {
            for (auto& b : s) b = static_cast<unsigned char>(rng());
        } else {
            for (int m = 0; m < 1 + round % 40; ++m) s[rng() % s.size()] = static_cast<unsigned char>(rng());
            // Cuts the stream at a random point, often inside a record, but leaves at least one
            // byte so that Feed has something to deliver.
            s.resize(rng() % s.size() + 1);
        }
        CheckingSink sink;
        Feed(s, 1 + static_cast<int>(rng() % 2540), sink);
    }
}

}  // namespace
