#pragma once
// The serial server: the cable and the infrared link on \\.\COMn (see
// TransportServer for the calls). Bytes that a line read took from the port
// beyond its line stay here for the next read; InputCount and PurgeInput
// count and drop them with the port's own.
//
// Under Wine a COM port is a pseudo-terminal linked into the prefix: speed,
// stop bits, time-outs, purges and the input count work; Linux keeps 8 data
// bits without parity there whatever is set; CTS flow control never holds
// a write back; the modem status cannot be read, and clear-to-send is then
// reported on (see SerialPort::ModemStatus), so that a cable takes the
// survey-receiver path.
#include <memory>
#include <string>

#include "file_receive.h"
#include "serial_port.h"
#include "transport_server.h"

class SerialServer : public TransportServer {
public:
    SerialServer() = default;
    ~SerialServer() override;

    short ReadBytes(char* data, short count) override;
    short WriteBytes(const char* data, short length) override;
    short WriteStatus() override { return writeStatus_; }
    void PurgeInput() override;
    short ClosePort() override;
    void SetBufferSizes(short input, short output) override;
    void GetErrorText(std::string& text, short code) override;
    BOOL InputOverflow() override;
    short ReadCount(char* data, short count, long timeoutMs) override;
    short ReadLine(char* data, short max, short terminator, long timeoutMs) override;
    short DownloadFile(const char* targetPath, long size, HWND window) override;
    short TransferFile(HWND window, const char* targetPath) override;

    short OpenPort(short port, long baud, short parity, short dataBits, short stopBits) override;
    short SetLineParams(long baud, short parity, short dataBits, short stopBits) override;
    short SetHandshake(BOOL first, BOOL second, BOOL third) override;
    void PurgeOutput() override;
    long InputCount() override;
    void GetPortList(std::string& list) override;
    long GetModemStatus() override;

private:
    // A receive runs: the port is its thread's until it ends.
    bool Receiving() const { return receive_ && receive_->Running(); }
    // Moves bytes that arrive within `timeoutMs` into pending_; false when
    // the port fails.
    bool FillPending(DWORD timeoutMs);
    // Hands out `count` bytes of pending_.
    short Deliver(char* data, std::size_t count, std::size_t drop);
    short StartReceive(FileReceive::Kind kind, const char* target, long size, HWND window);

    SerialPort port_;
    SerialPortLink portLink_{port_};  // the port as a receive's line
    LineSettings line_;
    Handshake handshake_;
    DWORD inputSize_ = 8192;
    DWORD outputSize_ = 1024;
    std::string pending_;
    bool overflow_ = false;
    short writeStatus_ = TransportOk;
    std::unique_ptr<FileReceive> receive_;
};
