/*
 * Plays the user's part for a page: the choosers give preset answers and log what was asked, while
 * the other functions send the page and its list the messages that clicks and selections would
 * cause. Each SendMessageA call returns after handling, so a test can check the outcome at once.
 */
#include "page_driving.h"

bool ScriptedChoosers::ChooseFile(CWnd*, const FileChoiceRequest& request, std::string* path) {
    // Logged before the answer, so refused requests show up too.
    requests.push_back(request);
    if (nextFile.empty()) return false;
    *path = nextFile;
    return true;
}

bool ScriptedChoosers::ChooseDirectory(CWnd*, const std::string& title, const std::string& filter,
                                       const std::string& initialDir, std::string* directory) {
    directoryTitles.push_back(title + "|" + initialDir);
    directoryFilters.push_back(filter);
    if (nextDirectory.empty()) return false;
    *directory = nextDirectory;
    return true;
}

void Command(HWND page, int id, int code) {
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

void Click(HWND page, int id) { Command(page, id, BN_CLICKED); }

std::vector<std::string> Lines(HWND list) {
    std::vector<std::string> lines;
    int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT takes no buffer size; a line may have at most 299 characters.
        char text[300] = {};
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
    }
    return lines;
}

// A bad line yields LB_ERR, which is negative and so counts as unselected.
bool Selected(HWND list, int line) { return SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(line), 0) > 0; }

void SelectOnlyLine(HWND page, int listId, int line) {
    HWND list = GetDlgItem(page, listId);
    // Index -1 addresses every line of a multiple-selection list.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(line), FALSE);
    SendMessageA(list, LB_SETSEL, TRUE, line);
    // LB_SETSEL sends no notification itself, so the page must be told.
    Command(page, listId, LBN_SELCHANGE);
}
