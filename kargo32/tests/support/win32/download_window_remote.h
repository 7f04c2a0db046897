#pragma once
// KARGO32.exe driven from another process as a person drives it: its main
// window found by its class "Download", commands posted to it, the
// connection and selection dialogs filled in by control id, the panes' file
// lists counted. For the end-to-end tests and the screenshot's demo driver.
#include <windows.h>

#include <string>
#include <vector>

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

// One row of a pane's file list as the program holds it: the texts of the
// name, size and modified columns, each text's width in the list's font,
// and where the row and its cells lie (list client coordinates; in the
// brief view only the name's cell).
struct FileListRow {
    std::string texts[3];
    int textWidths[3] = {};
    RECT bounds = {};
    RECT cells[3] = {};
};
// What a pane's file list shows, read out of the program's process (a list
// view keeps its texts there).
struct FileListView {
    bool fullView = false;  // report style: the three columns under a header
    RECT client = {};
    RECT header = {};  // list client coordinates; empty when there is no visible header
    int columnWidths[3] = {};
    std::vector<FileListRow> rows;
};
// Reads every row of `list` of process `processId`; false when its memory
// cannot be reached.
bool ReadFileList(HWND list, DWORD processId, FileListView* view);
// Whether the screen shows text (a pixel darker than mid grey) in `area`
// of `window` (client coordinates): what a person sees there, not what the
// window holds.
bool ScreenShowsText(HWND window, const RECT& area);
