#pragma once
// CPCLDirView: a PC folder as the download program's data source, the left
// pane after "PC Drive". Receiver data that already lie on the PC (a storage
// card's image, a memory dump, session files copied from a receiver) are
// presented to the download engine in local mode as a receiver's file list:
// the engine names the receiver type and the sessions. Copying a listed
// session converts it into the right pane's folder exactly as a download
// would; moving also deletes it through the engine. Drives, folders and free
// space are the PC pane's.
//
// The engine opens the local files by their bare names, in the process's
// current directory: every operation that calls the engine first makes this
// pane's folder current. The engine's output directory stays the right
// pane's.
#include <string>

#include "output_file_registry.h"
#include "pc_dir_view.h"
#include "wendel32.h"

class CPCLDirView : public CPCDirView, public OutputFileOwner {
public:
    // `settings`: the "PCLeft" section.
    explicit CPCLDirView(PaneSettings* settings);

    // The folder's entries as the engine lists them (sessions, files and
    // directories); the title names the receiver type the engine inferred.
    void ListDirectory() override;
    // Converts entry `index` (the pane's) into the right pane's folder:
    // the session-information sheet before or after as the settings ask;
    // -1 when cancelled or already reported.
    int CopyFileOut(int index, const DragItem* item, CProgressDlg* progress, int startBytes) override;
    // Directories as the PC pane; sessions and files through the engine.
    int DeleteFile(int index, const char* name, int isDirectory) override;
    // Both bases' error report: the pane's message.
    void ReportError(int id, const char* argument) override;
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    // The engine's list line of one entry of the folder; sets upSeen for
    // "..". `lastWrite`: seconds since 1970 (negative: unknown).
    std::string MakeListLine(const std::string& name, bool directory, long long lastWrite, long size);
    // Engine action 5 in local mode for entry `index`, its pieces written
    // through the registry: 0 or the last answer code, an engine error
    // (above 11), 1013 when a file to copy unchanged would overwrite
    // itself, the copy's error, or -1 (cancelled, or a write failure
    // already reported).
    int RunOfflineConversion(int index, const DragItem* item, CProgressDlg* progress);
    // Command "Session info...": the sheet for the first selected session.
    void ShowSessionInformation();

    // OutputFileOwner.
    std::string TransferItemName() const override { return itemName; }
    std::string TransferTargetName() const override { return targetName; }
    std::string DestinationPath() const override;

protected:
    BOOL AllowsLabelEdit() override { return FALSE; }

private:
    // The engine's index of pane entry `index`; -1 when there is none.
    int EngineIndex(int index) const;
    // The sheet for `entry`; whether the user chose OK.
    bool ShowSheet(FileEntry& entry, int beforeDownload);
    // Answer 7: the local file `name` copied unchanged to the right pane.
    int CopyUnchanged(int index, const OutputDescriptor& piece, CProgressDlg* progress, long bytes);
    // Writes the S-File text the engine returns with the edited entry.
    int WriteSessionText(int engineIndex, const FileEntry& entry);

    OutputFileRegistry registry_{*this};
};
