// Development tool behind scripts/screenshot.sh KARGO32: starts KARGO32.exe
// on a destination folder, connects it through the cable to the simulated
// receiver on COM<port>, waits until the receiver's sessions are listed on
// the left, then writes "<left> <top> <width> <height>" of the main window
// (screen pixels) into <ready file>. When <ready file>.done appears (or
// after a minute) it closes the window and waits for the program to end.
//
//   kargo32_demo_driver <KARGO32.exe> <destination> <port> <ready file>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "download_window_remote.h"
#include "window_driver.h"

namespace {
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: kargo32_demo_driver <KARGO32.exe> <destination> <port> <ready file>\n");
        return 2;
    }
    const std::string ready = argv[4];
    std::string commandLine = "\"" + std::string(argv[1]) + "\" " + argv[2];
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "KARGO32.exe did not start\n");
        return 1;
    }
    int result = 1;
    std::string why;
    HWND frame = WaitForDownloadWindow(process.dwProcessId);
    if (!frame) {
        std::fprintf(stderr, "the main window did not come\n");
    } else if (!ConnectViaCable(frame, process.dwProcessId, std::atoi(argv[3]), 9600, &why)) {
        std::fprintf(stderr, "no connection: %s\n", why.c_str());
    } else if (!WaitUntil([&] { return FileListCount(PaneFileList(frame, 0)) > 1; }, 60000)) {
        std::fprintf(stderr, "the receiver's sessions were not listed\n");
    } else {
        Sleep(500);  // the last repaints
        RECT rect = {};
        GetWindowRect(frame, &rect);
        if (FILE* file = std::fopen((ready + ".tmp").c_str(), "w")) {
            std::fprintf(file, "%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
            std::fclose(file);
            MoveFileA((ready + ".tmp").c_str(), ready.c_str());
            result = 0;
        }
        WaitUntil([&] { return Exists(ready + ".done"); }, 60000);
    }
    if (frame) PostMessageA(frame, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}
