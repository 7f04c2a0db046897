/*
 * Carries the program from start to exit. InitInstance first fills the settings and paths, then
 * loads the language library and stays inside the modal sheet until it closes, so the settings are
 * already saved when it returns. The sheet works on the shared settings record, and LoadSettings
 * must run before SetHelpFilePath because it fills helpPath.
 */
#include "tranzo_app.h"

#include <clocale>
#include <cstring>
#include <ctime>

#include "main_sheet.h"
#include "path_utils.h"
#include "program_paths.h"
#include "start_log.h"
#include "tranzo_ids.h"

BOOL CTRANZOApp::InitInstance() {
    LoadSettings();
    std::setlocale(LC_ALL, "");
    LoadLanguageDll();
    SetHelpFilePath(helpPath);
    RunMainSheet();
    return TRUE;
}

int CTRANZOApp::ExitInstance() {
    FreeLanguageDll();
    return CWinApp::ExitInstance();
}

BOOL CTRANZOApp::SaveAllModified() {
    SaveSettings();
    return CWinApp::SaveAllModified();
}

void CTRANZOApp::LoadSettings() {
    // Strings 786, 787 and 789 are read before the language library is
    // loaded: they always come from the program's own table.
    settings.SetDefaults();
    // SetDefaults has also set settingsPath, the file that SaveSettings without a path writes to.
    settings.Load(GetSettingsFilePath().c_str());
    StrCopyN(logPath, GetLogFilePath().c_str(), kDirectoryLength);
    // A log path without a directory (the program was not found) gives the
    // help file name alone.
    std::string directory = std::strpbrk(logPath, "\\/:") ? PathDirectory(logPath) : std::string();
    std::string help = directory + LoadStr(IDS_HELP_FILE);
    StrCopyN(helpPath, help.c_str(), kDirectoryLength);
    StartLogFile();
}

void CTRANZOApp::StartLogFile() { WriteStartLog(logPath, std::time(nullptr)); }

void CTRANZOApp::LoadLanguageDll() {
    std::string path = wincore::LanguageLibraryPath(wincore::ModulePath(m_resources.OwnModule()));
    // Without a language library, languageLibrary stays null and texts come from the program's own
    // table.
    if (path.empty() || !m_resources.LoadLanguageLibrary(path.c_str())) return;
    languageLibrary = m_resources.LanguageLibrary();
}

void CTRANZOApp::FreeLanguageDll() {
    m_resources.FreeLanguageLibrary();
    languageLibrary = nullptr;
}

void CTRANZOApp::RunMainSheet() {
    CMyPropertySheet sheet(settings);
    m_pMainWnd = &sheet;
    sheet.DoModal();
    // The sheet is a local object, so the pointer must not outlive this function.
    m_pMainWnd = nullptr;
    // Slots 4 to 7 are not touched here and go back as loaded.
    settings.SetPageDirectories(sheet.RawToRinexPage().savedInputDir, sheet.RawToRinexPage().savedOutputDir,
                                sheet.RinexToRawPage().inputDir, sheet.RinexToRawPage().outputDir);
    SaveSettings();
}

void CTRANZOApp::SaveSettings(const char* path) { settings.Save(path); }
