#pragma once
// CHHDirView: the receiver pane. It connects to a receiver over the cable,
// infrared or USB link (finding the speed, identifying the receiver, telling
// the engine), changes the link speed on both ends, and disconnects; once
// connected it is the pane base's directory source: it lists the receiver's
// files and sessions through the engine, deletes them, downloads them into
// the PC pane's folder, reports the free memory, and carries the receiver
// commands (session information, setup, information, memory dump).
//
// Every engine action runs through the action driver with this pane as its
// host. While the engine runs, the process's current directory is the PC
// pane's folder: the engine opens the files it receives there by bare name.
#include <windows.h>

#include <string>

#include "action_host.h"
#include "dir_view.h"
#include "output_file_registry.h"
#include "wendel32.h"

class CHHDirView : public CDirView, public ActionHost, public OutputFileOwner {
public:
    explicit CHHDirView(PaneSettings* settings);
    ~CHHDirView() override;

    // The pane base's initial set-up runs only the first time.
    void OnInitialUpdate() override;
    // The receiver commands and the enabling of the pane commands.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    // ---- Connection (receiver_connection.cpp) ----
    // The receiver port the PC is connected to, 'A'..'D' from the port
    // answer; 0 before.
    char portLetter = 0;
    // How long the action driver waits for each answer line (ms).
    unsigned int answerTimeout = 3000;
    // The baud a cable-connected receiver was found at; restored at
    // disconnection.
    int connectBaud = 9600;
    // The engine's enabled-action flags, indexed by EnabledActionFlag.
    int enabledActions[kEnabledActionCount] = {};

    // The connection commands (Connect via Cable, IR, USB; Disconnect;
    // Switch Data Source).
    void ConnectViaCable();
    void ConnectViaIR();
    void ConnectViaUsb();
    void Disconnect();
    void SwitchDataSource();
    // UsbDeviceRemovedMessage: the open USB device went away.
    void OnUsbDeviceRemoved();
    // Opens the cable or infrared link on `port` (0-based), finds the
    // receiver's speed and type, tells the engine: 1 connected, 0 not.
    int ConnectAndIdentify(int port);
    // The same on the open USB link.
    int ConnectAndIdentifyUsb();
    // The ReceiverType of the two identification characters; 19 for an
    // unknown code.
    static int ReceiverTypeFromId(const char* id);
    // Storage card of type 13: 0 ready, -1 no answer, -2 mounting, -3 none.
    int QueryCardState();
    // Mounting progress of type 13: 1..100 percent, 0 still mounting,
    // negative failed.
    int QueryMountProgress();
    // Sends the receiver's speed command for the connection settings' baud.
    void SetReceiverBaud();
    // Changes the receiver's and the PC's speed together to `baud`; a
    // failure shows a message when `reportFailure` is nonzero.
    void ChangeLinkSpeed(int baud, int reportFailure);

    // ---- Data source (receiver_dir_view.cpp, receiver_commands.cpp) ----
    void BeginBusy() override;
    void EndBusy() override;
    // -1, 11 and anything while quitting: nothing; -610 as 1038; positive
    // ids the pane base's message; 0 and below the transport server's text.
    void ReportError(int id, const char* arg) override;
    void ListDrives() override;
    void ListDirectory() override;
    int GetCurrentDirectory(CString* out) override;
    int ChangeDirectory(const char* path) override;
    int RenameFile(const char* from, const char* to) override { return -1; }
    int MakeDirectory(const char* name) override { return -1; }
    // `index` the entry's list position (its engine index is the entry's
    // sourceIndex).
    int DeleteFile(int index, const char* name, int isDirectory) override;
    int CopyFileOut(int index, const DragItem* item, CProgressDlg* progress, int startBytes) override;
    int GetFreeSpace(double* bytes) override;
    // Not used by anything; -1.
    virtual int Unused() { return -1; }

    // Downloads the engine's entry `engineIndex` (`item` its list entry or
    // drag item: the name comes first) into the PC pane's folder: 0, -1
    // (declined, cancelled or already shown), or the action's error.
    int DownloadReceiverFile(int engineIndex, const void* item, CProgressDlg* progress);

    // The receiver commands.
    void OnSessionInfo();
    void OnReceiverSetup();
    void OnReceiverInfo();
    void OnMemoryDump();

    // ActionHost.
    long EntrySize(int index) const override;
    std::string PcDirectory() const override;
    HWND TransferWindow() const override { return m_hWnd; }
    OutputFileRegistry& Registry() override { return registry_; }
    void PostDisconnect() override;
    bool RemoveRawFilesOn() const override;

    // OutputFileOwner: the item being downloaded, its name at the
    // destination, and the PC pane's folder.
    std::string TransferItemName() const override { return itemName; }
    std::string TransferTargetName() const override { return targetName.empty() ? itemName : targetName; }
    std::string DestinationPath() const override;
    // The program's overwrite question for `name` (a memory dump asks).
    bool ConfirmReplace(const std::string& name) override;

    // The list entry whose engine index is `engineIndex`, or null.
    const PaneEntry* EntryOfEngineIndex(int engineIndex) const;
    // Entry `index` of the entry array, or null.
    const PaneEntry* EntryAt(int index) const;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The engine's selector of one entry's information: any non-zero value
    // (0 asks about the whole table).
    static constexpr int kEntryInfoSelector = 1;

    // Makes the PC pane's folder the process's current directory.
    void EnterOutputDirectory() const;
    // A quiet engine action (RunActionQuiet) with this pane as its host.
    int QuietAction(int action, void* out, int index, const void* entry);
    // The engine's information on entry `engineIndex` (FileInfoCode).
    int EntryInfo(int engineIndex, FileEntry* info);
    // The receiver speaks the binary memory-read protocol.
    bool BinaryFamily() const;
    // After a failed download or dump: the receivers that keep a session
    // open are told it ends.
    void EndSessionAfterFailure(int result);
    // The session-information sheet for `info` (the progress window hidden
    // meanwhile): IDOK or not.
    INT_PTR ShowSessionSheet(FileEntry& info, int beforeDownload, CProgressDlg* progress);
    // Hands the sheet's `info` back and writes the piece the engine returns:
    // 0, or -1 after reporting 1009/1010.
    int WriteSessionPiece(FileEntry& info, int engineIndex);

    OutputFileRegistry registry_{*this};

    // ---- Connection helpers (receiver_connection.cpp) ----
    // Steps after an identified receiver answered: the J-Top's card, the
    // engine told the type and speed class, the profile's speed and port
    // (not for `usb`), the title, action 0. False when the connection fails.
    bool FinishConnection(int type, bool usb);
    // The J-Top's storage card: false without one, or when its mounting
    // fails or a quit comes while it mounts.
    bool AwaitStorageCard();
};
