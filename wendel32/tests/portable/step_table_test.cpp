// The action and step machine as a table: step counts of every action for
// every receiver type, and the command, prefix and answer mode of every step
// of actions 1-4 and 6-10 for each receiver family.
#include "action_machine.h"
#include "engine_fixture.h"
#include "sub_file_entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {
// Positions in the fixture's file table, passed as the entry index. The expected commands show
// what stands there: entry 0 is the session Y0412A06.006 (file 12 for J22) and entry 1 is
// NOTES.TXT for the file-system receivers. Steps that concern no entry, such as those of the list
// action, are asked with index 0.
constexpr int kSession = 0, kPlainFile = 1, kAlmanac = 2, kPhotoOrIono = 3;
}

// Each cell is rebuilt as text from two calls, one for the session entry and one for the almanac
// entry, and compared with the table. Action 5 has no row here.
TEST(StepTable, StepCountsOfEveryActionAndReceiverType) {
    // Per host type 0..18: steps for the session entry, then "/" and the
    // almanac pseudo entry where they differ; a code after ":" when the
    // count comes with one.
    struct Row {
        // The host type is the column number. A type added after kReceiverJ22 needs a wider array
        // and a new last cell in every row, because a cell left out becomes a null pointer and the
        // comparison below would read through it.
        int action;
        const char* counts[19];
    } rows[] = {
        {0, {"0", "0", "0", "1", "1", "1", "1", "1", "1", "1", "3", "3", "4", "4", "2", "2", "0", "0", "3"}},
        {1, {"3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "4", "3", "3", "3"}},
        {2, {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "0", "1", "0", "0", "1"}},
        {3, {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "0", "1", "0", "0", "2"}},
        {4, {"2/4", "2/4", "2/4", "2/4", "2/4", "2/4", "2/4", "2/4", "2/4", "2/4", "3/7", "3/7", "2", "2",
             "2/1", "2/1", "2", "2", "2/7"}},
        {6, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {7, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "1", "0", "0", "0", "0", "0"}},
        {8, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "1", "0", "0", "0", "0", "0"}},
        {9, {"1/0:11", "1/0:11", "1/0:11", "1/0:11", "1/0:11", "1/0:11", "1/0:11", "1/0:11", "1/0:11", "1/0:11",
             "1/0:11", "1/0:11", "6/0:13", "6/0:13", "1/0:13", "1/0:11", "1/0:13", "1/0:13", "1/0:11"}},
        {10, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {11, {"3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "0", "2", "2", "2", "2", "2", "2"}},
    };
    for (const Row& row : rows) {
        for (int type = 0; type <= kReceiverJ22; ++type) {
            EngineFixture fixture(type);
            std::string got;
            // The session entry has to come first: its text is what the almanac's is compared
            // with, and the almanac is added only when it differs. For "1/0:11" the session gives
            // 1 step with code 0, and the almanac gives 0 steps with code 11.
            for (int index : {kSession, kAlmanac}) {
                // Starting from -1 makes a count that the call never wrote show up as "-1" in the
                // text, which matches no cell.
                int steps = -1;
                int code = GetActionStepsNumber(row.action, &steps, nullptr, index, 0);
                std::string one = std::to_string(steps) + (code != 0 ? ":" + std::to_string(code) : "");
                if (index == kSession) got = one;
                else if (one != got) got += "/" + one;
            }
            EXPECT_EQ(got, row.counts[type]) << "action " << row.action << ", host type " << type;
        }
    }
}

// LoadedEngine, unlike EngineFixture, is given no receiver type here, so the first call meets an
// engine whose type is still unset.
TEST(StepTable, CountsWithoutTypeOrForUnknownActions) {
    LoadedEngine engine;
    // 77 is a marker: finding it unchanged after the refused call proves that the step count is
    // not written when no type is set.
    int steps = 77;
    EXPECT_EQ(GetActionStepsNumber(kActionFileList, &steps, nullptr, 0, 0), kAnswerNoType);
    EXPECT_EQ(steps, 77);
    ASSERT_EQ(SetReceiverType(kReceiverNanoJ), 0);
    // With a type set, the action number itself is checked. 12 lies just above the highest action
    // in the table, 11, and -1 just below the lowest, 0.
    EXPECT_EQ(GetActionStepsNumber(12, &steps, nullptr, 0, 0), kAnswerBadAction);
    EXPECT_EQ(GetActionStepsNumber(-1, &steps, nullptr, 0, 0), kAnswerBadAction);
}

// Each step is checked as one line of text, so a change in the code, command, length, prefix or
// answer mode fails the row. In the rows with code 0, a text command has length -1, while a binary
// one carries its byte count, since it may contain zero bytes: the six-byte memory request for the
// almanac has two of them.
TEST(StepTable, CommandPrefixAndModeOfEveryStepPerFamily) {
    struct Row {
        int type, action, index, step;
        const char* expected;  // code "command" cmdLen "prefix" mode
    } rows[] = {
        // Memory-read receivers (K-XVI): hose mode, then binary requests.
        {kReceiverKXvi, 1, kSession, 0, "0 \"$PBVNS,HOS\\r\\n\" -1 \"$PBVNR,HOS\" -2"},
        {kReceiverKXvi, 1, kSession, 1, "0 \"\\x06\" 1 \"\\x06\" -2"},
        {kReceiverKXvi, 1, kSession, 2, "0 \"\\x01\" 1 \"\\x01\" 2"},
        {kReceiverKXvi, 2, kSession, 0, "3 \"\" -1 \"\" -2"},
        {kReceiverKXvi, 3, kSession, 0, "0 \"\\x00\" 1 \"\" 0"},
        {kReceiverKXvi, 4, kSession, 0, "0 \"\\x02\" 1 \"\\x02\" 1"},
        {kReceiverKXvi, 4, kPlainFile, 1, "0 \"\\x01\" 1 \"\" 80"},
        {kReceiverKXvi, 4, kAlmanac, 0, "0 \"\\x04\" 1 \"\\x04\" 1"},
        // (0x10000 - 2,260) / 2 = 0x7B96, 280 words.
        {kReceiverKXvi, 4, kAlmanac, 1, "0 \"\\x96{\\x00\\x00\\x18\\x01\" 6 \"\" 560"},
        {kReceiverKXvi, 4, kAlmanac, 2, "0 \"\\x04\" 1 \"\\x04\" 1"},
        {kReceiverKXvi, 4, kPhotoOrIono, 1, "0 \"\\x00\\x80\\x02\\x00\\x01\\x00\" 6 \"\" 2"},
        {kReceiverKXvi, 9, kPlainFile, 0, "0 \"\\x09\\x01\" 2 \"\\x09\" 2"},
        {kReceiverKXvi, 6, kSession, 0, "13 \"\" -1 \"\" -2"},
        // Block-protocol receivers.
        {kReceiverQXvi, 1, kSession, 0, "0 \"$PBVNQ,RID\\r\\n\" -1 \"$PBVNR,RID,\" -2"},
        {kReceiverQXvi, 1, kSession, 1, "0 \"$PBVNQ,FSS\\r\\n\" -1 \"$PBVNR,FSS,\" 38"},
        {kReceiverQXvi, 1, kSession, 2, "0 \"$PBVNQ,FSI\\r\\n\" -1 \"$PBVNR,FSI,\" -2"},
        {kReceiverQXvi, 2, kSession, 0, "0 \"$PBVNQ,FSI\\r\\n\" -1 \"$PBVNR,FSI,\" -2"},
        {kReceiverQXvi, 3, kSession, 0, "0 \"E\" -1 \"\" 0"},
        {kReceiverQXvi, 3, kSession, 1, "0 \"$PBVNS,REC,Y\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverQXvi, 4, kPlainFile, 0, "0 \"$PBVNS,DWL,1\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverQXvi, 4, kSession, 1, "0 \"H\" -1 \"w\" 517"},
        {kReceiverQXvi, 4, kSession, 2, "0 \"E\" -1 \"\" 0"},
        {kReceiverQXvi, 4, kAlmanac, 0, "0 \"$PBVNQ,RAW\\r\\n\" -1 \"RCI:\" -2"},
        {kReceiverQXvi, 4, kAlmanac, 1, "0 \"$PBVNS,RCI,0.5\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverQXxviii, 4, kAlmanac, 1, "0 \"$PBVNS,RCI,1\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverQXvi, 4, kAlmanac, 2, "0 \"$PBVNQ,SAL\\r\\n\" -1 \"\" 0"},
        {kReceiverQXvi, 4, kAlmanac, 3, "4 \"\" 70 \"\" 2240"},
        {kReceiverQXvi, 4, kAlmanac, 4, "0 \"$PBVNQ,SAG\\r\\n\" -1 \"\" 0"},
        {kReceiverQXvi, 4, kAlmanac, 5, "4 \"\" 100 \"\" 960"},
        {kReceiverQXvi, 4, kAlmanac, 6, "0 \"$PBVNS,RCI,1.0\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverQXvi, 9, kPlainFile, 0, "0 \"$PBVNS,FIL,D,1\\r\\n\" -1 \"$PBVNR,\" -2"},
        // File-system receivers.
        {kReceiverNanoJ, 1, kSession, 0, "0 \"$PBVNQ,RID\\r\\n\" -1 \"$PBVNR,RID,\" -2"},
        {kReceiverNanoJ, 1, kSession, 1,
         "0 \"$PBVNQ,FIL,FIRST,*.*,10000\\r\\n\" -1 \"$PBVNR,FIL,FIRST,\" -2"},
        {kReceiverNanoJ, 1, kSession, 2, "0 \"$PBVNQ,FIL,NEXT\\r\\n\" -1 \"$PBVNR,FIL,NEXT,\" -2"},
        {kReceiverJTop, 2, kSession, 0, "0 \"$PBVNQ,FLS,0\\r\\n\" -1 \"$PBVNR,FLS,\" -2"},
        {kReceiverNanoJ, 3, kSession, 0, "0 \"$PBVNS,FIL,START\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverNanoJ, 3, kSession, 1, "0 \"$PBVNS,REC,N\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverNanoJ, 4, kSession, 0,
         "0 \"$PBVNS,FIL,DOWNLOAD,Y0412A06.006,XMODEM\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverNanoJ, 4, kSession, 1, "5 \"Y0412A06.006\" 100 \"\" 200"},
        {kReceiverNanoJ, 4, kPlainFile, 0, "3 \"\" -1 \"\" -2"},
        {kReceiverNanoJ, 6, kSession, 0, "0 \"\" -1 \"\" -2"},
        {kReceiverJTop, 10, kSession, 0, "0 \"\" -1 \"\" -2"},
        {kReceiverNanoJ, 7, kSession, 0, "0 \"$PBVNQ,FIL,CHDIR\\r\\n\" -1 \"$PBVNR,FIL,CHDIR,\\\\\" -2"},
        {kReceiverNanoJ, 7, kSession, 1, "13 \"\" -1 \"\" -2"},
        {kReceiverNanoJ, 9, kSession, 0, "0 \"$PBVNS,FIL,DELETE,Y0412A06.006,100000\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverNanoJ, 9, kSession, 1, "0 \"$PBVNS,FIL,DELETE,E0412A06.006,100000\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverNanoJ, 9, kSession, 2, "0 \"$PBVNS,FIL,DELETE,M0412A06.006,100000\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverNanoJ, 9, kSession, 3, "0 \"$PBVNS,FIL,DELETE,D0412A06.006,100000\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverNanoJ, 9, kSession, 4, "0 \"$PBVNS,FIL,DELETE,W0412A06.006,100000\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverNanoJ, 9, kSession, 5, "0 \"$PBVNS,FIL,DELETE,R0412A06.006,100000\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverNanoJ, 9, kPlainFile, 0, "0 \"$PBVNS,FIL,DELETE,NOTES.TXT,100000\\r\\n\" -1 \"$PBVNR,\" -2"},
        // The handheld.
        {kReceiverRov250, 1, kSession, 0, "3 \"\" -1 \"\" -2"},
        {kReceiverRov250, 1, kSession, 1, "0 \"$PSNKCMD,FIL,FIRST,*.*,10000\\r\\n\" -1 \"$PSNK\" -2"},
        {kReceiverRov250, 1, kSession, 2, "0 \"$PSNKCMD,FIL,NEXT\\r\\n\" -1 \"$PSNK\" -2"},
        {kReceiverRov250, 3, kSession, 0, "3 \"\" -1 \"\" -2"},
        {kReceiverRov250, 4, kSession, 0, "0 \"$PSNKCMD,FIL,DOWNLOAD,Y0412A06.006\\r\\n\" -1 \"$PSNKC\" -2"},
        {kReceiverRov250, 4, kAlmanac, 0, "3 \"\" -1 \"\" -2"},
        {kReceiverRov250, 9, kSession, 0, "0 \"$PSNKCMD,FIL,DELETE,E0412A06.006\\r\\n\" -1 \"$PSNK\" -2"},
        // Arvena.
        {kReceiverArvena, 1, kSession, 0, "0 \"$PBVNQ,RID\\r\\n\" -1 \"$PBVNR,RID,\" -2"},
        {kReceiverArvena, 1, kSession, 3, "0 \"$PBVNQ,IHH\\r\\n\" -1 \"$PBVNR,IHH,\" -2"},
        {kReceiverArvena, 2, kSession, 0, "0 \"$PBVNQ,HST\\r\\n\" -1 \"$PBVNR,HST,\" -2"},
        {kReceiverArvena, 3, kSession, 0, "0 \"$PBVNS,PWR,OFF\\r\\n\" -1 \"\" 0"},
        {kReceiverArvena, 4, kPhotoOrIono, 0, "3 \"\" -1 \"\" -2"},
        {kReceiverArvena, 9, kPlainFile, 0, "0 \"$PBVNS,FIL,DELETE,NOTES.TXT\\r\\n\" -1 \"$PBVNR,\" -2"},
        // EV36: no identification, lists like the file-system receivers.
        {kReceiverEv36, 1, kSession, 0, "3 \"\" -1 \"\" -2"},
        {kReceiverEv36, 1, kSession, 1, "0 \"$PBVNQ,FIL,FIRST,*.*,10000\\r\\n\" -1 \"$PBVNR,FIL,FIRST,\" -2"},
        {kReceiverEv36, 7, kSession, 0, "13 \"\" -1 \"\" -2"},
        // J22: YMODEM receiver.
        {kReceiverJ22, 1, kSession, 1, "0 \"$PBVNQ,FIL,NEXT\\r\\n\" -1 \"\" -2"},
        {kReceiverJ22, 1, kSession, 2, "3 \"\" -1 \"\" -2"},
        {kReceiverJ22, 2, kSession, 0, "0 \"$PBVNQ,FSI\\r\\n\" -1 \"$PBVNR,FSI,\" -2"},
        {kReceiverJ22, 3, kSession, 0, "3 \"\" -1 \"\" -2"},
        {kReceiverJ22, 3, kSession, 1, "0 \"$PBVNS,REC,Y\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverJ22, 4, kSession, 0, "0 \"$PBVNS,FIL,DOWNLOAD,/sdp/12,YMODEM\\r\\n\" -1 \"\" 0"},
        {kReceiverJ22, 4, kSession, 1, "6 \"12\" 100 \"\" -1"},
        {kReceiverJ22, 4, kAlmanac, 1, "0 \"$PBVNS,RCI,0.5\\r\\n\" -1 \"$PBVNR,\" -2"},
        {kReceiverJ22, 9, kSession, 0, "0 \"$PBVNS,FIL,DELETE,/sdp/12,10000\\r\\n\" -1 \"$PBVNR,\" -2"},
    };
    // Every row gets a new fixture because asking for a command can change the engine: the
    // end-of-session step clears hose mode, and a small header file has its size set to 0. With a
    // shared engine, the result of a row would depend on the rows before it.
    for (const Row& row : rows) {
        EngineFixture fixture(row.type);
        // Command takes the step before the entry index, while Row holds the index before the
        // step. All of them are plain integers, so the compiler would not notice a swap.
        EXPECT_EQ(EngineFixture::Command(row.action, row.step, row.index), row.expected)
            << "host type " << row.type << ", action " << row.action << ", entry " << row.index << ", step "
            << row.step;
    }
}

// Each block builds its own fixture, so a flag changed in one does not reach the next. The
// commands expected here differ from those in the table above only because of the state set just
// before.
TEST(StepTable, StatefulCommands) {
    {
        // Hose mode is asked for only while it is off (K-XVI, host type 2).
        EngineFixture fixture(kReceiverKXvi);
        // Accepting the HOS answer is what sets the flag. After that, step 0 gives code 3 with an
        // empty command instead of "$PBVNS,HOS".
        EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 0, "$PBVNR,HOS*00\r\n"), 0);
        EXPECT_TRUE(fixture.Engine().hoseMode);
        EXPECT_EQ(EngineFixture::Command(kActionFileList, 0, 0), "3 \"\" -1 \"\" -2");
        // The skipped step sent nothing, so while hose mode is on an empty answer to it counts as
        // success.
        EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 0, ""), 0);
        // The end-of-session byte leaves hose mode.
        EngineFixture::Command(kActionEndSession, 0, 0);
        // The flag is cleared as the end-of-session command is handed out; no answer has been
        // analysed in between.
        EXPECT_FALSE(fixture.Engine().hoseMode);
        // With hose mode off again, step 0 needs a real answer, and a NAK gives its own result
        // code.
        EXPECT_EQ(EngineFixture::Analyze(kActionFileList, 0, "$PBVNR,NAK*00\r\n"), kAnswerNoHoseMode);
    }
    {
        // Without the recording flag the recording switches are skipped.
        EngineFixture fixture(kReceiverNanoJ);
        // With the flag set, this step sends "$PBVNS,REC,N", as the Nano-J row of the table shows.
        // Clearing it turns the step into a skipped one; the step numbers do not move.
        fixture.Engine().recording = false;
        EXPECT_EQ(EngineFixture::Command(kActionEndSession, 1, 0), "3 \"\" -1 \"\" -2");
        // No listed entry yet: the next-line query is skipped.
        fixture.Engine().currentIndex = -1;
        // An index of -1 means that the first-file query has produced no entry. Otherwise step 2
        // would send "$PBVNQ,FIL,NEXT".
        EXPECT_EQ(EngineFixture::Command(kActionFileList, 2, 0), "3 \"\" -1 \"\" -2");
    }
    {
        // Engine type 16 on a fast link downloads by 1K XMODEM.
        EngineFixture fixture(kReceiverArvena);
        // The link speed changes only the protocol word at the end of the sentence: XMDM1K here,
        // against XMODEM in the Nano-J row of the table.
        SetDownloadSpeed(1);
        EXPECT_EQ(EngineFixture::Command(kActionFileEntry, 0, 0),
                  "0 \"$PBVNS,FIL,DOWNLOAD,Y0412A06.006,XMDM1K\\r\\n\" -1 \"$PBVNR,\" -2");
    }
    {
        // A header file below 102 bytes is not fetched and counts as absent.
        EngineFixture fixture(kReceiverNanoJ);
        // The pointer leads into the engine's own table, so the size written through it is the one
        // the next command sees, and the engine's change can be read back through it.
        SubFileEntry* sub = reinterpret_cast<SubFileEntry*>(fixture.Engine().subFiles.At(0));
        // 101 is the largest size that is still skipped; 102 would be fetched.
        sub->headerSize = 101;
        EXPECT_EQ(EngineFixture::Command(kActionFileEntry, 0, 0), "3 \"\" -1 \"\" -2");
        // Asking for the command has itself reset the size, so whatever reads this entry later
        // finds no header file.
        EXPECT_EQ(sub->headerSize, 0);
    }
}

