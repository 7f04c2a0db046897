/*
 * Runs a native script from a Wine process to act as the far end of a serial port, and talks to it
 * through files in a shared folder. Start launches the script and waits for "ready"; Stop writes
 * "stop" and waits for "ended". The queries in between wait for result files in the same way. The
 * script gets the folder as a Unix path, so that path must be resolved before anything is started.
 */
#include "serial_peer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

std::string WinePrefix() {
    char value[MAX_PATH] = "";
    DWORD length = GetEnvironmentVariableA("WINEPREFIX", value, sizeof value);
    // For a value that does not fit, the call returns the size it needs, which is at least sizeof
    // value. That counts as not set.
    return length > 0 && length < sizeof value ? value : "";
}

bool StartNativeProgram(const std::string& commandLine) {
    // CreateProcessA takes a writable buffer, so the constant argument is copied.
    std::string command = commandLine;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start " << commandLine << ": error " << GetLastError();
        return false;
    }
    // For a native program Wine gives no process handle and leaves stray
    // values in the rest, which may name a handle of ours: only a real
    // process handle (never here, but a Windows program) is closed.
    if (process.hProcess) {
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    return true;
}

std::string UnixPathOf(const std::string& windowsPath) {
    using ToUnix = char*(CDECL*)(LPCWSTR);
    // Looked up at run time because Wine alone exports it. On Windows the result is an empty path,
    // which Start reports as a failure.
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return std::string();
    // One more for the closing zero, which the length of -1 makes the conversion include.
    std::wstring wide(windowsPath.size() + 1, L'\0');
    int length = MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    if (length <= 0) return std::string();
    char* unixPath = toUnix(wide.c_str());
    if (!unixPath) return std::string();
    std::string result = unixPath;
    // Wine allocates the path on the process heap and leaves it to the caller to free, after it
    // has been copied.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

SerialPeer::SerialPeer(int number) : number_(number) {
    unixDir_ = UnixPathOf(dir_.Dir());
    while (!unixDir_.empty() && unixDir_.back() == '/') unixDir_.pop_back();
}

SerialPeer::~SerialPeer() { Stop(); }

bool SerialPeer::Run(const std::vector<std::string>& arguments) const {
    // The words are joined by plain spaces, so none of them may contain one.
    std::string command = std::string("/bin/bash ") + SERIAL_PEER_SCRIPT + " " + unixDir_ + " " + WinePrefix() + " " +
                          std::to_string(number_);
    for (const std::string& argument : arguments) command += " " + argument;
    return StartNativeProgram(command);
}

bool SerialPeer::WaitForFile(const char* name, DWORD waitMs) const {
    DWORD start = GetTickCount();
    do {
        if (FileExists(Path(name))) return true;
        Sleep(20);
    } while (GetTickCount() - start < waitMs);
    // One last look, for a file that came during the final sleep.
    return FileExists(Path(name));
}

bool SerialPeer::Start(const std::vector<std::string>& arguments) {
    if (WinePrefix().empty() || unixDir_.empty()) {
        ADD_FAILURE() << "the serial peer needs Wine and WINEPREFIX (scripts/test.sh sets it)";
        return false;
    }
    if (!Run(arguments)) return false;
    // Set before the wait, so that Stop also ends a script that was launched but never became
    // ready.
    started_ = true;
    if (WaitForFile("ready", 10000)) return true;
    ADD_FAILURE() << "the serial peer on COM" << number_ << " did not start:\n" << ReadText(Path("peer.log"));
    return false;
}

void SerialPeer::Stop() {
    if (!started_) return;
    // Cleared first, so a second call, such as the destructor's after an explicit Stop, does
    // nothing.
    started_ = false;
    WriteText(Path("stop"), "");
    if (!WaitForFile("ended", 10000)) ADD_FAILURE() << "the serial peer on COM" << number_ << " did not stop";
}

int SerialPeer::SenderStatus(DWORD waitMs) const {
    // -1 means that no status came in time.
    if (!WaitForFile("sender.status", waitMs)) return -1;
    return std::atoi(ReadText(Path("sender.status")).c_str());
}

std::string SerialPeer::LineSettingsSeenByLinux() const {
    // Removes the answer to an earlier query, which the wait would otherwise take for the new one.
    std::remove(Path("stty.txt").c_str());
    if (!Run({"stty"}) || !WaitForFile("stty.txt", 10000)) return std::string();
    return ReadText(Path("stty.txt"));
}
