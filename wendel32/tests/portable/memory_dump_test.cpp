// Action 11, raw memory dump: the whole memory of a memory-read receiver
// into "ramdump.hos" and that dump reopened as a local source; a
// block-protocol session into "%u.gxx" with a block kept after its last
// retry; the raw copy of a file-system or YMODEM receiver's file.
#include "action_machine.h"
#include "current_directory.h"
#include "download_engine.h"
#include "engine_fixture.h"
#include "loaded_engine.h"
#include "local_folder_list.h"
#include "memory_read_receiver_simulator.h"
#include "receiver_encoder.h"
#include "step_runner.h"
#include "sub_file_entry.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A YK-XVI with two sessions and a photogrammetry area, memory 64 KB.
ReceiverTruth DumpTruth() {
    // A new ReceiverTruth already holds one session, so the single push_back below makes the two
    // that Listed and the reopened dump rely on.
    ReceiverTruth truth;
    truth.code = "YK";
    truth.optionDigits = "10";
    truth.firmware = "5C";
    truth.options = "A12";
    truth.channel = "08";
    truth.modelText = "XVI 0188-2203";
    RecordedSession second;
    second.site = "PT02";
    second.letter = 'B';
    second.lengthWords = 700;
    truth.sessions.push_back(second);
    return truth;
}

// Reads four bytes with the lowest first, each widened before its shift so that the top byte
// cannot overflow a signed int. It does no bounds check, so the caller confirms the dump's size
// beforehand.
uint32_t Little32(const Bytes& bytes, std::size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

struct DumpRun {
    DumpRun() : receiver(DumpTruth()), runner(receiver, dir.Dir()) {
        EXPECT_TRUE(engine.Loaded());
        EXPECT_EQ(SetReceiverType(kReceiverYkXvi), 0);
        SetOutputDir(dir.Dir().c_str());
    }
    // The list and the session entries, as the program reads them.
    std::vector<FileEntry> Listed() {
        // Takes the listing's entry count, which is not looked at here: the loop reads the two
        // sessions of DumpTruth and leaves out the almanac entry at index 2.
        unsigned char count[4] = {};
        EXPECT_EQ(runner.Run(kActionFileList, 0, nullptr, count), 0) << runner.TranscriptText();
        std::vector<FileEntry> entries;
        for (int i = 0; i < 2; ++i) {
            FileEntry entry;
            std::memset(&entry, 0, sizeof entry);
            EXPECT_EQ(runner.Run(kActionFileEntry, i, nullptr, &entry), 0) << runner.TranscriptText();
            entries.push_back(entry);
        }
        return entries;
    }
    // Members are built in this order, whatever the initialiser list says. dir and receiver must
    // exist before runner takes them, and engine before the constructor body sets the receiver
    // type.
    ScratchDir dir;
    LoadedEngine engine;
    MemoryReadReceiverSimulator receiver;
    StepRunner runner;
};

}  // namespace

