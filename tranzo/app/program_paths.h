#pragma once
// The program's own files and texts: log and settings file beside the
// program, string-table texts.
#include <windows.h>

#include <string>

// The program's own full path (found as the system finds the program, from
// the first word of its command line) with everything from its last '.'
// replaced by string 786 ".LOG" / 787 ".CFG". When the program is not found
// the result is the bare extension text (a file in the current directory).
std::string GetLogFilePath();
std::string GetSettingsFilePath();

// Text of string `id` through the program's resource chain (the language
// library first, then the program's own table); empty when neither has it.
std::string LoadStr(UINT id);

// Help on the program's help file for `window` through the help seam (no
// file name when no application object is current).
void ProgramHelp(HWND window, UINT command, ULONG_PTR data);
