// The simulated receiver as a program of its own: a receiver of a chosen
// type on a pseudo-terminal that it owns, linked into a Wine prefix as
// COM<n>, so that a Windows program under Wine opens it as a serial port and
// sets its speed (see pseudo_terminal_line.h). Windows tests and the run
// script start it (Wine runs native programs through CreateProcess); it
// reports through files in its control folder and ends when told, when its
// lifetime is over, on SIGTERM or SIGINT, or as a fault on request.
// SimulatedReceiverUsage() lists its options.
#include <sys/stat.h>
#include <time.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pseudo_terminal_line.h"
#include "receiver_options.h"
#include "wire_receiver.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

long long NowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool Exists(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

// Writes a control file whole before it appears under its name.
void Report(const std::string& dir, const std::string& name, const std::string& text = "") {
    if (dir.empty()) return;
    const std::string path = dir + "/" + name;
    {
        std::ofstream file(path + ".tmp", std::ios::binary);
        file << text;
    }
    std::rename((path + ".tmp").c_str(), path.c_str());
}

// The control file that holds a copy of a sent file: the receiver's name
// with its folder separators replaced, so that it stays in the folder.
std::string HeldName(std::string name) {
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    return "held-" + name;
}

constexpr int kPollMs = 20;
constexpr long long kControlCheckMs = 50;

}  // namespace

int main(int argc, char** argv) {
    SimulatedReceiverOptions options;
    std::string error;
    if (!ParseSimulatedReceiverOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "%s\n\n%s", error.c_str(), SimulatedReceiverUsage());
        return 2;
    }
    if (options.prefix.empty() && std::getenv("WINEPREFIX")) options.prefix = std::getenv("WINEPREFIX");
    if (options.prefix.empty() || options.port == 0) {
        std::fprintf(stderr, "a Wine prefix (--prefix or WINEPREFIX) and --port are needed\n\n%s",
                     SimulatedReceiverUsage());
        return 2;
    }
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGHUP, OnStopSignal);
    std::signal(SIGPIPE, SIG_IGN);

    PseudoTerminalLine line;
    if (!PseudoTerminalLine::BecomeSessionLeader() || !line.Open(options.prefix, options.port, options.baud, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        Report(options.controlDir, "failed", error + "\n");
        Report(options.controlDir, "ended");
        return 3;
    }
    WireReceiver receiver(options);
    std::ofstream transcript;
    if (!options.transcriptPath.empty()) transcript.open(options.transcriptPath, std::ios::app);
    Report(options.controlDir, "ready");

    const long long start = NowMs();
    long long checked = start;
    std::string pending;
    while (!stopRequested) {
        long long now = NowMs();
        int waitMs = kPollMs;
        const long long due = receiver.NextDueMs();
        if (due >= 0 && due - now < waitMs) waitMs = due > now ? static_cast<int>(due - now) : 0;
        std::string received;
        if (!line.Exchange(received, pending, waitMs)) break;
        now = NowMs();
        if (!received.empty()) {
            const LineFraming pcLine = line.Framing();
            receiver.Receive(received, &pcLine, now);
        }
        pending += receiver.TakeDue(now);
        for (const OutgoingFile& file : receiver.TakeHandedOut())
            Report(options.controlDir, HeldName(file.name), file.bytes);
        for (const std::string& text : receiver.TakeTranscript()) transcript << text << '\n';
        transcript.flush();
        if (receiver.Gone()) break;
        if (now - checked >= kControlCheckMs) {
            checked = now;
            if (Exists(options.controlDir + "/stop")) break;
            if (options.lifetimeSeconds > 0 && now - start >= options.lifetimeSeconds * 1000LL) break;
        }
    }
    for (const std::string& text : receiver.TakeTranscript()) transcript << text << '\n';
    transcript.close();
    line.Close();
    Report(options.controlDir, "ended");
    return 0;
}
