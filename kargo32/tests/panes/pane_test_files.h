#pragma once
// Files and folders for the pane tests: written, read back and removed
// whole (read-only files too) through the platform, as the panes see them.
#include <string>

void WriteTestFile(const std::string& path, const std::string& data);
// The file's bytes, or "<missing>".
std::string ReadTestFile(const std::string& path);
bool TestPathExists(const std::string& path);
// Removes `dir` with everything in it.
void RemoveTree(const std::string& dir);
