#pragma once
// The short form of a file name that the panes sort by: up to 8 characters
// before the first point and up to 3 after the last one, in upper case.

// shortName: the characters of `name` before its first '.', at most 8;
// shortExt: those after its last '.', at most 3, empty when there is no '.'.
// Both upper case (ASCII letters) and zero-terminated.
void SplitShortName(const char* name, char (&shortName)[9], char (&shortExt)[4]);
