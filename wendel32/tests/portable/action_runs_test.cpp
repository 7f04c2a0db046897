// Actions 1-4 and 7-9 played through the step runner against the receiver
// simulators, and their analyses fed directly where a family's answers are
// binary or need no link: counts written to "out", entries, renumbering
// after deletes, the answer areas, and the local actions on a scratch folder.
#include "action_machine.h"
#include "current_directory.h"
#include "engine_fixture.h"
#include "file_system_receiver_simulator.h"
#include "receiver_encoder.h"
#include "step_runner.h"
#include "sub_file_entry.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>


namespace {

// Members are built in the order they are declared, and the runner's initializer depends on it:
// dir and receiver must exist before runner is given them. Moving runner further up would hand it
// objects not yet built.
struct ActionRun {
    explicit ActionRun(int type) : fixture(type), runner(receiver, dir.Dir()) { SetOutputDir(dir.Dir().c_str()); }
    ScratchDir dir;
    EngineFixture fixture;
    FileSystemReceiverSimulator receiver{ReceiverTruth()};
    StepRunner runner;
};

// Reads just the first two bytes, in the host's byte order, so callers may pass a two-byte area.
// The memcpy avoids reading through a pointer that may not be aligned for int16_t.
int16_t Count16(const unsigned char out[4]) {
    int16_t value;
    std::memcpy(&value, out, sizeof value);
    return value;
}

// Builds the string from the byte range, not from a C string, so zero bytes inside a block
// survive.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST(ActionRuns, DeleteSessionRemovesEachSubFile) {
    ActionRun run(kReceiverNanoJ);
    SubFileEntry* sub = reinterpret_cast<SubFileEntry*>(run.fixture.Engine().subFiles.At(0));
    // An empty name must not end the run: the steps after it still have files to delete.
    sub->mName[0] = '\0';  // no 'M' file: its step is skipped
    for (const char* name : {"Y0412A06.006", "E0412A06.006", "D0412A06.006", "W0412A06.006", "R0412A06.006",
                             "NOTES.TXT"})
        run.receiver.files.push_back({name, 100});
    EXPECT_EQ(run.runner.Run(kActionDelete, 0), 0) << run.runner.TranscriptText();
    ASSERT_EQ(run.receiver.files.size(), 1u);
    EXPECT_EQ(run.receiver.files[0].name, "NOTES.TXT");
    // The order matters here: Y and E go first, then the step of the missing M file sends nothing,
    // then D, W and R follow. NOTES.TXT is in the receiver but not in this session, so no command
    // may name it.
    std::vector<std::string> heard = {"PBVNS,FIL,DELETE,Y0412A06.006,100000", "PBVNS,FIL,DELETE,E0412A06.006,100000",
                                      "PBVNS,FIL,DELETE,D0412A06.006,100000", "PBVNS,FIL,DELETE,W0412A06.006,100000",
                                      "PBVNS,FIL,DELETE,R0412A06.006,100000"};
    EXPECT_EQ(run.receiver.Heard(), heard);
    // Steps count from 0, so S2 is the third one, between the E and D files. A skipped step
    // answers 0, the same as one that succeeded, which is why the run as a whole still ends with
    // 0.
    EXPECT_EQ(run.runner.Transcript()[3], "A9 S2 skip -> 0");
    EXPECT_TRUE(run.receiver.Faults().empty());
}

TEST(ActionRuns, DeleteRefusedEndsWith23) {
    ActionRun run(kReceiverJTop);
    run.receiver.files.push_back({"NOTES.TXT", 100});
    // The refusal has to come back as the answer of the whole run, and the file has to stay in the
    // receiver's list; a run that ended with 0 here would report a deletion that never happened.
    run.receiver.refuse = {"FIL,DELETE"};
    EXPECT_EQ(run.runner.Run(kActionDelete, 1), kAnswerNotDeleted) << run.runner.TranscriptText();
    EXPECT_EQ(run.receiver.files.size(), 1u);
}

