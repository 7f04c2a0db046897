#pragma once
// The far end of a serial line, for tests under Wine: serial_peer.sh puts a
// Linux pseudo-terminal into the Wine prefix ($WINEPREFIX) as COM<n>, with
// lrzsz's sender, or a second such port, behind it. Wine starts the native
// script but hands back no process handle; the peer reports through files
// in its own scratch folder and ends when told, or after two minutes by
// itself.
//
// Each test uses its own port number: the links live in the one prefix
// that all tests share. Ports 41 to 60 are registered in the prefix
// (scripts/env.sh), so the system's port list names them.
#include <windows.h>

#include <string>
#include <vector>

#include "test_files.h"

class SerialPeer {
public:
    explicit SerialPeer(int number);
    // Stops a peer that still runs.
    ~SerialPeer();
    SerialPeer(const SerialPeer&) = delete;
    SerialPeer& operator=(const SerialPeer&) = delete;

    int Number() const { return number_; }
    // `name` in the peer's folder (where the files a sender sends go).
    std::string Path(const std::string& name) const { return dir_.Path(name); }

    // Starts the script with `arguments` (its mode and what follows, see
    // serial_peer.sh) and waits until the port can be opened. False, with
    // the peer's log as a test failure, when it cannot be started.
    bool Start(const std::vector<std::string>& arguments);
    // Stops the peer (a sender still running is killed) and waits until its
    // links are gone.
    void Stop();
    // The sender's exit status, once it has ended within `waitMs`; -1 when
    // it has not.
    int SenderStatus(DWORD waitMs) const;
    // `stty -a` of this peer's port as Linux sees it, empty on failure.
    std::string LineSettingsSeenByLinux() const;

private:
    bool Run(const std::vector<std::string>& arguments) const;
    bool WaitForFile(const char* name, DWORD waitMs) const;

    int number_;
    ScratchDir dir_;
    std::string unixDir_;
    bool started_ = false;
};

// The Linux path of a Windows path (Wine's own mapping), empty when there
// is none.
std::string UnixPathOf(const std::string& windowsPath);
// The Wine prefix (Linux path) this test runs in, empty when it is not set.
std::string WinePrefix();
// Starts a native Linux program by its command line (its Linux path first).
// Wine hands back no process handle for it: it must report on its own.
// False, with a test failure, when it cannot be started.
bool StartNativeProgram(const std::string& commandLine);
