// The serial server's line calls on a pseudo-terminal, with a second one
// joined to it as the far end that the test writes to and reads from
// itself: line settings as Linux sees them, line and byte-count reads with
// their time-outs, counts and purges, the port list, the modem status, and
// ports that cannot be opened.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <thread>

#include "serial_peer.h"
#include "serial_server.h"
#include "transport_codes.h"

namespace {
constexpr int kServerPort = 46;
constexpr int kFarPort = 47;

// The far end of the line, opened directly.
class FarEnd {
public:
    explicit FarEnd(int number) {
        std::string path = "\\\\.\\COM" + std::to_string(number);
        handle_ = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << path;
        COMMTIMEOUTS timeouts = {MAXDWORD, 0, 0, 0, 1000};
        SetCommTimeouts(handle_, &timeouts);
    }
    ~FarEnd() { CloseHandle(handle_); }

    void Send(const std::string& bytes) {
        DWORD written = 0;
        WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        EXPECT_EQ(written, bytes.size());
    }
    // What arrived within `ms`.
    std::string Receive(DWORD ms) {
        Sleep(ms);
        char buffer[256];
        DWORD read = 0;
        ReadFile(handle_, buffer, sizeof buffer, &read, nullptr);
        return std::string(buffer, read);
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

class SerialLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer_.Start({"pair", std::to_string(kFarPort)}));
        ASSERT_EQ(server_.OpenPort(kServerPort, 9600, 'N', 8, 1), TransportOk);
        far_.reset(new FarEnd(kFarPort));
    }
    void TearDown() override {
        far_.reset();
        server_.ClosePort();
    }

    // Lets bytes written by the far end arrive.
    static void Settle() { Sleep(150); }

    SerialPeer peer_{kServerPort};
    SerialServer server_;
    std::unique_ptr<FarEnd> far_;
};

std::string Text(const char* data, short count) { return count > 0 ? std::string(data, count) : std::string(); }
}  // namespace