TEST(MemoryDump, WholeMemoryInRequestsOf512WordsThenReopened) {
    DumpRun run;
    // The listing has to run before the dump, because its identification answer gives the engine
    // the memory layout that tells where the dump ends.
    const std::vector<FileEntry> live = run.Listed();
    // Copied by value, since the checks at the end call TheEngine() again after a second engine
    // has been loaded.
    const BFileIdentity identity = TheEngine()->identity.header;
    RunOptions options;
    options.quiet = false;
    ASSERT_EQ(run.runner.Run(kActionMemoryDump, 0, nullptr, nullptr, options), 0) << run.runner.TranscriptText();
    EXPECT_TRUE(run.receiver.Faults().empty());
    int requests = 0;
    for (const auto& read : run.receiver.Reads()) {
        // Reads of another length are passed over. The dump's own must follow each other without
        // gap or repeat: request 0 at word 0, request 1 at word 512, request 2 at word 1,024.
        if (read.wordCount != 512) continue;
        EXPECT_EQ(read.wordAddress, static_cast<uint32_t>(requests) * 512);
        ++requests;
    }
    // 65,536 bytes are 32,768 words, and 32,768 / 512 = 64.
    EXPECT_EQ(requests, 64);
    EXPECT_DOUBLE_EQ(GetPercentage(), 100.0);

    const Bytes dump = ReadBytes(run.dir.Path("ramdump.hos"));
    // A header of 150 bytes and the 65,536 bytes of memory. This has to stop the test on failure,
    // because the comparison and the fixed offsets below assume the full size.
    ASSERT_EQ(dump.size(), 65686u);
    EXPECT_TRUE(std::equal(dump.begin() + 150, dump.end(), run.receiver.Memory().begin()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dump.data())), "YK-XVI P1");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dump.data()) + 20), "1,5C,A12,08");
    // The receiver's layout in bytes: f[0] and f[1] are start and length of the session area, f[2]
    // and f[3] those of the photogrammetry area, f[4] is the memory size.
    const uint32_t* f = run.receiver.Truth().memoryLayout;
    EXPECT_EQ(Little32(dump, 42), f[4]);
    EXPECT_EQ(Little32(dump, 46), 0u);
    // Unlike the byte values around them, these two are word addresses. With f[0] = 0x2000 the
    // almanac area starts at (8192 - 2260) / 2 = 2966, and its check word follows 1,120 data words
    // later at 4086.
    EXPECT_EQ(Little32(dump, 62), (f[0] - 2260) / 2);
    EXPECT_EQ(Little32(dump, 66), (f[0] - 2260) / 2 + 1120);
    EXPECT_EQ(Little32(dump, 70), f[0]);
    EXPECT_EQ(Little32(dump, 74), f[0] + f[1]);
    EXPECT_EQ(dump[149], 1);

    // Another engine reads the dump from the folder as the receiver.
    LoadedEngine reloaded;
    InDirectory inside(run.dir.Dir());
    // (The program lists names in capitals; this folder may tell case apart.)
    LocalListResult list = ListLocalFolder({LocalListLine("ramdump.hos", 65686)});
    EXPECT_EQ(list.lineResults, std::vector<int>{0});
    ASSERT_EQ(list.count, 3);  // two sessions and the almanac
    EXPECT_EQ(GetReceiverType(), kReceiverYkXvi);
    EXPECT_STREQ(TheEngine()->identity.header.receiverType, identity.receiverType);
    EXPECT_STREQ(TheEngine()->identity.header.navVersion, identity.navVersion);
    EXPECT_EQ(std::memcmp(TheEngine()->identity.memoryLayout, f, 5 * sizeof(uint32_t)), 0);
    // Entries rebuilt from the dump must match those read live from the receiver. The file name is
    // the exception: it points to the dump, where the session's data is now to be read.
    for (int i = 0; i < 2; ++i) {
        FileEntry local = TableEntryOf(i);
        EXPECT_STREQ(local.site, live[i].site) << i;
        EXPECT_EQ(local.sessionLetter, live[i].sessionLetter) << i;
        EXPECT_STREQ(local.sizeText, live[i].sizeText) << i;
        EXPECT_STREQ(local.receiverNumber, live[i].receiverNumber) << i;
        EXPECT_EQ(local.antennaHeightBefore, live[i].antennaHeightBefore) << i;
        // Compared over its full eight characters, because the field is padded with blanks, as
        // "ALMANAC " shows, and the test does not rely on a terminator.
        EXPECT_EQ(std::string(local.sessionType, 8), std::string(live[i].sessionType, 8)) << i;
        EXPECT_STREQ(local.receiverFileName, "ramdump.hos");
    }
    EXPECT_EQ(std::string(TableEntryOf(2).sessionType, 8), "ALMANAC ");
}

