// The memory-read receivers through the step runner: identification and
// listing (actions 0 and 1), the session entries read from their directory
// records (action 4), the almanac area's requests, and deletes (action 9),
// against the memory-read receiver simulator.
#include "loaded_engine.h"
#include "memory_read_receiver_simulator.h"
#include "receiver_encoder.h"
#include "step_runner.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Connects an engine set to one receiver type with a simulator of that type. The simulator
// outlives each run, so a test can look at what it heard and change its behaviour between runs.
struct MemoryRun {
    explicit MemoryRun(int hostType) : receiver(MemoryReadTruth(hostType)), runner(receiver, dir.Dir()) {
        EXPECT_TRUE(engine.Loaded());
        EXPECT_EQ(SetReceiverType(hostType), 0);
        SetOutputDir(dir.Dir().c_str());
    }
    // Actions 1 and 4 for every listed entry: the entries read.
    std::vector<FileEntry> List(int& total) {
        unsigned char count[4] = {};
        EXPECT_EQ(runner.Run(kActionFileList, 0, nullptr, count), 0) << runner.TranscriptText();
        int16_t n;
        // The count is the first two bytes of the buffer; memcpy avoids reading a byte array
        // through a wider pointer.
        std::memcpy(&n, count, sizeof n);
        total = n;
        std::vector<FileEntry> entries;
        // Goes by the simulator's sessions and not by total, which also counts the almanac entry.
        for (int i = 0; i < static_cast<int>(receiver.Truth().sessions.size()); ++i) {
            FileEntry entry;
            std::memset(&entry, 0, sizeof entry);
            EXPECT_EQ(runner.Run(kActionFileEntry, i, nullptr, &entry), 0) << runner.TranscriptText();
            entries.push_back(entry);
        }
        return entries;
    }
    // Joins the simulator's complaints, one a line, for the message of a failed check; the text is
    // empty when there are none.
    std::string Faults() const {
        std::string text;
        for (const std::string& f : receiver.Faults()) text += f + "\n";
        return text;
    }

    // Built in this order: runner takes references to receiver and the folder, so both must come
    // before it.
    ScratchDir dir;
    LoadedEngine engine;
    MemoryReadReceiverSimulator receiver;
    StepRunner runner;
};

}  // namespace

TEST(MemoryReadRuns, ConnectAsksTheModelText) {
    // Relies on the memory-read types having consecutive values from the first to the last named
    // here.
    for (int type = kReceiverYkXvi; type <= kReceiverRnwXvi; ++type) {
        MemoryRun run(type);
        EXPECT_EQ(run.runner.Run(kActionConnect), 0) << run.runner.TranscriptText();
        EXPECT_TRUE(run.receiver.Faults().empty()) << run.Faults();
        // The question marks show whether GetReceiverInfo writes the text: for the types without a
        // step it must replace them with an empty model.
        char model[32] = "?", nav[8] = "?";
        GetReceiverInfo(model, nav);
        if (type <= kReceiverKXvi) {
            // Engine types 1-3 have no step: nothing is asked.
            EXPECT_EQ(run.runner.Transcript().size(), 1u) << type;
            EXPECT_STREQ(model, "") << type;
        } else {
            EXPECT_EQ(std::string(model), type == kReceiverJXvi ? "XVI 0188-220" : "XVI 0188-2203") << type;
        }
    }
}

