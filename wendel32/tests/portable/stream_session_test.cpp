// Whole sessions of the record stream decoded through the engine as the
// download action feeds it: the outputs do not depend on how the stream is
// cut into block groups, the B-, E- and S-Files pass the conversion
// library's readers and convert to RINEX that solves near the simulated
// receiver, and the records' edge cases reach the files as they should.
#include "bfile_reader.h"
#include "efile_reader.h"
#include "fake_writer_job.h"
#include "glonass_nav_writer.h"
#include "gps_time.h"
#include "peer_solutions.h"
#include "record_stream.h"
#include "sfile_reader.h"
#include "stream_decode_run.h"
#include "stream_sky_session.h"
#include "synthetic_sky.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr int kQXvi = 10;  // host types
constexpr int kJ22 = 18;

ReceiverTruth BlockReceiver() {
    ReceiverTruth truth;
    truth.code = "Q1";
    truth.optionDigits = "30";
    truth.firmware = "QA10";
    return truth;
}

Bytes Header(bool littleEndian, std::size_t streamBytes, int8_t dataMode = 0) {
    return SessionHeaderBytes(static_cast<int32_t>(70 + streamBytes), dataMode, kSkySessionPackedStart, littleEndian);
}

}  // namespace

// Every output file of a session decoded from groups of `group` bytes.
std::vector<std::string> DecodedFiles(const Bytes& stream, std::size_t group, std::vector<std::string>* names = nullptr) {
    ScratchDir dir;
    StreamDecodeRun run =
        DecodeStreamSession(kQXvi, BlockReceiver(), Header(false, stream.size()), stream, group, dir.Dir());
    EXPECT_TRUE(run.failures.empty()) << group;
    if (names) *names = run.names;
    std::vector<std::string> files;
    for (const std::string& name : {run.bName, run.eName, run.sName, run.dName, run.pName})
        files.push_back(ReadText(dir.Path(name)));
    return files;
}

TEST(StreamSession, OutputsDoNotDependOnTheBlockGroups) {
    PcClockYearScope clock(kSkyPcClockYear);
    const Bytes stream = SkySessionStream();
    std::vector<std::string> names;
    // One byte at a time: every record carried over at every byte.
    const std::vector<std::string> reference = DecodedFiles(stream, 1, &names);
    ASSERT_GT(reference[0].size(), 90u + 6 * 67);
    // S, the ephemerides of the visible satellites, 6 epochs, event, mark.
    EXPECT_EQ(names.size(), 1 + VisiblePrns(false).size() + VisiblePrns(true).size() + 6 + 2);
    // Single blocks, five blocks per group as the block protocol delivers
    // them, and an odd size that splits every kind of record.
    for (std::size_t group : {std::size_t(512), std::size_t(2560), std::size_t(333)})
        EXPECT_EQ(DecodedFiles(stream, group), reference) << group;
    // A session short enough to arrive in one group.
    SkySessionOptions shortSession;
    shortSession.epochs = 1;
    const Bytes small = SkySessionStream(shortSession);
    ASSERT_LT(small.size(), std::size_t(kRecordStreamCapacity));
    EXPECT_EQ(DecodedFiles(small, small.size()), DecodedFiles(small, 512));
}

TEST(StreamSession, YmodemFilesInTheirOwnByteOrderGiveTheSameFiles) {
    PcClockYearScope clock(kSkyPcClockYear);
    SkySessionOptions options;
    const Bytes big = SkySessionStream(options);
    options.littleEndian = true;
    options.dataModeByte = false;
    const Bytes little = SkySessionStream(options);
    ScratchDir a, b;
    StreamDecodeRun q = DecodeStreamSession(kQXvi, BlockReceiver(), Header(false, big.size()), big, 2560, a.Dir());
    ReceiverTruth j22 = BlockReceiver();
    j22.code = "9J";
    StreamDecodeRun y = DecodeStreamSession(kJ22, j22, Header(true, little.size()), little, 2560, b.Dir());
    EXPECT_TRUE(y.failures.empty());
    EXPECT_EQ(ReadText(b.Path(y.eName)), ReadText(a.Path(q.eName)));
    // The epochs alike; the header's receiver texts differ by model.
    EXPECT_EQ(ReadText(b.Path(y.bName)).substr(90), ReadText(a.Path(q.bName)).substr(90));
}

TEST(StreamSession, RawFilesReadAndConvertToRinexThatSolvesNearTheReceiver) {
    PcClockYearScope clock(kSkyPcClockYear);
    const Bytes stream = SkySessionStream();
    ScratchDir dir;
    StreamDecodeRun run = DecodeStreamSession(kQXvi, BlockReceiver(), Header(false, stream.size()), stream, 2560,
                                              dir.Dir());
    const std::string b = dir.Path(run.bName), e = dir.Path(run.eName), s = dir.Path(run.sName);
    {
        BFileReader reader(b.c_str());
        ASSERT_EQ(reader.Status(), 0);
        EXPECT_EQ(+reader.Header().obsKind, 3);
        EXPECT_EQ(+reader.Header().blockCount, 3);
        EXPECT_EQ(+reader.Header().week, 1890);
        EXPECT_EQ(FixedText(reader.Header().receiverType), "Q-XVI P3");
        int epochs = 0;
        while (const BFileEpoch* epoch = reader.ReadNextEpoch()) {
            EXPECT_DOUBLE_EQ(+epoch->time, kEpochTime + epochs);
            EXPECT_EQ(FixedText(epoch->siteName, 4), "SITE");
            ++epochs;
        }
        EXPECT_EQ(epochs, 6);
    }
    EXPECT_EQ(EFileReader(e.c_str()).Status(), 0);
    EXPECT_EQ(SFileReader(s.c_str()).Status(), 0);
    EXPECT_NE(ReadText(dir.Path(run.dName)).find("pillar reached"), std::string::npos);
    EXPECT_EQ(ReadText(dir.Path(run.pName)), "IMG1 2 10:00: 2.2500000\r\n");

    PeerSolutions peer;
    ASSERT_TRUE(SolveRawFilesWithPeer(b, e, s, dir.Dir(), peer));
    FakeWriterHost host;
    const std::string gnav = dir.Path("SITE.16G");
    GlonassNavWriter glonassWriter(NavAdditionalData(), gnav.c_str(), e.c_str(), 0, host);
    ASSERT_EQ(glonassWriter.Status(), 0);
    ASSERT_EQ(glonassWriter.Run(), 0);
#ifndef _WIN32
    // The independent peer: rtklib's post-processor, single point.
    if (!peer.available) GTEST_SKIP() << "rtklib not installed";
    ASSERT_TRUE(peer.ran);
    for (const Vector3& position : peer.positions) EXPECT_LT(norm(position - kReceiver), 30.0);
    EXPECT_EQ(peer.positions.size(), static_cast<std::size_t>(6));
#endif
}