TEST(StepTable, ChangeDirectoryPath) {
    EngineFixture fixture(kReceiverNanoJ);
    EXPECT_EQ(EngineFixture::Command(kActionChangeDirectory, 0, 0, "::DATA\\2026"),
              "0 \"$PBVNS,FIL,CHDIR,DATA\\\\2026\\\\\\r\\n\" -1 \"$PBVNR,\" -2");
    // A path shorter than its two-character drive marker names nothing.
    EXPECT_EQ(EngineFixture::Command(kActionChangeDirectory, 0, 0, ":"), "31 \"\" -1 \"\" -2");
    // A null path gets the same code 31 as one that is too short, with an empty command.
    EXPECT_EQ(EngineFixture::Command(kActionChangeDirectory, 0, 0, nullptr), "31 \"\" -1 \"\" -2");
    // A path that would add fields to the sentence is refused.
    EXPECT_EQ(EngineFixture::Command(kActionChangeDirectory, 0, 0, "::A,B"), "31 \"\" -1 \"\" -2");
    // Put into the sentence as it is, this path would end it early with its own checksum and line
    // end, and a power-off command would follow as a second sentence. The whole path is refused,
    // not cut at the first bad character.
    EXPECT_EQ(EngineFixture::Command(kActionChangeDirectory, 0, 0, "::A*00\r\n$PBVNS,PWR,OFF"), "31 \"\" -1 \"\" -2");
}

