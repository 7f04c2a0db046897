// The handheld receivers' raw files (kinds 'R', 'V', 'W') read one record
// per call: files built by the test encoders from chosen epochs, positions,
// ephemerides and events give those back as pieces; files cut short, failed
// tags and checks, over-long records and unknown codes; a file that grows
// while it is read; random and mutated files under the sanitizers.
#include "bit_packed_encoder.h"
#include "download_engine.h"
#include "engine_fixture.h"
#include "handheld_file_encoder.h"
#include "handheld_session_decoding.h"
#include "observation_views.h"
#include "session_files_receiver_simulator.h"
#include "step_runner.h"
#include "sub_file_entry.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMaxCalls = 100000;

struct HandheldRun {
    std::vector<int> results;
    std::vector<std::string> pieces[kOutputCount];
    std::string firstSlotLetters;  // slot 1's letter with each B/C piece
};

// One engine with the fixture's session at entry 0 and the file being read.
struct HandheldReader {
    explicit HandheldReader(int hostType = kReceiverRov250) : fixture(hostType) {}
    ~HandheldReader() {
        if (TheEngine()) CloseRawFiles(TheEngine()->rawFiles);
    }
    DownloadEngine& Engine() { return fixture.Engine(); }

    // `file` as the session's sub-file of `kind`, listed with `listed` bytes
    // (-1: its own size).
    void Write(char fileKind, const Bytes& file, long listed = -1) {
        kind = fileKind;
        path = dir.Path(std::string(1, kind) + "0412A06.006");
        WriteBytes(path, file);
        SubFileEntry& sub = *reinterpret_cast<SubFileEntry*>(Engine().subFiles.At(0));
        const int32_t size = static_cast<int32_t>(listed < 0 ? static_cast<long>(file.size()) : listed);
        if (kind == 'W') sub.wSize = size;
        else sub.measurementSize = size;
    }
    int Call(HandheldRun& run) {
        DownloadEngine& e = Engine();
        const int r = DecodeHandheldRecord(e, kind, 0, path.c_str());
        run.results.push_back(r);
        for (int k = 0; k < kOutputCount; ++k) {
            if (e.outputs.pending[k] <= 0) continue;
            const unsigned char* data = OutputBuffer(e.outputs, static_cast<OutputSlot>(k));
            run.pieces[k].emplace_back(reinterpret_cast<const char*>(data),
                                       static_cast<std::size_t>(e.outputs.length[k]));
            if (k == kOutputB) run.firstSlotLetters += e.outputNames[kOutputB][0];
        }
        ClearPendingOutputs(e.outputs);
        return r;
    }
    // Calls until the file is used up or a failure ends it (19, 22, 37).
    HandheldRun ReadAll() {
        HandheldRun run;
        for (int call = 0; call < kMaxCalls; ++call) {
            const int r = Call(run);
            if (r == 0 || (r == kAnswerChecksum && run.results.size() == 1) || r == kAnswerUnsupportedData ||
                r == kAnswerUnusable)
                break;
        }
        return run;
    }

    ScratchDir dir;
    EngineFixture fixture;
    char kind = 'R';
    std::string path;
};

BFileHeader SampleHeader() {
    BFileHeader h;
    std::memset(&h, 0, sizeof h);
    std::memcpy(h.versionText, "Version:", 8);
    h.versionNumber = 3;
    std::memcpy(h.receiverType, "ROV250", 6);
    std::memcpy(h.channelText, "12CH", 4);
    std::memcpy(h.navVersion, "N2.1", 4);
    h.obsKind = 1;
    h.week = 1180;
    h.blockCount = 1;
    std::memcpy(h.programText, "HANDHELD FIRMWARE 2.1", 21);
    return h;
}

EpochTailFields SampleTail(uint32_t timeMs) {
    EpochTailFields t;
    t.timeMs = timeMs;
    t.site = "HH01";
    t.x = 433129730;
    t.y = 56755560;
    t.z = 463313350;
    t.clock = -1000;
    t.pdop = 3;
    return t;
}

