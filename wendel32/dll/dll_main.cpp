// wendel32.dll: the exports live in the portable engine code; the library
// itself needs no per-process or per-thread set-up (the engine is created by
// LoadDWL, not at load time).
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) { return TRUE; }
