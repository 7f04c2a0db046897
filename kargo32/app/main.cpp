// KARGO32.exe's entry: the one application object runs.
#include <windows.h>

#include "downloader_app.h"

namespace {
CDownloaderApp theApp;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return AfxWinMain(theApp); }
