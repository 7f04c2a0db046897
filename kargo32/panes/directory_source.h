#pragma once
// DirectorySource: where a pane's files are stored (a receiver, a PC
// folder read through the engine, the PC file system), as the pane base
// asks for it. Each concrete pane replaces what it offers; the defaults
// offer nothing.
//
// Error ids, the result of most operations: 0 success; -1 the failure was
// already shown or the user cancelled (nothing more is shown); 1..1000 an
// engine answer code; above 1000 a program string id whose "%s" takes the
// operation's argument. ReportError turns an id into the message.
#include <windows.h>

#include "afx_string.h"

// The 16-bit memory call of this name is a macro in <windows.h>; the panes'
// operation takes the name.
#undef GetFreeSpace

struct DragItem;
class CProgressDlg;

// Error ids with a meaning of their own: shown by nothing, and shown as a
// notice rather than an error.
constexpr int kSilentErrorId = 1000;
constexpr int kInformationErrorId = 30;
class DirectorySource {
public:
    virtual ~DirectorySource() = default;

    // Enter and leave the program's busy state (wait cursor).
    virtual void BeginBusy();
    virtual void EndBusy();
    // Whether this pane, as a destination, already holds what copying an
    // item of `name` and EntryKind `kind` would overwrite; 0 none.
    virtual int NameExists(const char* name, int kind) { return 0; }
    // Deletes exactly that, after the user agreed to overwrite.
    virtual int DeleteExisting(const char* name, int kind) { return 0; }
    // The message of error id `id` (`arg` fills its "%s"; may be null):
    // nothing for -1 and 1000; the engine's text below 1001, else the
    // program's string; an exclamation beep, and a box with the information
    // icon for 30, the error icon otherwise.
    virtual void ReportError(int id, const char* arg);
    // Appends the pane's drives or sources (CDirView::AppendDrive).
    virtual void ListDrives() {}
    // Appends one entry per file of the current directory (CDirView::AddEntry
    // or AddFileEntry) to the emptied entry array.
    virtual void ListDirectory() {}
    // The current directory into `out`; the default leaves it untouched.
    virtual int GetCurrentDirectory(CString* out) { return 0; }
    virtual int ChangeDirectory(const char* path) { return 1; }
    // `letter` 'A'..'Z'.
    virtual int ChangeDrive(int letter) { return 1; }
    // Two full paths.
    virtual int RenameFile(const char* from, const char* to) { return 1; }
    // `index` the entry's (-1 when not listed), `name` relative to the current
    // directory.
    virtual int DeleteFile(int index, const char* name, int isDirectory) { return 1; }
    // Copies or downloads one item into the other pane's current directory;
    // the item's name is its first field (a PaneEntry or a DragItem);
    // `startBytes` the byte count the progress display starts at.
    virtual int CopyFileOut(int index, const DragItem* item, CProgressDlg* progress, int startBytes) { return 1; }
    // `name` relative to the current directory.
    virtual int MakeDirectory(const char* name) { return 1; }
    // The free bytes of the pane's medium.
    virtual int GetFreeSpace(double* bytes) { return 1; }
};
