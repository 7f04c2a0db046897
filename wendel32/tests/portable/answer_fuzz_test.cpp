// Receiver answers are outside input: random and truncated answers, and
// answers near the parsers' markers, must never read or write out of bounds
// (run natively under the address and undefined-behaviour sanitizers).
#include "almanac_splitter.h"
#include "bit_fields.h"
#include "block_transfer.h"
#include "current_directory.h"
#include "engine_fixture.h"
#include "loaded_engine.h"
#include "test_files.h"
#include "text_answers.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {
// Fragments the action-0 parsers look for, so that random answers reach
// their deeper branches.
const char* const kMarkers[] = {"SER#", "REC:", "RCI:", "$PBVNR,ACK", "$PBVNR,GIS,", "$PBVNR,HST,",
                                "Q1", "J", ",", "\r\n", "*", "$PBVNR,FSS,", "$PBVNR,FSI,", "$PBVNR,FLS,",
                                "$PBVNR,IHH,", "OK,", "$PBVNR,FIL,FIRST,", "$pbvnr,fil,next,", "\\",
                                "$PBVNR,FIL,CHDIR,\\", "$PSNKVER,", "$PSNKCSM,", "$PBVNR,HOS", "100", "000",
                                "Y", ",,,,", "$PBVNR,SAL,", "$PBVNR,SAG,", "$PBVNR,ION,", "$PSNKALM,", "$"};

// Builds zero to seven parts, each with an even chance of a marker and then up to 39 random bytes.
// The result may be empty and may contain NUL bytes, so its text length can be shorter than its
// size. The generator is passed by reference so that successive calls go on through one sequence.
std::string RandomAnswer(std::mt19937& random) {
    std::string answer;
    int parts = static_cast<int>(random() % 8);
    for (int i = 0; i < parts; ++i) {
        if (random() % 2) answer += kMarkers[random() % (sizeof kMarkers / sizeof kMarkers[0])];
        int noise = static_cast<int>(random() % 40);
        for (int j = 0; j < noise; ++j) answer += static_cast<char>(random() % 256);
    }
    return answer;
}
}  // namespace

TEST(AnswerFuzz, ConnectAnalysisTakesAnyAnswer) {
    LoadedEngine engine;
    // The fixed seed lets the same build replay the same answers, so a failing round can be
    // reproduced.
    std::mt19937 random(2600);
    for (int round = 0; round < 3000; ++round) {
        int type = static_cast<int>(random() % 19);
        ASSERT_EQ(SetReceiverType(type), 0);
        std::string answer = RandomAnswer(random);
        int step = static_cast<int>(random() % 5);
        int result = AnalyzeResponse(kActionConnect, step, answer.data(), static_cast<int>(answer.size()), nullptr,
                                     nullptr, 0, 0);
        // Random bytes may be rejected, but only with one of these codes. Streaming the result
        // shows the unexpected value on failure.
        EXPECT_TRUE(result == 0 || result == kAnswerNoFileSystemAck || result == kAnswerBadAction) << result;
        char model[32], nav[8];
        GetReceiverInfo(model, nav);
        // The buffer is larger than the 20 characters allowed, so an overlong model shows up here
        // as a failed check. Building a string from it also relies on the terminating NUL.
        EXPECT_LE(std::string(model).size(), 20u);
    }
}

// The answer in a heap block of exactly its length and a NUL, so that a
// parser reading past it is caught.
struct ExactAnswer {
    // The extra NUL is needed because some parsers below, such as `ParseRecordingInterval` and
    // `ParseDirectoryText`, get the text without its length and can stop only at a terminator.
    explicit ExactAnswer(const std::string& text) : bytes(new char[text.size() + 1]), size(text.size()) {
        std::memcpy(bytes.get(), text.data(), text.size());
        bytes[text.size()] = '\0';
    }
    std::unique_ptr<char[]> bytes;
    std::size_t size;
};

TEST(AnswerFuzz, TextAnswerParsersStayInsideTheAnswer) {
    std::mt19937 random(2700);
    for (int round = 0; round < 20000; ++round) {
        ExactAnswer a(RandomAnswer(random));
        const char* text = a.bytes.get();
        uint32_t bytes = 0;
        // The output buffers are tight: 20 characters of model and 4 of nav plus their NUL, so a
        // parser writing one character too many leaves the array. Where a limit is passed, it is
        // one below the array size to leave room for the NUL.
        char interval[16], directory[256], model[21], nav[5], name[kJ22NameMax + 1];
        IhhAnswer ihh;
        int state = ParseFileSystemState(text, a.size);
        EXPECT_TRUE(state == 0 || state == kAnswerLoop || state == kAnswerNoCard);
        EXPECT_LE(ParseFsiSessionCount(text, a.size), 499);
        ParseFsiFreeMemory(text, a.size, bytes);
        ParseFlsFreeMemory(text, a.size, bytes);
        ParseHstFreeMemory(text, a.size, bytes);
        ParseIhh(text, a.size, ihh);
        EXPECT_LE(std::strlen(ihh.interval), 4u);
        ParseRecordingInterval(text, interval, sizeof interval - 1);
        ParseDirectoryText(text, directory, sizeof directory - 1);
        ParseHandheldVersion(text, a.size, model, nav);
        EXPECT_LE(std::strlen(model), 20u);
        EXPECT_LE(std::strlen(nav), 4u);
        int listed = ParseJ22ListLine(text, a.size, name);
        EXPECT_TRUE(listed == 0 || listed == kAnswerLoop || listed == kAnswerUnusable);
        // This is measured whatever `listed` says, so the parser has to leave a terminated name
        // even when it finds no usable line.
        EXPECT_LE(std::strlen(name), static_cast<std::size_t>(kJ22NameMax));
        ParseSerialModel(text, model);
        ParseGisModel(text, "Q1", model);
        ParseHstModel(text, a.size, model);
    }
}

