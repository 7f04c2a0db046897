#include "main_app.h"

#include <mutex>
#include <string>

namespace {
const char kLanguageLibraryName[] = "TRANZOLIBLang.dll";

CMainApp g_app;
AfxModuleState g_moduleState;
std::once_flag g_initOnce;
bool g_initialized = false;

// Directory of the running program, with a trailing backslash.
std::string ProgramDirectory() {
    char path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::string();
    std::string directory(path, length);
    size_t slash = directory.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : directory.substr(0, slash + 1);
}
}  // namespace

BOOL CMainApp::InitInstance() {
    // By full path only: the bare-name search would also look in the current
    // directory. Loaded as a data file: it supplies strings, and none of its
    // code ever runs in our process.
    std::string directory = ProgramDirectory();
    if (!directory.empty()) {
        std::string path = directory + kLanguageLibraryName;
        languageLibrary = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    return TRUE;
}

int CMainApp::ExitInstance() {
    if (languageLibrary) FreeLibrary(languageLibrary);
    languageLibrary = nullptr;
    return CWinApp::ExitInstance();
}

HMODULE TranzolibModule() { return AfxModuleOfAddress(reinterpret_cast<const void*>(&TranzolibModule)); }

CMainApp& TranzolibApp() {
    std::call_once(g_initOnce, [] {
        g_app.m_hInstance = TranzolibModule();
        g_app.InitInstance();
        g_initialized = true;
    });
    return g_app;
}

AfxModuleState* TranzolibModuleState() {
    g_moduleState.instance = TranzolibModule();
    g_moduleState.app = &TranzolibApp();
    return &g_moduleState;
}

void TranzolibShutdown(bool processTerminating) {
    // At process exit the system frees every module itself.
    if (!processTerminating && g_initialized) g_app.ExitInstance();
}
