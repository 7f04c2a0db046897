/*
 * Keeps one entry per full path for the files of a transfer, so that later pieces of the same name
 * go on in the same stream. Names are renamed, checked as plain file names and joined to the
 * destination folder before an entry is looked up or added. Closing leaves the entries in place,
 * which lets Finish delete or log them afterwards; Clear must empty the list before the next file,
 * or the old entries would be handled again with it.
 */
#include "output_file_registry.h"

#include <windows.h>

#include "downloader_app.h"
#include "kargo32_ids.h"
#include "output_names.h"

namespace {
// A file written again after its stream was closed: at its end, or at its
// start without emptying it; created when it has gone meanwhile.
FILE* Reopen(const std::string& path, int whence) {
    // This mode keeps the contents and, unlike an append mode, lets a write land at the start.
    FILE* stream = std::fopen(path.c_str(), "r+b");
    if (!stream) return std::fopen(path.c_str(), "wb");
    std::fseek(stream, 0, whence);
    return stream;
}
}  // namespace

OutputFileRegistry::OutputFileRegistry(OutputFileOwner& owner) : owner_(owner) {}

OutputFileRegistry::~OutputFileRegistry() { CloseAll(); }

void OutputFileRegistry::ApplyRename(std::string& name) const {
    ApplyOutputRename(name, owner_.TransferItemName(), owner_.TransferTargetName());
}

FILE* OutputFileRegistry::Open(std::string& name, int openMode) {
    // Cleared on each call, so that WritePiece reads the outcome of its own Open.
    kept_ = false;
    ApplyRename(name);
    return OpenRenamed(name, openMode);
}

bool OutputFileRegistry::Receive(std::string& name, bool listed) {
    ApplyRename(name);
    if (!IsPlainOutputName(name)) return false;
    if (listed) OpenRenamed(name, kRegisterOnly);
    return true;
}

FILE* OutputFileRegistry::OpenRenamed(const std::string& name, int openMode) {
    if (!IsPlainOutputName(name)) return nullptr;
    const std::string path = owner_.DestinationPath() + name;
    // The user is not asked about a name already registered, and an append to an open stream just
    // returns it where it stands.
    for (Entry& entry : entries_) {
        if (entry.path != path) continue;
        if (openMode == kCreate) {
            if (entry.stream) std::fclose(entry.stream);
            entry.stream = std::fopen(path.c_str(), "wb");
        } else if (openMode == kRewind) {
            if (entry.stream) std::fseek(entry.stream, 0, SEEK_SET);
            else entry.stream = Reopen(path, SEEK_SET);
        } else if (openMode >= 0 && !entry.stream) {
            entry.stream = Reopen(path, SEEK_END);
        }
        return entry.stream;
    }
    if (askBeforeReplacing_ && openMode >= 0 && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
        !owner_.ConfirmReplace(name)) {
        // Not registered: a failed transfer deletes the files it registered.
        kept_ = true;
        return nullptr;
    }
    Entry added;
    added.path = path;
    // The first open empties an older file in any mode, even kAppend: what stood there is not part
    // of this transfer.
    if (openMode >= 0) added.stream = std::fopen(path.c_str(), "wb");
    entries_.push_back(added);
    return added.stream;
}

int OutputFileRegistry::WritePiece(const OutputDescriptor& piece, std::string* name) {
    *name = piece.name;
    FILE* stream = Open(*name, piece.openMode);
    if (!stream) return kept_ ? kKept : IDS_CANNOT_OPEN_FILE;
    // Without a positive length the file is still opened or created, but gets no bytes.
    const size_t length = piece.length > 0 ? static_cast<size_t>(piece.length) : 0;
    if (std::fwrite(piece.data, 1, length, stream) != length) return IDS_DISK_FULL;
    return 0;
}

int OutputFileRegistry::CloseAll(std::string* failedPath) {
    int result = 0;
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (!entry->stream) continue;
        // The flush is asked apart: the runtime's close does not always
        // report a failed flush of the buffered bytes.
        const bool lost = std::fflush(entry->stream) != 0 || std::ferror(entry->stream) != 0;
        // The close stands first in the test so that every open stream is closed, also after one
        // has failed; the first failure, newest file first, names the path.
        if ((std::fclose(entry->stream) != 0 || lost) && result == 0) {
            result = IDS_DISK_FULL;
            if (failedPath) *failedPath = entry->path;
        }
        entry->stream = nullptr;
    }
    return result;
}

int OutputFileRegistry::CloseAndCheck(int result) {
    std::string unwritten;
    // A failed transfer loses its files anyway.
    if (CloseAll(&unwritten) == 0 || TransferFailed(result)) return result;
    owner_.ReportError(IDS_DISK_FULL, unwritten.c_str());
    return -1;
}

void OutputFileRegistry::DeleteAll() {
    // Windows refuses to delete a file that these streams still hold open.
    CloseAll();
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (GetFileAttributesA(entry->path.c_str()) != INVALID_FILE_ATTRIBUTES) DeleteFileA(entry->path.c_str());
    }
}

void OutputFileRegistry::AppendToLog() {
    CDownloaderApp* app = DownloaderApp();
    if (!app || app->logPath.empty()) return;
    CloseAll();
    const std::string& logPath = app->logPath;
    FILE* log = std::fopen(logPath.c_str(), "a");
    if (!log) {
        owner_.ReportError(IDS_CANNOT_OPEN_FILE, logPath.c_str());
        return;
    }
    bool reported = false;
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        const std::string line = entry->path + "\n";
        if (std::fwrite(line.data(), 1, line.size(), log) != line.size()) {
            owner_.ReportError(IDS_DISK_FULL, logPath.c_str());
            // One message is enough: this keeps a failing close below from reporting the same log
            // again.
            reported = true;
            break;
        }
    }
    // Buffered lines that fail to reach the disk fail here.
    if (std::fclose(log) != 0 && !reported) owner_.ReportError(IDS_DISK_FULL, logPath.c_str());
}

void OutputFileRegistry::Clear() {
    CloseAll();
    entries_.clear();
}

void OutputFileRegistry::Finish(int result) {
    // Closed here because AppendToLog returns before its own CloseAll when no log is kept.
    CloseAll();
    if (TransferFailed(result)) DeleteAll();
    else AppendToLog();
}

std::vector<std::string> OutputFileRegistry::Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.path);
    return names;
}
