// The simulated-receiver program on a pseudo-terminal of the Wine prefix,
// reached through the real serial server as the download program reaches a
// receiver: it answers only at its own speed and follows its speed command,
// sends files byte for byte as the in-process simulator of the same truth
// holds them, serves the download engine's whole conversation (a block
// re-sent after a NAK, hose mode and memory reads), and shows faults on
// request. Each test has a port of its own (COM49 to COM55).
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bfile_reader.h"
#include "loaded_engine.h"
#include "receiver_encoder.h"
#include "serial_server.h"
#include "server_link.h"
#include "simulated_receiver_process.h"
#include "simulated_receivers.h"
#include "step_runner.h"
#include "stream_decode_run.h"
#include "stream_sky_session.h"
#include "tagged_sky_session.h"
#include "test_files.h"
#include "wendel32.h"

namespace {

constexpr long kAnswerMs = 1500;

std::unique_ptr<SerialServer> OpenServer(int port, long baud) {
    auto server = std::make_unique<SerialServer>();
    server->SetBufferSizes(8192, 1024);
    EXPECT_EQ(server->OpenPort(static_cast<short>(port), baud, 'N', 8, 1), TransportOk);
    return server;
}

// Sends a sentence and reads one answer line (without its line end); empty
// when none came.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string FileStartingWith(const std::string& dir, char letter) {
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
        const std::string name = f.path().filename().string();
        if (name.size() == 12 && name[0] == letter) return name;
    }
    return "";
}

}  // namespace

TEST(SimulatedReceiverOnSerialLine, AnswersAtItsOwnSpeedOnlyAndFollowsItsSpeedCommand) {
    SimulatedReceiverProcess receiver(49);
    ASSERT_TRUE(receiver.Start({"--type", "12", "--baud", "19200"}));
    std::unique_ptr<SerialServer> server = OpenServer(49, 9600);
    struct Case {
        long baud;
        short stopBits;
        bool answered;
    };
    for (const Case& c : {Case{9600, 1, false}, Case{19200, 2, false}, Case{19200, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.baud) + " baud, " + std::to_string(c.stopBits) + " stop bits");
        ASSERT_EQ(server->SetLineParams(c.baud, 'N', 8, c.stopBits), TransportOk);
        const std::string answer = AskLine(*server, "PBVNQ,RID", kAnswerMs);
        EXPECT_EQ(answer.compare(0, 14, "$PBVNR,RID,NJ,") == 0, c.answered) << answer;
    }
    // The speed command has no answer; the receiver is at the new speed at
    // once, and the PC follows.
    EXPECT_EQ(AskLine(*server, "PBVNS,SPD,A,9", kAnswerMs), "");
    EXPECT_EQ(AskLine(*server, "PBVNQ,PRT", kAnswerMs), "");
    ASSERT_EQ(server->SetLineParams(115200, 'N', 8, 1), TransportOk);
    EXPECT_EQ(AskLine(*server, "PBVNQ,PRT", kAnswerMs), Sentence("PBVNR,PRT,A,9"));
    server->ClosePort();
    receiver.Stop();
    const std::string transcript = Joined(receiver.Transcript());
    for (const char* line : {"bytes at 9600 8N1 (answers at 19200 8N1)", "bytes at 19200 8N2 (answers at 19200 8N1)",
                             "PBVNS,SPD,A,9 -> nothing (now at 115200)", "bytes at 19200 8N1 (answers at 115200 8N1)"})
        EXPECT_NE(transcript.find(line), std::string::npos) << line << "\n" << transcript;
}

