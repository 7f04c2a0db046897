// Development tool behind scripts/screenshot.sh KARGO32: starts KARGO32.exe
// on a destination folder, connects it through the cable to the simulated
// receiver on COM<port>, waits until the receiver's sessions are listed on
// the left, then writes what the screen shows of the main window into
// <picture folder>\kargo32.bmp, closes the window and waits for the
// program to end. Exit code 0 when the picture was written.
//
//   kargo32_demo_driver <KARGO32.exe> <destination> <port> <picture folder>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "download_window_remote.h"
#include "modal_driver.h"
#include "window_driver.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: kargo32_demo_driver <KARGO32.exe> <destination> <port> <picture folder>\n");
        return 2;
    }
    // The screenshot helper writes into the folder this names.
    _putenv_s("SUITE_SCREENSHOTS", argv[4]);
    const std::string picture = std::string(argv[4]) + "\\kargo32.bmp";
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
        SetForegroundWindow(frame);
        Sleep(1000);  // the last repaints
        SaveScreenshot(frame, "kargo32");
        if (GetFileAttributesA(picture.c_str()) != INVALID_FILE_ATTRIBUTES) result = 0;
        else std::fprintf(stderr, "the picture was not written\n");
    }
    if (frame) PostMessageA(frame, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}
