// Action 0 (connect and identify) of the file-system receivers, played by
// the step runner against the receiver simulator through the exports. Built
// in-process and, in the Windows build, against the real DLL as well.
#include "file_system_receiver_simulator.h"
#include "loaded_engine.h"
#include "receiver_encoder.h"
#include "step_runner.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace {

// Plays the connect action against a simulated receiver and checks the commands the receiver
// heard, the state it was left in and the runner's transcript. The fixture ties a scratch folder,
// the engine, the simulator and the runner together; the runner is built from the folder and the
// receiver, so both have to be declared before it. The receiver type is set before a run because
// it selects the steps and their commands. The last tests do without the runner and call the
// exports directly, to compare step counts, opening commands and model texts across receiver
// types.
struct ConnectRun {
    explicit ConnectRun(int type, ReceiverTruth truth = ReceiverTruth()) : receiver(truth), runner(receiver, dir.Dir()) {
        EXPECT_TRUE(engine.Loaded());
        EXPECT_EQ(SetReceiverType(type), 0);
        SetOutputDir(dir.Dir().c_str());
    }
    std::string Model() {
        // Both buffers start as "?", so a call that writes nothing shows up as a wrong model
        // instead of as uninitialised memory.
        char model[32] = "?", nav[8] = "?";
        GetReceiverInfo(model, nav);
        return model;
    }

    ScratchDir dir;
    LoadedEngine engine;
    FileSystemReceiverSimulator receiver;
    StepRunner runner;
};

}  // namespace

TEST(ConnectAction, FileSystemReceiverIsIdentifiedAndStopsRecording) {
    for (int type : {kReceiverNanoJ, kReceiverJTop}) {
        ConnectRun run(type);
        EXPECT_EQ(run.runner.Run(kActionConnect), 0) << run.runner.TranscriptText();
        EXPECT_TRUE(run.receiver.Faults().empty()) << run.receiver.Faults().front();
        EXPECT_EQ(run.Model(), run.receiver.Truth().modelText);
        EXPECT_FALSE(run.receiver.Recording());
        EXPECT_FALSE(run.receiver.FileSystemRunning());
        std::vector<std::string> expected = {"PBVNQ,SID", "PBVNQ,RAW", "PBVNS,REC,Y", "PBVNS,FIL,STOP"};
        EXPECT_EQ(run.receiver.Heard(), expected);
        const std::vector<std::string>& lines = run.runner.Transcript();
        // One line for the step count and one for each of the four steps. The check is fatal
        // because the lines are indexed below.
        ASSERT_EQ(lines.size(), 5u) << run.runner.TranscriptText();
        EXPECT_EQ(lines[0], "A0 steps 4 -> 0");
        // A search with rfind from position 0 can only match at the start, so this compares the
        // head of the line and leaves the answer text after it open.
        EXPECT_EQ(lines[1].rfind("A0 S0 send " + Printable(Sentence("PBVNQ,SID")) + " mode -3 answer ", 0), 0u)
            << lines[1];
        EXPECT_EQ(lines[2].rfind("A0 S1 send " + Printable(Sentence("PBVNQ,RAW")) + " mode -2 prefix \"RCI:\"", 0),
                  0u)
            << lines[2];
        EXPECT_NE(lines[4].find("-> 0"), std::string::npos);
    }
}

TEST(ConnectAction, ReceiverNotRecordingSkipsTheRecordingSwitch) {
    ReceiverTruth idle;
    idle.recording = false;
    ConnectRun run(kReceiverNanoJ, idle);
    EXPECT_EQ(run.runner.Run(kActionConnect), 0) << run.runner.TranscriptText();
    // A skipped step still writes its transcript line: the count stays at five although the
    // receiver hears only three commands.
    ASSERT_EQ(run.runner.Transcript().size(), 5u);
    EXPECT_EQ(run.runner.Transcript()[3], "A0 S2 skip -> 0");
    std::vector<std::string> expected = {"PBVNQ,SID", "PBVNQ,RAW", "PBVNS,FIL,STOP"};
    EXPECT_EQ(run.receiver.Heard(), expected);
    EXPECT_TRUE(run.receiver.Faults().empty());
}

TEST(ConnectAction, FileSystemStopNotAcknowledgedEndsWith15) {
    ConnectRun run(kReceiverJTop);
    run.receiver.refuse = {"FIL,STOP"};
    // NAK twice (two extra sends), then the prefix "$PBVNR," is there: the
    // analysis finds no acknowledgement.
    EXPECT_EQ(run.runner.Run(kActionConnect), kAnswerNoFileSystemAck) << run.runner.TranscriptText();
    // The run ends at the refused step, so its two NAKs stand in the last transcript line.
    EXPECT_NE(run.runner.Transcript().back().find("NAK NAK"), std::string::npos) << run.runner.TranscriptText();
    EXPECT_TRUE(run.receiver.FileSystemRunning());
}

TEST(ConnectAction, RecordingSwitchRefusedLeavesTheFlagCleared) {
    ConnectRun run(kReceiverNanoJ);
    run.receiver.refuse = {"REC,Y"};
    // Unlike a refused file system stop, a refused recording switch does not end the action: the
    // result is 0 although the simulator goes on recording.
    EXPECT_EQ(run.runner.Run(kActionConnect), 0) << run.runner.TranscriptText();
    EXPECT_TRUE(run.receiver.Recording());
}