MultiFrequencySatellite SampleSatellite(int prnField, double range) {
    MultiFrequencySatellite s;
    s.prnField = prnField;
    s.slot = 2;
    s.rangeBits = RangeBits(range);
    s.doppler = -1234;
    s.snr[0] = 44;
    s.phase[0] = 1234567.5;
    s.byte18[0] = 6;
    return s;
}

// A type-9 epoch of the single-block handhelds (engine types 15 and 16):
// one measurement set per satellite, the PRN itself.
Bytes HandheldEpoch(uint32_t timeMs, const std::vector<MultiFrequencySatellite>& satellites) {
    const int sets = static_cast<int>(satellites.size());
    return EncodeMultiFrequencyRecord(4, sets, satellites, 1, SampleTail(timeMs), true, sets * 185 + 259 + 11);
}

PositionFirstFormFields SamplePosition() {
    PositionFirstFormFields f;
    f.mask = 0x80000007;  // four satellites
    f.site = "PT02";
    f.x = 433129730;
    f.y = 56755560;
    f.z = -463313350;
    f.week = 1180;
    f.timeMs = 604799500;
    f.interval = 100;
    f.pdop = 3;
    return f;
}

Bytes FirstFormRecord() { return EncodePositionFirstForm(SamplePosition(), 11, {}); }

Bytes SecondFormRecord() {
    PositionDelta step;
    step.kind = 3;
    step.dz = 100;
    return EncodePositionSecondForm(step);
}

Bytes EphemerisBody(unsigned char seed) {
    Bytes b(kEFileBodySize);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(seed + 3 * i);
    return b;
}

// A position record's first part claiming `words` words: its length word
// and check word, no body.
Bytes OverlongPosition(int words) {
    return Bytes{static_cast<unsigned char>(words >> 8), static_cast<unsigned char>(words), 0x12, 0x34};
}

std::string HeaderBytes() {
    unsigned char bytes[kBFileHeaderSize];
    EncodeBFileHeader(SampleHeader(), bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The B piece's epoch and its satellites (one block each).
EpochView EpochOf(const std::string& piece, std::size_t at, std::vector<SatelliteView>* satellites = nullptr,
                  int blocks = 1) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(piece.data()) + at;
    BFileEpoch epoch;
    DecodeBFileEpoch(p, epoch);
    if (satellites) {
        for (int i = 0; i < epoch.satCount; ++i) {
            rawdata s;
            DecodeSatelliteRecord(p + kBFileEpochSize + i * SatelliteRecordSize(blocks), blocks, s);
            satellites->push_back(ViewOf(s));
        }
    }
    return ViewOf(epoch);
}

// Garbage, then every kind of record of an 'R' file.
Bytes SampleRFile() {
    Bytes f = HandheldFileStart('R', SampleHeader());
    AppendBytes(f, Bytes{'V', 'F', 'I', 'L', 0, 0, 0, 0, 'x', 'D', 'R'});  // a start that fails its check
    AppendBytes(f, HandheldRecordStart('V'));
    AppendBytes(f, HandheldCodedRecord(9, HandheldEpoch(345600500, {SampleSatellite(5, 0.0712345678),
                                                                     SampleSatellite(17, 0.0698765432)})));
    AppendBytes(f, HandheldEphemerisRecord(7, EphemerisBody(1)));
    AppendBytes(f, TaggedEventRecord("345601.5\r\nPOINT 7\n"));
    AppendBytes(f, HandheldRecordStart('W', 1, 2));
    AppendBytes(f, HandheldCodedRecord(22, FirstFormRecord()));
    AppendBytes(f, HandheldRecordStart('V'));
    AppendBytes(f, HandheldCodedRecord(17492, SecondFormRecord()));
    AppendBytes(f, HandheldEphemerisRecord(40, EphemerisBody(2)));  // no GPS PRN: no piece
    return f;
}

}  // namespace

