// TRANZO's demo folder, run by scripts/run.sh:
//   tranzo_demo_data            writes the demo data into the current folder
//                               (demo_sets.h): a raw set and a RINEX set of
//                               one simulated sky, so that a first start
//                               shows real file sets;
//   tranzo_demo_data SETTINGS   writes the first settings for the current
//                               folder (demo_settings.h) into the settings
//                               file SETTINGS, unless it exists.
#include <windows.h>

#include <cstdio>
#include <string>

#include "demo_sets.h"
#include "demo_settings.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        WriteDemoSets("");
        std::printf("demo data written: raw set BASE A 16.089 and RINEX set ROVR0891.16O/N\n");
        return 0;
    }
    if (GetFileAttributesA(argv[1]) != INVALID_FILE_ATTRIBUTES) return 0;
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::string dir = folder;
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    WriteDemoSettings(argv[1], dir);
    std::printf("first settings written: outputs go to %s%s\\\n", dir.c_str(), kDemoOutputFolder);
    return 0;
}
