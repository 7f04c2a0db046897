// VEZLO, the satellite visibility planner. It takes no command-line
// arguments.
#include <windows.h>

#include "vz_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) { return vezlo::RunPlanner(instance, cmdShow); }
