#pragma once
// The files of a folder by name, and what differs between two such sets:
// for tests that compare the outputs of two runs byte for byte.
#include <map>
#include <string>

using FolderFiles = std::map<std::string, std::string>;  // name -> content

// Every file of `dir` (its subfolders not entered).
FolderFiles FilesOf(const std::string& dir);

// The files of `got` that differ from `expected`: missing, extra, or their
// first differing byte with some text around it; one line each, empty when
// the two sets are equal.
std::string Differences(const FolderFiles& got, const FolderFiles& expected);
