#include "pc_dir_view.h"

#include <direct.h>
#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>
#include <winnetwk.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "afx_message_box.h"
#include "ascii_case.h"
#include "downloader_app.h"
#include "engine_output_dir.h"
#include "kargo32_ids.h"
#include "output_names.h"
#include "pc_file_rules.h"
#include "program_panes.h"
#include "program_state.h"
#include "program_texts.h"
#include "progress_dlg.h"
#include "short_name.h"
#include "transfer_state.h"

namespace {

// Bytes read and written per step of a copy.
constexpr size_t kCopyPieceBytes = 1024;
// Pieces between two turns of the message pump during a copy (64 KB), so
// that Cancel and the windows stay alive without slowing the copy.
constexpr int kPiecesPerPump = 64;

std::string FullPath(const std::string& path) {
    char full[MAX_PATH];
    const DWORD n = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::string(full, n) : path;
}

// Whether `path` names something that exists.
bool PathExists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The source's creation, last-access and last-write times given to the
// destination; nothing when either cannot be opened.
void CopyFileTimes(const std::string& source, const std::string& destination) {
    HANDLE from = ::CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (from == INVALID_HANDLE_VALUE) return;
    HANDLE to = ::CreateFileA(destination.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (to != INVALID_HANDLE_VALUE) {
        FILETIME created, accessed, written;
        if (::GetFileTime(from, &created, &accessed, &written)) ::SetFileTime(to, &created, &accessed, &written);
        ::CloseHandle(to);
    }
    ::CloseHandle(from);
}

// Keeps the windows alive during a long copy.
void PumpDuringCopy() {
    if (CDownloaderApp* app = DownloaderApp()) app->PumpMessages(nullptr);
}

// The "PC" section of the running program's settings; a section of its own
// where no download program runs.
PaneSettings* ProgramPcSettings() {
    if (CDownloaderApp* app = DownloaderApp()) return &app->settings.pcPane;
    static PaneSettings alone;
    return &alone;
}

}  // namespace

CPCDirView::CPCDirView() : CDirView(ProgramPcSettings()) {}

CPCDirView::CPCDirView(PaneSettings* paneSettings) : CDirView(paneSettings) {}

void CPCDirView::OnInitialUpdate() {
    if (!firstUpdate) return;
    firstUpdate = 0;
    CDirView::OnInitialUpdate();
    titleSuffix = ProgramString(IDS_PC_TITLE_SUFFIX);
    OpenPane();
    PostMessage(WM_COMMAND, MAKEWPARAM(ID_REFRESH, 0), 0);
}

bool CPCDirView::IsLeftPane() const { return SideOfPane(this) == kLeftPaneSide; }

CDirView* CPCDirView::OtherPane() const { return ::OtherPane(this); }

BOOL CPCDirView::IsPlainPcPane() const { return !IsLeftPane(); }

// --- Drives and folders -----------------------------------------------------------

void CPCDirView::ListDrives() {
    const int remembered = _getdrive();
    char roots[1024 + 2] = {};
    const DWORD length = ::GetLogicalDriveStringsA(1024, roots);
    if (length > 0 && length <= 1024) {
        for (const char* root = roots; *root; root += std::strlen(root) + 1) {
            const DriveLook look = LookOfDrive(static_cast<int>(::GetDriveTypeA(root)), root[0]);
            std::string label;
            if (look.label == kLabelString) {
                label = ProgramString(look.stringId);
            } else if (look.label == kLabelVolume) {
                char volume[32] = {};
                if (::GetVolumeInformationA(root, volume, sizeof volume, nullptr, nullptr, nullptr, nullptr, 0))
                    label = volume;
            } else if (look.label == kLabelNetwork) {
                const char local[3] = {root[0], ':', '\0'};
                char remote[260] = {};
                DWORD size = sizeof remote;
                if (::WNetGetConnectionA(local, remote, &size) == NO_ERROR) label = remote;
            }
            AppendDrive(MakeDriveRecord(root, look.iconIndex, label));
        }
    }
    _chdrive(remembered);
}

void CPCDirView::AddFound(const char* name, DWORD attributes, long long size, const FILETIME& lastWrite) {
    if (std::strcmp(name, ".") == 0) return;
    PaneEntry entry = {};
    if (std::strcmp(name, "..") == 0 || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        entry = DirectoryEntry(name, PaneDirectoryTexts());
        if (entry.kind == kEntryUpDirectory) upSeen = 1;
    } else {
        std::snprintf(entry.name, sizeof entry.name, "%s", ShownPcFileName(name).c_str());
        SplitShortName(entry.name, entry.shortName, entry.shortExt);
        // The entry keeps 31 bits of size; larger files show the largest.
        entry.size = size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(size);
        std::snprintf(entry.sizeText, sizeof entry.sizeText, "%ld", static_cast<long>(entry.size));
        entry.kind = KindOfPcFile(entry.name, RawFilePatterns());
    }
    entry.sourceIndex = -1;
    if (entry.kind != kEntryUpDirectory) {
        ULARGE_INTEGER ticks;
        ticks.LowPart = lastWrite.dwLowDateTime;
        ticks.HighPart = lastWrite.dwHighDateTime;
        // 100-ns steps since 1601 to seconds since 1970.
        const long long seconds = static_cast<long long>(ticks.QuadPart / 10000000ULL) - 11644473600LL;
        if (seconds > 0 && seconds <= 0x7FFFFFFF) {
            entry.date = static_cast<int32_t>(seconds);
            std::snprintf(entry.dateText, sizeof entry.dateText, "%s", LocalDateText(seconds).c_str());
        }
    }
    AddEntry(&entry);
}

void CPCDirView::ListDirectory() {
    upSeen = 0;
    // The pane's own folder, not the process's: the other PC pane may have
    // made another one current since this pane's last change.
    const std::string pattern = PathOf("*.*");
    WIN32_FIND_DATAA found;
    HANDLE find = ::FindFirstFileA(pattern.c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const long long size = (static_cast<long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
            AddFound(found.cFileName, found.dwFileAttributes, size, found.ftLastWriteTime);
        } while (::FindNextFileA(find, &found));
        ::FindClose(find);
    }
    if (!upSeen && NeedsMadeUpUpDirectory(settings->currentDir)) {
        const FILETIME none = {};
        AddFound("..", FILE_ATTRIBUTE_DIRECTORY, 0, none);
    }
}

int CPCDirView::GetCurrentDirectory(CString* out) {
    char dir[MAX_PATH];
    if (!_getcwd(dir, MAX_PATH)) return IDS_NO_WORKING_DIRECTORY;
    *out = dir;
    return 0;
}

int CPCDirView::ChangeDirectory(const char* path) {
    if (!path || !*path) return IDS_DRIVE_ACCESS_ERROR;
    // A folder the engine cannot keep is refused before anything changes.
    const bool followedByEngine = FollowedByEngine();
    if (followedByEngine && !FitsEngineOutputDir(path)) return IDS_INVALID_PATH;
    const int previousDrive = _getdrive();
    if (IsDriveLetter(path[0]) && path[1] == ':') {
        const int drive = UpperAscii(path[0]) - 'A' + 1;
        if (drive != previousDrive && _chdrive(drive) != 0) return IDS_DRIVE_ACCESS_ERROR;
    }
    if (_chdir(path) != 0) {
        _chdrive(previousDrive);
        return IDS_INVALID_PATH;
    }
    if (followedByEngine) SetEngineOutputDir(path);
    return 0;
}

bool CPCDirView::FollowedByEngine() const {
    const CDirView* leftPane = ProgramPane(kLeftPaneSide);
    return leftPane && leftPane != this;
}

int CPCDirView::ChangeDrive(int letter) {
    if (!IsDriveLetter(static_cast<char>(letter))) return IDS_DRIVE_ACCESS_ERROR;
    const int previousDrive = _getdrive();
    if (_chdrive(UpperAscii(static_cast<char>(letter)) - 'A' + 1) != 0) return IDS_DRIVE_ACCESS_ERROR;
    if (!FollowedByEngine()) return 0;
    // The drive's current folder becomes the pane's next: the engine's
    // output directory follows it there as after any folder change.
    char dir[MAX_PATH];
    if (!_getcwd(dir, MAX_PATH)) return 0;  // the pane reports that it cannot read it
    if (!FitsEngineOutputDir(dir)) {
        _chdrive(previousDrive);
        return IDS_INVALID_PATH;
    }
    SetEngineOutputDir(dir);
    return 0;
}

// --- File operations -----------------------------------------------------------------

int CPCDirView::RenameFile(const char* from, const char* to) {
    // A new spelling of the same name (case only) must not remove the file
    // itself as the target in the way.
    if (PathExists(to) && !SameFilePath(FullPath(from), FullPath(to))) {
        const DWORD attributes = ::GetFileAttributesA(to);
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (_rmdir(to) != 0) {
                if (errno == ENOENT) return IDS_INVALID_PATH;
                if (errno == EACCES || errno == ENOTEMPTY) return IDS_CANNOT_REMOVE_DIRECTORY;
                return IDS_UNEXPECTED_ERROR;
            }
        } else {
            _chmod(to, _S_IREAD | _S_IWRITE);
            if (std::remove(to) != 0) {
                if (errno == ENOENT || errno == EACCES) return IDS_WRITE_PROTECTED;
                return IDS_UNEXPECTED_ERROR;
            }
        }
    }
    if (std::rename(from, to) != 0) {
        if (errno == ENOENT || errno == EACCES) return IDS_CANNOT_CREATE;
        return IDS_UNEXPECTED_ERROR;
    }
    return 0;
}

