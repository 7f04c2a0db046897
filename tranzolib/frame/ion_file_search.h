#pragma once
// Finding the Ion-file that belongs to a B-File.
#include <string>

// The Ion-file for `bFile`: first by name ("ION" + year digits + "." + day
// digits of a short raw name, in the B-File's folder), else the file of the
// folder matching "ion*.*" (not hidden, system or a folder) that the Ion-file
// check accepts and whose time is nearest the B-File's first epoch; the
// first listed wins a tie. Empty when the B-File has no first epoch or no
// candidate exists.
std::string FindIonFileForBFile(const char* bFile);
