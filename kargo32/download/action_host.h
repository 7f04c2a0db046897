#pragma once
// What the action driver and the transfer worker ask of the pane that runs
// an engine action: the list entry's size, the PC pane's folder that files
// arrive in, the window that hears the server's progress, the output files
// and their errors, the Disconnect command, the raw-file setting.
#include <windows.h>

#include <string>

class OutputFileRegistry;

class ActionHost {
public:
    virtual ~ActionHost() = default;
    // Bytes of list entry `index` (0 when unknown).
    virtual long EntrySize(int index) const = 0;
    // The PC pane's current folder, where the server puts received files.
    virtual std::string PcDirectory() const = 0;
    // The window the server's TransferProgressMessage goes to; it hands
    // each to OnTransferProgress.
    virtual HWND TransferWindow() const = 0;
    // The output files of the running transfer.
    virtual OutputFileRegistry& Registry() = 0;
    // Shows error `id` (a string whose "%s" takes `argument`).
    virtual void ReportError(int id, const char* argument) = 0;
    // Posts the Disconnect command (after a USB removal).
    virtual void PostDisconnect() = 0;
    // The "RemoveRawFiles" setting: the engine's raw files go after a
    // transfer, and an engine error aborts a running one.
    virtual bool RemoveRawFilesOn() const = 0;
};
