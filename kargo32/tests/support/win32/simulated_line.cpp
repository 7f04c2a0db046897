/*
 * Passes bytes between callers and a wire-level receiver that runs inside the process. Sent bytes
 * go straight into the receiver, and its answers move into one input buffer whenever a call
 * collects what has fallen due. One mutex guards the receiver, the buffer, the recorded calls and
 * the USB state, so Collect and NowMs expect it to be held already. The link at the end gives a
 * file receive timed reads and writes over the same buffer.
 */
#include "simulated_line.h"

#include "transport_messages.h"

namespace {
// The tick count without its wrap (called under the line's lock).
long long NowMs() {
    // GetTickCount is a 32-bit count that wraps after about 49.7 days. A reading below the last
    // one adds 2^32, so 4294967290 followed by 5 gives 4294967301 and due times keep their order.
    static DWORD last = GetTickCount();
    static long long wraps = 0;
    const DWORD now = GetTickCount();
    if (now < last) wraps += 1LL << 32;
    last = now;
    return wraps + now;
}
}  // namespace

SimulatedLine::SimulatedLine(const SimulatedReceiverOptions& options) : receiver_(options) {}

std::vector<std::string> SimulatedLine::LineCalls() const {
    std::lock_guard<std::mutex> hold(lock_);
    return calls_;
}

std::vector<std::string> SimulatedLine::Transcript() {
    std::lock_guard<std::mutex> hold(lock_);
    return receiver_.Transcript();
}

void SimulatedLine::Record(const std::string& call) {
    std::lock_guard<std::mutex> hold(lock_);
    calls_.push_back(call);
}

void SimulatedLine::Send(const std::string& bytes, const LineFraming* line) {
    std::lock_guard<std::mutex> hold(lock_);
    Collect();
    receiver_.Receive(bytes, line, NowMs());
}

void SimulatedLine::Collect() { input_ += receiver_.TakeDue(NowMs()); }

bool SimulatedLine::Gone() {
    std::lock_guard<std::mutex> hold(lock_);
    return receiver_.Gone();
}

std::size_t SimulatedLine::InputCount() {
    std::lock_guard<std::mutex> hold(lock_);
    Collect();
    return input_.size();
}

void SimulatedLine::PurgeInput() {
    std::lock_guard<std::mutex> hold(lock_);
    // Collecting first drops the answers that are already due as well. Those still waiting out
    // their latency stay in the receiver and arrive after the purge.
    Collect();
    input_.clear();
}

void SimulatedLine::SetNotifyWindow(HWND window) {
    std::lock_guard<std::mutex> hold(lock_);
    notifyWindow_ = window;
}

void SimulatedLine::SetUsbDeviceOpen(bool open) {
    std::lock_guard<std::mutex> hold(lock_);
    usbOpen_ = open;
}

bool SimulatedLine::UsbDeviceOpen() const {
    std::lock_guard<std::mutex> hold(lock_);
    return usbOpen_;
}

bool SimulatedLine::RemoveUsbDevice() {
    HWND window;
    {
        std::lock_guard<std::mutex> hold(lock_);
        window = notifyWindow_;
        // The device counts as closed even when no window is set and the call returns false.
        usbOpen_ = false;
    }
    return window && PostMessageA(window, UsbDeviceRemovedMessage, static_cast<WPARAM>(usbDeviceId), 0);
}

bool SimulatedLine::ChangeUsbDevices() {
    HWND window;
    {
        std::lock_guard<std::mutex> hold(lock_);
        window = notifyWindow_;
    }
    return window && PostMessageA(window, UsbDeviceChangeMessage, 0, 0);
}

// Returns as soon as input waits, with at most `max` bytes: 5 waiting and a `max` of 3 give 3 and
// leave 2 for the next read. Input already collected is handed over before -1 reports that the
// receiver has left.
int SimulatedLineLink::Read(unsigned char* buffer, int max, int timeoutMs) {
    int count = 0;
    line_.Wait(timeoutMs, [&](std::string& input, bool) {
        if (input.empty()) return false;
        count = static_cast<int>(input.size() < static_cast<std::size_t>(max) ? input.size() : max);
        input.copy(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(count));
        input.erase(0, static_cast<std::size_t>(count));
        return true;
    });
    return count == 0 && line_.Gone() ? -1 : count;
}

bool SimulatedLineLink::Write(const unsigned char* bytes, int count) {
    if (line_.Gone()) return false;
    line_.Send(std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count)), framing_);
    return true;
}
