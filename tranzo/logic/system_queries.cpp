#include "system_queries.h"

#include <windows.h>

#include <cstring>

#include "path_names.h"
#include "tranzolib.h"

namespace {
// String numbers of the two file extensions.
const unsigned kLogExtensionText = 786;       // ".LOG"
const unsigned kSettingsExtensionText = 787;  // ".CFG"

// File name of the first word of the command line (quoted or up to a blank).
std::string ProgramFileName() {
    const char* line = GetCommandLineA();
    std::string first;
    if (*line == '"') {
        const char* end = std::strchr(line + 1, '"');
        first = end ? std::string(line + 1, end) : std::string(line + 1);
    } else {
        const char* end = line;
        while (*end != '\0' && *end != ' ' && *end != '\t') ++end;
        first.assign(line, end);
    }
    return GetPathFileName(first.c_str());
}

// The program's full path with everything from its last '.' on replaced by
// the text of `extensionId`.
std::string ProgramPathWithExtension(unsigned extensionId) {
    std::string extension = LoadStr(extensionId);
    char found[MAX_PATH];
    DWORD length = SearchPathA(nullptr, ProgramFileName().c_str(), nullptr, MAX_PATH, found, nullptr);
    if (length == 0 || length >= MAX_PATH) return extension;
    std::string path(found, length);
    size_t point = std::string::npos;
    for (size_t i = 0; i < path.size(); i += CharBytes(path.c_str() + i))
        if (path[i] == '.') point = i;
    if (point != std::string::npos) path.erase(point);
    return path + extension;
}
}  // namespace

std::string LoadStr(unsigned id) {
    char text[1024];
    int length = LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
    return std::string(text, length > 0 ? length : 0);
}

int GetPlatformId() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) return VER_PLATFORM_WIN32s;
    return static_cast<int>(info.dwPlatformId);
}

std::string GetLogFilePath() { return ProgramPathWithExtension(kLogExtensionText); }

std::string GetSettingsFilePath() { return ProgramPathWithExtension(kSettingsExtensionText); }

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
