/*
 * Lists the plain files of one folder, leaving out subfolders and with them "." and ".."; names
 * are sorted because the search promises no order, and a failed search gives an empty list.
 */
#include "folder_files.h"

#include <windows.h>

#include <algorithm>

std::vector<std::string> FileNames(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}
