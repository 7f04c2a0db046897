// The transport link over recording servers: sentences, answers and their
// time-outs, opening and closing, server selection, the abort atom.
#include "transport_link.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "kargo32_ids.h"
#include "message_box.h"
#include "recording_server.h"
#include "transport_messages.h"
#include "transport_server_factory.h"

namespace {
class Link : public ::testing::Test {
protected:
    // A cable link open on port index 40 at `baud`; its server.
    RecordingServer* OpenCable(long baud = 9600) {
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a pointer does not allow.
        EXPECT_EQ(link.SelectTransportServer(kLinkCable), 1);
        settings.baud = baud;
        EXPECT_EQ(link.OpenLink(40), 0);
        return servers.made.back();
    }

    RecordingServers servers;
    wincore::MessageBoxRecorder boxes;
    // The link works on these settings by reference, so they are declared before it and outlive
    // it, and the tests can read in them what the link changed.
    QelModemConnectionSettings settings;
    TransportLink link{settings};
};
}  // namespace

TEST_F(Link, SentencesGoOutWithAFreshChecksumAndLineEnd) {
    struct Case {
        const char* data;
        short length;
        std::string sent;
    };
    // A text starting with $ loses its old checksum and line end and gets new ones: the XOR of
    // "PBVNQ,RID" is 28 in hex. A text without $ loses its line end and gets nothing. A length
    // other than 0 sends just that many bytes, so the * after the third is left out.
    const Case cases[] = {
        {"$PBVNQ,RID", 0, "$PBVNQ,RID*28\r\n"},
        {"$PBVNQ,RID*28\r\n", 0, "$PBVNQ,RID*28\r\n"},
        {"$PBVNQ,FLS,0*99\r\n", 0, "$PBVNQ,FLS,0*32\r\n"},
        {"HOS\r\n", 0, "HOS"},
        {"\x05\x00\x07*", 3, std::string("\x05\x00\x07", 3)},  // raw bytes, NUL included, nothing added
    };
    RecordingServer* server = OpenCable();
    for (const Case& c : cases) {
        server->written.clear();
        EXPECT_EQ(link.SendSentence(c.data, c.length, 1, 1), 0) << c.data;
        EXPECT_EQ(server->written, c.sent) << c.data;
    }
}

TEST_F(Link, ATextTooLongForASentenceIsNotSentAtAll) {
    RecordingServer* server = OpenCable();
    // The text is refused whole instead of being cut, because a cut sentence with a fresh checksum
    // would look valid to the receiver.
    std::string text = "$" + std::string(600, 'A');
    EXPECT_EQ(link.SendSentence(text.c_str(), 0, 1, 1), kSentenceRefused);
    EXPECT_EQ(server->written, "");
}

TEST_F(Link, AnswersWaitAsLongAsTheLineSpeedNeedsWithinTheCap) {
    struct Case {
        long baud;
        short mode;
        long timeoutMs;
        short asked;  // ReadLine's max or ReadCount's count
    };
    // A slow line or a larger count lengthens the wait: a line gets 991 ms at 9600 baud and 540 ms
    // at 115200. At 1200 baud 1000 bytes reach the cap of 5000 ms. The first byte is read on its
    // own, so a count of 83 asks for 82 more.
    const Case cases[] = {
        {9600, -2, 991, 8191},
        {115200, -2, 540, 8191},
        {9600, 83, 659, 82},
        {1200, 1000, 5000, 999},
    };
    char buf[9000];
    for (const Case& c : cases) {
        RecordingServer* server = OpenCable(c.baud);
        // One byte has to be waiting, because the read whose time-out and size are checked here
        // comes after the first byte has arrived.
        server->input = "$";
        link.ReceiveResponse(buf, c.mode, sizeof buf);
        EXPECT_EQ(server->lastTimeoutMs, c.timeoutMs) << c.baud << " mode " << c.mode;
        EXPECT_EQ(server->lastMax, c.asked) << c.baud << " mode " << c.mode;
        // An open link refuses to open again, so it is closed before the next row opens it at
        // another speed.
        EXPECT_EQ(link.CloseLink(), 0);
    }

    ASSERT_EQ(link.SelectTransportServer(kLinkUsb), 1);
    ASSERT_EQ(link.OpenUsbDevice(0), 1);
    RecordingServer* usb = servers.made.back();
    // USB has no line speed to reckon with, so a line and a byte count get the same fixed
    // time-out.
    for (short mode : {short(-2), short(83)}) {
        usb->input = "$";
        link.ReceiveResponse(buf, mode, sizeof buf);
        EXPECT_EQ(usb->lastTimeoutMs, TransportLink::kUsbReadTimeoutMs) << mode;
    }
}

