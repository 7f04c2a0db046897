#include "system_queries.h"

#include <windows.h>

#include "tranzolib.h"

int GetPlatformId() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) return VER_PLATFORM_WIN32s;
    return static_cast<int>(info.dwPlatformId);
}

int GetFreeDiskSpace(const char* rootPath, uint64_t* freeBytes) {
    using FreeSpaceEx = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    if (HMODULE kernel = LoadLibraryA("KERNEL32.DLL")) {
        auto query = reinterpret_cast<FreeSpaceEx>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "GetDiskFreeSpaceExA")));
        ULARGE_INTEGER callerFree, total, totalFree;
        BOOL ok = query != nullptr && query(rootPath, &callerFree, &total, &totalFree);
        FreeLibrary(kernel);
        if (ok) {
            *freeBytes = totalFree.QuadPart;
            return 1;
        }
    }
    DWORD sectorsPerCluster, bytesPerSector, freeClusters, clusters;
    if (!GetDiskFreeSpaceA(rootPath, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        return 0;
    *freeBytes = uint64_t{sectorsPerCluster} * bytesPerSector * freeClusters;
    return 1;
}

std::string GetIonFileFor(const char* bFilePath) {
    char found[1024];
    _GetIonFileA(bFilePath, found, sizeof found);
    found[sizeof found - 1] = '\0';
    return found;
}
