// Download speed and memory of the program's action driver and converting
// worker, with the real engine and the real serial server, over the
// simulated receiver on a pseudo-terminal (it delivers at once, not at the
// line's rate). Not a test: scripts/bench_download.sh runs it and prints
// the figures.
//
//   kargo32_download_benchmark u-file EPOCHS PORT
//       a file-system receiver's session of EPOCHS epochs: its 'U' file by
//       XMODEM-1K, converted while it arrives (action 5, entry 0)
//   kargo32_download_benchmark memory EPOCHS PORT
//       a memory-read receiver's whole memory by block reads (action 11)
//
// Connection, listing and entries run first, untimed, as the program runs
// them. Prints one line "bytes=N seconds=S peak_kb=K": the bytes that came
// over the line in the timed action, its wall time, and the process's
// peak working set. Exit 1 when an action fails.
#include <windows.h>

#include <psapi.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "action_driver.h"
#include "current_application.h"
#include "downloader_app.h"
#include "loaded_engine.h"
#include "program_state.h"
#include "simulated_receiver_process.h"
#include "test_files.h"
#include "test_host.h"
#include "transfer_state.h"
#include "transport_link.h"
#include "wendel32.h"

namespace {
constexpr long kLineBaud = 115200;  // the fastest line the program offers

// The size of `path` in bytes; 0 when it is missing.
long long FileBytes(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The largest file in `dir` whose name starts with `letter`.
long long LargestStartingWith(const std::string& dir, char letter) {
    long long largest = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        if (found.cFileName[0] == letter) {
            long long bytes = FileBytes(dir + found.cFileName);
            if (bytes > largest) largest = bytes;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return largest;
}

int Fail(const char* what, int result) {
    std::fprintf(stderr, "download_benchmark: %s failed with %d\n", what, result);
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "u-file") != 0 && std::strcmp(argv[1], "memory") != 0)) {
        std::fprintf(stderr, "usage: kargo32_download_benchmark u-file|memory EPOCHS PORT\n");
        return 2;
    }
    const bool uFile = std::strcmp(argv[1], "u-file") == 0;
    const int type = uFile ? kReceiverNanoJ : kReceiverYkXvi;
    const int port = std::atoi(argv[3]);

    CurrentApplication<CDownloaderApp> current;
    SimulatedReceiverProcess receiver(port);
    std::vector<std::string> options = {"--type",   std::to_string(type),     "--sessions", "1", "--epochs",
                                        argv[2],    "--baud", std::to_string(kLineBaud), "--lifetime", "1800"};
    // The file-system receiver sends its files by XMODEM-1K.
    if (uFile) options.push_back("--xmodem-1k");
    if (!receiver.Start(options))
        return Fail("starting the simulated receiver", -1);

    TransportLink& link = TheTransportLink();
    if (link.SelectTransportServer(kLinkCable) != 1) return Fail("selecting the serial server", 0);
    link.ResetConnectionSettings();
    theConnectionSettings.baud = kLineBaud;
    if (int opened = link.OpenLink(static_cast<int16_t>(port - 1))) return Fail("opening the port", opened);
    theTransferState.answerTimeoutMs = 3000;
    theProgramState.receiverType = type;

    ScratchDir folder;
    int exitCode = 0;
    {
        LoadedEngine engine;
        TestHost host(folder.Dir());
        SetReceiverType(type);
        SetDownloadSpeed(1);  // as the program does on its fastest line
        SetOutputDir(folder.Dir().c_str());
        int count = 0;
        int r = RunActionQuiet(host, kActionConnect, nullptr, 0, nullptr);
        if (r == 0) r = RunActionQuiet(host, kActionFileList, &count, 0, nullptr);
        const int entries = static_cast<int16_t>(count & 0xFFFF);
        for (int i = 0; r == 0 && i < entries; ++i) {
            FileEntry listed = {};
            r = RunActionQuiet(host, kActionFileEntry, &listed, i, nullptr);
        }
        if (r != 0) return Fail("connecting and listing", r);

        LARGE_INTEGER frequency, start, end;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        r = RunAction(host, uFile ? kActionDownload : kActionMemoryDump, 0, nullptr, nullptr);
        QueryPerformanceCounter(&end);
        host.registry.CloseAll();
        if (r != 0) {
            exitCode = Fail(uFile ? "the download" : "the memory dump", r);
        } else {
            const double seconds = static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
            const long long bytes =
                uFile ? LargestStartingWith(folder.Dir(), 'U') : FileBytes(folder.Path("ramdump.hos"));
            PROCESS_MEMORY_COUNTERS memory = {};
            memory.cb = sizeof memory;
            GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
            std::printf("bytes=%lld seconds=%.3f peak_kb=%lu\n", bytes, seconds,
                        static_cast<unsigned long>(memory.PeakWorkingSetSize / 1024));
        }
    }
    link.CloseLink();
    link.ReleaseTransportLink();
    receiver.Stop();
    return exitCode;
}
