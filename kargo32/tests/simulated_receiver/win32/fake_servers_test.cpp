// The fake transport servers on a simulated line in the test process: they
// give the engine's conversation with every receiver family, and the
// program's line what the simulated-receiver program gives it (the same
// transcript); the serial fake records the line settings, hears only a line
// set like the receiver's and reports clear-to-send as told; the USB fake
// lists, opens, sends a file with progress messages and posts its device
// messages when asked.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "fake_transport_servers.h"
#include "loaded_engine.h"
#include "receiver_encoder.h"
#include "serial_server.h"
#include "server_link.h"
#include "simulated_receiver_process.h"
#include "step_runner.h"
#include "stream_decode_run.h"
#include "stream_sky_session.h"
#include "test_files.h"
#include "transport_messages.h"
#include "transport_server_factory.h"
#include "wendel32.h"

namespace {

constexpr long kAnswerMs = 1500;

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// A runner transcript without the folders files were received into (each
// run has a scratch folder of its own).
std::string WithoutFolders(const std::string& transcript) {
    return std::regex_replace(transcript, std::regex(" received \"[^\"]*\""), " received");
}

SimulatedReceiverOptions Receiver(int type) {
    SimulatedReceiverOptions options;
    options.type = type;
    return options;
}

// Identifies the receiver and lists it through the engine (loaded by the
// caller): the runner's transcript.
std::string IdentifyAndList(StepRunner& runner, int type, const std::string& dir) {
    EXPECT_EQ(SetReceiverType(type), 0);
    SetOutputDir(dir.c_str());
    unsigned char count[4] = {};
    EXPECT_EQ(runner.Run(kActionConnect), 0) << runner.TranscriptText();
    EXPECT_EQ(runner.Run(kActionFileList, 0, nullptr, count), 0) << runner.TranscriptText();
    int16_t entries = 0;
    std::memcpy(&entries, count, sizeof entries);
    for (int i = 0; i < entries; ++i) {
        FileEntry entry;
        EXPECT_EQ(runner.Run(kActionFileEntry, i, nullptr, &entry), 0) << runner.TranscriptText();
    }
    return runner.TranscriptText();
}

// A hidden window that keeps the USB device messages it gets.
class DeviceMessages {
public:
    DeviceMessages() { hwnd_ = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr); }
    ~DeviceMessages() { DestroyWindow(hwnd_); }
    HWND Handle() const { return hwnd_; }
    // The next USB message within a second: "removed <id>", "changed", or
    // empty.
    std::string Next() {
        MSG msg;
        for (int i = 0; i < 100; ++i) {
            if (PeekMessageA(&msg, hwnd_, UsbDeviceRemovedMessage, UsbDeviceChangeMessage, PM_REMOVE))
                return msg.message == UsbDeviceRemovedMessage ? "removed " + std::to_string(msg.wParam) : "changed";
            Sleep(10);
        }
        return "";
    }

private:
    HWND hwnd_;
};

}  // namespace