TEST(StepTable, ReceiverNamesThatWouldChangeTheSentenceAreRefused) {
    // Each name contains one of the characters that give a sentence its form: the field separator,
    // the checksum mark, the start mark, CR and LF.
    for (const char* name : {"A,B", "A*1F", "$PBVNS", "A\rB", "A\nB"}) {
        EngineFixture fixture(kReceiverNanoJ);
        // Deleting entry 1 takes the name from the file table and refuses with code 23.
        std::snprintf(TableEntry(fixture.Engine(), 1)->receiverFileName, 257, "%s", name);
        EXPECT_EQ(EngineFixture::Command(kActionDelete, 0, 1).substr(0, 3), "23 ") << name;
        // Fetching the session's header file takes the name from the sub-file entry instead, so
        // that field needs its own check; the refusal there is code 37.
        std::snprintf(reinterpret_cast<SubFileEntry*>(fixture.Engine().subFiles.At(0))->headerName, 14, "%s", name);
        // Only the code is compared. The space after it keeps a longer number that begins with 37
        // from matching.
        EXPECT_EQ(EngineFixture::Command(kActionFileEntry, 0, 0).substr(0, 3), "37 ") << name;
    }
    EngineFixture fixture(kReceiverJ22);
    // For J22 the session is fetched under the name in the file table, the 12 of "/sdp/12", so the
    // bad name goes there and not into a sub-file entry.
    std::strcpy(TableEntry(fixture.Engine(), 0)->receiverFileName, "1,2");
    EXPECT_EQ(EngineFixture::Command(kActionFileEntry, 0, 0).substr(0, 3), "37 ");
    // The recording interval read from the receiver is refused likewise.
    EngineFixture block(kReceiverQXvi);
    // Step 6 of the almanac entry sends the stored interval back in "$PBVNS,RCI,", so text that
    // came from the receiver ends up in a command. The "*" in it would start the checksum too
    // early.
    std::strcpy(block.Engine().recordingInterval, "1*");
    EXPECT_EQ(EngineFixture::Command(kActionFileEntry, 6, kAlmanac).substr(0, 3), "37 ");
}