TEST(HandheldRawFiles, RFileGivesItsHeaderEpochsEphemeridesEventsAndPositions) {
    HandheldReader reader;
    const Bytes file = SampleRFile();
    reader.Write('R', file);
    HandheldRun run = reader.ReadAll();
    EXPECT_EQ(run.results, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(reader.Engine().currentFileConsumed, static_cast<int32_t>(file.size()));

    // The header as a piece of its own, then the epoch; the position lines
    // go to the C file.
    ASSERT_EQ(run.pieces[kOutputB].size(), 4u);
    EXPECT_EQ(run.firstSlotLetters, "BBCC");
    EXPECT_EQ(run.pieces[kOutputB][0], HeaderBytes());
    std::vector<SatelliteView> satellites;
    const EpochView epoch = EpochOf(run.pieces[kOutputB][1], 0, &satellites);
    EXPECT_EQ(epoch.site, "HH01");
    EXPECT_DOUBLE_EQ(epoch.time, 345600.5);
    EXPECT_DOUBLE_EQ(epoch.x, 4331297.30);
    EXPECT_EQ(epoch.pdop, 300);
    ASSERT_EQ(satellites.size(), 2u);
    EXPECT_EQ(satellites[0].prn, 5);
    EXPECT_EQ(satellites[1].prn, 17);
    EXPECT_EQ(satellites[0].channel, 2);
    EXPECT_DOUBLE_EQ(satellites[0].blocks[0].range, 0.0712345678);
    EXPECT_DOUBLE_EQ(satellites[1].blocks[0].range, 0.0698765432);
    EXPECT_EQ(satellites[0].blocks[0].doppler, -12340);
    EXPECT_EQ(satellites[0].blocks[0].snr, 44);
    EXPECT_DOUBLE_EQ(satellites[0].blocks[0].phase, 1234567.5);
    EXPECT_EQ(run.pieces[kOutputB][1].size(), kBFileEpochSize + 2 * SatelliteRecordSize(1));
    EXPECT_EQ(+reader.Engine().bFile.header.obsKind, 1);

    // The first form's line behind the position-file header, then the
    // second form's one line a second later, in the next week.
    EXPECT_NE(run.pieces[kOutputB][2].find(
                  "\r\nPT02 08/24/02 23:59:59.500000  4   3.0   4331297.300    567555.600  -4633133.500\r\n"),
              std::string::npos)
        << run.pieces[kOutputB][2];
    EXPECT_EQ(run.pieces[kOutputB][3],
              "PT02 08/25/02 00:00:00.500000  4   3.0   4331297.300    567555.600  -4633132.500\r\n");

    // One E-File record (PRN byte and the 128 bytes), kept for the
    // elevation step too; PRN 40 is neither.
    ASSERT_EQ(run.pieces[kOutputE].size(), 1u);
    const Bytes body = EphemerisBody(1);
    EXPECT_EQ(run.pieces[kOutputE][0], std::string(1, '\x07') + std::string(body.begin(), body.end()));
    EXPECT_EQ(0, std::memcmp(&reader.Engine().observations.ephemerides.slots[6], body.data(), body.size()));

    // The event after the session's D header lines.
    ASSERT_EQ(run.pieces[kOutputD].size(), 1u);
    const std::string& d = run.pieces[kOutputD][0];
    EXPECT_EQ(d.compare(0, 6, "%VER=1"), 0) << d;
    const std::string event = "C 345601.5,1180\r\nPOINT 7\n";
    ASSERT_GE(d.size(), event.size());
    EXPECT_EQ(d.substr(d.size() - event.size()), event);
}

TEST(HandheldRawFiles, AnEventTakesTheStoredEphemerisWeekUnderAnOldHeaderWeek) {
    HandheldReader reader;
    BFileHeader header = SampleHeader();
    header.week = 156;  // as the receiver counts before the roll-over
    EFileGpsRecord ephemeris;
    std::memset(&ephemeris, 0, sizeof ephemeris);
    ephemeris.week = 1180;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&ephemeris);
    Bytes file = HandheldFileStart('R', header);
    AppendBytes(file, HandheldEphemerisRecord(9, Bytes(bytes, bytes + sizeof ephemeris)));
    AppendBytes(file, TaggedEventRecord("345601.5\r\nPOINT 7\n"));
    reader.Write('R', file);
    HandheldRun run = reader.ReadAll();
    ASSERT_EQ(run.pieces[kOutputD].size(), 1u);
    const std::string& d = run.pieces[kOutputD][0];
    EXPECT_NE(d.find("C 345601.5,1180\r\nPOINT 7\n"), std::string::npos) << d;
}

