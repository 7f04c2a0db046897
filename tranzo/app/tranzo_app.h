#pragma once
// TRANZO's application object: settings, log and help paths, the language
// library, and the main sheet run modally as the only window.
#include <windows.h>

#include "afx_app.h"
#include "converter_settings.h"

class CTRANZOApp : public CWinApp {
public:
    // Settings and log, locale, language library, help path, main sheet.
    BOOL InitInstance() override;
    // Frees the language library, then the class library's exit step.
    int ExitInstance() override;
    // Writes the settings, then the class library's default.
    BOOL SaveAllModified() override;

    // Default slots, then the settings file; log and help paths; the start
    // line of the log.
    void LoadSettings();
    // Truncates the log and writes the start line (errors ignored).
    void StartLogFile();
    // Loads "<program name>Lang.DLL" from the program's own directory (by
    // full path, as a data file) in front of the program's resources.
    void LoadLanguageDll();
    void FreeLanguageDll();
    // Runs the main sheet modally over the settings and takes the
    // conversion pages' directories back, then saves the settings.
    void RunMainSheet();
    // Writes the settings file (null: settingsPath, created if needed).
    void SaveSettings(const char* path = nullptr);

    const char* GetLogPath() const { return logPath; }

    ConverterSettings settings;
    HMODULE languageLibrary = nullptr;  // null when none is loaded
    char logPath[kDirectoryLength] = {};
    char helpPath[kDirectoryLength] = {};
};