TEST_F(Link, ALineArrivesWithCrLfAndADebugLineAsNothing) {
    RecordingServer* server = OpenCable();
    char buf[128];
    server->input = "$PBVNR,RID,JT*00\r\n$PBVNR,DBG,free 12*00\r\n";
    // The 18 bytes include CR and LF. The checksum 00 is wrong for this text and still passes: the
    // link delivers lines unchecked, and the check is made by SendCommandAndWait.
    EXPECT_EQ(link.ReceiveResponse(buf, -2, sizeof buf), 18);
    EXPECT_STREQ(buf, "$PBVNR,RID,JT*00\r\n");
    // The debug line is taken from the input and gives 0 with an empty buffer, the same result as
    // when nothing is waiting. A caller cannot tell the two apart.
    EXPECT_EQ(link.ReceiveResponse(buf, -2, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(link.ReceiveResponse(buf, -2, sizeof buf), 0);  // nothing waiting

    server->input = "ABCDEF";
    EXPECT_EQ(link.ReceiveResponse(buf, 4, sizeof buf), 4);
    EXPECT_STREQ(buf, "ABCD");
    // Asked for five bytes with two waiting, the read returns the two and still ends them with a
    // NUL.
    EXPECT_EQ(link.ReadRawBytes(buf, 5), 2);
    EXPECT_STREQ(buf, "EF");
}

TEST_F(Link, NoReadGoesPastTheRoomLeft) {
    RecordingServer* server = OpenCable();
    char buf[32];
    // The fill character makes a write past the allowed room visible, while the real buffer is
    // large enough to take it.
    std::memset(buf, '#', sizeof buf);
    server->input = std::string(100, 'L') + "\r\n";
    EXPECT_EQ(link.ReceiveResponse(buf, -2, 20), 19);  // first byte, 16 more, CR LF, NUL
    EXPECT_EQ(server->lastMax, 16);
    EXPECT_EQ(buf[19], '\0');
    EXPECT_EQ(buf[20], '#');

    server->input = std::string(100, 'B');
    std::memset(buf, '#', sizeof buf);
    // Of the 100 bytes asked for, a room of 10 takes nine and the closing NUL.
    EXPECT_EQ(link.ReceiveResponse(buf, 100, 10), 9);
    EXPECT_EQ(buf[9], '\0');
    EXPECT_EQ(buf[10], '#');
}

TEST_F(Link, AnOverflowedInputIsDroppedAndReadsNothing) {
    RecordingServer* server = OpenCable();
    server->input = "$PBVNR,PRT,A5*00\r\n";
    // After an overflow bytes have been lost, so what is still waiting may have gaps. The read
    // drops it all and the purge resets the overflow state, even though this line looks whole.
    server->overflow = true;
    char buf[64];
    EXPECT_EQ(link.ReceiveResponse(buf, -2, sizeof buf), 0);
    EXPECT_EQ(server->input, "");
    EXPECT_FALSE(server->overflow);
}

TEST_F(Link, EveryOperationWithoutServerOrLinkDoesNothing) {
    // The buffer starts with text, so the empty string expected later shows that a failed read
    // clears it.
    char buf[16] = "x";
    EXPECT_EQ(link.OpenLink(0), kNoLink);
    EXPECT_EQ(link.ApplyLineSettings(), kNoLink);
    EXPECT_EQ(link.CloseLink(), kNoLink);
    EXPECT_EQ(link.SetLinkBaud(19200), kNoLink);
    EXPECT_EQ(link.SendSentence("$PBVNQ,RID", 0, 1, 1), kNoLink);
    EXPECT_EQ(link.StartFileDownload("C:\\X", 10, nullptr), kNoLink);
    EXPECT_EQ(link.StartFileTransfer("C:\\", nullptr), kNoLink);
    EXPECT_EQ(link.ReceiveResponse(buf, -2, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(link.ReadRawBytes(buf, 4), 0);
    EXPECT_EQ(link.GetServerErrorText(-601), "");
    EXPECT_EQ(link.GetPortListText(), "");
    EXPECT_EQ(link.GetUsbDeviceListText(256), "");
    EXPECT_EQ(link.OpenUsbDevice(0), 0);
    EXPECT_EQ(link.IsUsbDevicePresent(), 0);
    EXPECT_EQ(link.GetOpenUsbDeviceId(), 0);
    // The purge returns nothing; it just has to come back without a server to call.
    link.PurgeLinkInput();

    // A server without an open link: still nothing to send on.
    ASSERT_EQ(link.SelectTransportServer(kLinkCable), 1);
    EXPECT_EQ(link.SendSentence("$PBVNQ,RID", 0, 1, 1), kNoLink);
    EXPECT_EQ(servers.made.back()->written, "");
    // The error text and the port list need a selected server but no open link.
    EXPECT_EQ(link.GetServerErrorText(-601), "server text -601");
    EXPECT_EQ(link.GetPortListText(), "COM41");
}

TEST_F(Link, OpeningTakesTheSettingsAndAFailureGivesTheServersCodeOr1040ForInfrared) {
    RecordingServer* server = OpenCable(19200);
    // The port index counts from 0 and the server's port from 1, so index 40 opens port 41.
    EXPECT_EQ(server->openedPort, 41);
    EXPECT_EQ(server->bufferInput, 8192);
    EXPECT_EQ(server->bufferOutput, 1024);
    EXPECT_EQ(server->baud, 19200);
    EXPECT_EQ(server->parity, 'N');
    EXPECT_EQ(server->dataBits, 8);
    EXPECT_EQ(server->stopBits, 1);
    EXPECT_EQ(settings.port, 40);
    EXPECT_EQ(link.OpenLink(40), kNoLink);  // open already
    EXPECT_EQ(link.CloseLink(), 0);
    EXPECT_EQ(settings.port, -1);
    EXPECT_EQ(link.ActiveKind(), kLinkNone);

    servers.openResult = PortCannotOpen;
    struct Case {
        int kind;
        short result;
    };
    for (const Case& c : {Case{kLinkCable, PortCannotOpen}, Case{kLinkInfrared, kInfraredPortNotOpened}}) {
        ASSERT_EQ(link.SelectTransportServer(c.kind), 1);
        // A leftover port number is put in first, so the -1 expected below shows that a failed
        // open resets it.
        settings.port = 5;
        // The cable passes on the server's own code. Infrared replaces the same failure with its
        // own code.
        EXPECT_EQ(link.OpenLink(2), c.result) << c.kind;
        EXPECT_FALSE(link.SerialLinkOpen());
        EXPECT_EQ(settings.port, -1);
    }
}

TEST_F(Link, LineSettingsThatFailCloseTheLinkAgain) {
    ASSERT_EQ(link.SelectTransportServer(kLinkCable), 1);
    servers.made.back()->lineResult = LineSettingsRefused;
    EXPECT_EQ(link.OpenLink(0), LineSettingsRefused);
    EXPECT_FALSE(link.SerialLinkOpen());
    // Line settings are applied before the handshake, so a refusal there ends the opening with the
    // handshake values still at -1.
    EXPECT_EQ(servers.made.back()->handshake[0], -1);  // never reached
}

TEST_F(Link, ACableWithClearToSendLowGetsNoSecondHandshakeSwitch) {
    struct Case {
        int kind;
        long modemStatus;
        BOOL second;
    };
    // Bit 0x10 of the modem status is the one ClearToSend reports. Without it a cable gets FALSE
    // for the second switch, even when another bit is set, as in 0x20. Infrared gets TRUE whatever
    // the status says.
    const Case cases[] = {
        {kLinkCable, 0x10, TRUE},
        {kLinkCable, 0x20, FALSE},
        {kLinkInfrared, 0x00, TRUE},
    };
    for (const Case& c : cases) {
        servers.modemStatus = c.modemStatus;
        ASSERT_EQ(link.SelectTransportServer(c.kind), 1);
        ASSERT_EQ(link.OpenLink(0), 0);
        RecordingServer* server = servers.made.back();
        EXPECT_EQ(server->handshake[0], FALSE) << c.kind << " " << c.modemStatus;
        EXPECT_EQ(server->handshake[1], c.second) << c.kind << " " << c.modemStatus;
        EXPECT_EQ(server->handshake[2], FALSE) << c.kind << " " << c.modemStatus;
        EXPECT_EQ(link.ClearToSend(), (c.modemStatus & 0x10) != 0);
        EXPECT_EQ(link.CloseLink(), 0);
    }
}

TEST_F(Link, ASpeedChangeReachesTheSettingsOnlyWhenTheServerTookIt) {
    RecordingServer* server = OpenCable(9600);
    EXPECT_EQ(link.SetLinkBaud(57600), 0);
    EXPECT_EQ(settings.baud, 57600);
    EXPECT_EQ(server->baud, 57600);
    server->lineResult = LineSettingsRefused;
    EXPECT_EQ(link.SetLinkBaud(300), LineSettingsRefused);
    // The refused 300 must not reach the settings, which go on describing the speed the line
    // really has.
    EXPECT_EQ(settings.baud, 57600);
}

TEST_F(Link, TheActiveServerIsKeptAndCableAndInfraredReplaceEachOther) {
    EXPECT_EQ(link.SelectTransportServer(kLinkCable), 1);
    EXPECT_EQ(link.SelectTransportServer(kLinkCable), 1);
    EXPECT_EQ(servers.made.size(), 1u);
    EXPECT_EQ(link.SelectTransportServer(kLinkInfrared), 1);
    EXPECT_EQ(link.ActiveKind(), kLinkInfrared);
    EXPECT_EQ(link.SelectTransportServer(kLinkUsb), 1);
    EXPECT_EQ(link.SelectTransportServer(kLinkUsb), 1);
    EXPECT_EQ(link.SelectTransportServer(kLinkCable), 1);
    // Six selections make four servers. Repeating the active kind makes none, and the cable needs
    // a new server at the end because infrared had replaced its first one.
    EXPECT_EQ(servers.madeFor, (std::vector<std::string>{CableServerId, InfraredServerId, UsbServerId, CableServerId}));
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(Link, AServerThatCannotBeMadeIsReportedWithTheSystemsText) {
    // This registration replaces the cable's maker by one that yields no server. The modem and the
    // unknown kind 7 fail as well, so three boxes are expected.
    RegisterTransportServer(CableServerId, [] { return std::unique_ptr<TransportServer>(); });
    EXPECT_EQ(link.SelectTransportServer(kLinkCable), 0);
    EXPECT_EQ(link.SelectTransportServer(kLinkModem), 0);
    EXPECT_EQ(link.SelectTransportServer(7), 0);
    auto calls = boxes.Calls();
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& call : calls) {
        // A search with rfind at position 0 tests whether the text starts with these words.
        EXPECT_EQ(call.text.rfind("Create Dispatch Interface failed:\n", 0), 0u) << call.text;
        EXPECT_EQ(call.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
    char system[256] = {};
    // The system's text depends on the language of Windows, so the expected text is fetched from
    // the system and not written out.
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   static_cast<DWORD>(REGDB_E_CLASSNOTREG), 0, system, 255, nullptr);
    EXPECT_EQ(calls[1].text, std::string("Create Dispatch Interface failed:\n") + system);
    EXPECT_EQ(link.ActiveKind(), kLinkNone);
}

TEST_F(Link, AUsbDeviceThatDoesNotOpenLeavesTheLinkClosed) {
    ASSERT_EQ(link.SelectTransportServer(kLinkUsb), 1);
    RecordingServer* usb = servers.made.back();
    usb->openResult = NoDevice;
    // OpenUsbDevice returns 1 for success and 0 for failure, the other way round from OpenLink,
    // where 0 is success.
    EXPECT_EQ(link.OpenUsbDevice(0), 0);
    EXPECT_FALSE(link.UsbLinkOpen());
    EXPECT_EQ(link.CloseLink(), kNoLink);

    // The failed open has closed nothing but the link: the same server stays selected and can be
    // tried again.
    usb->openResult = 0;
    usb->deviceList = "Receiver 1";
    EXPECT_EQ(link.IsUsbDevicePresent(), 1);
    // The argument limits the length of the list, so "Receiver 1" is cut to its first four
    // characters.
    EXPECT_EQ(link.GetUsbDeviceListText(4), "Rece");
    EXPECT_EQ(link.OpenUsbDevice(0), 1);
    EXPECT_EQ(link.OpenUsbDevice(0), 0);  // open already
    EXPECT_EQ(link.ActiveKind(), kLinkUsb);
    EXPECT_EQ(link.GetOpenUsbDeviceId(), 7);
    EXPECT_EQ(link.ApplyLineSettings(), 0);
    EXPECT_EQ(link.SendSentence("$PBVNQ,PRT", 0, 1, 1), 0);
    EXPECT_EQ(usb->written, "$PBVNQ,PRT*21\r\n");
    EXPECT_EQ(link.StartFileDownload("C:\\OUT\\B.123", 100, nullptr), 0);
    EXPECT_EQ(usb->target, "C:\\OUT\\B.123");
    EXPECT_EQ(link.CloseLink(), 0);
    EXPECT_EQ(link.ActiveKind(), kLinkNone);
    EXPECT_EQ(link.GetOpenUsbDeviceId(), 0);
}

TEST_F(Link, OneAbortAtomIsHeldAndStaleOnesGoAtStart) {
    // Windows counts how often a global atom was added and finds it until every count is deleted.
    // Two leftovers therefore need two deletions at the start.
    GlobalAddAtomA(AbortTransferAtom);
    GlobalAddAtomA(AbortTransferAtom);
    ASSERT_EQ(link.InitTransportLink(), 1);
    EXPECT_EQ(GlobalFindAtomA(AbortTransferAtom), 0);

    link.AddAbortAtom();
    link.AddAbortAtom();
    EXPECT_NE(GlobalFindAtomA(AbortTransferAtom), 0);
    // The second AddAbortAtom must not have raised the count, or the atom would still be found
    // after this.
    link.DeleteAbortAtom();
    EXPECT_EQ(GlobalFindAtomA(AbortTransferAtom), 0);
    // Deleting when no atom is held must do no harm.
    link.DeleteAbortAtom();

    // The progress dialog's Cancel adds one of its own: it goes with the
    // transfer it stopped, not only at the next start, so that the next
    // transfer of this run is not stopped at once.
    link.AddAbortAtom();
    GlobalAddAtomA(AbortTransferAtom);
    link.DeleteAbortAtom();
    EXPECT_EQ(GlobalFindAtomA(AbortTransferAtom), 0);
    link.ReleaseTransportLink();
}

TEST_F(Link, AThreadWhereOleCannotStartEndsTheStart) {
    int initialised = -1;
    std::thread other([&] {
        // OLE needs a single-threaded apartment. This thread has already joined the multithreaded
        // one, so initialising OLE fails. The apartment belongs to the thread, so a separate one
        // is used and the test's own thread is left alone.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        QelModemConnectionSettings own;
        TransportLink otherLink(own);
        initialised = otherLink.InitTransportLink();
        CoUninitialize();
    });
    // The thread must have ended before its result and the recorded boxes are read.
    other.join();
    EXPECT_EQ(initialised, 0);
    auto calls = boxes.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "OLE Initializing failed");
    EXPECT_EQ(calls[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

TEST(ConnectionSettings, ResetGivesTheStartingValues) {
    QelModemConnectionSettings settings;
    // The fields are first set away from their starting values, so that a field the reset forgets
    // is noticed.
    settings.port = 3;
    settings.baud = 115200;
    settings.parity = 'E';
    settings.dataBits = 7;
    settings.stopBits = 2;
    settings.handshake1 = settings.handshake3 = 1;
    settings.handshake2 = 0;
    // The link is a temporary, yet the reset lasts, because it writes to the settings it refers to
    // and not to a copy.
    TransportLink(settings).ResetConnectionSettings();
    EXPECT_EQ(settings.port, -1);
    EXPECT_EQ(settings.baud, 9600);
    EXPECT_EQ(settings.parity, 'N');
    EXPECT_EQ(settings.dataBits, 8);
    EXPECT_EQ(settings.stopBits, 1);
    EXPECT_EQ(settings.handshake1, 0);
    EXPECT_EQ(settings.handshake2, 1);
    EXPECT_EQ(settings.handshake3, 0);
}
