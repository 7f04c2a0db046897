/*
 * Runs one serial port for its callers, either by direct reads and writes or by lending it to a
 * file receive. FillPending moves bytes from the port to the end of pending_, and Deliver hands
 * them out from its front, so the order on the line is kept across different kinds of read. While
 * a receive runs, reads give 0, writes are refused and the purge calls do nothing, since its
 * thread is then the port's user. A port must be open before reads, writes or transfers can work.
 */
#include "serial_server.h"

#include <algorithm>
#include <cstring>

#include "port_list.h"

namespace {
LineSettings Line(long baud, short parity, short dataBits, short stopBits) {
    LineSettings line;
    line.baud = baud;
    line.parity = static_cast<char>(parity);
    line.dataBits = dataBits;
    line.stopBits = stopBits;
    return line;
}

// Milliseconds left until `deadline` (a GetTickCount value), 0 when past.
DWORD Left(DWORD deadline) {
    DWORD now = GetTickCount();
    // The signed difference survives the wrap of the tick count: with now at 0xFFFFFFF0 and the
    // deadline at 0x10, 32 ms are left. It holds for waits below 2^31 ms.
    return static_cast<LONG>(deadline - now) > 0 ? deadline - now : 0;
}
}  // namespace

SerialServer::~SerialServer() {
    // The receive's thread works on port_ through portLink_, so it must have ended before either
    // is destroyed.
    receive_.reset();
}

short SerialServer::OpenPort(short port, long baud, short parity, short dataBits, short stopBits) {
    if (port_.IsOpen()) return PortAlreadyOpen;
    int opened = port_.Open(port, inputSize_, outputSize_);
    if (opened != TransportOk) return static_cast<short>(opened);
    LineSettings line = Line(baud, parity, dataBits, stopBits);
    int applied = port_.Apply(line, handshake_);
    if (applied != TransportOk) {
        // Refused settings leave the port closed, so that a second OpenPort is not turned away
        // with PortAlreadyOpen.
        port_.Close();
        return static_cast<short>(applied);
    }
    line_ = line;
    pending_.clear();
    overflow_ = false;
    writeStatus_ = TransportOk;
    return TransportOk;
}

short SerialServer::SetLineParams(long baud, short parity, short dataBits, short stopBits) {
    if (!port_.IsOpen()) return PortNotOpen;
    if (Receiving()) return TransferNotStarted;
    LineSettings line = Line(baud, parity, dataBits, stopBits);
    int applied = port_.Apply(line, handshake_);
    if (applied == TransportOk) line_ = line;
    return static_cast<short>(applied);
}

short SerialServer::SetHandshake(BOOL first, BOOL second, BOOL third) {
    // The switches are kept even when the port is closed or lent to a receive; the next successful
    // OpenPort or SetLineParams then applies them.
    handshake_.xonXoff = first != FALSE;
    handshake_.rtsCts = second != FALSE;
    handshake_.dtrDsr = third != FALSE;
    if (!port_.IsOpen()) return TransportOk;
    if (Receiving()) return TransferNotStarted;
    return static_cast<short>(port_.Apply(line_, handshake_));
}

short SerialServer::ClosePort() {
    if (!port_.IsOpen()) return PortNotOpen;
    // Destroying the receive waits for its thread, which must be off the port before the purges
    // and the close.
    receive_.reset();
    port_.PurgeOutput();
    port_.PurgeInput();
    port_.Close();
    pending_.clear();
    overflow_ = false;
    return TransportOk;
}

void SerialServer::SetBufferSizes(short input, short output) {
    // Zero or a negative size keeps the old one. During a receive the sizes are only noted here,
    // and the driver's buffers stay as they are.
    inputSize_ = input > 0 ? static_cast<DWORD>(input) : inputSize_;
    outputSize_ = output > 0 ? static_cast<DWORD>(output) : outputSize_;
    if (!Receiving()) port_.SetBufferSizes(inputSize_, outputSize_);
}

void SerialServer::GetErrorText(std::string& text, short code) { text = TransportCodeText(code); }

void SerialServer::PurgeInput() {
    if (!port_.IsOpen() || Receiving()) return;
    port_.PurgeInput();
    pending_.clear();
    overflow_ = false;
}

void SerialServer::PurgeOutput() {
    if (port_.IsOpen() && !Receiving()) port_.PurgeOutput();
}

long SerialServer::InputCount() {
    if (!port_.IsOpen()) return PortNotOpen;
    if (Receiving()) return 0;
    bool lost = false;
    DWORD queued = port_.QueuedInput(lost);
    // QueuedInput forgets a loss once it has told it. Keeping it here lets InputOverflow still
    // report a loss that InputCount came upon first; it stays set until a purge, a close or a new
    // open.
    overflow_ = overflow_ || lost;
    return static_cast<long>(pending_.size() + queued);
}

BOOL SerialServer::InputOverflow() {
    if (!port_.IsOpen() || Receiving()) return FALSE;
    bool lost = false;
    port_.QueuedInput(lost);
    overflow_ = overflow_ || lost;
    return overflow_;
}

long SerialServer::GetModemStatus() {
    if (!port_.IsOpen()) return 0;
    return static_cast<long>(port_.ModemStatus());
}

void SerialServer::GetPortList(std::string& list) { list = SerialPortList(); }

