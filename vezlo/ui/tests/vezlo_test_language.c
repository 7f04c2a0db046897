/* A language library for the tests: a few texts only, so the rest must
   come from the program. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) { return TRUE; }
