/*
 * Plays the serial and USB transport servers on a simulated line. Reads take bytes off the line's
 * input inside a function handed to the line's Wait, which returns true once it has delivered and
 * false to go on waiting. While a whole-file receive runs, the line belongs to it: reads give 0,
 * and writes and new receives are refused. The derived servers open the port, note calls on the
 * line for the test to check, and supply the framing that writes and receives use.
 * FakeServerRegistration hands the same line to every server made under its identifiers.
 */
#include "fake_transport_servers.h"

#include <algorithm>

#include "transport_server_factory.h"

namespace {

// Copies `count` bytes out and removes `drop` bytes from the input, or `count` if that is more.
// With "AB\r\nC", a count of 2 and a drop of 4, "AB" is delivered and "C" remains. No null is
// added, and `data` must have room for `count` bytes.
short Delivered(std::string& input, std::size_t count, std::size_t drop, char* data) {
    input.copy(data, count);
    input.erase(0, count > drop ? count : drop);
    return static_cast<short>(count);
}

}  // namespace

FakeTransportServer::~FakeTransportServer() { receive_.reset(); }

short FakeTransportServer::ReadBytes(char* data, short count) {
    if (!open_) return PortNotOpen;
    if (count <= 0 || Receiving()) return 0;
    short delivered = 0;
    // With a wait of 0 this takes what is there, up to `count`, and an empty input gives 0.
    line_->Wait(0, [&](std::string& input, bool) {
        delivered = Delivered(input, std::min<std::size_t>(input.size(), static_cast<std::size_t>(count)), 0, data);
        return true;
    });
    return delivered;
}

short FakeTransportServer::ReadCount(char* data, short count, long timeoutMs) {
    if (!open_) return PortNotOpen;
    if (count <= 0 || Receiving()) return 0;
    const std::size_t wanted = static_cast<std::size_t>(count);
    short delivered = 0;
    line_->Wait(timeoutMs, [&](std::string& input, bool last) {
        // Too few bytes are left in the input until `last` is set, then handed over as they are:
        // with 10 wanted and 4 there, the caller gets 4.
        if (input.size() < wanted && !last) return false;
        delivered = Delivered(input, std::min(input.size(), wanted), 0, data);
        return true;
    });
    return delivered;
}

short FakeTransportServer::ReadLine(char* data, short max, short terminator, long timeoutMs) {
    if (!open_) return PortNotOpen;
    if (max <= 0 || Receiving()) return 0;
    const std::size_t limit = static_cast<std::size_t>(max);
    // Any negative terminator means line feed, and only then is a preceding CR dropped; a
    // terminator given by the caller keeps it.
    const char end = terminator < 0 ? '\n' : static_cast<char>(terminator);
    short delivered = 0;
    // As the serial server reads lines: the end byte (and a CR before LF)
    // dropped, a longer line cut at `max`, an incomplete one left waiting.
    line_->Wait(timeoutMs, [&](std::string& input, bool) {
        const std::size_t at = input.find(end);
        if (at != std::string::npos) {
            std::size_t length = at;
            if (terminator < 0 && length > 0 && input[length - 1] == '\r') --length;
            // "AB\r\n" delivers 2 bytes and removes 4. A line over the limit keeps its rest for
            // the next call: "ABCDEF\n" with a limit of 4 gives "ABCD", then "EF".
            delivered = length > limit ? Delivered(input, limit, 0, data) : Delivered(input, length, at + 1, data);
            return true;
        }
        // No end byte has come, but the caller's buffer can already be filled, so there is no
        // point in waiting longer.
        if (input.size() >= limit) {
            delivered = Delivered(input, limit, 0, data);
            return true;
        }
        return false;
    });
    return delivered;
}

short FakeTransportServer::WriteBytes(const char* data, short length) {
    if (!open_) return PortNotOpen;
    if (Receiving()) return TransferNotStarted;
    // The result is also kept for WriteStatus(). The two refusals above leave the status of the
    // last write attempt as it was.
    if (line_->Gone()) return writeStatus_ = SendFailed;
    if (length > 0) line_->Send(std::string(data, static_cast<std::size_t>(length)), Framing());
    return writeStatus_ = TransportOk;
}

void FakeTransportServer::PurgeInput() {
    // During a receive the waiting bytes are part of the file, so they are left alone.
    if (open_ && !Receiving()) line_->PurgeInput();
}

short FakeTransportServer::ClosePort() {
    if (!open_) return PortNotOpen;
    receive_.reset();
    open_ = false;
    return TransportOk;
}

