// Writes KARGO32's demo folder for scripts/run.sh: the folder given on the
// command line (the destination the program opens in its PC pane) gets a
// subfolder SOURCE with receiver data as it lies on a PC, made by our own
// encoders under the synthetic sky, for "PC Drive": a memory-read
// receiver's memory image in SOURCE, and a file-system receiver's session
// files in SOURCE\SESSIONS. The engine takes a folder for one receiver's
// data, and session files beside the image would hide the image's sessions.
// Files already there are kept, missing ones written again, so that the
// demo survives what the program does to it (delete, move).
//
//   kargo32_demo_data <folder>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "pc_folder_fixtures.h"
#include "test_files.h"

namespace {
std::string WithSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    return dir;
}

// Writes the files of `write` into `dir` when one of them is missing.
int Refill(const std::string& dir, std::vector<std::string> (*write)(const std::string&), const char* firstName) {
    if (FileExists(dir + firstName)) return 0;
    return static_cast<int>(write(dir).size());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kargo32_demo_data <folder>\n");
        return 2;
    }
    const std::string folder = WithSeparator(argv[1]);
    const std::string source = folder + "SOURCE/";
    const std::string sessions = source + "SESSIONS/";
    for (const std::string& dir : {folder, source, sessions}) {
#ifdef _WIN32
        mkdir(dir.c_str());
#else
        mkdir(dir.c_str(), 0777);
#endif
    }
    int written = Refill(source, WriteMemoryDump, "ramdump.hos");
    written += Refill(sessions, WriteSessionFiles, (std::string("Y") + kPcFolderSessionKey).c_str());
    if (!FileExists(source + "ramdump.hos") || !FileExists(sessions + "Y" + kPcFolderSessionKey)) {
        std::fprintf(stderr, "the demo files could not be written into %s\n", source.c_str());
        return 1;
    }
    std::printf("%d demo file(s) written into %s\n", written, source.c_str());
    return 0;
}
