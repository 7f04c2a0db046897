#pragma once
// OutputFileRegistry: the files one transfer writes (a download, a memory
// dump, a conversion from a PC folder), each opened once and written on
// piece by piece. At the end their streams are closed; a transfer that
// failed deletes them, a successful one lists them in the download log.
// The transfer's caller empties it before each file it transfers.
#include <cstdio>
#include <string>
#include <vector>

#include "wendel32.h"

// What the registry asks of the pane that runs the transfer.
class OutputFileOwner {
public:
    virtual ~OutputFileOwner() = default;
    // The name of the item being transferred, and the name it gets at the
    // destination: equal unless the user renamed it at the overwrite
    // prompt.
    virtual std::string TransferItemName() const = 0;
    virtual std::string TransferTargetName() const = 0;
    // The destination pane's folder, ending in a backslash.
    virtual std::string DestinationPath() const = 0;
    // Shows error `id` (a string whose "%s" takes `argument`).
    virtual void ReportError(int id, const char* argument) = 0;
    // Asks the user whether the file `name` at the destination, which the
    // transfer has not written, may be replaced (AskBeforeReplacing).
    // Without a user to ask: yes.
    virtual bool ConfirmReplace(const std::string& /*name*/) { return true; }
};

class OutputFileRegistry {
public:
    // How Open opens a name: the engine's output modes, and one of ours.
    enum OpenMode {
        kRegisterOnly = -1,  // list the name (a file another writer makes), open nothing
        kCreate = 0,         // created, or emptied
        kAppend = 1,         // keep writing where the file ends
        kRewind = 2,         // write over the file's start without emptying it
    };

    // WritePiece's result for a file the user chose to keep: nothing to
    // report, the transfer stops.
    static constexpr int kKept = -1;

    explicit OutputFileRegistry(OutputFileOwner& owner);
    ~OutputFileRegistry();
    OutputFileRegistry(const OutputFileRegistry&) = delete;
    OutputFileRegistry& operator=(const OutputFileRegistry&) = delete;

    // Registers the destination file of output `name` (renamed as the user
    // asked, ApplyRename; `name` changes with it) and opens it as `openMode`
    // says. Returns its stream for the caller to write; null for
    // kRegisterOnly, and when the file cannot be opened or the name is not
    // a plain file name (names come from the receiver): the caller reports
    // 1010 with the name. Null too, registering nothing, when the user
    // keeps the file there (AskBeforeReplacing).
    FILE* Open(std::string& name, int openMode);
    // The destination file a transport server receives whole for output
    // `name` (renamed as the user asked; `name` changes with it), registered
    // when `listed` (logged after success, deleted after a failure). False,
    // registering nothing, when the name is not a plain file name (names
    // come from the receiver): nothing may be received then.
    bool Receive(std::string& name, bool listed);
    // Writes one output piece of the engine into its file (Open with the
    // piece's name and open mode): 0, 1010 when the file cannot be opened,
    // 1009 on a short write, kKept when the user kept the file there.
    // `name` gets the name as registered, for the caller's report.
    int WritePiece(const OutputDescriptor& piece, std::string* name);
    // While on, a file that exists at the destination and that this
    // transfer has not written yet is replaced only when the owner's
    // ConfirmReplace says so. Off at first: a download's overwrite prompt
    // has asked for the item as a whole before it started.
    void AskBeforeReplacing(bool on) { askBeforeReplacing_ = on; }
    // Closes every open stream; the names stay. Returns 0, or 1009 when a
    // stream's buffered bytes did not reach the disk (a full disk fails only
    // here for pieces shorter than the stream's buffer); `failedPath` (may be
    // null) then gets the first such file's full path.
    int CloseAll(std::string* failedPath = nullptr);
    // Closes every open stream after a transfer (or its last piece) that
    // returned `result`. A successful one (not TransferFailed,
    // output_names.h) whose buffered bytes did not reach the disk becomes a
    // failure: 1009 with the file's path is reported and -1 returned.
    // Otherwise `result` comes back unchanged.
    int CloseAndCheck(int result);
    // Deletes every registered file that exists (streams closed first).
    void DeleteAll();
    // Appends the registered full paths, newest first, to the download log
    // when the program keeps one (streams closed first). A log that cannot
    // be opened or written is reported once (1010 or 1009 with its path).
    void AppendToLog();
    // The rename the user chose at the overwrite prompt, applied to an
    // output name (ApplyOutputRename, output_names.h).
    void ApplyRename(std::string& name) const;
    // Closes and forgets everything: before each file a transfer starts.
    void Clear();
    // Ends a transfer that returned `result`: streams closed; a failed one
    // (TransferFailed, output_names.h) deletes its files and logs nothing,
    // a successful one logs them.
    void Finish(int result);

    // The registered full paths, oldest first.
    std::vector<std::string> Names() const;

private:
    // Open for a name already renamed.
    FILE* OpenRenamed(const std::string& name, int openMode);

    struct Entry {
        std::string path;
        FILE* stream = nullptr;  // null: registered, not open
    };

    OutputFileOwner& owner_;
    std::vector<Entry> entries_;
    bool askBeforeReplacing_ = false;
    bool kept_ = false;  // the last Open met a file the user kept
};
