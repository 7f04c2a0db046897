/*
 * Moves bytes unchanged through binary stdio, and tests, lists and deletes paths with the ANSI
 * Win32 calls.
 */
#include "pane_test_files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

void WriteTestFile(const std::string& path, const std::string& data) {
    FILE* file = std::fopen(path.c_str(), "wb");
    // A failure here returns from this helper only; the calling test carries on.
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(data.data(), 1, data.size(), file);
    std::fclose(file);
}

std::string ReadTestFile(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return "<missing>";
    std::string data;
    char piece[4096];
    size_t n;
    while ((n = std::fread(piece, 1, sizeof piece, file)) > 0) data.append(piece, n);
    std::fclose(file);
    return data;
}

bool TestPathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void RemoveTree(const std::string& dir) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Following "." would recurse into this same folder without end, and ".." would climb
            // out into its parent.
            if (name == "." || name == "..") continue;
            const std::string path = dir + "\\" + name;
            // Windows refuses to delete read-only files, so the attribute goes first; `found`
            // still holds the listed attributes for the folder check.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
            else DeleteFileA(path.c_str());
        } while (FindNextFileA(find, &found));
        // Closed before the removal below, which an open search handle can block.
        FindClose(find);
    }
    RemoveDirectoryA(dir.c_str());
}