TEST(ActionAnalysis, J22ListStopsAfter5000Names) {
    EngineFixture fixture(kReceiverJ22);
    EngineFixture::Command(kActionFileList, 0, 0);  // no entry yet
    EXPECT_EQ(EngineFixture::Command(kActionFileList, 1, 0), "0 \"$PBVNQ,FIL,FIRST\\r\\n\" -1 \"\" -2");
    // The name has 13 characters; the table keeps the first 12, so SESSIONNAME15 reads back as
    // SESSIONNAME1 below.
    std::string entry = Sentence("PBVNR,FIL,NEXT,OK,x,SESSIONNAME15,1");
    // While there is room each answer asks for a repeat, and the next command changes from FIRST
    // to NEXT. ASSERT is used in the loop so that a failure stops at once and does not report
    // itself up to 5000 times.
    for (int i = 0; i < kListEntriesMax; ++i) ASSERT_EQ(EngineFixture::Analyze(kActionFileList, 1, entry), kAnswerRepeat);
    EXPECT_EQ(EngineFixture::Command(kActionFileList, 1, 0), "0 \"$PBVNQ,FIL,NEXT\\r\\n\" -1 \"\" -2");
    // The same answer once more, with the table full: it is turned into a normal end of the step
    // with 0, and fileCount stays at the limit.
    EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 1, entry), 0);
    EXPECT_EQ(fixture.Engine().fileCount, kListEntriesMax);
    EXPECT_STREQ(TableEntry(fixture.Engine(), 4999)->receiverFileName, "SESSIONNAME1");
    unsigned char out[2];
    EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 2, "", out), 0);
    EXPECT_EQ(Count16(out), kListEntriesMax + 1);  // and the almanac entry
    // Entries are numbered from 0, so sessions fill 0 to 4999 and the almanac takes index 5000,
    // equal to the session count. The count given to the caller is therefore 5001.
    EXPECT_EQ(fixture.Engine().almanacEntry, kListEntriesMax);
}

TEST(ActionAnalysis, SessionCountsOfTheMemoryReadAndBlockReceivers) {
    {
        EngineFixture fixture(kReceiverKXvi);
        unsigned char out[2];
        // The length is given explicitly because the answer contains a zero byte, where a string
        // built from the bare literal would end.
        EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 2, std::string("\x01\x00", 2), out), 0);
        // One session, the photogrammetry and the almanac entry.
        EXPECT_EQ(Count16(out), 3);
        EXPECT_EQ(fixture.Engine().fileCount, 1);
        // The pseudo entries follow the sessions: session at 0, photogrammetry at 1, almanac at 2.
        // fileCount counts sessions alone, while the table and the count written to out cover all
        // three.
        EXPECT_EQ(fixture.Engine().photoEntry, 1);
        EXPECT_EQ(fixture.Engine().almanacEntry, 2);
        EXPECT_EQ(fixture.Engine().files.Allocated(), 3);
        EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 2, std::string("\x02\x00", 2), out), kAnswerNoFileCount);
        EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 2, std::string("\x01", 1), out), kAnswerNoFileCount);
    }
    {
        EngineFixture fixture(kReceiverQXvi);
        unsigned char out[2];
        std::string fsi = "$PBVNR,FSI," + std::string(28, '0') + "006,1*00\r\n";
        EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 2, fsi, out), 0);
        EXPECT_EQ(Count16(out), 4);
        SessionIndexEntry* last = IndexEntry(fixture.Engine(), 2);
        ASSERT_NE(last, nullptr);
        // A freshly listed session has the same number in the table and in the receiver, and the
        // status '_'. The two numbers part once a session is deleted, as the delete test for the
        // memory read receiver shows.
        EXPECT_EQ(last->receiverIndex, 2);
        EXPECT_EQ(last->status, '_');
        EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 2, "$PBVNR,XXX,1", out), kAnswerNoFileCount);
        EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 1, "$PBVNR,FSS,", out), kAnswerLoop);
    }
    {
        // Engine type 16: the IHH answer decides the pseudo entries.
        EngineFixture fixture(kReceiverArvena);
        unsigned char out[2];
        // Step 3 is fed alone here, so the session count it builds on is set by hand.
        fixture.Engine().fileCount = 2;
        // Only one of the three closing flags is Y, which gives one pseudo entry: ionosphere at
        // index 2, right after sessions 0 and 1, for a total of 3. The almanac index stays at -1,
        // meaning no such entry, and the field 5 before the flags becomes the recording interval.
        EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 3, Sentence("PBVNR,IHH,a,b,c,d,e,f,g,h,i,j,5,N,N,Y"), out), 0);
        EXPECT_EQ(Count16(out), 3);
        EXPECT_EQ(fixture.Engine().almanacEntry, -1);
        EXPECT_EQ(fixture.Engine().ionosphereEntry, 2);
        EXPECT_STREQ(fixture.Engine().recordingInterval, "5");
    }
}

