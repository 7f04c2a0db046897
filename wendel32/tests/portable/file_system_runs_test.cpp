// Actions of the file-system receivers that need nothing but the link,
// played by the step runner against the receiver simulator through the
// exports: the empty list, the current and changed directory, free memory
// and the end of the session. Built in-process and, in the Windows build,
// against the real DLL as well.
#include "file_system_receiver_simulator.h"
#include "loaded_engine.h"
#include "receiver_encoder.h"
#include "step_runner.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Member order matters: members are built in declaration order, so the directory and the simulator
// exist before the runner that is constructed from them, and the runner is destroyed first.
struct LinkRun {
    explicit LinkRun(int type) : runner(receiver, dir.Dir()) {
        // ASSERT_ macros cannot be used in a constructor, so a failure here is recorded and the
        // test body still runs.
        EXPECT_TRUE(engine.Loaded());
        EXPECT_EQ(SetReceiverType(type), 0);
        SetOutputDir(dir.Dir().c_str());
    }
    ScratchDir dir;
    LoadedEngine engine;
    FileSystemReceiverSimulator receiver{ReceiverTruth()};
    StepRunner runner;
};

// Copies just the first two bytes, in host byte order; memcpy avoids reading the byte array
// through an int16_t pointer.
int16_t Count16(const unsigned char out[4]) {
    int16_t value;
    std::memcpy(&value, out, sizeof value);
    return value;
}

}  // namespace

TEST(FileSystemRuns, EmptyListWritesCountZeroAndEndsWith11) {
    LinkRun run(kReceiverEv36);
    // The filler makes a written zero distinguishable from an untouched buffer, and shows how far
    // the write reached.
    unsigned char out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(run.runner.Run(kActionFileList, 0, nullptr, out), kAnswerEntryUnreadable) << run.runner.TranscriptText();
    EXPECT_EQ(Count16(out), 0);
    EXPECT_EQ(out[2], 0xEE);  // two bytes written
    const std::vector<std::string>& lines = run.runner.Transcript();
    ASSERT_EQ(lines.size(), 3u) << run.runner.TranscriptText();
    EXPECT_EQ(lines[0], "A1 steps 3 -> 0");
    EXPECT_EQ(lines[1], "A1 S0 skip -> 0");
    // rfind from position 0 succeeds only for a prefix, so the text after "answer " stays open
    // apart from the result looked for below.
    EXPECT_EQ(lines[2].rfind("A1 S1 send " + Printable(Sentence("PBVNQ,FIL,FIRST,*.*,10000")) +
                                 " mode -2 prefix \"$PBVNR,FIL,FIRST,\" answer ",
                             0),
              0u)
        << lines[2];
    EXPECT_NE(lines[2].find("-> 11"), std::string::npos);
    EXPECT_TRUE(run.receiver.Faults().empty());
}

TEST(FileSystemRuns, CurrentAndChangedDirectory) {
    LinkRun run(kReceiverNanoJ);
    // The receiver's form ends in a backslash; the caller's form drops it and puts "::" in front.
    // The change below converts the other way, "::\DATA\2026" becoming "\DATA\2026\".
    run.receiver.currentDirectory = "\\DATA\\";
    char text[256] = "?";
    EXPECT_EQ(run.runner.Run(kActionCurrentDirectory, 0, nullptr, text), 0) << run.runner.TranscriptText();
    EXPECT_STREQ(text, "::\\DATA");
    EXPECT_EQ(run.runner.Run(kActionChangeDirectory, 0, "::\\DATA\\2026"), 0) << run.runner.TranscriptText();
    EXPECT_EQ(run.receiver.currentDirectory, "\\DATA\\2026\\");
    EXPECT_EQ(run.receiver.Heard().back(), "PBVNS,FIL,CHDIR,\\DATA\\2026\\");
    // The buffer still holds "::\DATA", so a call that wrote nothing would fail the comparison.
    EXPECT_EQ(run.runner.Run(kActionCurrentDirectory, 0, nullptr, text), 0);
    EXPECT_STREQ(text, "::\\DATA\\2026");
    // A refused change has its own answer and does not count as a simulator fault.
    run.receiver.refuse = {"FIL,CHDIR"};
    EXPECT_EQ(run.runner.Run(kActionChangeDirectory, 0, "::\\X"), kAnswerNoDirectoryChange);
    EXPECT_TRUE(run.receiver.Faults().empty());
}

TEST(FileSystemRuns, FreeMemoryAndEndOfSession) {
    LinkRun run(kReceiverNanoJ);
    uint32_t free = 0;
    EXPECT_EQ(run.runner.Run(kActionFreeMemory, 0, nullptr, &free), 0) << run.runner.TranscriptText();
    EXPECT_EQ(free, 3072u);
    EXPECT_EQ(run.runner.Run(kActionEndSession), 0) << run.runner.TranscriptText();
    // Ending the session must leave the receiver's file system and its recording running.
    EXPECT_TRUE(run.receiver.FileSystemRunning());
    EXPECT_TRUE(run.receiver.Recording());
    EXPECT_TRUE(run.receiver.Faults().empty());
}