TEST_F(SerialLine, LinuxSeesTheSpeedAndStopBitsSet) {
    struct Case {
        long baud;
        short stopBits;
        const char* speed;
        const char* stop;
    };
    const Case cases[] = {{19200, 1, "speed 19200 baud", " -cstopb"},
                          {57600, 2, "speed 57600 baud", " cstopb"},
                          {2400, 1, "speed 2400 baud", " -cstopb"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        ASSERT_EQ(server_.SetLineParams(c.baud, 'N', 8, c.stopBits), TransportOk);
        std::string seen = peer_.LineSettingsSeenByLinux();
        EXPECT_NE(seen.find(c.speed), std::string::npos) << seen;
        EXPECT_NE(seen.find(c.stop), std::string::npos) << seen;
    }
    EXPECT_EQ(server_.SetLineParams(0, 'N', 8, 1), LineSettingsRefused);
    EXPECT_EQ(server_.SetLineParams(9600, 'X', 8, 1), LineSettingsRefused);
    EXPECT_EQ(server_.SetLineParams(9600, 'N', 9, 1), LineSettingsRefused);
    // A refused setting leaves the line as it was.
    EXPECT_NE(peer_.LineSettingsSeenByLinux().find("speed 2400 baud"), std::string::npos);
}

TEST_F(SerialLine, LineReadsDeliverOneLineWithoutItsEnd) {
    char data[8192];
    far_->Send("$PBVNR,RID,JT*4B\r\nsecond\nthird");
    Settle();
    ASSERT_EQ(server_.ReadBytes(data, 1), 1);
    EXPECT_EQ(data[0], '$');
    short count = server_.ReadLine(data, 8191, -2, 1000);
    EXPECT_EQ(Text(data, count), "PBVNR,RID,JT*4B");
    count = server_.ReadLine(data, 8191, -2, 1000);
    EXPECT_EQ(Text(data, count), "second");
    // No line end within the time-out: nothing, and "third" stays.
    DWORD start = GetTickCount();
    EXPECT_EQ(server_.ReadLine(data, 8191, -2, 700), 0);
    EXPECT_GE(GetTickCount() - start, 600u);
    EXPECT_EQ(server_.InputCount(), 5);
    // A line that arrives in pieces within the time-out.
    std::thread late([&] {
        Sleep(300);
        far_->Send("\r\n");
    });
    count = server_.ReadLine(data, 8191, -2, 3000);
    late.join();
    EXPECT_EQ(Text(data, count), "third");
    // A line longer than the room is cut there; its rest comes next.
    far_->Send("abcdefgh\r\n");
    Settle();
    EXPECT_EQ(Text(data, server_.ReadLine(data, 5, -2, 1000)), "abcde");
    EXPECT_EQ(Text(data, server_.ReadLine(data, 5, -2, 1000)), "fgh");
    // Another terminator byte.
    far_->Send("x;y;");
    Settle();
    EXPECT_EQ(Text(data, server_.ReadLine(data, 100, ';', 1000)), "x");
}

TEST_F(SerialLine, ByteReadsWaitForTheirCountOrTheTimeOut) {
    char data[64];
    DWORD start = GetTickCount();
    EXPECT_EQ(server_.ReadBytes(data, 10), 0);
    EXPECT_LT(GetTickCount() - start, 300u);

    far_->Send("abc");
    std::thread late([&] {
        Sleep(300);
        far_->Send("de");
    });
    short count = server_.ReadCount(data, 5, 3000);
    late.join();
    EXPECT_EQ(Text(data, count), "abcde");

    far_->Send("xyz");
    start = GetTickCount();
    count = server_.ReadCount(data, 5, 600);
    EXPECT_EQ(Text(data, count), "xyz");
    EXPECT_GE(GetTickCount() - start, 500u);

    far_->Send("0123456789");
    Settle();
    EXPECT_EQ(server_.InputCount(), 10);
    EXPECT_EQ(Text(data, server_.ReadBytes(data, 4)), "0123");
    EXPECT_EQ(Text(data, server_.ReadBytes(data, 64)), "456789");
}

TEST_F(SerialLine, PurgeDropsWhatNobodyRead) {
    char data[64];
    far_->Send("junk\r\nmore junk");
    Settle();
    EXPECT_EQ(Text(data, server_.ReadLine(data, 64, -2, 1000)), "junk");  // "more junk" stays with the server
    far_->Send("and more");
    Settle();
    server_.PurgeInput();
    EXPECT_EQ(server_.InputCount(), 0);
    EXPECT_EQ(server_.ReadBytes(data, 64), 0);
    EXPECT_FALSE(server_.InputOverflow());
}

TEST_F(SerialLine, WritesReachTheFarEnd) {
    EXPECT_EQ(server_.WriteBytes("$PBVNQ,RID*28\r\n", 15), TransportOk);
    EXPECT_EQ(server_.WriteStatus(), TransportOk);
    EXPECT_EQ(far_->Receive(150), "$PBVNQ,RID*28\r\n");
}

TEST_F(SerialLine, ThePortIsListedAndReportsClearToSend) {
    std::string list;
    server_.GetPortList(list);
    EXPECT_EQ(list.compare(0, 3, "COM"), 0) << list;
    EXPECT_NE((";" + list + ";").find(";COM46;"), std::string::npos) << list;
    EXPECT_TRUE(server_.GetModemStatus() & MS_CTS_ON);
}

TEST_F(SerialLine, PortsThatCannotBeOpened) {
    EXPECT_EQ(server_.OpenPort(kServerPort, 9600, 'N', 8, 1), PortAlreadyOpen);
    SerialServer other;
    EXPECT_EQ(other.OpenPort(58, 9600, 'N', 8, 1), PortCannotOpen);   // listed, nothing linked to it
    EXPECT_EQ(other.OpenPort(250, 9600, 'N', 8, 1), PortCannotOpen);  // no such port
    EXPECT_EQ(other.OpenPort(0, 9600, 'N', 8, 1), PortCannotOpen);
    char data[8];
    EXPECT_EQ(other.ReadBytes(data, 8), PortNotOpen);
    EXPECT_EQ(other.WriteBytes("x", 1), PortNotOpen);
    EXPECT_EQ(other.ClosePort(), PortNotOpen);
    // Settings a port does not take leave it closed.
    far_.reset();
    ASSERT_EQ(server_.ClosePort(), TransportOk);
    EXPECT_EQ(server_.OpenPort(kServerPort, 9600, 'N', 8, 3), LineSettingsRefused);
    EXPECT_EQ(server_.ReadBytes(data, 8), PortNotOpen);
    EXPECT_EQ(server_.OpenPort(kServerPort, 9600, 'N', 8, 1), TransportOk);
}
