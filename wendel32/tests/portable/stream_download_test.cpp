// A session of a block-protocol receiver downloaded live through the
// simulated link, block by block with ACK and NAK, gives the same files as
// its ".gxx" dump read back as a local source; a YMODEM receiver's session
// file gives the same files received live as read from the PC folder.
#include "block_protocol_receiver_simulator.h"
#include "current_directory.h"
#include "download_engine.h"
#include "engine_fixture.h"
#include "glonass_dates.h"
#include "receiver_identification.h"
#include "step_runner.h"
#include "stream_sky_session.h"
#include "test_files.h"
#include "ymodem_receiver_simulator.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

constexpr int kQXvi = 10;  // host types
constexpr int kJ22 = 18;

int SkyYear() { return kSkyPcClockYear; }

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ReceiverTruth QReceiver() {
    ReceiverTruth truth;
    truth.code = "Q1";
    truth.optionDigits = "30";
    truth.firmware = "QA10";
    return truth;
}

// The last lines of a run's transcript, each cut to 200 characters.
std::string Tail(const StepRunner& run) {
    const std::vector<std::string>& lines = run.Transcript();
    std::string tail;
    for (std::size_t i = lines.size() > 6 ? lines.size() - 6 : 0; i < lines.size(); ++i)
        tail += lines[i].substr(0, 200) + "\n";
    return tail;
}

// A download or dump ends with the send-only "E" after its last block: the
// step's last analysis answered 2, no error.
bool Completed(int result) { return result == 0 || result == kAnswerRepeat; }

// The destination folder as the engine keeps it (the program's own folder
// separator, which the native build's paths do not use).
void SetDestination(DownloadEngine& engine, const std::string& dir) {
    std::snprintf(engine.outputDir, sizeof engine.outputDir, "%s", dir.c_str());
}

// Action 5 played in local mode as the program plays it for a PC folder:
// every step analysed, the file steps again and again until they end.
int RunLocalDownload(int steps) {
    int result = kAnswerBadAction;
    for (int step = 0; step < steps; ++step) {
        for (int pass = 0; pass < 100000; ++pass) {
            OutputDescriptor piece;
            std::memset(&piece, 0, sizeof piece);
            result = AnalyzeResponse(kActionDownload, step, "", 0, &piece, nullptr, 0, 1);
            if (piece.length > 0) WriteOutputPiece(TheEngine()->outputDir, piece);
            if (result != kAnswerLoop && result != kAnswerRepeat && result != kAnswerSkippedRecord) break;
        }
        if (result > 11) return result;
    }
    return result;
}

}  // namespace

