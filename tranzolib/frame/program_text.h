#pragma once
// The program-name text that RINEX and B-File headers carry.
#include <string>

// File name of the module whose application object is current (in a running
// job: TRANZOLIB itself), as its OriginalFileName value, then " V" and its
// ProductVersion when that one reads. Returns 1 and sets `out`; 0 and leaves
// `out` unchanged when the module path or OriginalFileName cannot be read.
int GetProgramText(std::string& out);

// ProductVersion text of the current module context's file (the calling
// program in the caller's context). 1 and `out` set, or 0.
int GetCurrentModuleProductVersion(std::string& out);
