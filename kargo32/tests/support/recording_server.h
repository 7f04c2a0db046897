#pragma once
// A transport server for tests: it answers from bytes the test queues and
// records what the link asked of it (line settings, handshake, time-outs,
// what was written). RecordingServers registers one under each of the
// servers' program identifiers for the length of a test.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "transport_server.h"

class RecordingServer : public TransportServer {
public:
    short ReadBytes(char* data, short count) override;
    short WriteBytes(const char* data, short length) override;
    short WriteStatus() override { return 0; }
    void PurgeInput() override;
    short ClosePort() override;
    void SetBufferSizes(short input, short output) override;
    void GetErrorText(std::string& text, short code) override { text = "server text " + std::to_string(code); }
    BOOL InputOverflow() override { return overflow; }
    short ReadCount(char* data, short count, long timeoutMs) override;
    short ReadLine(char* data, short max, short terminator, long timeoutMs) override;
    short DownloadFile(const char* targetPath, long size, HWND window) override;
    short TransferFile(HWND window, const char* targetPath) override;
    short OpenPort(short port, long baud, short parity, short dataBits, short stopBits) override;
    short SetLineParams(long baud, short parity, short dataBits, short stopBits) override;
    short SetHandshake(BOOL first, BOOL second, BOOL third) override;
    long InputCount() override { return static_cast<long>(input.size()); }
    void GetPortList(std::string& list) override { list = portList; }
    long GetModemStatus() override { return modemStatus; }
    short OpenDevice(short index) override;
    void GetDeviceList(std::string& list) override { list = deviceList; }
    short OpenDeviceId() override { return 7; }

    // What the test sets.
    std::string input;       // bytes "received", read in order
    // Each write appends the next of these to `input` (an empty one: no
    // answer to that write), as a receiver answers each command.
    std::deque<std::string> replies;
    bool overflow = false;   // until PurgeInput
    short openResult = 0;    // OpenPort and OpenDevice
    short lineResult = 0;    // SetLineParams
    long modemStatus = 0x10; // clear to send
    std::string portList = "COM41";
    std::string deviceList;

    // What the link did.
    std::string written;
    std::vector<std::string> calls;  // operation names in order
    short openedPort = 0;
    long baud = 0;
    short parity = 0, dataBits = 0, stopBits = 0;
    BOOL handshake[3] = {-1, -1, -1};
    short bufferInput = 0, bufferOutput = 0;
    short lastMax = 0;        // ReadLine's max, ReadCount's count
    long lastTimeoutMs = 0;   // of the last ReadLine or ReadCount
    int purges = 0;
    std::string target;       // of the last DownloadFile / TransferFile
};

// Registers makers of RecordingServers under the cable, infrared and USB
// identifiers; the built-in servers come back at the end.
class RecordingServers {
public:
    RecordingServers();
    ~RecordingServers();
    RecordingServers(const RecordingServers&) = delete;
    RecordingServers& operator=(const RecordingServers&) = delete;

    // Every server made, in order (owned by the link that asked for it).
    std::vector<RecordingServer*> made;
    // The identifier each was made for.
    std::vector<std::string> madeFor;
    // Fresh servers start with these.
    long modemStatus = 0x10;
    short openResult = 0;
};