TEST(MemoryDump, DumpHeadersThatCannotBeUsed) {
    DumpRun run;
    run.Listed();
    ASSERT_EQ(run.runner.Run(kActionMemoryDump, 0), 0) << run.runner.TranscriptText();
    const Bytes dump = ReadBytes(run.dir.Path("ramdump.hos"));
    InDirectory inside(run.dir.Dir());
    // One edit of a good dump and its outcome. kReceiverNone with 0 entries means the dump is
    // refused; two of the cases are still accepted. The edits are plain function pointers, so the
    // lambdas cannot capture anything.
    struct Case {
        const char* what;
        void (*edit)(Bytes&);
        int hostType;
        int entries;
    };
    const Case cases[] = {
        {"no model named", [](Bytes& d) { std::memset(d.data(), 0, 20); }, kReceiverNone, 0},
        {"a model of another family", [](Bytes& d) { std::memcpy(d.data(), "NanoJ\0\0\0\0", 9); }, kReceiverNone, 0},
        {"the old J-XVI name", [](Bytes& d) { std::memcpy(d.data(), "J-16 SER\0\0", 10); }, kReceiverJXvi, 3},
        {"more than 100 sessions",
         [](Bytes& d) {
             // The session count sits at bytes 18 and 19 of the memory, behind the 150-byte
             // header, and is stored as one less than the number of sessions: 100 stands for 101,
             // just over the limit.
             d[150 + 18] = 0;
             d[150 + 19] = 100;
         },
         kReceiverNone, 0},
        {"sizes beyond the file",
         [](Bytes& d) {
             // Sets the top byte of three little-endian header values, which makes each at least
             // 0x7F000000, while the file keeps just 0x3000 bytes of memory. The dump is still
             // listed, so the sizes must be cut down to the file.
             for (int at : {42, 74, 58}) d[at + 3] = 0x7F;
             d.resize(150 + 0x3000);
         },
         kReceiverYkXvi, 3},
        {"a file shorter than its header", [](Bytes& d) { d.resize(100); }, kReceiverNone, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from the untouched dump, so edits do not add up.
        Bytes edited = dump;
        c.edit(edited);
        // Where the folder ignores case this overwrites the dump made above, which does no harm
        // because its bytes are already held in dump.
        WriteBytes(run.dir.Path("RAMDUMP.HOS"), edited);
        LoadedEngine reloaded;
        LocalListResult list = ListLocalFolder({LocalListLine("RAMDUMP.HOS", static_cast<long>(edited.size()))});
        EXPECT_EQ(GetReceiverType(), c.hostType) << c.what;
        EXPECT_EQ(list.count, c.entries) << c.what;
        EXPECT_EQ(list.lineResults[0], c.hostType == kReceiverNone ? kAnswerUnusable : 0) << c.what;
        if (c.hostType != kReceiverNone) {
            const uint32_t* f = TheEngine()->identity.memoryLayout;
            // The memory size may not exceed what the file holds behind its header, and both areas
            // must end within that memory. The sums are formed in 64 bits, since a 32-bit sum
            // could wrap and pass wrongly.
            EXPECT_LE(int64_t{f[4]}, static_cast<int64_t>(edited.size()) - 150) << c.what;
            EXPECT_LE(int64_t{f[0]} + f[1], int64_t{f[4]}) << c.what;
            EXPECT_LE(int64_t{f[2]} + f[3], int64_t{f[4]}) << c.what;
        }
    }
}

namespace {

// Analysis of action 11 with its piece appended to `file` by its open mode.
int DumpStep(int step, const Bytes& answer, Bytes& file, std::string* name = nullptr) {
    OutputDescriptor piece;
    int r = AnalyzeResponse(kActionMemoryDump, step, answer.data(), static_cast<int>(answer.size()), &piece, nullptr,
                            0, 0);
    if (piece.length > 0) {
        // Creating drops what an earlier piece left behind; with another open mode the piece goes
        // to the end. An analysis that yields no piece leaves file and name as they were.
        if (piece.openMode == kOpenCreate) file.clear();
        file.insert(file.end(), piece.data, piece.data + piece.length);
        if (name) *name = piece.name;
    }
    return r;
}

Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

TEST(MemoryDump, BlockSessionIntoGxxKeepingABlockThatFailsElevenTimes) {
    EngineFixture fixture(kReceiverQXvi);
    DownloadEngine& engine = fixture.Engine();
    for (int i = 0; i < kIdentificationCopyBytes; ++i) engine.identity.copy[i] = static_cast<unsigned char>('a' + i);
    // The number differs from the table index 0, so the command "DWL,7" and the name "7.gxx" prove
    // that the receiver's own index is used.
    IndexEntry(engine, 0)->receiverIndex = 7;
    EXPECT_EQ(EngineFixture::Command(kActionMemoryDump, 0, 0), "0 \"$PBVNS,DWL,7\\r\\n\" -1 \"$PBVNR,\" -2");
    Bytes file;
    std::string name;
    EXPECT_EQ(DumpStep(0, AsBytes("$PBVNR,NAK*00\r\n"), file), kAnswerTransferFault);
    EXPECT_EQ(DumpStep(0, AsBytes("$PBVNR,ACK*00\r\n"), file), 0);
    EXPECT_EQ(EngineFixture::Command(kActionMemoryDump, 1, 0), "0 \"H\" -1 \"w\" 517");
    // Announces 3 * 512 = 1,536 bytes, so the session is complete after three full data blocks.
    const Bytes header = SessionHeaderBytes(3 * 512, 0, 11806 * 100000 + 30000 + 1430);
    Bytes badFirst = ProtocolBlock('w', header);
    // One changed bit makes the block's check fail. In this step that is a transfer fault at once,
    // while the data blocks below are asked for again.
    badFirst[10] ^= 1;
    EXPECT_EQ(DumpStep(1, badFirst, file), kAnswerTransferFault);
    EXPECT_EQ(DumpStep(1, ProtocolBlock('w', header), file, &name), 0);
    EXPECT_EQ(name, "7.gxx");
    ASSERT_EQ(file.size(), 90u);
    EXPECT_EQ(std::memcmp(file.data(), engine.identity.copy, 20), 0);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin() + 20));

    Bytes expected = file;
    std::vector<Bytes> data = {Bytes(512, 0x11), Bytes(512, 0x22), Bytes(512, 0x33)};
    EXPECT_EQ(EngineFixture::Command(kActionMemoryDump, 2, 0), "0 \"\\x06\" 1 \"\" 517");
    EXPECT_EQ(DumpStep(2, ProtocolBlock(0, data[0]), file), kAnswerRepeat);
    Bytes broken = ProtocolBlock(0, data[1]);
    // Damages byte 513, behind the 512 data bytes, so the check fails although the data is as
    // sent. That is why the block kept in the end can be compared with data[1].
    broken[1 + 512] ^= 0x5A;
    // The first request still acknowledges block 0 with 0x06, and the next ten ask for a repeat
    // with 0x15. Command and analysis must alternate, because each command depends on how the last
    // block was judged.
    for (int attempt = 1; attempt <= 11; ++attempt) {
        EXPECT_EQ(EngineFixture::Command(kActionMemoryDump, 2, 0), attempt == 1 ? "0 \"\\x06\" 1 \"\" 517" : "0 \"\\x15\" 1 \"\" 517");
        EXPECT_EQ(DumpStep(2, broken, file), kAnswerRepeat) << attempt;
    }
    // After the eleventh failure the block is acknowledged like a good one, and the session goes
    // on with the next.
    EXPECT_EQ(EngineFixture::Command(kActionMemoryDump, 2, 0), "0 \"\\x06\" 1 \"\" 517");
    EXPECT_EQ(DumpStep(2, ProtocolBlock(0, data[2]), file), kAnswerRepeat);
    // Step 2 reports a repeat even for the last block; the end shows in its next command, which
    // sends "E" and expects no answer.
    EXPECT_EQ(EngineFixture::Command(kActionMemoryDump, 2, 0), "0 \"E\" -1 \"\" 0");
    // data[1] is expected once, so the ten failures before the last must not have written
    // anything.
    for (const Bytes& d : data) expected.insert(expected.end(), d.begin(), d.end());
    EXPECT_EQ(file, expected);
    EXPECT_DOUBLE_EQ(GetPercentage(), 100.0);
}

