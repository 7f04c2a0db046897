// The servers by program identifier, the USB server without devices, and
// the texts of our result codes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "transport_codes.h"
#include "transport_server_factory.h"

namespace {
// A server a test puts in place of the built-in one.
class NamedServer : public TransportServer {
public:
    short ReadBytes(char*, short) override { return 0; }
    short WriteBytes(const char*, short) override { return 0; }
    short WriteStatus() override { return 0; }
    void PurgeInput() override {}
    short ClosePort() override { return 0; }
    void SetBufferSizes(short, short) override {}
    // The one answer the tests look at: "fake" shows that this server, not a built-in one, was
    // made. The other overrides return fixed values so that the class can be instantiated.
    void GetErrorText(std::string& text, short) override { text = "fake"; }
    BOOL InputOverflow() override { return FALSE; }
    short ReadCount(char*, short, long) override { return 0; }
    short ReadLine(char*, short, short, long) override { return 0; }
    short DownloadFile(const char*, long, HWND) override { return 0; }
    short TransferFile(HWND, const char*) override { return 0; }
};

std::string ErrorText(TransportServer& server, short code) {
    std::string text;
    server.GetErrorText(text, code);
    return text;
}
}  // namespace

TEST(TransportServerFactory, MakesTheServersByProgramIdentifier) {
    std::unique_ptr<TransportServer> server;
    // The last identifier repeats the first in lower case: the lookup must ignore case. All four
    // rounds share one pointer, so each create has to replace the server from the round before.
    for (const char* id : {"RvCm32.Document", "RvIR.Document", "RvUSB.Document", "rvcm32.document"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CreateTransportServer(id, server), S_OK);
        EXPECT_NE(server, nullptr);
    }
    // No modem server.
    EXPECT_EQ(CreateTransportServer("RvMd32.Document", server), REGDB_E_CLASSNOTREG);
    // The pointer still held the loop's last server before the failed call, so null here proves
    // that a failure clears it instead of leaving an old server behind.
    EXPECT_EQ(server, nullptr);
    EXPECT_EQ(CreateTransportServer(nullptr, server), REGDB_E_CLASSNOTREG);
}

TEST(TransportServerFactory, TestsRegisterTheirOwnServersAndPutTheBuiltInOnesBack) {
    std::unique_ptr<TransportServer> server;
    // Registrations outlive the server objects and are seen by later creates, so each one made
    // here is undone below; otherwise the USB test could get the fake.
    RegisterTransportServer(UsbServerId, [] { return std::unique_ptr<TransportServer>(new NamedServer()); });
    RegisterTransportServer("RvMd32.Document", [] { return std::unique_ptr<TransportServer>(new NamedServer()); });
    ASSERT_EQ(CreateTransportServer(UsbServerId, server), S_OK);
    EXPECT_EQ(ErrorText(*server, -610), "fake");
    EXPECT_EQ(CreateTransportServer("RvMd32.Document", server), S_OK);
    // A null maker takes the replacement away. An identifier with a built-in server gets that one
    // back, while "RvMd32.Document" has none and is unknown again.
    RegisterTransportServer(UsbServerId, nullptr);
    RegisterTransportServer("RvMd32.Document", nullptr);
    ASSERT_EQ(CreateTransportServer(UsbServerId, server), S_OK);
    EXPECT_NE(ErrorText(*server, -610), "fake");
    EXPECT_EQ(CreateTransportServer("RvMd32.Document", server), REGDB_E_CLASSNOTREG);
    // A maker that makes nothing.
    RegisterTransportServer(CableServerId, [] { return std::unique_ptr<TransportServer>(); });
    // The identifier is known but its maker returned no object, hence E_FAIL and not
    // REGDB_E_CLASSNOTREG.
    EXPECT_EQ(CreateTransportServer(CableServerId, server), E_FAIL);
    RegisterTransportServer(CableServerId, nullptr);
    EXPECT_EQ(CreateTransportServer(CableServerId, server), S_OK);
}

TEST(UsbServer, HasNoDevicesAndNoLink) {
    std::unique_ptr<TransportServer> usb;
    ASSERT_EQ(CreateTransportServer(UsbServerId, usb), S_OK);
    // Filled beforehand so that the check fails if the call leaves the caller's text untouched or
    // appends to it.
    std::string list = "stale";
    usb->GetDeviceList(list);
    EXPECT_EQ(list, "");
    EXPECT_EQ(usb->OpenDevice(0), NoDevice);
    EXPECT_FALSE(usb->IsDeviceOpen());
    EXPECT_EQ(usb->OpenDeviceId(), 0);
    char data[4];
    EXPECT_EQ(usb->ReadBytes(data, 4), PortNotOpen);
    EXPECT_EQ(usb->ClosePort(), PortNotOpen);
    EXPECT_EQ(usb->DownloadFile("C:\\x.bin", 10, nullptr), PortNotOpen);
}

TEST(TransportCodes, EveryCodeHasItsOwnText) {
    std::set<std::string> texts;
    // From -614 to -600 inclusive makes 15 codes. Success (0) lies outside the loop and is not
    // checked here.
    for (int code = -614; code <= -600; ++code) {
        std::string text = TransportCodeText(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.find("Transport error"), std::string::npos) << code;
        // The set drops duplicates, so two codes sharing a text would leave fewer than 15 entries.
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 15u);
    EXPECT_EQ(TransportCodeText(-42), "Transport error -42.");
}
