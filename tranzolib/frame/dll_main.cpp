// TRANZOLIB's entry point. It does nothing under the loader lock beyond
// noting the unload; the application object starts on first use.
#include <windows.h>

#include "main_app.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
    if (reason == DLL_PROCESS_DETACH) TranzolibShutdown(reserved != nullptr);
    return TRUE;
}
