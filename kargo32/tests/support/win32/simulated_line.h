#pragma once
// The PC's end of a line to a simulated receiver inside the test process:
// the wire-level receiver (wire_receiver.h) behind a lock, fed with what the
// PC sends and read as its answers fall due, what the PC did to the line,
// and the test's settings of the line. The fake transport servers
// (fake_transport_servers.h) share one with the test, which keeps it to
// set the line up and look at it afterwards; time is the real clock.
#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "wire_receiver.h"
#include "xmodem/byte_link.h"

class SimulatedLine {
public:
    explicit SimulatedLine(const SimulatedReceiverOptions& options);

    // --- set by the test before the program uses the line ---
    // The modem status's clear-to-send: low makes the program take the
    // handheld path on a cable.
    bool clearToSend = true;
    // The serial server's port list, and the one port (1-based) that opens;
    // another port's open fails with PortCannotOpen.
    std::string portList = "COM1;COM3";
    int openablePort = 3;
    // The USB server's device list (empty: no device), and the id of an
    // opened device.
    std::string usbDevices = "Receiver 1";
    short usbDeviceId = 7;

    // --- what the test looks at ---
    // One text per call that set the line, in order: "open COM3 9600 8N1",
    // "line 19200 8N1", "handshake 0 1 0", "close"; the USB server's "open
    // device 0", "close device".
    std::vector<std::string> LineCalls() const;
    // The receiver's transcript so far.
    std::vector<std::string> Transcript();
    // Posts UsbDeviceRemovedMessage (the open device's id) or
    // UsbDeviceChangeMessage to the USB server's notify window, as a device
    // that is pulled out or plugged in makes the server do; the removal
    // closes the device. False without a notify window.
    bool RemoveUsbDevice();
    bool ChangeUsbDevices();

    // --- the fake servers' side ---
    void Record(const std::string& call);
    // Bytes from the PC, on the line as the PC set it (null for USB).
    void Send(const std::string& bytes, const LineFraming* line);
    // Waits at most `timeoutMs` (ms) for the receiver's bytes: `take` is
    // called under the lock with the bytes that wait, which it may take
    // from, and with `last` set once the time is over or the receiver has
    // left the line; the wait ends when it returns true or after its last
    // call.
    template <class Take>
    void Wait(long timeoutMs, Take take);
    // The receiver has left the line.
    bool Gone();
    std::size_t InputCount();
    void PurgeInput();
    void SetNotifyWindow(HWND window);
    void SetUsbDeviceOpen(bool open);
    bool UsbDeviceOpen() const;

private:
    // Moves the receiver's due bytes into input_ (under the lock).
    void Collect();

    mutable std::mutex lock_;
    WireReceiver receiver_;
    std::string input_;
    std::vector<std::string> calls_;
    HWND notifyWindow_ = nullptr;
    bool usbOpen_ = false;
};

// The line as a file receiver's ByteLink: what a fake server's whole-file
// receive reads and writes.
class SimulatedLineLink : public ByteLink {
public:
    SimulatedLineLink(SimulatedLine& line, const LineFraming* framing) : line_(line), framing_(framing) {}

    int Read(unsigned char* buffer, int max, int timeoutMs) override;
    bool Write(const unsigned char* bytes, int count) override;
    void DiscardInput() override { line_.PurgeInput(); }
    bool AbortRequested() override { return false; }

private:
    SimulatedLine& line_;
    const LineFraming* framing_;  // the server's settings, null for USB
};

template <class Take>
void SimulatedLine::Wait(long timeoutMs, Take take) {
    const DWORD start = GetTickCount();
    const DWORD wait = static_cast<DWORD>(timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            Collect();
            const bool last = GetTickCount() - start >= wait || receiver_.Gone();
            if (take(input_, last) || last) return;
        }
        Sleep(2);
    }
}
