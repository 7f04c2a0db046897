/*
 * Derives the log and settings paths from where the program itself is found, and passes text and
 * help requests on to the application object. Both paths take the first command-line word, search
 * for that file and swap its extension for a string-table text.
 */
#include "program_paths.h"

#include <cstring>

#include "afx_app.h"
#include "path_utils.h"
#include "seams.h"
#include "tranzo_ids.h"

namespace {
// File name part of the first word of the command line.
std::string ProgramFileName() {
    const char* line = GetCommandLineA();
    std::string word;
    // A quoted word may hold blanks; without a closing quote the rest of the line is taken.
    if (*line == '"') {
        const char* end = std::strchr(line + 1, '"');
        word = end ? std::string(line + 1, end) : std::string(line + 1);
    } else {
        const char* end = line;
        while (*end && *end != ' ' && *end != '\t') ++end;
        word.assign(line, end);
    }
    return PathFileName(word.c_str());
}

std::string OwnPathWithExtension(UINT extensionId) {
    std::string extension = LoadStr(extensionId);
    char found[MAX_PATH + 1] = {};
    std::string name = ProgramFileName();
    DWORD length = name.empty() ? 0 : SearchPathA(nullptr, name.c_str(), nullptr, MAX_PATH, found, nullptr);
    // SearchPathA returns 0 when it finds nothing and the needed size when the buffer is too
    // small, so only a smaller length describes text in found.
    if (length == 0 || length >= MAX_PATH) return extension;
    std::string path(found, length);
    size_t dot = path.find_last_of('.');
    if (dot != std::string::npos) path.erase(dot);
    return path + extension;
}
}  // namespace

std::string GetLogFilePath() { return OwnPathWithExtension(IDS_LOG_EXTENSION); }
std::string GetSettingsFilePath() { return OwnPathWithExtension(IDS_SETTINGS_EXTENSION); }

std::string LoadStr(UINT id) { return AfxGetResources().String(id); }

void ProgramHelp(HWND window, UINT command, ULONG_PTR data) {
    CWinApp* app = AfxGetApp();
    wincore::ShowHelp(window, app ? app->m_pszHelpFilePath : nullptr, command, data);
}