TEST(SimulatedReceiverOnSerialLine, SendsFilesAsTheInProcessSimulatorHoldsThem) {
    struct Case {
        const char* what;
        int port;
        int type;
        std::string sentence;
        bool ymodem;
        bool exact;  // the in-process simulator's bytes, whole
    };
    const Case cases[] = {
        {"a NanoJ's 'U' file by XMODEM", 50, kReceiverNanoJ,
         std::string("PBVNS,FIL,DOWNLOAD,U") + kTaggedSkyKey + ",XMODEM", false, true},
        {"a J-22's session file by YMODEM", 51, kReceiverJ22, "PBVNS,FIL,DOWNLOAD,/sdp/1,YMODEM", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedReceiverOptions options;
        options.type = c.type;
        std::unique_ptr<TextReceiverSimulator> truth = MakeSimulatedReceiver(options);
        truth->checkAnswerMode = false;
        truth->Exchange(Sentence(c.sentence), 0);
        OutgoingFile expected;
        ASSERT_TRUE(truth->HandOutFile("", -1, c.ymodem, expected));

        SimulatedReceiverProcess receiver(c.port);
        ASSERT_TRUE(receiver.Start({"--type", std::to_string(c.type), "--baud", "115200"}));
        std::unique_ptr<SerialServer> server = OpenServer(c.port, 115200);
        ServerLink link(*server, kAnswerMs);
        if (c.ymodem) {
            link.SendOnly(Sentence(c.sentence));
        } else {
            EXPECT_EQ(link.Exchange(Sentence(c.sentence), -2).bytes, Sentence("PBVNR,ACK"));
        }
        ScratchDir target;
        const std::string path = link.ReceiveFile(expected.name, static_cast<int>(expected.bytes.size()), c.ymodem,
                                                  target.Dir());
        EXPECT_FALSE(path.empty()) << "final state " << link.LastTransferState();
        const std::vector<unsigned char> bytes = ReadBytes(target.Path(expected.name));
        const std::string arrived(bytes.begin(), bytes.end());
        ASSERT_FALSE(link.Reports().empty());
        EXPECT_EQ(link.Reports().back().bytes, static_cast<long>(expected.bytes.size()));
        server->ClosePort();
        receiver.Stop();
        // Byte for byte what the receiver held. That is the in-process
        // simulator's file, where the two builds' maths libraries agree:
        // the sky's record stream holds doubles whose last bits may differ
        // between the native program and this one, so there the file's size
        // and its session header are compared.
        EXPECT_EQ(arrived, receiver.HeldFile(expected.name));
        if (c.exact) {
            EXPECT_EQ(arrived, expected.bytes);
        } else {
            EXPECT_EQ(arrived.size(), expected.bytes.size());
            EXPECT_EQ(arrived.substr(0, 70), expected.bytes.substr(0, 70));
        }
        EXPECT_NE(Joined(receiver.Transcript()).find(expected.name + " (" + std::to_string(expected.bytes.size()) +
                                                     " bytes) -> sent"),
                  std::string::npos)
            << Joined(receiver.Transcript());
    }
}

TEST(SimulatedReceiverOnSerialLine, ServesTheEnginesWholeDownload) {
    struct Case {
        const char* what;
        int port;
        int type;
        std::vector<std::string> options;
        std::vector<std::string> heard;  // transcript lines the download needs
        int result;                      // action 5's (the block protocol ends on a repeat)
    };
    const Case cases[] = {
        {"a block-protocol session with one NAKed block", 52, kReceiverQXxviii, {"--break-block", "1"},
         {"PBVNS,DWL,0 -> ", "H -> 517 bytes", "NAK -> 517 bytes", "E -> nothing"}, kAnswerRepeat},
        {"a memory-read session in hose mode", 53, kReceiverYkXvi, {},
         {"PBVNS,HOS -> ", "01 -> \"\\x01\\x01\"", "04 -> \"\\x04\"", "04 00 10 00 00 80 00 -> 256 bytes"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedReceiverProcess receiver(c.port);
        std::vector<std::string> options = {"--type", std::to_string(c.type), "--baud", "115200"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        ASSERT_TRUE(receiver.Start(options));
        std::unique_ptr<SerialServer> server = OpenServer(c.port, 115200);
        ServerLink link(*server, kAnswerMs);
        ScratchDir dir;
        PcClockYearScope clock(kSkyPcClockYear);
        LoadedEngine engine;
        StepRunner runner(link, dir.Dir());
        ASSERT_EQ(SetReceiverType(c.type), 0);
        SetOutputDir(dir.Dir().c_str());
        unsigned char count[4] = {};
        FileEntry entry;
        EXPECT_EQ(runner.Run(kActionConnect), 0) << runner.TranscriptText();
        EXPECT_EQ(runner.Run(kActionFileList, 0, nullptr, count), 0) << runner.TranscriptText();
        EXPECT_EQ(runner.Run(kActionFileEntry, 0, nullptr, &entry), 0) << runner.TranscriptText();
        RunOptions loud;
        loud.quiet = false;
        EXPECT_EQ(runner.Run(kActionDownload, 0, nullptr, nullptr, loud), c.result) << runner.TranscriptText();
        server->ClosePort();
        receiver.Stop();
        const std::string transcript = Joined(receiver.Transcript());
        for (const std::string& line : c.heard)
            EXPECT_NE(transcript.find(line), std::string::npos) << line << "\n" << transcript;
        EXPECT_EQ(transcript.find("fault"), std::string::npos) << transcript;
        // The sky's six epochs arrived whole.
        const std::string b = FileStartingWith(dir.Dir(), 'B');
        ASSERT_FALSE(b.empty());
        BFileReader reader(dir.Path(b).c_str());
        ASSERT_EQ(reader.Status(), 0);
        int epochs = 0;
        while (reader.ReadNextEpoch()) ++epochs;
        EXPECT_EQ(epochs, 6);
    }
}

TEST(SimulatedReceiverOnSerialLine, ShowsAWrongChecksumAndDebugLinesOnRequest) {
    SimulatedReceiverProcess receiver(54);
    ASSERT_TRUE(receiver.Start({"--type", "13", "--fault", "checksum:PBVNQ,RID", "--fault", "debug:PBVNQ,PRT"}));
    std::unique_ptr<SerialServer> server = OpenServer(54, 9600);
    // The debug lines come first, then the answer.
    EXPECT_EQ(AskLine(*server, "PBVNQ,PRT", kAnswerMs), Sentence("PBVNR,DBG,TRACKING 9"));
    char line[256];
    for (const std::string& expected : {Sentence("PBVNR,DBG,SPARE 0"), Sentence("PBVNR,PRT,A,5")}) {
        const short count = server->ReadLine(line, 255, -2, kAnswerMs);
        EXPECT_EQ(std::string(line, static_cast<std::size_t>(count > 0 ? count : 0)) + "\r\n", expected);
    }
    // The identification's checksum is wrong once, then right.
    std::string body, fault;
    EXPECT_FALSE(SplitSentence(AskLine(*server, "PBVNQ,RID", kAnswerMs), body, fault));
    EXPECT_TRUE(SplitSentence(AskLine(*server, "PBVNQ,RID", kAnswerMs), body, fault)) << fault;
    EXPECT_EQ(body.compare(0, 14, "PBVNR,RID,JT,3"), 0) << body;
}