TEST(MemoryReadRuns, ListingIdentifiesAndReadsEveryDirectoryRecord) {
    for (int type = kReceiverYkXvi; type <= kReceiverRnwXvi; ++type) {
        SCOPED_TRACE(type);
        MemoryRun run(type);
        int total = 0;
        std::vector<FileEntry> entries = run.List(total);
        EXPECT_TRUE(run.receiver.Faults().empty()) << run.Faults();
        EXPECT_EQ(GetReceiverType(), type);
        EXPECT_TRUE(run.receiver.HoseMode());
        // Two sessions and the almanac entry (no photogrammetry area).
        EXPECT_EQ(total, 3);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_STREQ(entries[0].site, "PT01");
        EXPECT_STREQ(entries[1].site, "PT02");
        EXPECT_EQ(entries[1].sessionLetter, 'B');
        EXPECT_STREQ(entries[0].receiverNumber, "017");
        EXPECT_STREQ(entries[0].comment, "north pillar ");
        // J-XVI firmware 5J00 and MORVA-QT firmware 2J10 count antenna
        // heights in millimetres.
        double units = type == kReceiverJXvi || type == kReceiverMorvaQt ? 1000.0 : 10000.0;
        EXPECT_FLOAT_EQ(entries[0].antennaHeightBefore, static_cast<float>(15320 / units));
        EXPECT_FLOAT_EQ(entries[1].antennaHeightBefore, static_cast<float>(2000 / units));
        EXPECT_FLOAT_EQ(entries[0].pressureBefore, 1013.2f);
        EXPECT_EQ(entries[0].humidityAfter, 57);
        EXPECT_STREQ(entries[0].sessionType, "GEODETIC");
        // The size is in bytes, 1,500 words * 2, and must end the text. If it is missing, find
        // returns npos and the comparison fails.
        EXPECT_EQ(std::string(entries[0].sizeText).find("3000"), std::string(entries[0].sizeText).size() - 4);
        // 06 asks for the identification and 01 for the session count. Then each entry sends 02
        // and, as a separate byte, the session's number from 0.
        std::vector<std::string> heard = {"06", "01", "02", "00", "02", "01"};
        EXPECT_EQ(run.receiver.BinaryHeard(), heard) << run.runner.TranscriptText();
    }
}

TEST(MemoryReadRuns, ListingTranscript) {
    MemoryRun run(kReceiverYkXvi);
    int total = 0;
    run.List(total);
    const std::vector<std::string>& t = run.runner.Transcript();
    // Has to stop the test on failure, since the lines below are taken by fixed index.
    ASSERT_GE(t.size(), 10u) << run.runner.TranscriptText();
    EXPECT_EQ(t[0], "A1 steps 3 -> 0");
    // rfind at position 0 tests how a line begins, so the rest of the line, with the answer, is
    // free to differ.
    EXPECT_EQ(t[1].rfind("A1 S0 send " + Printable(Sentence("PBVNS,HOS")) + " mode -2 prefix \"$PBVNR,HOS\"", 0), 0u)
        << t[1];
    EXPECT_EQ(t[2].rfind("A1 S1 send \"\\x06\" mode -2 prefix \"\\x06\"", 0), 0u) << t[2];
    // A positive mode is the number of bytes awaited: 2 for the session count, 1 for the echo of
    // 02 and 80 for a directory record.
    EXPECT_EQ(t[3].rfind("A1 S2 send \"\\x01\" mode 2", 0), 0u) << t[3];
    EXPECT_EQ(t[5].rfind("A4 S0 send \"\\x02\" mode 1", 0), 0u) << t[5];
    EXPECT_EQ(t[6].rfind("A4 S1 send \"\\x00\" mode 80", 0), 0u) << t[6];
}

TEST(MemoryReadRuns, SecondListingSkipsHoseMode) {
    MemoryRun run(kReceiverHXvi);
    int total = 0;
    run.List(total);
    unsigned char count[4] = {};
    EXPECT_EQ(run.runner.Run(kActionFileList, 0, nullptr, count), 0);
    // The first listing left the receiver in HOSE mode, so step 0 has nothing to send and counts
    // as done.
    EXPECT_NE(run.runner.TranscriptText().find("A1 S0 skip -> 0"), std::string::npos) << run.runner.TranscriptText();
}