TEST(MemoryDump, ReceiverFilesCopiedUnchanged) {
    {
        EngineFixture fixture(kReceiverJTop);
        SubFileEntry* sub = reinterpret_cast<SubFileEntry*>(fixture.Engine().subFiles.At(0));
        // The two sizes differ to show which one is announced: step 1 expects 3000, the
        // measurement size, not the total.
        sub->measurementSize = 3000;
        sub->totalSize = 4000;
        int steps = -1;
        ASSERT_EQ(GetActionStepsNumber(kActionMemoryDump, &steps, nullptr, 0, 0), 0);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(EngineFixture::Command(kActionMemoryDump, 0, 0),
                  "0 \"$PBVNS,FIL,DOWNLOAD,R0412A06.006,XMODEM\\r\\n\" -1 \"$PBVNR,\" -2");
        EXPECT_EQ(EngineFixture::Analyze(kActionMemoryDump, 0, "$PBVNR,NAK*00\r\n"), kAnswerTransferFault);
        EXPECT_EQ(EngineFixture::Analyze(kActionMemoryDump, 0, "$PBVNR,ACK*00\r\n"), 0);
        EXPECT_EQ(EngineFixture::Command(kActionMemoryDump, 1, 0), "5 \"R0412A06.006\" 75 \"\" 3000");
        EXPECT_EQ(EngineFixture::Command(kActionMemoryDump, 0, 1),
                  "0 \"$PBVNS,FIL,DOWNLOAD,NOTES.TXT,XMODEM\\r\\n\" -1 \"$PBVNR,\" -2");
        EXPECT_EQ(EngineFixture::Command(kActionMemoryDump, 0, 4), "13 \"\" -1 \"\" -2");
    }
    {
        EngineFixture fixture(kReceiverJ22);
        // The size reaches the transfer step as text from the table; its leading blanks must not
        // matter, as step 1 expects 5120.
        std::strcpy(TableEntry(fixture.Engine(), 0)->sizeText, "   5120");
        EXPECT_EQ(EngineFixture::Command(kActionMemoryDump, 0, 0),
                  "0 \"$PBVNS,FIL,DOWNLOAD,/sdp/12,YMODEM\\r\\n\" -1 \"\" 0");
        // Step 0 stores the last part of the path as the current file name, and step 1 expects
        // that name, so the commands are built in this order.
        EXPECT_STREQ(fixture.Engine().currentEntry.receiverFileName, "12");
        EXPECT_EQ(EngineFixture::Command(kActionMemoryDump, 1, 0), "6 \"12\" 100 \"\" 5120");
    }
    {
        EngineFixture fixture(kReceiverNanoJ);
        int steps = -1;
        ASSERT_EQ(GetActionStepsNumber(kActionMemoryDump, &steps, nullptr, 0, 0), 0);
        // The action is accepted with result 0 but has no steps, so nothing is asked of this
        // receiver.
        EXPECT_EQ(steps, 0);
    }
}
