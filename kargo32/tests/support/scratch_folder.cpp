/*
 * Makes and clears a test's folder with Windows file calls, and reads and writes whole files in
 * binary mode so that line ends pass unchanged. The process id in the folder's name keeps test
 * processes running side by side apart; two objects of one name in one process share a folder.
 */
#include "scratch_folder.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace {
// `folder` must end in a backslash, as paths are built by appending. Contents go first, because
// RemoveDirectoryA refuses a folder that is not empty.
void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            // Following ".." would climb out and delete the folder's surroundings.
            if (name == "." || name == "..") continue;
            std::string path = folder + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path + "\\");
            else DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}
}  // namespace

ScratchFolder::ScratchFolder(const char* name) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "kargo32_" + name + "_" + std::to_string(GetCurrentProcessId()) + "\\";
    // Process ids are reused, so an earlier run may have left this folder behind.
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFileText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