int CPCDirView::DeleteFile(int /*index*/, const char* name, int /*isDirectory*/) {
    const std::string path = PathOf(name);
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return IDS_FILE_NOT_FOUND;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        const std::string question = ProgramStringWith(IDS_DELETE_READ_ONLY, name);
        if (AfxMessageBox(question.c_str(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return -1;
        ::SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    // The shell's list of paths ends with an empty one.
    std::string from = path;
    from.push_back('\0');
    SHFILEOPSTRUCTA operation = {};
    operation.hwnd = m_hWnd;
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT;
    if (::SHFileOperationA(&operation) != 0 || operation.fAnyOperationsAborted) return -1;
    return 0;
}

namespace {

// Copies `source` to `destination` 1,024 bytes at a time, updating
// `progress` (null: none; its closing cancels) with the percent of `size`
// (bytes; below 1 shows 100) and startBytes + bytes copied. A read-only
// destination loses its mark first; a failed or cancelled copy is deleted;
// a finished one takes the source's times and attributes. Refuses a
// destination that is the source itself (1013). Error ids as CopyFileOut.
int CopyFileWithProgress(const std::string& source, const std::string& destination, long long size,
                         CProgressDlg* progress, long startBytes) {
    // Opening the destination would empty the source, and the failed copy
    // would then delete it.
    if (SameFilePath(FullPath(source), FullPath(destination))) return IDS_COPY_TO_ITSELF;
    FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) return errno == EMFILE ? IDS_TOO_MANY_OPEN_FILES : IDS_CANNOT_OPEN_FILE;
    const DWORD existing = ::GetFileAttributesA(destination.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY))
        ::SetFileAttributesA(destination.c_str(), existing & ~FILE_ATTRIBUTE_READONLY);
    FILE* out = std::fopen(destination.c_str(), "wb");
    if (!out) {
        const int error = errno;
        std::fclose(in);
        if (error == EACCES) return IDS_CANNOT_WRITE;
        return error == EMFILE ? IDS_TOO_MANY_OPEN_FILES : IDS_CANNOT_OPEN_FILE;
    }
    int result = 0;
    long long total = startBytes;
    char piece[kCopyPieceBytes];
    for (int pieces = 1;; ++pieces) {
        if (ProgressDialogGone(progress)) {
            result = -1;  // the user cancelled
            break;
        }
        const size_t read = std::fread(piece, 1, sizeof piece, in);
        if (std::ferror(in)) {
            result = IDS_READ_ERROR;
            break;
        }
        if (read > 0 && std::fwrite(piece, 1, read, out) != read) {
            result = IDS_DISK_FULL;
            break;
        }
        total += static_cast<long long>(read);
        const int percent = size < 1 ? 100 : static_cast<int>(total * 100 / size);
        if (progress && !ProgressDialogGone(progress)) progress->Update(percent, static_cast<long>(total));
        if (read == 0) break;
        if (pieces % kPiecesPerPump == 0) PumpDuringCopy();
    }
    std::fclose(in);
    // Buffered bytes that do not fit show up only here.
    if (std::fclose(out) != 0 && result == 0) result = IDS_DISK_FULL;
    if (result != 0) {
        std::remove(destination.c_str());
        return result;
    }
    CopyFileTimes(source, destination);
    const DWORD attributes = ::GetFileAttributesA(source.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) ::SetFileAttributesA(destination.c_str(), attributes);
    return 0;
}

}  // namespace

int CPCDirView::CopyFileOut(int index, const DragItem* item, CProgressDlg* progress, int startBytes) {
    BeginBusy();
    // The item's name is its first field, whatever record carries it.
    const char* name = reinterpret_cast<const char*>(item);
    const std::string source = PathOf(name);
    int result = IDS_CANNOT_OPEN_FILE;
    if (CDirView* other = OtherPane()) {
        std::string target = name;
        // A PC file is its own output: the name given at the overwrite
        // prompt replaces it whole. The prompt upper-cases itemName, which a
        // listed name shown in small letters would not contain.
        if (!itemName.empty() && _stricmp(name, itemName.c_str()) == 0) target = targetName;
        else ApplyOutputRename(target, itemName, targetName);
        long long size = 0;
        if (index >= 0 && static_cast<size_t>(index) < Entries().size()) size = Entries()[static_cast<size_t>(index)].size;
        result = CopyFileWithProgress(source, other->PathOf(target), size, progress, startBytes);
    }
    EndBusy();
    return result;
}

int CPCDirView::MakeDirectory(const char* name) {
    const std::string path = PathOf(name);
    if (_mkdir(path.c_str()) == 0) return 0;
    if (errno == EEXIST) return IDS_ALREADY_EXISTS;
    if (errno == ENOENT) return IDS_INVALID_PATH;
    return IDS_CANNOT_CREATE;
}

int CPCDirView::GetFreeSpace(double* bytes) {
    const int error = ChangeDirectory(settings->currentDir.c_str());
    if (error != 0) return error;
    BOOL ok = FALSE;
    if (FreeSpaceQuery query = theProgramState.freeSpaceQuery) {
        ULARGE_INTEGER toCaller, total, free;
        ok = query(nullptr, &toCaller, &total, &free);
        if (ok) *bytes = static_cast<double>(toCaller.QuadPart);
    } else {
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        ok = ::GetDiskFreeSpaceA(nullptr, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters);
        if (ok) *bytes = static_cast<double>(freeClusters) * sectorsPerCluster * bytesPerSector;
    }
    if (ok) return 0;
    const DWORD code = ::GetLastError();
    char system[512] = {};
    ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, system,
                     sizeof system, nullptr);
    char text[600];
    std::snprintf(text, sizeof text, "System error %u:\n%s", static_cast<unsigned>(code), system);
    AfxMessageBox(text, MB_OK);
    return -1;
}

// --- What a copy would overwrite --------------------------------------------------------

std::vector<std::string> CPCDirView::SessionFiles(const char* name) const {
    const std::string pattern = PathOf(std::string("?") + name);
    std::vector<std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE find = ::FindFirstFileA(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return files;
    do {
        // Only files are a session's outputs.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (SessionFileCounts(found.cFileName, theProgramState.receiverType)) files.push_back(found.cFileName);
    } while (::FindNextFileA(find, &found));
    ::FindClose(find);
    return files;
}

int CPCDirView::NameExists(const char* name, int kind) {
    if (IsSessionKind(kind)) return SessionFiles(name).empty() ? 0 : 1;
    return PathExists(PathOf(name)) ? 1 : 0;
}

int CPCDirView::DeleteExisting(const char* name, int kind) {
    if (IsSessionKind(kind)) {
        for (const std::string& file : SessionFiles(name)) {
            const int error = DeleteFile(-1, file.c_str(), 0);
            if (error != 0) return error;
        }
        return 0;
    }
    if (!PathExists(PathOf(name))) return 0;
    return DeleteFile(-1, name, 0);
}