short FakeTransportServer::StartReceive(FileReceive::Kind kind, const char* target, long size, HWND window) {
    if (!open_) return PortNotOpen;
    if (Receiving()) return TransferNotStarted;
    // The old receive refers to the old link, so it must go before the link is replaced.
    receive_.reset();
    receiveLink_ = std::make_unique<SimulatedLineLink>(*line_, Framing());
    receive_ = std::make_unique<FileReceive>(*receiveLink_, kind, target ? target : "", size, window);
    const short started = receive_->Start();
    // A receive that did not start is dropped at once.
    if (started != TransportOk) receive_.reset();
    return started;
}

short FakeTransportServer::DownloadFile(const char* targetPath, long size, HWND window) {
    return StartReceive(FileReceive::Kind::SingleFile, targetPath, size, window);
}

short FakeTransportServer::TransferFile(HWND window, const char* targetPath) {
    // The size is given as 0 for a batch, and ServerLink passes a folder as the target.
    return StartReceive(FileReceive::Kind::Batch, targetPath, 0, window);
}

short FakeSerialServer::OpenPort(short port, long baud, short parity, short dataBits, short stopBits) {
    if (open_) return PortAlreadyOpen;
    const std::string call = "open COM" + std::to_string(port);
    if (port != line_->openablePort) {
        line_->Record(call + " refused");
        return PortCannotOpen;
    }
    // LineFraming takes stop bits before data bits and parity last, unlike the parameters.
    framing_ = {baud, stopBits, dataBits, static_cast<char>(parity)};
    open_ = true;
    line_->Record(call + " " + LineText(framing_));
    // Bytes that came before the port was opened are dropped, so a session starts with an empty
    // input.
    line_->PurgeInput();
    return TransportOk;
}

short FakeSerialServer::SetLineParams(long baud, short parity, short dataBits, short stopBits) {
    if (!open_) return PortNotOpen;
    // A running receive holds a pointer to framing_ through its link, so the settings must not
    // change under it.
    if (Receiving()) return TransferNotStarted;
    framing_ = {baud, stopBits, dataBits, static_cast<char>(parity)};
    line_->Record("line " + LineText(framing_));
    return TransportOk;
}

// Needs no open port. Comparing with FALSE records any nonzero value as 1.
short FakeSerialServer::SetHandshake(BOOL first, BOOL second, BOOL third) {
    line_->Record("handshake " + std::to_string(first != FALSE) + " " + std::to_string(second != FALSE) + " " +
                  std::to_string(third != FALSE));
    return TransportOk;
}

long FakeSerialServer::InputCount() {
    if (!open_) return PortNotOpen;
    return Receiving() ? 0 : static_cast<long>(line_->InputCount());
}

long FakeSerialServer::GetModemStatus() {
    if (!open_) return 0;
    return MS_DSR_ON | (line_->clearToSend ? MS_CTS_ON : 0);
}

short FakeSerialServer::ClosePort() {
    const short closed = FakeTransportServer::ClosePort();
    // Only a close that took effect is recorded; a second one returns PortNotOpen and leaves no
    // entry.
    if (closed == TransportOk) line_->Record("close");
    return closed;
}

short FakeUsbServer::OpenDevice(short index) {
    int devices = line_->usbDevices.empty() ? 0 : 1;
    // The list separates devices by semicolons, so "A;B" counts 1 + 1 = 2 and indexes 0 and 1 are
    // accepted.
    for (char c : line_->usbDevices) devices += c == ';';
    if (open_) return PortAlreadyOpen;
    if (index < 0 || index >= devices) return NoDevice;
    open_ = true;
    line_->SetUsbDeviceOpen(true);
    line_->Record("open device " + std::to_string(index));
    return TransportOk;
}

short FakeUsbServer::ClosePort() {
    const short closed = FakeTransportServer::ClosePort();
    if (closed == TransportOk) {
        line_->SetUsbDeviceOpen(false);
        line_->Record("close device");
    }
    return closed;
}

FakeServerRegistration::FakeServerRegistration(std::shared_ptr<SimulatedLine> line) {
    for (const char* id : {CableServerId, InfraredServerId})
        RegisterTransportServer(id, [line] { return std::make_unique<FakeSerialServer>(line); });
    RegisterTransportServer(UsbServerId, [line] { return std::make_unique<FakeUsbServer>(line); });
}

FakeServerRegistration::~FakeServerRegistration() {
    for (const char* id : {CableServerId, InfraredServerId, UsbServerId}) RegisterTransportServer(id, {});
}
