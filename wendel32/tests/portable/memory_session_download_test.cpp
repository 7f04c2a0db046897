// A memory-read receiver's session recorded under the synthetic sky,
// downloaded live through the receiver simulator and converted from the
// memory dump of the same receiver: the same files byte for byte; the
// B-File passes the conversion library's B-File check and converts to RINEX that
// the independent peer solves near the simulated receiver.
#include "bfile_reader.h"
#include "current_directory.h"
#include "efile_reader.h"
#include "folder_files.h"
#include "local_conversion_runner.h"
#include "local_folder_list.h"
#include "loaded_engine.h"
#include "memory_read_receiver_simulator.h"
#include "memory_sky_session.h"
#include "peer_solutions.h"
#include "session_letter_cases.h"
#include "step_runner.h"
#include "synthetic_sky.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

RunOptions Loud() {
    RunOptions options;
    options.quiet = false;
    return options;
}

// Every file of a folder but the dump, by name.
FolderFiles OutputsIn(const std::string& dir) {
    FolderFiles files = FilesOf(dir);
    files.erase("ramdump.hos");
    return files;
}

std::string Named(const std::map<std::string, std::string>& files, char letter) {
    for (const auto& f : files)
        if (f.first[0] == letter) return f.first;
    return "";
}

// The dump keeps no options text of the identification: the D-files'
// "%RID=" line differs there and only there; blanked.
FolderFiles WithoutRidLines(FolderFiles files) {
    for (auto& f : files) {
        if (f.first[0] != 'D') continue;
        std::string& d = f.second;
        const std::size_t rid = d.find("%RID=");
        if (rid != std::string::npos) d.erase(rid, d.find("\r\n", rid) - rid);
    }
    return files;
}

// Lists the receiver, reads and downloads its first `sessions` sessions
// into `dir`, then dumps its memory there; the letters of the entries read.
std::string DownloadAndDump(MemoryReadReceiverSimulator& receiver, const ScratchDir& dir, int sessions) {
    std::string letters;
    LoadedEngine engine;
    StepRunner runner(receiver, dir.Dir());
    SetReceiverType(kReceiverKXvi);
    SetOutputDir(dir.Dir().c_str());
    unsigned char count[4] = {};
    EXPECT_EQ(runner.Run(kActionFileList, 0, nullptr, count), 0) << runner.TranscriptText();
    for (int i = 0; i < sessions; ++i) {
        FileEntry entry;
        std::memset(&entry, 0, sizeof entry);
        EXPECT_EQ(runner.Run(kActionFileEntry, i, nullptr, &entry), 0) << runner.TranscriptText();
        letters += entry.sessionLetter;
    }
    for (int i = 0; i < sessions; ++i) {
        EXPECT_EQ(runner.Run(kActionDownload, i, nullptr, nullptr, Loud()), 0) << runner.TranscriptText();
        EXPECT_DOUBLE_EQ(GetPercentage(), 100.0);
    }
    EXPECT_TRUE(receiver.Faults().empty());
    EXPECT_EQ(runner.Run(kActionMemoryDump, 0, nullptr, nullptr, Loud()), 0);
    return letters;
}

}  // namespace

TEST(MemorySessionDownload, LiveEqualsTheDumpAndTheBFileSolvesNearTheReceiver) {
    const Bytes words = MemorySkySessionWords();
    ScratchDir liveDir, localDir;
    MemoryReadReceiverSimulator receiver(MemorySkyReceiver(static_cast<int32_t>(words.size() / 2)));
    receiver.SetSessionData(0, words);
    DownloadAndDump(receiver, liveDir, 1);
    const std::map<std::string, std::string> live = OutputsIn(liveDir.Dir());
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
    EXPECT_EQ(WithoutRidLines(OutputsIn(localDir.Dir())), WithoutRidLines(live));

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

// Sessions of one site and one day reopened from the memory dump get the
// letters the live list gave them, recorded or not, and convert into the
// live files under the live names, their entries read and converted last
// first.
TEST(MemorySessionDownload, DumpedSessionsKeepTheLiveLetters) {
    const Bytes words = MemorySkySessionWords();
    for (const SessionLetterCase& c : SessionLetterCases()) {
        SCOPED_TRACE(c.what);
        const int sessions = static_cast<int>(c.recorded.size());
        ReceiverTruth truth = MemorySkyReceiver(static_cast<int32_t>(words.size() / 2));
        truth.sessions.resize(c.recorded.size(), truth.sessions[0]);
        for (int i = 0; i < sessions; ++i) truth.sessions[static_cast<std::size_t>(i)].letter = c.recorded[i];
        MemoryReadReceiverSimulator receiver(truth);
        for (int i = 0; i < sessions; ++i) receiver.SetSessionData(i, words);
        ScratchDir liveDir, localDir;
        std::string localLetters(c.recorded.size(), '?');
        EXPECT_EQ(DownloadAndDump(receiver, liveDir, sessions), c.letters);
        {
            LoadedEngine reloaded;
            InDirectory inSource(liveDir.Dir());
            const long dumpBytes = static_cast<long>(ReadBytes(liveDir.Path("ramdump.hos")).size());
            ASSERT_GE(ListLocalFolder({LocalListLine("ramdump.hos", dumpBytes)}).count, sessions);
            SetOutputDir(localDir.Dir().c_str());
            for (int i = sessions - 1; i >= 0; --i) {
                FileEntry entry;
                ASSERT_EQ(AnalyzeResponse(kActionFileEntry, 0, nullptr, 0, &entry, nullptr, i, 1), 0);
                localLetters[static_cast<std::size_t>(i)] = entry.sessionLetter;
            }
            for (int i = sessions - 1; i >= 0; --i) EXPECT_EQ(RunLocalConversion(i, localDir.Dir()).result, 0) << i;
        }
        EXPECT_EQ(localLetters, c.letters);
        const FolderFiles live = OutputsIn(liveDir.Dir());
        EXPECT_EQ(live.size(), 4u * c.recorded.size());
        EXPECT_EQ(Differences(WithoutRidLines(FilesOf(localDir.Dir())), WithoutRidLines(live)), "");
    }
}
