// A session of a block-protocol receiver downloaded live through the
// simulated link, block by block with ACK and NAK, gives the same files as
// its ".gxx" dump read back as a local source.
#include "block_protocol_receiver_simulator.h"
#include "current_directory.h"
#include "download_engine.h"
#include "engine_fixture.h"
#include "glonass_dates.h"
#include "receiver_identification.h"
#include "step_runner.h"
#include "stream_sky_session.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

constexpr int kQXvi = 10;  // host type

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
    RunOptions download;
    download.quiet = false;
    StepRunner liveRun(receiver, live.Dir());
    EXPECT_TRUE(Completed(liveRun.Run(kActionDownload, 0, nullptr, nullptr, download))) << Tail(liveRun);
    EXPECT_TRUE(receiver.Faults().empty()) << receiver.Faults().front();
    EXPECT_TRUE(receiver.Ended());
    EXPECT_EQ(liveRun.SkippedRecords(), 0);

    ScratchDir dump;
    StepRunner dumpRun(receiver, dump.Dir());
    EXPECT_TRUE(Completed(dumpRun.Run(kActionMemoryDump, 0, nullptr, nullptr, download))) << Tail(dumpRun);
    ASSERT_GT(FileText(dump.Path("0.gxx")).size(), 90u + stream.size());

    // The dump as the local source of the same entry.
    std::strcpy(reinterpret_cast<FileEntry*>(engine.files.At(0))->receiverFileName, "0.gxx");
    ScratchDir local;
    RunOptions localMode = download;
    localMode.localMode = 1;
    {
        InDirectory source(dump.Dir());
        ASSERT_TRUE(source.Entered());
        StepRunner localRun(receiver, local.Dir());
        EXPECT_EQ(localRun.Run(kActionDownload, 0, nullptr, nullptr, localMode), 0) << Tail(localRun);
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