TEST(ActionAnalysis, BlockReceiverSessionHeaderBecomesTheEntry) {
    EngineFixture fixture(kReceiverQXvi);
    FileEntry entry;
    EXPECT_EQ(EngineFixture::Command(kActionFileEntry, 0, 0), "0 \"$PBVNS,DWL,0\\r\\n\" -1 \"$PBVNR,\" -2");
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 0, Sentence("PBVNR,NAK"), &entry, 0), kAnswerEntryUnreadable);
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 0, Sentence("PBVNR,ACK"), &entry, 0), 0);
    // The second argument selects the session type: 0 gives the geodetic type here, while 4 and 1
    // give TOLVAR4 and TOLVAR1 in the other header tests. The third carries the date and time;
    // passing 0 for it, as further down, makes a session that cannot be dated.
    Bytes block = ProtocolBlock('w', SessionHeaderBytes(70000, 0, 1234 * 100000 + 3 * 10000 + 1025));
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 1, Text(block), &entry, 0), 0);
    EXPECT_STREQ(entry.site, "SITE");
    EXPECT_EQ(entry.sessionLetter, 'A');
    EXPECT_STREQ(entry.receiverNumber, "042");
    EXPECT_STREQ(entry.comment, "comment text.");
    EXPECT_FLOAT_EQ(entry.antennaHeightBefore, 1.5f);
    EXPECT_FLOAT_EQ(entry.pressureBefore, 1013.2f);
    EXPECT_EQ(std::string(entry.sessionType, 8), WENDEL32_TYPE_GEODETIC);
    // The size is right-aligned in seven characters, so the five digits of 70000 are led by two
    // blanks.
    EXPECT_STREQ(entry.sizeText, "  70000");
    EXPECT_EQ(fixture.Engine().currentIndex, 0);
    EXPECT_EQ(fixture.Engine().listedTotal, 70000);
    // The last session cannot be dated: 33, and the count is what was read.
    Bytes undated = ProtocolBlock('w', SessionHeaderBytes(700, 0, 0));
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 1, Text(undated), &entry, 1), kAnswerAbnormalTime);
    // The failure is at index 1, so just entry 0 remains and the count drops to 1. The index is
    // still marked complete: an undatable session closes the list and does not spoil what was read
    // before it.
    EXPECT_EQ(fixture.Engine().fileCount, 1);
    EXPECT_TRUE(fixture.Engine().indexComplete);
    // A first block with a wrong sum.
    Bytes bad = block;
    // Flips one bit behind the intact start byte, so the block is still recognised and fails on
    // its sum alone.
    bad[3] ^= 0x40;
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 1, Text(bad), &entry, 0), kAnswerChecksum);
    // Now both the start byte and the sum are wrong. The answer changes to a transfer fault, so
    // the start of the block is judged before its sum.
    bad[0] = 'x';
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 1, Text(bad), &entry, 0), kAnswerTransferFault);
}

TEST(ActionAnalysis, YmodemSessionHeaderIsReadAndTheFileRemoved) {
    ScratchDir dir;
    EngineFixture fixture(kReceiverJ22);
    WriteBytes(dir.Path("12"), SessionHeaderBytes(5000, 4, 1234 * 100000 + 1 * 10000, true));
    FileEntry entry;
    // For this receiver the answer text is the folder the transfer wrote to, not the header
    // itself. The header is read from the file found there, which is then removed; that is why the
    // next call, for entry 1, finds nothing in the same folder.
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 1, dir.Dir(), &entry, 0), 0);
    EXPECT_EQ(std::string(entry.sessionType, 8), WENDEL32_TYPE_TOLVAR4);
    EXPECT_STREQ(entry.receiverFileName, "12");
    EXPECT_FALSE(FileExists(dir.Path("12")));
    // Nothing received: the entry is skipped.
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 1, dir.Dir(), &entry, 1), kAnswerEntryUnreadable);
}

