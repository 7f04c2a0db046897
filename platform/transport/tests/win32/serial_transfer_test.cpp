// Whole files from an independent sender (lrzsz's sx and sb) on a
// pseudo-terminal, through the serial server: what arrives, the progress
// messages on the way, and how a transfer ends when the user aborts or the
// sender dies. Each test has a port of its own; the abort atom is shared by
// the whole prefix, so these tests run one at a time with the others that
// use it.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "progress_window.h"
#include "scripted_sender.h"
#include "serial_peer.h"
#include "serial_server.h"
#include "test_files.h"
#include "transport_messages.h"

namespace {
// Generous: a test that hangs fails here instead.
constexpr DWORD kTransferWaitMs = 90000;

std::unique_ptr<SerialServer> OpenServer(int port) {
    std::unique_ptr<SerialServer> server(new SerialServer());
    server->SetBufferSizes(8192, 1024);
    EXPECT_EQ(server->OpenPort(static_cast<short>(port), 115200, 'N', 8, 1), TransportOk);
    return server;
}

// The messages of one run: 1 with rising counts, files ended by 0 (a batch
// only), then the one final state.
void ExpectReports(const std::vector<ProgressReport>& reports, const std::vector<long>& fileEnds, long finalState,
                   long finalBytes) {
    ASSERT_FALSE(reports.empty());
    std::vector<long> ends;
    long bytes = 0;
    for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
        EXPECT_TRUE(reports[i].state == 1 || reports[i].state == 0) << i << ": " << reports[i].state;
        EXPECT_GE(reports[i].bytes, bytes) << i;
        bytes = reports[i].bytes;
        if (reports[i].state == 0) ends.push_back(reports[i].bytes);
    }
    EXPECT_EQ(ends, fileEnds);
    EXPECT_EQ(reports.back().state, finalState);
    EXPECT_EQ(reports.back().bytes, finalBytes);
}
}  // namespace

TEST(SerialTransfer, XmodemFilesArriveWholeAndCutToSize) {
    struct Case {
        int port;
        const char* protocol;
    };
    const Case cases[] = {{41, "xmodem-1k"}, {42, "xmodem-checksum"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol);
        SerialPeer peer(c.port);
        std::vector<unsigned char> data = PatternBytes(10240 - 240, 5);  // 10,000 bytes: the last block is padded
        WriteBytes(peer.Path("sent.bin"), data);
        ASSERT_TRUE(peer.Start({"send", c.protocol, "sent.bin"}));
        std::unique_ptr<SerialServer> server = OpenServer(c.port);
        ScratchDir target;
        ProgressWindow window;
        ASSERT_EQ(server->DownloadFile(target.Path("received.bin").c_str(), 10000, window.Handle()), TransportOk);
        ASSERT_TRUE(window.WaitForEnd(false, kTransferWaitMs));
        window.Pump(200);
        ExpectReports(window.reports, {}, 0, 10000);
        EXPECT_EQ(ReadBytes(target.Path("received.bin")), data);
        EXPECT_EQ(peer.SenderStatus(5000), 0);
        EXPECT_EQ(server->ClosePort(), TransportOk);
    }
}

TEST(SerialTransfer, YmodemBatchStoresEachFileUnderItsLastNameComponent) {
    SerialPeer peer(43);
    std::vector<unsigned char> first = PatternBytes(10000, 6);
    std::vector<unsigned char> second = PatternBytes(3000, 7);
    WriteBytes(peer.Path("first.bin"), first);
    CreateDirectoryA(peer.Path("sub").c_str(), nullptr);
    WriteBytes(peer.Path("sub\\second.bin"), second);
    ASSERT_TRUE(peer.Start({"send", "ymodem", "first.bin", "sub/second.bin"}));
    std::unique_ptr<SerialServer> server = OpenServer(43);
    ScratchDir target;
    ProgressWindow window;
    ASSERT_EQ(server->TransferFile(window.Handle(), target.Dir().c_str()), TransportOk);
    ASSERT_TRUE(window.WaitForEnd(true, kTransferWaitMs));
    window.Pump(200);
    ExpectReports(window.reports, {10000, 13000}, 2, 13000);
    EXPECT_EQ(ReadBytes(target.Path("first.bin")), first);
    EXPECT_EQ(ReadBytes(target.Path("second.bin")), second);
    EXPECT_FALSE(FileExists(target.Path("sub")));
    EXPECT_EQ(peer.SenderStatus(5000), 0);
}

TEST(SerialTransfer, TheAbortAtomOrAClosingPortCancelsTheSender) {
    struct Case {
        const char* what;
        int port;
        bool atom;
    };
    const Case cases[] = {{"the abort atom", 44, true}, {"the port closed meanwhile", 48, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SerialPeer peer(c.port);
        WriteBytes(peer.Path("long.bin"), PatternBytes(2000000, 8));
        ASSERT_TRUE(peer.Start({"send", "xmodem-1k", "long.bin"}));
        std::unique_ptr<SerialServer> server = OpenServer(c.port);
        ScratchDir target;
        ProgressWindow window;
        ASSERT_EQ(server->DownloadFile(target.Path("long.bin").c_str(), 2000000, window.Handle()), TransportOk);
        ASSERT_TRUE(window.WaitForBytes(4096, false, kTransferWaitMs));
        ATOM atom = c.atom ? GlobalAddAtomA(AbortTransferAtom) : 0;
        if (!c.atom) EXPECT_EQ(server->ClosePort(), TransportOk);
        bool ended = window.WaitForEnd(false, kTransferWaitMs);
        if (atom) GlobalDeleteAtom(atom);
        ASSERT_TRUE(ended);
        window.Pump(200);
        EXPECT_EQ(window.reports.back().state, TransferAborted);
        EXPECT_LT(window.reports.back().bytes, 2000000);
        // The sender heard the cancel and gave up at once, well before its
        // own time-outs would have ended it.
        int status = peer.SenderStatus(10000);
        EXPECT_NE(status, -1);
        EXPECT_NE(status, 0);
    }
}

TEST(SerialTransfer, ASenderThatDiesEndsTheTransfer) {
    SerialPeer peer(45);
    WriteBytes(peer.Path("long.bin"), PatternBytes(2000000, 9));
    ASSERT_TRUE(peer.Start({"send", "xmodem-1k", "long.bin"}));
    std::unique_ptr<SerialServer> server = OpenServer(45);
    ScratchDir target;
    ProgressWindow window;
    ASSERT_EQ(server->DownloadFile(target.Path("long.bin").c_str(), 2000000, window.Handle()), TransportOk);
    ASSERT_TRUE(window.WaitForBytes(4096, false, kTransferWaitMs));
    peer.Stop();
    ASSERT_TRUE(window.WaitForEnd(false, kTransferWaitMs));
    window.Pump(200);
    long state = window.reports.back().state;
    EXPECT_TRUE(state == LinkLost || state == TransferFailed) << state;
    // Exactly one final state.
    int finals = 0;
    for (const ProgressReport& report : window.reports) finals += report.state != 1;
    EXPECT_EQ(finals, 1);
    // What arrived is on disk, no more than was reported.
    EXPECT_EQ(static_cast<long>(ReadBytes(target.Path("long.bin")).size()), window.reports.back().bytes);
}