bool SerialServer::FillPending(DWORD timeoutMs) {
    // The pending bytes never grow beyond the input buffer size: a line
    // read hands out at most that much anyway.
    std::size_t room = inputSize_ > pending_.size() ? inputSize_ - pending_.size() : 0;
    if (room == 0) return true;
    std::string buffer(room, '\0');
    int count = port_.Read(reinterpret_cast<unsigned char*>(&buffer[0]), static_cast<int>(room), timeoutMs);
    if (count < 0) return false;
    pending_.append(buffer, 0, static_cast<std::size_t>(count));
    return true;
}

// Copies the first `count` bytes without adding a zero, then removes the larger of `count` and
// `drop`. ReadLine uses `drop` to take the line's end away unseen; 0 removes just what was copied.
// The caller keeps `count` within pending_ and the size of `data`.
short SerialServer::Deliver(char* data, std::size_t count, std::size_t drop) {
    std::memcpy(data, pending_.data(), count);
    pending_.erase(0, std::max(count, drop));
    return static_cast<short>(count);
}

short SerialServer::ReadBytes(char* data, short count) {
    if (!port_.IsOpen()) return PortNotOpen;
    if (count <= 0 || Receiving()) return 0;
    std::size_t wanted = static_cast<std::size_t>(count);
    // A port failure is not reported here: what was already pending is still handed out, possibly
    // 0 bytes.
    if (pending_.size() < wanted) FillPending(0);
    return Deliver(data, std::min(wanted, pending_.size()), 0);
}

short SerialServer::ReadCount(char* data, short count, long timeoutMs) {
    if (!port_.IsOpen()) return PortNotOpen;
    if (count <= 0 || Receiving()) return 0;
    std::size_t wanted = static_cast<std::size_t>(count);
    DWORD deadline = GetTickCount() + static_cast<DWORD>(std::max(0L, timeoutMs));
    while (pending_.size() < wanted) {
        DWORD left = Left(deadline);
        if (left == 0) {
            // One last look without waiting, so that a time-out of 0 still collects what the
            // driver holds.
            FillPending(0);
            break;
        }
        // The port returns with the first bytes that arrive, so the loop goes on with the time
        // left until the count is reached.
        if (!FillPending(left)) break;
    }
    return Deliver(data, std::min(wanted, pending_.size()), 0);
}

short SerialServer::ReadLine(char* data, short max, short terminator, long timeoutMs) {
    if (!port_.IsOpen()) return PortNotOpen;
    if (max <= 0 || Receiving()) return 0;
    const std::size_t limit = static_cast<std::size_t>(max);
    // A negative terminator means text lines: they end at a newline, and a carriage return before
    // it is dropped too.
    const char end = terminator < 0 ? '\n' : static_cast<char>(terminator);
    DWORD deadline = GetTickCount() + static_cast<DWORD>(std::max(0L, timeoutMs));
    std::size_t searched = 0;
    for (;;) {
        std::size_t at = pending_.find(end, searched);
        if (at != std::string::npos) {
            std::size_t length = at;
            if (terminator < 0 && length > 0 && pending_[length - 1] == '\r') --length;
            // A line that is too long comes in pieces: with `max` 4, "ABCDEF" and its newline give
            // "ABCD" now and "EF" on the next call.
            if (length > limit) return Deliver(data, limit, 0);
            // For "ABC", carriage return, newline, "D" in text mode, `at` is 4 and `length` 3:
            // three bytes go out, five are removed and "D" stays.
            return Deliver(data, length, at + 1);
        }
        // The bytes up to here hold no terminator, so the next search begins with the new ones.
        searched = pending_.size();
        if (pending_.size() >= limit) return Deliver(data, limit, 0);
        DWORD left = Left(deadline);
        // After a time-out or a port failure the unfinished line stays in pending_, and a later
        // call can complete it. An empty line also returns 0, but its terminator is consumed.
        if (left == 0 || !FillPending(left)) return 0;
    }
}

short SerialServer::WriteBytes(const char* data, short length) {
    if (!port_.IsOpen()) return PortNotOpen;
    if (Receiving()) return TransferNotStarted;
    // The result is kept for WriteStatus. A call refused above leaves the earlier result standing.
    writeStatus_ = port_.Write(reinterpret_cast<const unsigned char*>(data), length) ? TransportOk : SendFailed;
    return writeStatus_;
}

short SerialServer::StartReceive(FileReceive::Kind kind, const char* target, long size, HWND window) {
    if (!port_.IsOpen()) return PortNotOpen;
    if (Receiving()) return TransferNotStarted;
    // A receive that has ended gives its port back.
    receive_.reset();
    // What a line read left behind belongs to the sentences before the
    // transfer, not to it.
    pending_.clear();
    receive_.reset(new FileReceive(portLink_, kind, target ? target : "", size, window));
    short started = receive_->Start();
    // A receive that did not start is dropped at once, so that Receiving() cannot take it for a
    // running one.
    if (started != TransportOk) receive_.reset();
    return started;
}

short SerialServer::DownloadFile(const char* targetPath, long size, HWND window) {
    return StartReceive(FileReceive::Kind::SingleFile, targetPath, size, window);
}

short SerialServer::TransferFile(HWND window, const char* targetPath) {
    return StartReceive(FileReceive::Kind::Batch, targetPath, 0, window);
}
