/*
 * Controls a native program from a Windows test through files in a scratch directory. Start
 * launches it with that directory on its command line and polls for "ready"; Stop writes "stop"
 * and polls for "ended". The transcript and the held files are read back from the same place, and
 * both waits have a time limit that ends in a test failure.
 */
#include "simulated_receiver_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>

#include "serial_peer.h"

namespace {
constexpr unsigned long kStartMs = 10000;
constexpr unsigned long kStopMs = 10000;
// Longer than any test program may run (ctest's time-out): a program left
// behind by a crashed test ends by itself.
constexpr int kLifetimeSeconds = 330;
}  // namespace

const char* SimulatedReceiverProgram() { return SIMULATED_RECEIVER_PROGRAM; }

SimulatedReceiverProcess::~SimulatedReceiverProcess() { Stop(); }

// The file is looked for before the clock is checked, so a wait of 0 still finds one that already
// exists.
bool SimulatedReceiverProcess::WaitFor(const char* name, unsigned long waitMs) const {
    const DWORD start = GetTickCount();
    while (!FileExists(dir_.Path(name))) {
        if (GetTickCount() - start >= waitMs) return false;
        Sleep(20);
    }
    return true;
}

bool SimulatedReceiverProcess::Start(const std::vector<std::string>& options) {
    const std::string program = SimulatedReceiverProgram();
    // Wine maps the Linux root to drive Z: by default, which lets a Windows file call test the
    // native path.
    if (!FileExists("Z:" + program)) {
        ADD_FAILURE() << "no simulated receiver at " << program
                      << ": it belongs to the native build (scripts/build.sh builds it)";
        return false;
    }
    const std::string dir = UnixPathOf(dir_.Dir());
    if (WinePrefix().empty() || dir.empty()) {
        ADD_FAILURE() << "the simulated receiver needs Wine and WINEPREFIX (scripts/test.sh sets it)";
        return false;
    }
    std::string command = program + " --prefix " + WinePrefix() + " --port " + std::to_string(port_) + " --control " +
                          dir + " --transcript " + dir + "/transcript.txt --lifetime " +
                          std::to_string(kLifetimeSeconds);
    for (const std::string& option : options) command += " " + option;
    if (!StartNativeProgram(command)) return false;
    // Set before the wait, so that Stop, and with it the destructor, also ends a program that was
    // launched but never reported ready.
    started_ = true;
    if (WaitFor("ready", kStartMs)) return true;
    ADD_FAILURE() << "the simulated receiver on COM" << port_ << " did not start: "
                  << (FileExists(dir_.Path("failed")) ? ReadText(dir_.Path("failed")) : "no word from it");
    return false;
}

void SimulatedReceiverProcess::Stop() {
    if (!started_) return;
    // Cleared first, so a second Stop, such as the destructor's after an explicit one, returns at
    // once without another wait or failure.
    started_ = false;
    WriteText(dir_.Path("stop"), "");
    if (!WaitFor("ended", kStopMs)) ADD_FAILURE() << "the simulated receiver on COM" << port_ << " did not stop";
}

bool SimulatedReceiverProcess::Ended() const { return FileExists(dir_.Path("ended")); }

std::string SimulatedReceiverProcess::HeldFile(const std::string& name) const {
    const std::string path = dir_.Path("held-" + name);
    return FileExists(path) ? ReadText(path) : std::string();
}

std::vector<std::string> SimulatedReceiverProcess::Transcript() const {
    std::vector<std::string> lines;
    // A missing transcript is read as empty text and gives no lines, so this may be called before
    // the program has written any.
    std::istringstream text(FileExists(dir_.Path("transcript.txt")) ? ReadText(dir_.Path("transcript.txt")) : "");
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}
