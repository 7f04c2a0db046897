#pragma once
// Fake transport servers on a simulated line (simulated_line.h) for the
// program's tests: a serial server and a USB server that behave as the real
// ones do where the program relies on them (transport_server.h), with the
// simulated receiver at the far end. The serial fake records every line
// setting (data bits and parity too, which a pseudo-terminal cannot show),
// hears only what is sent on a line set like the receiver's, and reports
// clear-to-send as the test set it; the USB fake lists the test's devices
// and posts its device messages when the test asks (SimulatedLine). Both
// receive whole files on a thread with TransferProgressMessage, as the real
// serial server does. FakeServerRegistration puts them under the servers'
// identifiers, so that the program creates them as it creates the real ones.
#include <memory>
#include <string>

#include "file_receive.h"
#include "simulated_line.h"
#include "transport_server.h"

// What both kinds share: reads, writes and whole-file receives.
class FakeTransportServer : public TransportServer {
public:
    explicit FakeTransportServer(std::shared_ptr<SimulatedLine> line) : line_(std::move(line)) {}
    ~FakeTransportServer() override;

    short ReadBytes(char* data, short count) override;
    short WriteBytes(const char* data, short length) override;
    short WriteStatus() override { return writeStatus_; }
    void PurgeInput() override;
    short ClosePort() override;
    void SetBufferSizes(short input, short output) override {}
    void GetErrorText(std::string& text, short code) override { text = TransportCodeText(code); }
    BOOL InputOverflow() override { return FALSE; }
    short ReadCount(char* data, short count, long timeoutMs) override;
    short ReadLine(char* data, short max, short terminator, long timeoutMs) override;
    short DownloadFile(const char* targetPath, long size, HWND window) override;
    short TransferFile(HWND window, const char* targetPath) override;

protected:
    // The line settings the receiver sees the bytes on; null: USB.
    virtual const LineFraming* Framing() const = 0;
    // A receive runs: the line is its thread's until it ends.
    bool Receiving() const { return receive_ && receive_->Running(); }

    std::shared_ptr<SimulatedLine> line_;
    bool open_ = false;

private:
    short StartReceive(FileReceive::Kind kind, const char* target, long size, HWND window);

    short writeStatus_ = TransportOk;
    std::unique_ptr<SimulatedLineLink> receiveLink_;
    std::unique_ptr<FileReceive> receive_;
};

class FakeSerialServer : public FakeTransportServer {
public:
    using FakeTransportServer::FakeTransportServer;

    short OpenPort(short port, long baud, short parity, short dataBits, short stopBits) override;
    short SetLineParams(long baud, short parity, short dataBits, short stopBits) override;
    short SetHandshake(BOOL first, BOOL second, BOOL third) override;
    long InputCount() override;
    void GetPortList(std::string& list) override { list = line_->portList; }
    long GetModemStatus() override;
    short ClosePort() override;

protected:
    const LineFraming* Framing() const override { return &framing_; }

private:
    LineFraming framing_;
};

class FakeUsbServer : public FakeTransportServer {
public:
    using FakeTransportServer::FakeTransportServer;

    void SetNotifyWindow(HWND window) override { line_->SetNotifyWindow(window); }
    short OpenDevice(short index) override;
    void GetDeviceList(std::string& list) override { list = line_->usbDevices; }
    BOOL IsDeviceOpen() override { return open_ && line_->UsbDeviceOpen(); }
    short OpenDeviceId() override { return IsDeviceOpen() ? line_->usbDeviceId : 0; }
    short ClosePort() override;

protected:
    const LineFraming* Framing() const override { return nullptr; }
};

// While it lives, the cable and infrared identifiers make serial fakes and
// the USB identifier a USB fake, all on `line`; its end puts the built-in
// servers back.
class FakeServerRegistration {
public:
    explicit FakeServerRegistration(std::shared_ptr<SimulatedLine> line);
    ~FakeServerRegistration();
    FakeServerRegistration(const FakeServerRegistration&) = delete;
    FakeServerRegistration& operator=(const FakeServerRegistration&) = delete;
};
