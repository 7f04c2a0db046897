#pragma once
// TRANZOLIB's application object and module context.
#include <windows.h>

#include "afx_app.h"

// The library's one application object. It adds the optional language
// library, which supplies strings under the library's own numbers.
class CMainApp : public CWinApp {
public:
    // Loads "TRANZOLIBLang.dll" from the loading program's own directory.
    // Always succeeds, with or without the language library.
    BOOL InitInstance() override;
    // Frees the language library when one was loaded.
    int ExitInstance() override;

    HMODULE languageLibrary = nullptr;  // null when none is loaded
};

// The library's application object, initialised on first use: the language
// library is never loaded inside the loader lock.
CMainApp& TranzolibApp();

// The library's own module context (its resources and application object),
// for AfxManageState in the exports that run with the library in force.
AfxModuleState* TranzolibModuleState();

// The library's own module handle (its string table and version block).
HMODULE TranzolibModule();

// Called from the library's entry point on unload.
void TranzolibShutdown(bool processTerminating);