TEST(HandheldRawFiles, VAndWFilesAreCodedRecordsBackToBack) {
    {
        // A 'V' file of a file-system receiver: its header goes out with
        // the first epoch; unknown and negative codes are passed over.
        HandheldReader reader(kReceiverNanoJ);
        reader.Engine().identity.defaultKind = 3;
        reader.Engine().identity.defaultBlockCount = 3;
        MultiFrequencySatellite s = SampleSatellite(11, 0.075);
        s.snr[1] = 30;
        s.snr[2] = 31;
        const Bytes epoch = EncodeMultiFrequencyRecord(4, 3, {s}, 3, SampleTail(1000), true, 393 + 259 + 11);
        Bytes file = HandheldFileStart('V', SampleHeader());
        AppendBytes(file, HandheldCodedRecord(9, epoch));
        AppendBytes(file, Bytes{0x00, 0x05, 0xFF, 0xF0});
        AppendBytes(file, HandheldCodedRecord(9, EncodeMultiFrequencyRecord(4, 3, {s}, 3, SampleTail(2000), true,
                                                                            393 + 259 + 11)));
        reader.Write('V', file);
        HandheldRun run = reader.ReadAll();
        EXPECT_EQ(run.results, (std::vector<int>{1, 1, 1, 1, 0}));
        ASSERT_EQ(run.pieces[kOutputB].size(), 2u);
        EXPECT_EQ(run.firstSlotLetters, "BB");
        const std::string& first = run.pieces[kOutputB][0];
        ASSERT_EQ(first.size(), kBFileHeaderSize + kBFileEpochSize + SatelliteRecordSize(3));
        BFileHeader header;
        DecodeBFileHeader(reinterpret_cast<const unsigned char*>(first.data()), header);
        EXPECT_EQ(+header.obsKind, 3);  // the session's kind
        EXPECT_EQ(+header.week, 1180);
        std::vector<SatelliteView> satellites;
        EXPECT_DOUBLE_EQ(EpochOf(first, kBFileHeaderSize, &satellites, 3).time, 1.0);
        ASSERT_EQ(satellites.size(), 1u);
        EXPECT_EQ(satellites[0].prn, 12);
        EXPECT_EQ(satellites[0].blocks[2].snr, 31);
        EXPECT_DOUBLE_EQ(EpochOf(run.pieces[kOutputB][1], 0, nullptr, 3).time, 2.0);
    }
    {
        // A 'W' file: position records only, no header.
        HandheldReader reader;
        Bytes file = HandheldCodedRecord(22, FirstFormRecord());
        AppendBytes(file, HandheldCodedRecord(17492, SecondFormRecord()));
        reader.Write('W', file);
        HandheldRun run = reader.ReadAll();
        EXPECT_EQ(run.results, (std::vector<int>{1, 1, 0}));
        EXPECT_EQ(run.firstSlotLetters, "CC");
        ASSERT_EQ(run.pieces[kOutputB].size(), 2u);
        EXPECT_EQ(run.pieces[kOutputB][1],
                  "PT02 08/25/02 00:00:00.500000  4   3.0   4331297.300    567555.600  -4633132.500\r\n");
    }
}

TEST(HandheldRawFiles, FileStartsWithoutRecordsAndFailedTags) {
    struct Case {
        const char* what;
        char kind;
        Bytes file;
        int result;
    };
    const Bytes r = HandheldFileStart('R', SampleHeader());
    Bytes badTag = r;
    badTag[3] ^= 1;
    const Case cases[] = {
        {"a 90-byte 'V' file", 'V', HandheldFileStart('V', SampleHeader()), 0},
        {"an 'R' file of tag and header", 'R', r, 0},
        {"an empty 'W' file", 'W', Bytes(), 0},
        {"a failed 'R' tag", 'R', badTag, kAnswerChecksum},
        {"a 'V' file shorter than its header", 'V', Bytes(r.begin() + 8, r.end() - 1), kAnswerUnsupportedData},
        {"an 'R' file shorter than its tag", 'R', Bytes(r.begin(), r.begin() + 5), kAnswerUnsupportedData},
    };
    for (const Case& c : cases) {
        HandheldReader reader;
        reader.Write(c.kind, c.file);
        HandheldRun run;
        EXPECT_EQ(reader.Call(run), c.result) << c.what;
        for (const auto& pieces : run.pieces) EXPECT_TRUE(pieces.empty()) << c.what;
        EXPECT_EQ(reader.Engine().currentFileConsumed, c.result == 0 ? static_cast<int32_t>(c.file.size()) : 0)
            << c.what;
    }
    // A file that cannot be opened.
    HandheldReader reader;
    EXPECT_EQ(DecodeHandheldRecord(reader.Engine(), 'R', 0, reader.dir.Path("missing.R").c_str()), kAnswerUnusable);
}

