/*
 * Plays the transport under a link from memory: reads drain the `input` string, writes collect in
 * `written` and may release the next queued reply into `input`. No read waits, so a test queues
 * its bytes or replies before the link asks for them; the time-outs are only noted.
 * RecordingServers plugs such servers in under the three identifiers and keeps plain pointers to
 * them for the test to inspect.
 */
#include "recording_server.h"

#include <algorithm>
#include <cstring>

#include "transport_server_factory.h"

namespace {
// Removes what it hands over: with "ABCDE" and a count of 3 it returns 3 and leaves "DE". A short
// supply gives fewer bytes, an empty one 0.
short Take(std::string& input, char* data, int count) {
    int n = std::min<int>(count, static_cast<int>(input.size()));
    std::memcpy(data, input.data(), n);
    input.erase(0, n);
    return static_cast<short>(n);
}

const char* const kIds[] = {CableServerId, InfraredServerId, UsbServerId};
}  // namespace

short RecordingServer::ReadBytes(char* data, short count) { return Take(input, data, count); }

short RecordingServer::WriteBytes(const char* data, short length) {
    calls.push_back("WriteBytes");
    written.append(data, length);
    // An empty entry still uses up its turn, which keeps later replies in step with their writes.
    // Replies go behind unread bytes.
    if (!replies.empty()) {
        input += replies.front();
        replies.pop_front();
    }
    return 0;
}

void RecordingServer::PurgeInput() {
    calls.push_back("PurgeInput");
    input.clear();
    overflow = false;
    ++purges;
}

short RecordingServer::ClosePort() {
    calls.push_back("ClosePort");
    return 0;
}

void RecordingServer::SetBufferSizes(short in, short out) {
    bufferInput = in;
    bufferOutput = out;
}

short RecordingServer::ReadCount(char* data, short count, long timeoutMs) {
    lastMax = count;
    lastTimeoutMs = timeoutMs;
    return Take(input, data, count);
}

short RecordingServer::ReadLine(char* data, short max, short terminator, long timeoutMs) {
    calls.push_back("ReadLine");
    lastMax = max;
    lastTimeoutMs = timeoutMs;
    size_t end = input.find('\n');
    // An unfinished line stays in `input` until its newline arrives. The result is 0 here and for
    // an empty line too, but the empty line is consumed.
    if (end == std::string::npos) return 0;
    std::string line = input.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The carriage return is already off, so it does not count towards `max`. With a `max` of 4,
    // "ABCDEF\r\n" gives "ABCD" now and "EF" on the next read.
    if (line.size() > static_cast<size_t>(max)) {
        // The rest of a long line stays for the next read.
        std::memcpy(data, line.data(), max);
        input.erase(0, max);
        return max;
    }
    std::memcpy(data, line.data(), line.size());
    input.erase(0, end + 1);
    return static_cast<short>(line.size());
}

short RecordingServer::DownloadFile(const char* targetPath, long size, HWND window) {
    target = targetPath;
    return 0;
}

short RecordingServer::TransferFile(HWND window, const char* targetPath) {
    target = targetPath;
    return 0;
}

short RecordingServer::OpenPort(short port, long speed, short parityLetter, short data, short stop) {
    calls.push_back("OpenPort");
    // The settings are recorded even when `openResult` reports a failure, unlike in SetLineParams,
    // where a failure leaves the old ones.
    openedPort = port;
    baud = speed;
    parity = parityLetter;
    dataBits = data;
    stopBits = stop;
    return openResult;
}

short RecordingServer::SetLineParams(long speed, short parityLetter, short data, short stop) {
    calls.push_back("SetLineParams");
    if (lineResult != 0) return lineResult;
    baud = speed;
    parity = parityLetter;
    dataBits = data;
    stopBits = stop;
    return 0;
}

short RecordingServer::SetHandshake(BOOL first, BOOL second, BOOL third) {
    calls.push_back("SetHandshake");
    handshake[0] = first;
    handshake[1] = second;
    handshake[2] = third;
    return 0;
}

short RecordingServer::OpenDevice(short index) {
    calls.push_back("OpenDevice");
    return openResult;
}

RecordingServers::RecordingServers() {
    for (const char* id : kIds) {
        std::string name = id;
        RegisterTransportServer(id, [this, name] {
            auto server = std::make_unique<RecordingServer>();
            // Copied when the server is made, so a later change reaches only servers made after
            // it.
            server->modemStatus = modemStatus;
            server->openResult = openResult;
            // The pointer is noted before ownership moves to the caller; it is good only while
            // that owner keeps the server.
            made.push_back(server.get());
            madeFor.push_back(name);
            return std::unique_ptr<TransportServer>(std::move(server));
        });
    }
}

RecordingServers::~RecordingServers() {
    // The registered makers hold `this`, so they must be withdrawn before the object goes.
    for (const char* id : kIds) RegisterTransportServer(id, nullptr);
}
