#pragma once
// The program's texts from its resource chain (the language library first,
// then its own string table).
#include <windows.h>

#include <string>

// String `id`; empty when neither has it.
std::string ProgramString(UINT id);
// String `id` with its "%s" replaced by `argument` (a path or a name: never
// read as a format).
std::string ProgramStringWith(UINT id, const std::string& argument);
// Whether the main window exists (made and not yet destroyed).
bool MainWindowExists();
// Shows `text` in the main window's status bar, when there is a main
// window.
void ShowStatusText(const char* text);
// Sends string `id` to the status bar by its id (the main frame loads it);
// 0 reads the link's port and speed parts again instead.
void ShowStatusId(UINT id);
// Shows string `id` in the status bar; the idle text ("Ready") goes by its
// id, which the main frame knows.
void ShowStatusString(UINT id);
// Shows string `id` with its "%d" filled with `number`.
void ShowStatusNumber(UINT id, int number);
