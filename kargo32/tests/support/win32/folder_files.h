#pragma once
// The files a test's folder holds.
#include <string>
#include <vector>

// The names of the files (not folders) in `dir` (ending in a separator),
// sorted.
std::vector<std::string> FileNames(const std::string& dir);