TEST(ActionAnalysis, MemoryReadDeleteFollowsTheReceiverRenumbering) {
    EngineFixture fixture(kReceiverKXvi);
    EXPECT_EQ(EngineFixture::Analyze(kActionDelete, 0, std::string("\x09N", 2), nullptr, 0), kAnswerNotDeleted);
    EXPECT_EQ(IndexEntry(fixture.Engine(), 0)->status, '_');
    // The literal is split because C is a hexadecimal digit: written in one piece, \x09C would be
    // read as a single escape. N is no such digit, so the refusal above needs no split.
    EXPECT_EQ(EngineFixture::Analyze(kActionDelete, 0, std::string("\x09""C", 2), nullptr, 0), 0);
    EXPECT_EQ(IndexEntry(fixture.Engine(), 0)->status, '?');
    // The deleted entry keeps its place in the table with receiver index -1, so table indexes held
    // elsewhere stay valid. The sessions behind it move down by one in the receiver: entry 1 goes
    // from 1 to 0.
    EXPECT_EQ(IndexEntry(fixture.Engine(), 0)->receiverIndex, -1);
    EXPECT_EQ(IndexEntry(fixture.Engine(), 1)->receiverIndex, 0);
    // Entry 1 is now the receiver's session 0; entry 0 cannot be deleted again.
    EXPECT_EQ(EngineFixture::Command(kActionDelete, 0, 1), "0 \"\\x09\\x00\" 2 \"\\x09\" 2");
    // The command text starts with its answer code, so its first three characters are enough to
    // see that 23 is given for an entry that is already gone.
    EXPECT_EQ(EngineFixture::Command(kActionDelete, 0, 0).substr(0, 3), "23 ");
}

TEST(ActionAnalysis, MemoryReadFreeMemoryAndAlmanacRequests) {
    EngineFixture fixture(kReceiverKXvi);
    uint32_t free = 0;
    fixture.Engine().listedTotal = 0x1000;
    EXPECT_EQ(EngineFixture::Analyze(kActionFreeMemory, 0, "", &free), 0);
    // 0x40000 - 0x1000 = 0x3F000, or 258048 bytes. With 0x50000 listed the unsigned difference
    // would wrap to a huge value, so that case must give an error answer.
    EXPECT_EQ(free, 0x40000u - 0x1000u);
    fixture.Engine().listedTotal = 0x50000;
    EXPECT_EQ(EngineFixture::Analyze(kActionFreeMemory, 0, "", &free), kAnswerNoFreeMemory);

    // The almanac area: 560 bytes per request, then the check word; each
    // request's address follows the last.
    const int almanac = 2;
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 0, "\x04", nullptr, almanac), 0);
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 1, std::string(560, '\x01'), nullptr, almanac), 0);
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 2, "\x04", nullptr, almanac), kAnswerLoop);
    // Numbers are sent low byte first and count 16-bit words. The bar is byte 0x7C, so the address
    // is 0x7CAE, and 0x0118 is 280 words, the 560 bytes expected back.
    EXPECT_EQ(EngineFixture::Command(kActionFileEntry, 3, almanac),
              "0 \"\\xAE|\\x00\\x00\\x18\\x01\" 6 \"\" 560");
    for (int request = 1; request < 4; ++request)
        EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 3, std::string(560, '\x01'), nullptr, almanac), kAnswerLoop);
    // Three more blocks moved the address by 3 x 280 = 840 words, from 0x7CAE to 0x7FF6. One block
    // in step 1 and three in step 3 make 4 x 560 = 2240 bytes, the whole area, so the request is
    // now for one word, the two-byte check.
    EXPECT_EQ(EngineFixture::Command(kActionFileEntry, 3, almanac), "0 \"\\xF6\\x7F\\x00\\x00\\x01\\x00\" 6 \"\" 2");
    EXPECT_DOUBLE_EQ(GetPercentage(), 100.0);
    // A short answer never fills the area.
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 3, std::string(1, '\x01'), nullptr, almanac),
              kAnswerEntryUnreadable);
    // The check word ends the reading; it moves the progress no further. The
    // area's records are not decoded here: no almanac entry.
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 3, std::string(2, '\x00'), nullptr, almanac),
              kAnswerEntryUnreadable);
    EXPECT_DOUBLE_EQ(GetPercentage(), 100.0);
}

TEST(ActionAnalysis, AnswerAreas) {
    EngineFixture fixture(kReceiverQXvi);
    // A text answer longer than the receive buffer is cut to it.
    std::string longText = "RCI:1.0s " + std::string(7000, 'x');
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 0, longText, nullptr, 2), 0);
    EXPECT_EQ(fixture.Engine().receivedLength, 6400);
    EXPECT_STREQ(fixture.Engine().recordingInterval, "1.0");
    // A block longer than the data area does not fit: a transfer fault.
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 3, std::string(4051, 'x'), nullptr, 2), kAnswerTransferFault);
    EXPECT_EQ(EngineFixture::Analyze(kActionMemoryDump, 2, std::string(518, 'x'), nullptr, 0), kAnswerTransferFault);
    // The GPS almanac block lands in the data area.
    EngineFixture::Analyze(kActionFileEntry, 3, std::string(2240, 'a'), nullptr, 2);
    // The answer pointer refers into the receive buffer at the start of the data area, not to a
    // copy, and the byte just behind the 2240 received ones is set to zero.
    EXPECT_EQ(fixture.Engine().answer, fixture.Engine().receive + kReceiveDataAreaStart);
    EXPECT_EQ(fixture.Engine().receive[kReceiveDataAreaStart + 2240], 0);
}