TEST(AnswerFuzz, EveryActionAnalysisTakesAnyAnswer) {
    // Received files are looked for (and removed) by the names the answers
    // give: inside a folder of their own.
    ScratchDir dir;
    // Declared after `dir`, so it is destroyed before it: the working directory object goes first,
    // then the folder it refers to.
    InDirectory in(dir.Dir());
    ASSERT_TRUE(in.Entered());
    std::mt19937 random(2701);
    for (int round = 0; round < 400; ++round) {
        // One engine lives through 40 calls, so each answer meets the state left by earlier,
        // unrelated actions. A new engine of another random type starts each round.
        EngineFixture fixture(static_cast<int>(random() % 19));
        for (int call = 0; call < 40; ++call) {
            std::string answer = RandomAnswer(random);
            // A quarter of the answers are cut or padded to 0 to 4999 bytes with one repeated
            // byte. This reaches lengths that `RandomAnswer` alone does not produce.
            if (random() % 4 == 0) answer.resize(random() % 5000, static_cast<char>(random()));
            int action = static_cast<int>(random() % 13);
            // Steps run from -1 to 7 and indexes from -1 to 4, so the analysis also meets negative
            // values.
            int step = static_cast<int>(random() % 9) - 1;
            int index = static_cast<int>(random() % 6) - 1;
            // Local mode only for the list: the other local actions touch files.
            int localMode = action == kActionFileList && random() % 4 == 0 ? 1 : 0;
            unsigned char out[sizeof(FileEntry)];
            char cmd[kCommandBufferBytes], prefix[kAnswerPrefixBytes];
            int cmdLen = 0, mode = 0;
            // The command is built first for the same action, step and index, so that the analysis
            // starts from whatever state the command side sets up. Its own result is not checked
            // here.
            GetCommandForAction(action, step, cmd, &cmdLen, prefix, &mode, nullptr, index);
            int result = AnalyzeResponse(action, step, answer.data(), static_cast<int>(answer.size()), out, nullptr,
                                         index, localMode);
            EXPECT_TRUE(result >= 0 && result <= kAnswerNoDownloadAck) << result;
            if (TheEngine()->engineType == 0) SetReceiverType(static_cast<int>(random() % 19));
        }
    }
}

TEST(AnswerFuzz, BlocksHeadersAndAlmanacRecords) {
    std::mt19937 random(2702);
    BlockTransfer transfer;
    transfer.Reset(100000);
    unsigned char area[4050];
    // Both splitters outlive the rounds, so a record begun in one feed can be continued by the
    // random bytes of a later one.
    AlmanacSplitter splitter(false), handheld(true);
    for (int round = 0; round < 5000; ++round) {
        std::string bytes = RandomAnswer(random);
        // Half the blocks are exactly 517 bytes and the rest 0 to 599, cut or padded with a single
        // byte value.
        bytes.resize(random() % 2 ? 517 : random() % 600, static_cast<char>(random()));
        ExactAnswer a(bytes);
        const unsigned char* data = reinterpret_cast<const unsigned char*>(a.bytes.get());
        // The fill level is drawn anew each round, up to 4049 of 4050 bytes, so many blocks do not
        // fit in what is left of the area.
        int used = static_cast<int>(random() % 4050);
        int r = transfer.AnalyzeBlock(data, static_cast<int>(a.size), area, 4050, used);
        // A checksum result restarts the transfer, so the following rounds work from a reset state
        // again.
        if (r == kAnswerChecksum) transfer.Reset(100000);
        EXPECT_LE(used, 4050);
        CheckFirstBlock(data, static_cast<int>(a.size));
        BlockSessionHeader header;
        if (DecodeBlockSessionHeader(data, a.size, random() % 2 == 0, header) == 0) {
            EXPECT_GE(header.length, kSessionHeaderBytes);
            EXPECT_LE(header.dataMode, 4);
        }
        for (const AlmanacRecord& record : splitter.Feed(data, static_cast<int>(a.size))) {
            EXPECT_TRUE(record.kind == AlmanacRecordKind::GpsText || record.body.size() <= 78u);
        }
        handheld.Feed(data, static_cast<int>(a.size));
        // One feed adds at most 599 bytes, so this bound shows that unfinished input is dropped
        // and does not pile up over 5000 rounds.
        EXPECT_LE(handheld.Pending(), AlmanacSplitter::kHandheldBodyMax + 600);
    }
}

TEST(AnswerFuzz, GetBitsStaysInsideItsData) {
    std::mt19937 random(2601);
    for (int round = 0; round < 20000; ++round) {
        std::vector<unsigned char> data(random() % 8);
        for (unsigned char& b : data) b = static_cast<unsigned char>(random());
        // `first` runs from -5 to 74 and `last` from three below it to 36 above it, while the data
        // has at most 56 bits. Reversed, negative and overlong ranges therefore all occur.
        int first = static_cast<int>(random() % 80) - 5;
        int last = first + static_cast<int>(random() % 40) - 3;
        uint32_t value = GetBits(data.data(), data.size(), first, last);
        // Bits count from 1, so two bytes allow 1 to 16 and bit 17 gives 0. The cast comes last
        // because by then `last` is known to be at least 1; a negative value would turn into a
        // huge one.
        if (last < first || first < 1 || static_cast<std::size_t>(last) > data.size() * 8) {
            EXPECT_EQ(value, 0u);
        }
    }
}