TEST(ConnectAction, SilentReceiverEndsTheRunAfterTwoSends) {
    ConnectRun run(kReceiverNanoJ);
    run.receiver.silentFor = {"PBVNQ,RAW"};
    EXPECT_EQ(run.runner.Run(kActionConnect), kRunNoAnswer);
    EXPECT_NE(run.runner.Transcript().back().find("silence silence no answer"), std::string::npos)
        << run.runner.TranscriptText();
    // The unanswered query is sent once more and then given up; the steps after it never reach the
    // receiver.
    std::vector<std::string> expected = {"PBVNQ,SID", "PBVNQ,RAW", "PBVNQ,RAW"};
    EXPECT_EQ(run.receiver.Heard(), expected);
}

TEST(ConnectAction, StepCountsPerEngineFamily) {
    LoadedEngine engine;
    // Indexed by host type, so a new type needs its entry here before the loop bound grows. A
    // count of 0 is a valid answer: the call still returns 0 for such a type.
    const int expected[19] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 3, 3, 4, 4, 2, 2, 0, 0, 3};
    for (int type = 0; type <= kReceiverJ22; ++type) {
        ASSERT_EQ(SetReceiverType(type), 0);
        int steps = -1;
        EXPECT_EQ(GetActionStepsNumber(kActionConnect, &steps, nullptr, 0, 0), 0);
        EXPECT_EQ(steps, expected[type]) << "host type " << type;
    }
}

TEST(ConnectAction, FirstCommandPerFamily) {
    LoadedEngine engine;
    struct Case {
        int type;
        const char* command;
        const char* prefix;
        int mode;
    } cases[] = {
        {kReceiverHXvi, "$PBVNQ,SID\r\n", "", -3},       {kReceiverJXvi, "$PBVNQ,GIS\r\n", "$PBVNR,GIS,", -2},
        {kReceiverQXvi, "$PBVNQ,GIS\r\n", "$PBVNR,GIS,", -2}, {kReceiverNanoJ, "$PBVNQ,SID\r\n", "", -3},
        {kReceiverRov250, "$PSNKCMD,VERSION\r\n", "$PSNKVER,", -2},
        {kReceiverArvena, "$PBVNQ,HST\r\n", "$PBVNR,HST,", -2}, {kReceiverJ22, "$PBVNQ,SID\r\n", "", -3},
    };
    // In this table an empty prefix goes with mode -3 and a given prefix with mode -2. The length
    // starts at 0, so the -1 expected for these text commands has to come from the call.
    for (const Case& c : cases) {
        ASSERT_EQ(SetReceiverType(c.type), 0);
        char cmd[2048], prefix[64];
        int cmdLen = 0, mode = 0;
        EXPECT_EQ(GetCommandForAction(kActionConnect, 0, cmd, &cmdLen, prefix, &mode, nullptr, 0), kStepSend);
        EXPECT_STREQ(cmd, c.command);
        EXPECT_STREQ(prefix, c.prefix);
        EXPECT_EQ(cmdLen, -1);
        EXPECT_EQ(mode, c.mode) << c.command;
    }
    // The handheld's hand-off is sent without waiting.
    ASSERT_EQ(SetReceiverType(kReceiverRov250), 0);
    char cmd[2048], prefix[64];
    // The mode starts at 9 so that the expected 0 can't be a value left from the initialisation.
    int cmdLen = 0, mode = 9;
    EXPECT_EQ(GetCommandForAction(kActionConnect, 1, cmd, &cmdLen, prefix, &mode, nullptr, 0), kStepSend);
    EXPECT_STREQ(cmd, "$PSNKCMD,HANDOFF\r\n");
    EXPECT_EQ(mode, 0);
}

// The GIS answer carries the model in the fifth field after its prefix, cut to 12 characters:
// "J-XVI 12345678" becomes "J-XVI 123456". The HST answer has it in the first field. The SID
// answer has it after "SER# ", cut to 20 characters.
TEST(ConnectAction, ModelTextFromTheGisAndHstAnswers) {
    LoadedEngine engine;
    struct Case {
        int type;
        std::string answer, model;
    } cases[] = {
        {kReceiverQXvi, Sentence("PBVNR,GIS,Q1,A,B,C,Q-XVI SURVEY,9"), "Q-XVI SURVEY"},
        {kReceiverJXvi, Sentence("PBVNR,GIS,J5,1,2,3,J-XVI 12345678,x"), "J-XVI 123456"},
        {kReceiverArvena, Sentence("PBVNR,HST,Arvena 2.1,5,6"), "Arvena 2.1"},
        {kReceiverNanoJ, "$PBVNR,SID*00\r\nSER# " + std::string(30, 'M') + "\r\n", std::string(20, 'M')},
        {kReceiverNanoJ, "no serial here\r\n", ""},
    };
    for (const Case& c : cases) {
        // All cases share one engine. The last one follows a case of the same type that stored
        // twenty letters, so its empty result also shows that an earlier model does not linger.
        ASSERT_EQ(SetReceiverType(c.type), 0);
        EXPECT_EQ(AnalyzeResponse(kActionConnect, 0, c.answer.data(), static_cast<int>(c.answer.size()), nullptr,
                                  nullptr, 0, 0),
                  0);
        char model[32], nav[8];
        GetReceiverInfo(model, nav);
        EXPECT_EQ(std::string(model), c.model) << c.answer;
    }
}
