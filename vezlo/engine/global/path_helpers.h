#pragma once
// Paths of the planner: the program's own directory, joined paths, the name
// and directory parts of a path, and the first free name for a new site
// list. Results live in a static buffer of each function (260 bytes) that
// its next call overwrites; callers copy what they keep.
//
// Both '\\' and '/' separate directories; a separator that the engine adds
// is '\\' on Windows and '/' elsewhere (the native test build).

namespace vezlo {

constexpr int kPathSize = 260;  // bytes of a path buffer, terminator included

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// The program's own file path, which PathInProgramDir is based on. The
// program sets it once at start; tests point it into a scratch folder.
// Until set (or when longer than 259 characters) the program's directory
// is empty, that is the current directory.
void SetProgramFilePath(const char* path);

// The program's directory (with its separator) followed by the name and
// extension of `name`; any directory part of `name` is dropped. An empty or
// null name gives the program's directory with its separator.
const char* PathInProgramDir(const char* name);
// The directory (at most 259 characters), a separator when it does not end
// with one, then the name; cut to 259 characters.
const char* JoinPath(const char* directory, const char* name);
// Name and extension of a path.
const char* FileNameOnly(const char* path);
// Drive and directory of a path with its trailing separator; empty when
// the path has none.
const char* DirectoryOfPath(const char* path);
// In place: a separator is appended to a text that is not empty and does
// not end with one, when it fits the buffer of `size` bytes.
void AddTrailingBackslash(char* text, int size = kPathSize);
// The first directory + "proj" + four-digit number + extension, numbers
// 0001 to 9998 in order, for which nothing exists at that path, or null
// when all are taken (or the name would not fit 259 characters).
const char* FirstFreeProjectName(const char* directory, const char* extension);

}  // namespace vezlo
