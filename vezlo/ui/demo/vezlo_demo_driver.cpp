// Starts VEZLO.exe on the demo data of its folder, opens the demo site list
// and the three views, tiled, writes "<folder>\screen.ready" and closes the
// program after the given number of seconds (the screenshot script takes
// its picture in between).
//   vezlo_demo_driver <folder with VEZLO.exe and demo.SPL> <seconds>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "planner_remote.h"
#include "vezlo_ids.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vezlo_demo_driver <folder> <seconds>\n");
        return 2;
    }
    char full[MAX_PATH] = {};
    GetFullPathNameA(argv[1], MAX_PATH, full, nullptr);
    std::string folder = full;
    if (folder.back() != '\\') folder += '\\';

    planner_remote::PlannerProcess planner;
    if (!planner.Start(folder + "VEZLO.exe", folder)) return 1;
    HWND frame = planner.WaitForFrame();
    if (!frame || !planner.OpenSiteList(frame, folder + "demo.SPL")) return 1;
    planner.OpenView(frame, CM_VIEW_SKYPLOT, "Sky Plot");
    planner.OpenView(frame, CM_VIEW_DOP, "DOP Plot");
    if (!planner.OpenView(frame, CM_VIEW_VISIBILITY, "Satellite Visibility")) return 1;
    PostMessageA(frame, WM_COMMAND, CM_TIME_BAR_SHOW, 0);  // the time control bar, when not shown yet
    PostMessageA(frame, WM_COMMAND, CM_WINDOW_TILE, 0);
    if (!planner_remote::WaitFor([frame] { return planner_remote::FindTimeBar(frame); })) return 1;
    Sleep(1000);
    std::string ready = folder + "screen.ready";
    FILE* marker = std::fopen(ready.c_str(), "w");
    if (marker) std::fclose(marker);
    Sleep(static_cast<DWORD>(std::atoi(argv[2])) * 1000);
    DeleteFileA(ready.c_str());
    return planner.Close(frame) == 0 ? 0 : 1;
}
