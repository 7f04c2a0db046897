// A memory-read receiver's session recorded under the synthetic sky,
// downloaded live through the receiver simulator and converted from the
// memory dump of the same receiver: the same files byte for byte; the
// B-File passes the conversion library's B-File check and converts to RINEX that
// the independent peer solves near the simulated receiver.
#include "bfile_reader.h"
#include "current_directory.h"
#include "efile_reader.h"
#include "local_conversion_runner.h"
#include "local_folder_list.h"
#include "loaded_engine.h"
#include "memory_read_receiver_simulator.h"
#include "memory_sky_session.h"
#include "peer_solutions.h"
#include "step_runner.h"
#include "synthetic_sky.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

RunOptions Loud() {
    RunOptions options;
    options.quiet = false;
    return options;
}

// Every file of a folder but the dump, by name.
std::map<std::string, std::string> FilesOf(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
        const std::string name = f.path().filename().string();
        if (name != "ramdump.hos") files[name] = ReadText(f.path().string());
    }
    return files;
}

std::string Named(const std::map<std::string, std::string>& files, char letter) {
    for (const auto& f : files)
        if (f.first[0] == letter) return f.first;
    return "";
}

}  // namespace

TEST(MemorySessionDownload, LiveEqualsTheDumpAndTheBFileSolvesNearTheReceiver) {
    const Bytes words = MemorySkySessionWords();
    ScratchDir liveDir, localDir;
    MemoryReadReceiverSimulator receiver(MemorySkyReceiver(static_cast<int32_t>(words.size() / 2)));
    receiver.SetSessionData(0, words);
    {
        LoadedEngine engine;
        StepRunner runner(receiver, liveDir.Dir());
        SetReceiverType(kReceiverKXvi);
        SetOutputDir(liveDir.Dir().c_str());
        unsigned char count[4] = {};
        ASSERT_EQ(runner.Run(kActionFileList, 0, nullptr, count), 0) << runner.TranscriptText();
        FileEntry entry;
        ASSERT_EQ(runner.Run(kActionFileEntry, 0, nullptr, &entry), 0) << runner.TranscriptText();
        ASSERT_EQ(runner.Run(kActionDownload, 0, nullptr, nullptr, Loud()), 0) << runner.TranscriptText();
        EXPECT_TRUE(receiver.Faults().empty());
        EXPECT_DOUBLE_EQ(GetPercentage(), 100.0);
        ASSERT_EQ(runner.Run(kActionMemoryDump, 0, nullptr, nullptr, Loud()), 0);
    }
    const std::map<std::string, std::string> live = FilesOf(liveDir.Dir());
    {
        LoadedEngine reloaded;
        InDirectory inSource(liveDir.Dir());
        LocalListResult list =
            ListLocalFolder({LocalListLine("ramdump.hos", static_cast<long>(ReadBytes(liveDir.Path("ramdump.hos")).size()))});
        ASSERT_GE(list.count, 1);
        SetOutputDir(localDir.Dir().c_str());
        LocalConversion local = RunLocalConversion(0, localDir.Dir());
        EXPECT_EQ(local.result, 0);
        EXPECT_EQ(local.skippedRecords, 0);
    }
    std::map<std::string, std::string> fromDump = FilesOf(localDir.Dir());
    // The dump keeps no options text of the identification: the D-file's
    // "%RID=" line differs there and only there.
    std::map<std::string, std::string> liveSame = live;
    for (auto* files : {&fromDump, &liveSame}) {
        std::string& d = (*files)[Named(*files, 'D')];
        const std::size_t rid = d.find("%RID=");
        if (rid != std::string::npos) d.erase(rid, d.find("\r\n", rid) - rid);
    }
    EXPECT_EQ(fromDump, liveSame);

    const std::string b = liveDir.Path(Named(live, 'B')), e = liveDir.Path(Named(live, 'E'));
    const std::string s = liveDir.Path(Named(live, 'S'));
    {
        // The library's B-File check export is this reader's status.
        BFileReader reader(b.c_str());
        ASSERT_EQ(reader.Status(), 0);
        int epochs = 0;
        while (const BFileEpoch* epoch = reader.ReadNextEpoch()) {
            EXPECT_DOUBLE_EQ(+epoch->time, kEpochTime + epochs);
            ++epochs;
        }
        EXPECT_EQ(epochs, kMemorySkyEpochs);
    }
    EXPECT_EQ(EFileReader(e.c_str()).Status(), 0);
    EXPECT_NE(live.at(Named(live, 'D')).find("pillar reached"), std::string::npos);

    PeerSolutions peer;
    ASSERT_TRUE(SolveRawFilesWithPeer(b, e, s, localDir.Dir(), peer));
#ifndef _WIN32
    // The independent peer: rtklib's post-processor, single point.
    if (!peer.available) GTEST_SKIP() << "rtklib not installed";
    ASSERT_TRUE(peer.ran);
    for (const Vector3& position : peer.positions) EXPECT_LT(norm(position - kReceiver), 30.0);
    EXPECT_EQ(peer.positions.size(), static_cast<std::size_t>(kMemorySkyEpochs));
#endif
}

// A memory dump cut short (a copy that lost its end): a session whose words
// the dump does not hold whole fails with 21, also one of which nothing is
// left; a session before the cut still converts.
TEST(MemorySessionDownload, SessionsACutDumpDoesNotHoldWholeFailWith21) {
    const Bytes words = MemorySkySessionWords();
    ReceiverTruth truth = MemorySkyReceiver(static_cast<int32_t>(words.size() / 2));
    truth.sessions.push_back(truth.sessions[0]);
    truth.sessions[1].site = "PT02";
    truth.sessions[1].letter = 'B';
    MemoryReadReceiverSimulator receiver(truth);
    receiver.SetSessionData(0, words);
    receiver.SetSessionData(1, words);
    const Bytes dump = receiver.DumpFile("K-XVI P3");
    const std::size_t first = 150 + 2 * static_cast<std::size_t>(receiver.SessionStartWord(0));
    const std::size_t second = 150 + 2 * static_cast<std::size_t>(receiver.SessionStartWord(1));
    ASSERT_GE(second, first + words.size());
    ASSERT_LE(second + words.size(), dump.size());

    struct Case {
        const char* what;
        std::size_t keep;  // bytes left
        int results[2];    // of action 5 on the two sessions
    };
    const Case cases[] = {
        {"whole dump", dump.size(), {0, 0}},
        {"cut inside the first session's records", first + words.size() / 2,
         {kAnswerTransferFault, kAnswerTransferFault}},
        {"cut between the sessions", second, {0, kAnswerTransferFault}},
        {"cut inside the second session's records", second + words.size() / 2, {0, kAnswerTransferFault}},
        {"cut one byte short of the second session's end", second + words.size() - 1, {0, kAnswerTransferFault}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir source, out;
        WriteBytes(source.Path("ramdump.hos"), Bytes(dump.begin(), dump.begin() + static_cast<long>(c.keep)));
        LoadedEngine engine;
        InDirectory inSource(source.Dir());
        ASSERT_GE(ListLocalFolder({LocalListLine("ramdump.hos", static_cast<long>(c.keep))}).count, 2);
        SetOutputDir(out.Dir().c_str());
        for (int session = 0; session < 2; ++session) {
            LocalConversion run = RunLocalConversion(session, out.Dir());
            EXPECT_EQ(run.result, c.results[session]) << session;
        }
    }
}
