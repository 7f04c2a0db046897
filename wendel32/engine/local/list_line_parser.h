#pragma once
// The list line of action 1: one file of a receiver's list (engine types
// 13-18) or of a PC folder in local mode, where the caller builds the line
// with "OK,1,%s,%02d%02d%02d.00,%02d,%02d,%02d,%ld,%ld*" from the name, the
// hour, minute and second, day, month and two-digit year, the attribute
// (110000 a directory, 100000 a file) and the size in bytes.
//
// Each line becomes an entry of the file table, is merged into the session
// entry its name belongs to, or is dropped when the family cannot use it.
// In local mode the names also tell the receiver type: session files (13 or
// 16), storage-card images (13), numbered files (19), ".gxx" dumps (12) and
// memory dumps (the model in the dump).
#include "download_engine.h"

// Analyses `line` (from "OK," on). Returns 0, or 37 when the line cannot be
// used: no two commas in its first 12 characters, a field missing, a name
// longer than its slot or one that could name another file (path
// separators, ':', "..", control characters), a negative size, a table that
// cannot grow, a local image or dump that cannot be read, or the progress
// callback asked to stop.
int AnalyzeListLine(DownloadEngine& engine, const char* line, int localMode);
