#pragma once
// CPCDirView: the pane over the PC's file system. The main frame always
// makes one the right pane: its folder is the destination of every download
// and conversion, and the engine's output directory follows it. The pane of
// a PC folder used as data source (left) derives from it.
//
// The process's current drive and directory are this pane's working state:
// both PC panes change them, so every operation that depends on them makes
// its own folder current first.
#include <windows.h>

#include <string>
#include <vector>

#include "dir_view.h"

class CPCDirView : public CDirView {
public:
    // The right pane as the main frame's splitter makes it (by its class):
    // the program's "PC" settings.
    CPCDirView();
    // `settings` the pane's section ("PC" for the right pane).
    explicit CPCDirView(PaneSettings* settings);

    // The first initial update opens the pane (drives, remembered folder)
    // and posts itself a refresh; later ones do nothing.
    void OnInitialUpdate() override;

    // DirectorySource on the local file system. Error ids are the program's
    // strings: see each operation.
    // Whether copying `name` of `kind` here would overwrite something: the
    // file itself, or for a session (kinds 5..8) any of its output files
    // ("?" + name), a D file not counting while receiver type 15 is
    // connected.
    int NameExists(const char* name, int kind) override;
    // Deletes exactly what NameExists found (DeleteFile each); the first
    // error id, else 0.
    int DeleteExisting(const char* name, int kind) override;
    // One record per logical drive: icon and label by the drive's type.
    void ListDrives() override;
    // The current directory's entries; a made-up ".." below a drive's root.
    void ListDirectory() override;
    // 1012 when the process's directory cannot be read.
    int GetCurrentDirectory(CString* out) override;
    // Drive first, then the folder (the old drive back on failure): 1007,
    // 1005. The right pane refuses a folder longer than the engine keeps
    // (1005) and tells the engine its new output directory.
    int ChangeDirectory(const char* path) override;
    // 1007; 1005 on the right pane when the drive's current folder is
    // longer than the engine keeps. The engine follows the right pane to the
    // drive's current folder.
    int ChangeDrive(int letter) override;
    // Two full paths; an existing target is removed first. 1002, 1003,
    // 1004, 1005, 1033.
    int RenameFile(const char* from, const char* to) override;
    // To the recycle bin; a read-only file is asked about first (-1 on
    // anything but OK). 1006 when it is not there, -1 when the shell failed
    // (it has shown why). `index` and `isDirectory` are not used.
    int DeleteFile(int index, const char* name, int isDirectory) override;
    // Copies the item (its name is its first field) into the other pane's
    // folder, under the name the overwrite prompt gave it; `index` is the
    // entry whose size the progress counts against. 1009, 1010, 1013, 1034,
    // 1036, 1037, -1 (cancelled).
    int CopyFileOut(int index, const DragItem* item, CProgressDlg* progress, int startBytes) override;
    // 1003, 1005, 1015.
    int MakeDirectory(const char* name) override;
    // The bytes free to the user on the pane's drive; -1 after the system's
    // own error was shown, or the error of ChangeDirectory.
    int GetFreeSpace(double* bytes) override;

    // This pane is the program's left pane (program_panes.h).
    bool IsLeftPane() const;
    // The program's other pane, the destination of this pane's copies; null
    // when this pane is none of the two.
    CDirView* OtherPane() const;

    // Set while a listing has met the folder's own "..".
    int upSeen = 0;

protected:
    BOOL AllowsLabelEdit() override { return TRUE; }
    // A plain PC pane unless it is the left one (a PC folder as data source).
    BOOL IsPlainPcPane() const override;

private:
    // This pane's folder is the engine's output directory: the main frame
    // has its left pane, and it is another.
    bool FollowedByEngine() const;
    // The files here that belong to session `name`: "?" + name, D files
    // not while receiver type 15 is connected.
    std::vector<std::string> SessionFiles(const char* name) const;
    void AddFound(const char* name, DWORD attributes, long long size, const FILETIME& lastWrite);
};