TEST(FakeTransportServers, TheSerialFakeServesEveryFamilysDownload) {
    struct Case {
        int type;
        int entry;   // a session where the receiver records one, else its plain file
        int result;  // action 5's (the block protocol ends on a repeat)
    };
    const Case cases[] = {{kReceiverYkXvi, 0, 0},        {kReceiverJXvi, 0, 0},  {kReceiverQXxviii, 0, kAnswerRepeat},
                          {kReceiverJ22, 0, 0},          {kReceiverNanoJ, 0, 0}, {kReceiverJTop, 1, 0},
                          {kReceiverRov250, 1, 0},       {kReceiverArvena, 1, 0}, {kReceiverWristPc, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("receiver type " + std::to_string(c.type));
        auto line = std::make_shared<SimulatedLine>(Receiver(c.type));
        FakeSerialServer server(line);
        ASSERT_EQ(server.OpenPort(3, 9600, 'N', 8, 1), TransportOk);
        ServerLink link(server, kAnswerMs);
        ScratchDir dir;
        PcClockYearScope clock(kSkyPcClockYear);
        LoadedEngine engine;
        StepRunner runner(link, dir.Dir());
        IdentifyAndList(runner, c.type, dir.Dir());
        RunOptions loud;
        loud.quiet = false;
        FileEntry entry;
        EXPECT_EQ(runner.Run(kActionFileEntry, c.entry, nullptr, &entry), 0) << runner.TranscriptText();
        EXPECT_EQ(runner.Run(kActionDownload, c.entry, nullptr, nullptr, loud), c.result) << runner.TranscriptText();
        const std::string transcript = Joined(line->Transcript());
        EXPECT_EQ(transcript.find("fault"), std::string::npos) << transcript;
    }
}

TEST(FakeTransportServers, TheSerialFakeGivesTheProgramsTranscriptOfAnIdentificationAndListing) {
    const int port = 55;
    SimulatedReceiverProcess process(port);
    ASSERT_TRUE(process.Start({"--type", "12"}));
    SerialServer serial;
    serial.SetBufferSizes(8192, 1024);
    ASSERT_EQ(serial.OpenPort(port, 9600, 'N', 8, 1), TransportOk);
    ScratchDir overLine, inProcess;
    ServerLink lineLink(serial, kAnswerMs);
    std::string lineRun;
    {
        LoadedEngine engine;
        StepRunner runner(lineLink, overLine.Dir());
        lineRun = IdentifyAndList(runner, kReceiverNanoJ, overLine.Dir());
    }
    serial.ClosePort();
    process.Stop();

    auto line = std::make_shared<SimulatedLine>(Receiver(kReceiverNanoJ));
    FakeSerialServer fake(line);
    ASSERT_EQ(fake.OpenPort(3, 9600, 'N', 8, 1), TransportOk);
    ServerLink fakeLink(fake, kAnswerMs);
    LoadedEngine engine;
    StepRunner runner(fakeLink, inProcess.Dir());
    EXPECT_EQ(WithoutFolders(IdentifyAndList(runner, kReceiverNanoJ, inProcess.Dir())), WithoutFolders(lineRun));
    EXPECT_EQ(Joined(line->Transcript()), Joined(process.Transcript()));
    EXPECT_NE(Joined(line->Transcript()).find("PBVNQ,FIL,NEXT -> "), std::string::npos);
}

TEST(FakeTransportServers, TheSerialFakeRecordsTheLineAndHearsOnlyTheReceiversFraming) {
    for (bool clearToSend : {true, false}) {
        SCOPED_TRACE(clearToSend ? "clear to send" : "clear-to-send low");
        auto line = std::make_shared<SimulatedLine>(Receiver(kReceiverRov250));
        line->clearToSend = clearToSend;
        FakeServerRegistration registration(line);
        std::unique_ptr<TransportServer> server;
        ASSERT_EQ(CreateTransportServer(CableServerId, server), S_OK);
        std::string ports;
        server->GetPortList(ports);
        EXPECT_EQ(ports, "COM1;COM3");
        EXPECT_EQ(server->OpenPort(2, 9600, 'N', 8, 1), PortCannotOpen);
        ASSERT_EQ(server->OpenPort(3, 9600, 'E', 7, 1), TransportOk);
        EXPECT_EQ((server->GetModemStatus() & MS_CTS_ON) != 0, clearToSend);
        // Seven data bits and even parity: noise to the receiver.
        EXPECT_EQ(AskLine(*server, "PSNKCMD,VERSION", kAnswerMs), "");
        ASSERT_EQ(server->SetLineParams(9600, 'N', 8, 1), TransportOk);
        server->SetHandshake(FALSE, TRUE, FALSE);
        EXPECT_EQ(AskLine(*server, "PSNKCMD,VERSION", kAnswerMs).compare(0, 19, "$PSNKVER,30 ROV250,"), 0);
        EXPECT_EQ(server->ClosePort(), TransportOk);
        EXPECT_EQ(line->LineCalls(), (std::vector<std::string>{"open COM2 refused", "open COM3 9600 7E1",
                                                               "line 9600 8N1", "handshake 0 1 0", "close"}));
        EXPECT_NE(Joined(line->Transcript()).find("ignored 21 bytes at 9600 7E1"), std::string::npos)
            << Joined(line->Transcript());
    }
    std::unique_ptr<TransportServer> builtIn;
    ASSERT_EQ(CreateTransportServer(CableServerId, builtIn), S_OK);
    EXPECT_EQ(dynamic_cast<FakeSerialServer*>(builtIn.get()), nullptr);
}

TEST(FakeTransportServers, TheUsbFakeSendsAFileWithProgressAndPostsItsDeviceMessages) {
    auto line = std::make_shared<SimulatedLine>(Receiver(kReceiverJTop));
    FakeServerRegistration registration(line);
    std::unique_ptr<TransportServer> server;
    ASSERT_EQ(CreateTransportServer(UsbServerId, server), S_OK);
    DeviceMessages messages;
    server->SetNotifyWindow(messages.Handle());
    std::string devices;
    server->GetDeviceList(devices);
    EXPECT_EQ(devices, "Receiver 1");
    EXPECT_EQ(server->OpenDevice(1), NoDevice);
    ASSERT_EQ(server->OpenDevice(0), TransportOk);
    EXPECT_TRUE(server->IsDeviceOpen());
    EXPECT_EQ(server->OpenDeviceId(), 7);

    // No line settings on USB; the J-Top's download names the USB transfer.
    ServerLink link(*server, kAnswerMs);
    EXPECT_EQ(link.Exchange(Sentence("PBVNS,FIL,DOWNLOAD,NOTES.TXT,USB"), -2).bytes, Sentence("PBVNR,ACK"));
    ScratchDir target;
    ASSERT_FALSE(link.ReceiveFile("NOTES.TXT", 0, false, target.Dir()).empty()) << link.LastTransferState();
    const std::string notes = ReadText(target.Path("NOTES.TXT"));
    EXPECT_EQ(notes.substr(0, 16), "notes of the day");
    ASSERT_GE(link.Reports().size(), 2u);
    EXPECT_EQ(link.Reports().front().state, TransferRunning);
    EXPECT_EQ(link.Reports().back().state, TransferFileComplete);

    EXPECT_TRUE(line->ChangeUsbDevices());
    EXPECT_EQ(messages.Next(), "changed");
    EXPECT_TRUE(line->RemoveUsbDevice());
    EXPECT_EQ(messages.Next(), "removed 7");
    EXPECT_FALSE(server->IsDeviceOpen());
    EXPECT_EQ(server->OpenDeviceId(), 0);
}