TEST(HandheldRawFiles, RefusedRecordsAreSkippedAndTheReaderResynchronises) {
    const Bytes epoch = HandheldEpoch(345600500, {SampleSatellite(5, 0.07)});
    Bytes damaged = epoch;
    damaged[6] ^= 0x10;
    struct Case {
        const char* what;
        char kind;
        Bytes records;
        int failure;
    };
    Bytes overlongR = HandheldRecordStart('W');
    AppendBytes(overlongR, HandheldCodedRecord(22, OverlongPosition(1200)));
    Bytes checkR = HandheldRecordStart('V');
    AppendBytes(checkR, HandheldCodedRecord(9, damaged));
    const Case cases[] = {
        {"an over-long 'R' record", 'R', overlongR, kAnswerTransferFault},
        {"an over-long 'W' record", 'W', HandheldCodedRecord(22, OverlongPosition(1200)), kAnswerTransferFault},
        {"a failed epoch check word", 'R', checkR, kAnswerChecksum},
        {"an event count below 2", 'R', Bytes{'D', 'R', 'C', ' ', 1, '1', '2'}, kAnswerTransferFault},
        {"a position length of 0", 'W', HandheldCodedRecord(17492, OverlongPosition(0)), kAnswerTolvar2Length},
    };
    for (const Case& c : cases) {
        HandheldReader reader;
        Bytes file = HandheldFileStart(c.kind, SampleHeader());
        AppendBytes(file, c.records);
        // The record behind the refused one: an epoch ('R'), a position ('W').
        if (c.kind == 'R') {
            AppendBytes(file, HandheldRecordStart('V'));
            AppendBytes(file, HandheldCodedRecord(9, epoch));
        } else {
            AppendBytes(file, HandheldCodedRecord(22, FirstFormRecord()));
        }
        reader.Write(c.kind, file);
        HandheldRun run = reader.ReadAll();
        ASSERT_FALSE(run.results.empty()) << c.what;
        EXPECT_EQ(run.results.back(), 0) << c.what;
        EXPECT_EQ(std::count(run.results.begin(), run.results.end(), c.failure), 1) << c.what;
        ASSERT_FALSE(run.pieces[kOutputB].empty()) << c.what;
        const std::string& last = run.pieces[kOutputB].back();
        if (c.kind == 'W') {
            EXPECT_EQ(run.firstSlotLetters, "C") << c.what;
            EXPECT_NE(last.find("PT02 08/24/02 23:59:59.500000"), std::string::npos) << c.what;
            continue;
        }
        ASSERT_EQ(last.size(), kBFileEpochSize + SatelliteRecordSize(1)) << c.what;
        EXPECT_DOUBLE_EQ(EpochOf(last, 0).time, 345600.5) << c.what;
    }
}