TEST(StreamDownload, LiveDownloadEqualsItsDumpReadLocally) {
    SetPcClockYearForTests(SkyYear);
    EngineFixture fixture(kQXvi);
    DownloadEngine& engine = fixture.Engine();
    std::string rid = RidAnswer(QReceiver());
    std::vector<unsigned char> answer(rid.begin(), rid.end());
    answer.resize(rid.size() + 64, 0);
    int type = 0;
    ASSERT_EQ(AnalyzeRidAnswer(answer.data(), static_cast<int>(rid.size()), '$', type, engine.identity), 0);

    const Bytes stream = SkySessionStream();
    BlockSession session{SessionHeaderBytes(static_cast<int32_t>(70 + stream.size()), 0, kSkySessionPackedStart),
                         stream};
    BlockProtocolReceiverSimulator receiver(QReceiver(), {session});
    receiver.breakOnce = {2, 7};

    ScratchDir live;
    SetDestination(engine, live.Dir());
    RunOptions download;
    download.quiet = false;
    StepRunner liveRun(receiver, live.Dir());
    EXPECT_TRUE(Completed(liveRun.Run(kActionDownload, 0, nullptr, nullptr, download))) << Tail(liveRun);
    EXPECT_TRUE(receiver.Faults().empty()) << receiver.Faults().front();
    EXPECT_TRUE(receiver.Ended());
    EXPECT_EQ(liveRun.SkippedRecords(), 0);

    ScratchDir dump;
    SetDestination(engine, dump.Dir());
    StepRunner dumpRun(receiver, dump.Dir());
    EXPECT_TRUE(Completed(dumpRun.Run(kActionMemoryDump, 0, nullptr, nullptr, download))) << Tail(dumpRun);
    ASSERT_GT(FileText(dump.Path("0.gxx")).size(), 90u + stream.size());

    // The dump as the local source of the same entry.
    std::strcpy(reinterpret_cast<FileEntry*>(engine.files.At(0))->receiverFileName, "0.gxx");
    ScratchDir local;
    SetDestination(engine, local.Dir());
    {
        InDirectory source(dump.Dir());
        ASSERT_TRUE(source.Entered());
        engine.localMode = true;  // as the local list of action 1 leaves it
        EXPECT_EQ(RunLocalDownload(2), 0);
    }
    const char* base = engine.outputNames[0] + 1;
    int files = 0;
    for (char letter : {'B', 'E', 'S', 'D', 'P'}) {
        const std::string name = letter + std::string(base);
        const std::string made = FileText(live.Path(name));
        EXPECT_FALSE(made.empty()) << name;
        EXPECT_EQ(FileText(local.Path(name)), made) << name;
        files += !made.empty();
    }
    EXPECT_EQ(files, 5);
    SetPcClockYearForTests(nullptr);
}

TEST(StreamDownload, YmodemSessionFileLiveAndLocal) {
    SetPcClockYearForTests(SkyYear);
    EngineFixture fixture(kJ22);
    DownloadEngine& engine = fixture.Engine();
    ReceiverTruth truth = QReceiver();
    truth.code = "9J";
    std::string rid = RidAnswer(truth);
    std::vector<unsigned char> answer(rid.begin(), rid.end());
    answer.resize(rid.size() + 64, 0);
    int type = 0;
    ASSERT_EQ(AnalyzeRidAnswer(answer.data(), static_cast<int>(rid.size()), '$', type, engine.identity), 0);

    SkySessionOptions options;
    options.littleEndian = true;
    options.dataModeByte = false;
    const Bytes stream = SkySessionStream(options);
    Bytes file = SessionHeaderBytes(static_cast<int32_t>(70 + stream.size()), 0, kSkySessionPackedStart, true);
    file.insert(file.end(), stream.begin(), stream.end());
    const std::string name = reinterpret_cast<FileEntry*>(engine.files.At(0))->receiverFileName;
    YmodemReceiverSimulator receiver(truth, {{name, file}});

    ScratchDir live;
    SetDestination(engine, live.Dir());
    RunOptions download;
    download.quiet = false;
    StepRunner liveRun(receiver, live.Dir());
    EXPECT_EQ(liveRun.Run(kActionDownload, 0, nullptr, nullptr, download), 0) << Tail(liveRun);
    EXPECT_TRUE(receiver.Faults().empty()) << receiver.Faults().front();
    EXPECT_FALSE(std::ifstream(live.Path(name)).good());  // the received file is deleted after reading

    ScratchDir folder, local;
    {
        std::ofstream out(folder.Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    SetDestination(engine, local.Dir());
    {
        InDirectory source(folder.Dir());
        ASSERT_TRUE(source.Entered());
        engine.localMode = true;  // as the local list of action 1 leaves it
        EXPECT_EQ(RunLocalDownload(2), 0);
    }
    const char* base = engine.outputNames[0] + 1;
    for (char letter : {'B', 'E', 'S', 'D', 'P'}) {
        const std::string output = letter + std::string(base);
        const std::string made = FileText(live.Path(output));
        EXPECT_FALSE(made.empty()) << output;
        EXPECT_EQ(FileText(local.Path(output)), made) << output;
    }
    SetPcClockYearForTests(nullptr);
}