TEST(MemoryReadRuns, WrongIdentificationCheckEndsTheListWith19) {
    MemoryRun run(kReceiverBXvi);
    run.receiver.corruptIdentification = true;
    unsigned char count[4] = {};
    EXPECT_EQ(run.runner.Run(kActionFileList, 0, nullptr, count), kAnswerChecksum) << run.runner.TranscriptText();
    // Nothing follows the identification request: after a failed check the session count must not
    // be asked, because the memory layout is unknown.
    std::vector<std::string> heard = {"06"};
    EXPECT_EQ(run.receiver.BinaryHeard(), heard);
}

TEST(MemoryReadRuns, DeleteFollowsTheReceiversRenumbering) {
    MemoryRun run(kReceiverYkXvi);
    int total = 0;
    run.List(total);
    // The receiver closes the gap after a delete, while the table keeps its indexes. Entry 1 must
    // therefore be sent as session 0 next, or the command would name a session that is gone.
    EXPECT_EQ(run.runner.Run(kActionDelete, 0), 0) << run.runner.TranscriptText();
    EXPECT_EQ(run.receiver.BinaryHeard().back(), "09 00");
    ASSERT_EQ(run.receiver.Truth().sessions.size(), 1u);
    EXPECT_EQ(run.receiver.Truth().sessions[0].site, "PT02");
    // The second entry is now the receiver's session 0.
    EXPECT_EQ(run.runner.Run(kActionDelete, 1), 0) << run.runner.TranscriptText();
    EXPECT_EQ(run.receiver.BinaryHeard().back(), "09 00");
    EXPECT_TRUE(run.receiver.Truth().sessions.empty());
    EXPECT_TRUE(run.receiver.Faults().empty()) << run.Faults();
}

TEST(MemoryReadRuns, DeleteRefusedGives23AndKeepsTheSession) {
    MemoryRun run(kReceiverTolvar);
    int total = 0;
    run.List(total);
    // A refusal must leave the entry and its number unchanged, so that the second attempt sends
    // the same "09 01" and succeeds.
    run.receiver.refuseDelete = true;
    EXPECT_EQ(run.runner.Run(kActionDelete, 1), kAnswerNotDeleted) << run.runner.TranscriptText();
    EXPECT_EQ(run.receiver.BinaryHeard().back(), "09 01");
    EXPECT_EQ(run.receiver.Truth().sessions.size(), 2u);
    run.receiver.refuseDelete = false;
    EXPECT_EQ(run.runner.Run(kActionDelete, 1), 0) << run.runner.TranscriptText();
    EXPECT_EQ(run.receiver.BinaryHeard().back(), "09 01");
}

TEST(MemoryReadRuns, AlmanacEntryReadsTheAreaBelowTheSessions) {
    MemoryRun run(kReceiverKwXvi);
    int total = 0;
    run.List(total);
    FileEntry entry;
    // The almanac is the last entry of the list. The result is not looked at, as this test is
    // about the requests that reach the receiver.
    run.runner.Run(kActionFileEntry, total - 1, nullptr, &entry);
    const auto& reads = run.receiver.Reads();
    ASSERT_EQ(reads.size(), 5u) << run.runner.TranscriptText();
    // The area begins 2,260 bytes below the session area, at word 2966. The requests then start at
    // 2966, 3246, 3526, 3806 and 4086, the last for the check word alone.
    const uint32_t start = (0x2000 - 2260) / 2;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(reads[i].wordAddress, start + 280u * i);
        EXPECT_EQ(reads[i].wordCount, i < 4 ? 280 : 1);
    }
    EXPECT_TRUE(run.receiver.Faults().empty()) << run.Faults();
}

TEST(MemoryReadRuns, EndOfSessionLeavesHoseMode) {
    MemoryRun run(kReceiverBXvi);
    int total = 0;
    run.List(total);
    // The listing switched HOSE mode on; ending the session must switch it off again and not just
    // forget it in the engine, so the simulator's own state is checked.
    EXPECT_EQ(run.runner.Run(kActionEndSession), 0) << run.runner.TranscriptText();
    EXPECT_FALSE(run.receiver.HoseMode());
    EXPECT_TRUE(run.receiver.Faults().empty()) << run.Faults();
}