TEST(HandheldRawFiles, AFileCutInsideARecord) {
    Bytes file = HandheldFileStart('R', SampleHeader());
    AppendBytes(file, HandheldRecordStart('V'));
    AppendBytes(file, HandheldCodedRecord(9, HandheldEpoch(345600500, {SampleSatellite(5, 0.07)})));
    AppendBytes(file, HandheldEphemerisRecord(3, EphemerisBody(9)));
    const Bytes cut(file.begin(), file.end() - 20);
    {
        // Listed at its own size: the cut record runs past the file.
        HandheldReader reader;
        reader.Write('R', cut);
        HandheldRun run = reader.ReadAll();
        EXPECT_EQ(run.results, (std::vector<int>{1, 1, kAnswerUnsupportedData}));
        EXPECT_TRUE(run.pieces[kOutputE].empty());
    }
    {
        // Local, listed whole: the file holds less than the list says.
        HandheldReader reader;
        reader.Engine().localMode = true;
        reader.Write('R', cut, static_cast<long>(file.size()));
        EXPECT_EQ(reader.ReadAll().results, (std::vector<int>{1, 1, kAnswerUnsupportedData}));
    }
    {
        // Live: the reader waits for the rest of a file still arriving; a
        // file that has not grown since ends with 22.
        HandheldReader reader;
        reader.Write('R', cut, static_cast<long>(file.size()));
        HandheldRun run;
        EXPECT_EQ(reader.Call(run), 1);
        EXPECT_EQ(reader.Call(run), 1);
        const int32_t consumed = reader.Engine().currentFileConsumed;
        EXPECT_EQ(reader.Call(run), 1);  // waits
        EXPECT_TRUE(run.pieces[kOutputE].empty());
        EXPECT_EQ(reader.Engine().currentFileConsumed, consumed);
        WriteBytes(reader.path, file);  // the rest has arrived
        EXPECT_EQ(reader.Call(run), 1);
        EXPECT_EQ(run.pieces[kOutputE].size(), 1u);
        EXPECT_EQ(reader.Call(run), 0);
    }
    {
        HandheldReader stalled;
        stalled.Write('R', cut, static_cast<long>(file.size()));
        EXPECT_EQ(stalled.ReadAll().results, (std::vector<int>{1, 1, 1, kAnswerUnsupportedData}));
    }
}

TEST(HandheldRawFiles, AFileClosedByTheDownloadIsTakenUpAgain) {
    HandheldReader reader;
    Bytes file = HandheldFileStart('R', SampleHeader());
    Bytes bad = HandheldRecordStart('V');
    AppendBytes(bad, HandheldCodedRecord(22, OverlongPosition(3000)));
    AppendBytes(file, bad);
    AppendBytes(file, HandheldEphemerisRecord(3, EphemerisBody(9)));
    reader.Write('R', file);
    HandheldRun run;
    EXPECT_EQ(reader.Call(run), 1);
    EXPECT_EQ(reader.Call(run), kAnswerTransferFault);
    // The action closes the file after a skipped record: the same file goes
    // on where it was.
    CloseRawFiles(reader.Engine().rawFiles);
    EXPECT_EQ(reader.Call(run), 1);
    EXPECT_EQ(run.pieces[kOutputB].size(), 1u);
    EXPECT_EQ(run.pieces[kOutputE].size(), 1u);
    EXPECT_EQ(reader.Call(run), 0);
    // Closed after its end: a later download reads it from the start.
    CloseRawFiles(reader.Engine().rawFiles);
    EXPECT_EQ(reader.Call(run), 1);
    EXPECT_EQ(run.pieces[kOutputB].size(), 2u);
    EXPECT_EQ(run.pieces[kOutputB][1], HeaderBytes());
    // Another file of the session ('W' after 'R') starts afresh as well.
    Bytes w = HandheldCodedRecord(17492, SecondFormRecord());
    reader.Write('W', w);
    EXPECT_EQ(reader.Call(run), 1);
    EXPECT_EQ(reader.Engine().currentFileConsumed, static_cast<int32_t>(w.size()));
    EXPECT_EQ(reader.Call(run), 0);
}