TEST(LocalActions, DeleteRemovesTheSessionFilesFromTheFolder) {
    ScratchDir dir;
    const char* names[] = {"Y0412A06.006", "E0412A06.006", "M0412A06.006", "D0412A06.006", "W0412A06.006",
                           "R0412A06.006", "NOTES.TXT", "OTHER.TXT"};
    for (const char* name : names) WriteText(dir.Path(name), "x");
    InDirectory in(dir.Dir());
    // Local actions work on the current directory, so the test must not go on unless the scratch
    // folder was entered; the deletes below would otherwise run in whatever folder the test was
    // started from.
    ASSERT_TRUE(in.Entered());
    {
        EngineFixture fixture(kReceiverNanoJ);
        EXPECT_EQ(EngineFixture::Analyze(kActionDelete, 0, "", nullptr, 0, 1), 0);
        EXPECT_EQ(EngineFixture::Analyze(kActionDelete, 0, "", nullptr, 1, 1), 0);
        // Entry 0 accounts for the six session files and entry 1 for NOTES.TXT, the first seven
        // names. OTHER.TXT belongs to neither and must survive.
        for (int i = 0; i < 7; ++i) EXPECT_FALSE(FileExists(dir.Path(names[i]))) << names[i];
        EXPECT_TRUE(FileExists(dir.Path("OTHER.TXT")));
        // Inside a memory image the measurement file is marked there.
        fixture.Engine().memoryImage = true;
        EXPECT_EQ(EngineFixture::Analyze(kActionDelete, 0, "", nullptr, 0, 1), kAnswerNotDeleted);
    }
    EngineFixture memoryRead(kReceiverKXvi);
    EXPECT_EQ(EngineFixture::Analyze(kActionDelete, 0, "", nullptr, 0, 1), kAnswerNotDeleted);
    EngineFixture block(kReceiverQXvi);
    // OTHER.TXT is all that is left in the folder by now, so 0 here means that a block receiver's
    // entry without local files is no error, unlike the memory read receiver just above.
    EXPECT_EQ(EngineFixture::Analyze(kActionDelete, 0, "", nullptr, 0, 1), 0);
    EXPECT_TRUE(FileExists(dir.Path("OTHER.TXT")));
}

TEST(LocalActions, EntryRefreshedFromTheLocalSessionHeader) {
    ScratchDir dir;
    WriteBytes(dir.Path("12"), SessionHeaderBytes(9000, 1, 1234 * 100000 + 2 * 10000, true));
    InDirectory in(dir.Dir());
    ASSERT_TRUE(in.Entered());
    EngineFixture fixture(kReceiverJ22);
    FileEntry entry;
    // The trailing 1 selects local mode. Unlike the transfer from the receiver, which removes the
    // header file after reading it, this reads the user's own session file.
    EXPECT_EQ(EngineFixture::Analyze(kActionFileEntry, 0, "", &entry, 0, 1), 0);
    EXPECT_EQ(std::string(entry.sessionType, 8), WENDEL32_TYPE_TOLVAR1);
    EXPECT_STREQ(entry.site, "SITE");
    EXPECT_STREQ(entry.receiverFileName, "12");
    EXPECT_TRUE(FileExists(dir.Path("12")));  // local files stay
}

TEST(LocalActions, ListResetAndCount) {
    EngineFixture fixture(kReceiverNanoJ);
    unsigned char out[2];
    EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 0, "", out, 0, 1), 0);
    EXPECT_EQ(fixture.Engine().engineType, 0);
    EXPECT_EQ(fixture.Engine().currentIndex, -1);
    EXPECT_EQ(fixture.Engine().almanacEntry, -1);
    EXPECT_TRUE(fixture.Engine().localMode);
    // Set by hand to stand for a listing that has reached index 4; the count is the last index
    // plus one, so 5. After a reset the index is -1, which by the same rule means an empty list.
    fixture.Engine().currentIndex = 4;
    EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 2, "", out, 0, 1), 0);
    EXPECT_EQ(Count16(out), 5);
    EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 3, "", out, 0, 1), kAnswerBadAction);
}
