#pragma once
// Driving a conversion page in-process: commands as its controls send them,
// the lines of its file list, and a file-chooser seam that answers with the
// paths a test gives.
#include <windows.h>

#include <string>
#include <vector>

#include "file_choosers.h"

// A chooser that answers with `nextFile` / `nextDirectory` (none when
// empty) and keeps the requests.
class ScriptedChoosers : public FileChoosers {
public:
    bool ChooseFile(CWnd*, const FileChoiceRequest& request, std::string* path) override;
    bool ChooseDirectory(CWnd*, const std::string& title, const std::string& filter, const std::string& initialDir,
                         std::string* directory) override;

    std::string nextFile, nextDirectory;
    std::vector<FileChoiceRequest> requests;
    std::vector<std::string> directoryTitles;  // "title|initial directory"
    std::vector<std::string> directoryFilters;
};

// WM_COMMAND from control `id` with notification `code`, handled before the call returns.
void Command(HWND page, int id, int code);
// A button press.
void Click(HWND page, int id);
// The lines of list box `list`.
std::vector<std::string> Lines(HWND list);
bool Selected(HWND list, int line);
// Selects line `line` of list `listId` alone, with the caret, and tells the page.
void SelectOnlyLine(HWND page, int listId, int line);