// Random and mutated files: never out of bounds (sanitizers), every piece
// within its buffer, the bytes consumed within the file, and each call
// either moves on or ends the file.
TEST(HandheldRawFiles, RandomAndMutatedFilesStayInBounds) {
    std::mt19937 rng(112);
    Bytes w = HandheldCodedRecord(22, FirstFormRecord());
    AppendBytes(w, HandheldCodedRecord(17492, SecondFormRecord()));
    AppendBytes(w, HandheldCodedRecord(9, HandheldEpoch(1000, {SampleSatellite(3, 0.07)})));
    const Bytes r = SampleRFile();
    Bytes v = HandheldFileStart('V', SampleHeader());
    AppendBytes(v, w);
    const struct {
        char kind;
        const Bytes* good;
    } samples[] = {{'R', &r}, {'V', &v}, {'W', &w}};
    for (int round = 0; round < 240; ++round) {
        const auto& sample = samples[round % 3];
        Bytes file = *sample.good;
        if (round % 4 == 0) {
            for (std::size_t i = sample.kind == 'R' ? 8 : 0; i < file.size(); ++i)
                file[i] = static_cast<unsigned char>(rng());
        } else {
            for (int m = 0; m < 1 + round % 30; ++m) file[rng() % file.size()] = static_cast<unsigned char>(rng());
            file.resize(rng() % file.size() + 1);
        }
        HandheldReader reader(round % 2 ? kReceiverRov250 : kReceiverArvena);
        reader.Engine().localMode = true;
        reader.Write(sample.kind, file, round % 5 == 0 ? static_cast<long>(file.size()) + 37 : -1);
        HandheldRun run;
        int32_t before = 0;
        int calls = 0;
        for (; calls <= static_cast<int>(file.size()) + 2; ++calls) {
            const int result = reader.Call(run);
            const int32_t consumed = reader.Engine().currentFileConsumed;
            EXPECT_LE(consumed, static_cast<int32_t>(file.size()));
            if (result == 0 || result == kAnswerUnsupportedData || (result == kAnswerChecksum && calls == 0)) break;
            EXPECT_GT(consumed, before) << "round " << round << " call " << calls;
            before = consumed;
        }
        EXPECT_LE(calls, static_cast<int>(file.size()) + 2) << "round " << round;
        for (int k = 0; k < kOutputCount; ++k)
            for (const std::string& piece : run.pieces[k])
                EXPECT_LE(static_cast<int>(piece.size()), OutputCapacity(static_cast<OutputSlot>(k)));
    }
}

// A whole download (action 5) of an engine type 16 session whose
// measurement file is of kind 'R': received by the transport server, read
// by the converting worker, its pieces written to their files.
TEST(HandheldRawFiles, DownloadOfAnRSessionWritesItsFiles) {
    ScratchDir dir;
    EngineFixture fixture(kReceiverArvena);
    SessionFilesReceiverSimulator receiver{ReceiverTruth()};
    StepRunner runner(receiver, dir.Dir());
    SetOutputDir(dir.Dir().c_str());
    SubFileEntry& sub = *reinterpret_cast<SubFileEntry*>(fixture.Engine().subFiles.At(0));
    sub.headerName[0] = sub.ephemerisName[0] = sub.mName[0] = sub.dName[0] = sub.wName[0] = '\0';
    const Bytes file = SampleRFile();
    sub.measurementSize = static_cast<int32_t>(file.size());
    sub.totalSize = static_cast<uint32_t>(file.size());
    receiver.contents["R0412A06.006"] = std::string(file.begin(), file.end());
    RunOptions options;
    options.quiet = false;
    EXPECT_EQ(runner.Run(kActionDownload, 0, nullptr, nullptr, options), 0) << runner.TranscriptText();
    EXPECT_EQ(receiver.sent, std::vector<std::string>{"R0412A06.006"});
    EXPECT_EQ(runner.SkippedRecords(), 0);

    const std::string b = ReadText(dir.Path("B0412A06.006"));
    ASSERT_EQ(b.size(), kBFileHeaderSize + kBFileEpochSize + 2 * SatelliteRecordSize(1)) << runner.TranscriptText();
    BFileHeader header;
    DecodeBFileHeader(reinterpret_cast<const unsigned char*>(b.data()), header);
    EXPECT_EQ(+header.week, 1180);
    EXPECT_EQ(EpochOf(b, kBFileHeaderSize).site, "HH01");
    const Bytes body = EphemerisBody(1);
    EXPECT_EQ(ReadText(dir.Path("E0412A06.006")), std::string(1, '\x07') + std::string(body.begin(), body.end()));
    EXPECT_NE(ReadText(dir.Path("D0412A06.006")).find("C 345601.5,1180\r\nPOINT 7\n"), std::string::npos);
    const std::string c = ReadText(dir.Path("C0412A06.006"));
    EXPECT_NE(c.find("PT02 08/24/02 23:59:59.500000"), std::string::npos) << c;
    EXPECT_NE(c.find("PT02 08/25/02 00:00:00.500000"), std::string::npos) << c;
}
