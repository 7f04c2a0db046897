#pragma once
// One COM port opened as \\.\COMn, owned: line settings, bounded reads and
// writes, purges, queue and modem status. Not shared between threads: while
// a file receive runs, only its thread uses the port.
#include <windows.h>

#include "xmodem/byte_link.h"

struct LineSettings {
    long baud = 9600;   // bits/s
    char parity = 'N';  // 'N', 'E', 'O', 'M', 'S' (either case)
    int dataBits = 8;   // 5..8
    int stopBits = 1;   // 1 or 2
};

// The three switches of TransportServer::SetHandshake.
struct Handshake {
    bool xonXoff = false;
    bool rtsCts = true;
    bool dtrDsr = false;
};

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort() { Close(); }
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens COM`number` (1-based) with the given driver buffer sizes
    // (bytes): 0, PortCannotOpen (no such port, or no device behind it) or
    // PortInUse.
    int Open(int number, DWORD inputSize, DWORD outputSize);
    void Close();
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    void SetBufferSizes(DWORD inputSize, DWORD outputSize);

    // Applies the line and the handshake: 0, or LineSettingsRefused (the
    // port keeps what it had).
    int Apply(const LineSettings& line, const Handshake& handshake);

    // Waits at most `timeoutMs` for a first byte, then takes up to `max`
    // bytes that are already there. The count; 0 when nothing came; -1 when
    // the port fails or its device has gone away.
    int Read(unsigned char* buffer, int max, DWORD timeoutMs);
    // Sends all `count` bytes within a time that the speed allows (plus a
    // second); false when they did not all go.
    bool Write(const unsigned char* bytes, int count);
    void PurgeInput();
    void PurgeOutput();
    // Bytes waiting in the driver; `overflow` set when some were lost since
    // the last call.
    DWORD QueuedInput(bool& overflow);
    // MS_CTS_ON, MS_DSR_ON, MS_RING_ON, MS_RLSD_ON as the line has them.
    // When the driver cannot tell (Wine on a pseudo-terminal answers
    // ERROR_NOT_SUPPORTED), clear-to-send is reported on: a cable to a
    // survey receiver holds it on, and the program takes a line without it
    // for a handheld.
    DWORD ModemStatus();

private:
    bool SetTimeouts(DWORD interval, DWORD total);
    // The driver's status: bytes waiting in `queued`; false when the device
    // has gone (a USB adapter pulled, the far end of a pseudo-terminal
    // closed: that reads as silence, only the status call fails).
    bool Status(DWORD& queued);

    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD inputSize_ = 8192;
    DWORD outputSize_ = 1024;
    DWORD writeMsPerByte_ = 2;  // from the speed: a byte's time, rounded up, twice
    COMMTIMEOUTS timeouts_ = {};
    bool timeoutsSet_ = false;
    bool inputLost_ = false;  // input lost since QueuedInput last told it
};

// An open port as a file receiver's line.
class SerialPortLink : public ByteLink {
public:
    explicit SerialPortLink(SerialPort& port) : port_(port) {}

    int Read(unsigned char* buffer, int max, int timeoutMs) override {
        return port_.Read(buffer, max, static_cast<DWORD>(timeoutMs));
    }
    bool Write(const unsigned char* bytes, int count) override { return port_.Write(bytes, count); }
    void DiscardInput() override { port_.PurgeInput(); }
    bool AbortRequested() override { return false; }

private:
    SerialPort& port_;
};
