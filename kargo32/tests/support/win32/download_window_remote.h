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
// Sends menu command `id` to the main window and waits until the program
// has carried it out (up to a minute).
void SendDownloadCommand(HWND frame, UINT id);
// The left (column 0) or right (column 1) pane, and its file list; null
// when the pane is not there.
HWND PaneWindow(HWND frame, int column);
HWND PaneFileList(HWND frame, int column);
// Drags the bar between the panes with the mouse until the left pane is
// `width` pixels wide.
void DragPaneBar(HWND frame, int width);
// The number of items in a pane's file list (".." included).
int FileListCount(HWND list);
// Connect via Cable: the command, then the connection dialog of process
// `processId` with port COM<port> and `baud` chosen and OK pressed. False
// when the dialog did not come or has no such port or speed, with `why`
// (when given) saying which.
bool ConnectViaCable(HWND frame, DWORD processId, int port, long baud, std::string* why = nullptr);
// Opens Connect via Cable, reads the port and speed it offers first and
// cancels it. False when the dialog did not come.
bool OfferedConnection(HWND frame, DWORD processId, std::string* port, std::string* baud);
// Selects the files of the active pane matching `pattern` through "Select
// files". False when the dialog did not come.
bool SelectFiles(HWND frame, DWORD processId, const char* pattern);
