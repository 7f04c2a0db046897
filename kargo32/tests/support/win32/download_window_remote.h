#pragma once
// KARGO32.exe driven from another process as a person drives it: its main
// window found by its class "Download", commands posted to it, the
// connection and selection dialogs filled in by control id, the panes' file
// lists counted. For the end-to-end tests and the screenshot's demo driver.
#include <windows.h>

#include <string>

// The main window of process `processId`, waiting up to `timeoutMs`; null
// when none came.
HWND WaitForDownloadWindow(DWORD processId, DWORD timeoutMs = 20000);
// Posts menu command `id` to the main window.
void PostDownloadCommand(HWND frame, UINT id);
// The file list of the left (column 0) or right (column 1) pane; null when
// the pane is not there.
HWND PaneFileList(HWND frame, int column);
// The number of items in a pane's file list (".." included).
int FileListCount(HWND list);
// Connect via Cable: the command, then the connection dialog of process
// `processId` with port COM<port> and `baud` chosen and OK pressed. False
// when the dialog did not come or has no such port or speed, with `why`
// (when given) saying which.
bool ConnectViaCable(HWND frame, DWORD processId, int port, long baud, std::string* why = nullptr);
// Selects the files of the active pane matching `pattern` through "Select
// files". False when the dialog did not come.
bool SelectFiles(HWND frame, DWORD processId, const char* pattern);
