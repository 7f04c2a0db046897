// The program's drivers with the real engine and the fake serial server on
// the simulated receiver: identification, listing, entries and a download
// converted while it arrives write the same B-, C-, E- and S-Files as the
// engine's own step runner does for the same receiver, and the converter
// library's readers take the B-, E- and S-Files.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "action_driver.h"
#include "bfile_reader.h"
#include "current_application.h"
#include "downloader_app.h"
#include "efile_reader.h"
#include "fake_transport_servers.h"
#include "folder_files.h"
#include "loaded_engine.h"
#include "program_state.h"
#include "server_link.h"
#include "sfile_reader.h"
#include "step_runner.h"
#include "stream_decode_run.h"
#include "stream_sky_session.h"
#include "test_files.h"
#include "test_host.h"
#include "transfer_state.h"
#include "transport_link.h"
#include "wendel32.h"

namespace {
constexpr long kAnswerMs = 1500;

SimulatedReceiverOptions Receiver(int type) {
    SimulatedReceiverOptions options;
    options.type = type;
    return options;
}

// The engine's own step runner: identification, listing, the entry and its
// download into `dir`.
void RunnerDownload(int type, int entry, const std::string& dir) {
    auto line = std::make_shared<SimulatedLine>(Receiver(type));
    FakeSerialServer server(line);
    ASSERT_EQ(server.OpenPort(3, 9600, 'N', 8, 1), TransportOk);
    ServerLink link(server, kAnswerMs);
    LoadedEngine engine;
    StepRunner runner(link, dir);
    ASSERT_EQ(SetReceiverType(type), 0);
    SetOutputDir(dir.c_str());
    unsigned char count[4] = {};
    ASSERT_EQ(runner.Run(kActionConnect), 0) << runner.TranscriptText();
    ASSERT_EQ(runner.Run(kActionFileList, 0, nullptr, count), 0) << runner.TranscriptText();
    int16_t entries = 0;
    std::memcpy(&entries, count, sizeof entries);
    for (int i = 0; i < entries; ++i) {
        FileEntry listed;
        ASSERT_EQ(runner.Run(kActionFileEntry, i, nullptr, &listed), 0) << runner.TranscriptText();
    }
    RunOptions loud;
    loud.quiet = false;
    // The runner gives the last analysed answer as it came: a block
    // download's last step sends "E" after an answer of 2.
    const int result = runner.Run(kActionDownload, entry, nullptr, nullptr, loud);
    ASSERT_TRUE(result == 0 || result == kAnswerRepeat) << result << "\n" << runner.TranscriptText();
}

// The converter library's status for raw file `name` in `dir` (0: taken),
// and how many epochs (B-File) or records (E-File) it reads from it.
struct RawFileRead {
    int status = -1;
    int items = 0;
};

RawFileRead ReadWithConverterLibrary(const std::string& dir, const std::string& name) {
    const std::string path = dir + name;
    RawFileRead read;
    if (name[0] == 'B') {
        BFileReader reader(path.c_str());
        read.status = reader.Status();
        while (read.status == 0 && reader.ReadNextEpoch()) ++read.items;
    } else if (name[0] == 'E') {
        EFileReader reader(path.c_str());
        read.status = reader.Status();
        while (read.status == 0 && reader.ReadNextRecord()) ++read.items;
    } else if (name[0] == 'S') {
        read.status = SFileReader(path.c_str()).Status();
    }
    return read;
}
}  // namespace

TEST(RealEngineDownload, TheDriversWriteWhatTheEnginesStepRunnerWrites) {
    struct Case {
        const char* what;
        int type;
    };
    const Case cases[] = {
        {"memory read", kReceiverYkXvi},
        {"file system, its 'U' file converted while arriving", kReceiverNanoJ},
        {"YMODEM, its entries read from each file's header", kReceiverJ22},
        {"block protocol, ending with its send-only \"E\"", kReceiverQXvi},
    };
    CurrentApplication<CDownloaderApp> current;
    PcClockYearScope clock(kSkyPcClockYear);
    // The position file's head shows the PC clock's time: the same for both runs.
    PositionHeaderClockScope headerTime(1'700'000'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir runnerDir, driverDir;
        RunnerDownload(c.type, 0, runnerDir.Dir());

        auto line = std::make_shared<SimulatedLine>(Receiver(c.type));
        FakeServerRegistration registration(line);
        TransportLink& link = TheTransportLink();
        ASSERT_EQ(link.SelectTransportServer(kLinkCable), 1);
        link.ResetConnectionSettings();
        ASSERT_EQ(link.OpenLink(2), 0);
        theTransferState.answerTimeoutMs = kAnswerMs;
        theProgramState.receiverType = c.type;
        {
            LoadedEngine engine;
            TestHost host(driverDir.Dir());
            ASSERT_EQ(SetReceiverType(c.type), 0);
            SetOutputDir(driverDir.Dir().c_str());
            EXPECT_EQ(RunActionQuiet(host, kActionConnect, nullptr, 0, nullptr), 0);
            int count = 0;
            EXPECT_EQ(RunActionQuiet(host, kActionFileList, &count, 0, nullptr), 0);
            const int entries = static_cast<int16_t>(count & 0xFFFF);
            EXPECT_GT(entries, 0);
            for (int i = 0; i < entries; ++i) {
                FileEntry listed = {};
                EXPECT_EQ(RunActionQuiet(host, kActionFileEntry, &listed, i, nullptr), 0) << i;
            }
            EXPECT_EQ(RunAction(host, kActionDownload, 0, nullptr, nullptr), 0);
            host.registry.CloseAll();
        }
        link.CloseLink();
        link.ReleaseTransportLink();
        theProgramState.receiverType = kReceiverNone;
        theTransferState.answerTimeoutMs = 3000;

        // The session's B-, C-, E- and S-Files.
        std::vector<std::string> written;
        for (const std::string& name : FileNames(runnerDir.Dir())) {
            if (name[0] == 'B' || name[0] == 'C' || name[0] == 'E' || name[0] == 'S') written.push_back(name);
        }
        EXPECT_GE(written.size(), 2u);
        for (const std::string& name : written) {
            EXPECT_TRUE(FileExists(driverDir.Path(name))) << name;
            EXPECT_EQ(ReadBytes(driverDir.Path(name)), ReadBytes(runnerDir.Path(name))) << name;
            if (name[0] == 'C') continue;
            const RawFileRead read = ReadWithConverterLibrary(driverDir.Dir(), name);
            EXPECT_EQ(read.status, 0) << name;
            // Every epoch the receiver recorded, and its orbits.
            if (name[0] == 'B') {
                EXPECT_EQ(read.items, Receiver(c.type).epochs) << name;
            } else if (name[0] == 'E') {
                EXPECT_GT(read.items, 0) << name;
            }
        }
    }
}
