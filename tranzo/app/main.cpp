// TRANZO.exe's entry: the one application object runs.
#include <windows.h>

#include "tranzo_app.h"

namespace {
CTRANZOApp theApp;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return AfxWinMain(theApp); }
