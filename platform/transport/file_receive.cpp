#include "file_receive.h"

#include "transport_codes.h"
#include "transport_messages.h"
#include "xmodem/xmodem_receiver.h"

namespace {
// Received files may be read (the engine reads the growing file) and
// deleted (the program removes raw files) while they are written.
HANDLE CreateTarget(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Posts one message; a full queue is waited out, a window that is gone ends
// the attempts. True when it was posted.
bool PostState(HWND window, WPARAM state, long bytes) {
    if (!window) return false;
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (PostMessageA(window, TransferProgressMessage, state, static_cast<LPARAM>(bytes))) return true;
        if (!IsWindow(window)) return false;
        Sleep(10);
    }
    return false;
}

// The line as the receiver sees it, with the stop request: the owner's
// flag, the global abort atom or the line's own.
class StoppableLink : public ByteLink {
public:
    StoppableLink(ByteLink& line, const std::atomic<bool>& stop) : line_(line), stop_(stop) {}

    int Read(unsigned char* buffer, int max, int timeoutMs) override { return line_.Read(buffer, max, timeoutMs); }
    bool Write(const unsigned char* bytes, int count) override { return line_.Write(bytes, count); }
    void DiscardInput() override { line_.DiscardInput(); }
    bool AbortRequested() override {
        return stop_ || GlobalFindAtomA(AbortTransferAtom) != 0 || line_.AbortRequested();
    }

private:
    ByteLink& line_;
    const std::atomic<bool>& stop_;
};

// Files on disk, and the progress messages on the way.
class FileSink : public ReceiveSink {
public:
    FileSink(HANDLE singleFile, const std::string& folder, HWND window)
        : file_(singleFile), folder_(folder), window_(window) {}
    ~FileSink() override { Close(); }

    int BeginFile(const std::string& name) override {
        if (name.empty()) return file_ != INVALID_HANDLE_VALUE ? TransportOk : TargetNotWritable;
        Close();
        file_ = CreateTarget(folder_ + name);
        batch_ = true;
        return file_ != INVALID_HANDLE_VALUE ? TransportOk : TargetNotWritable;
    }
    bool Write(const unsigned char* data, std::size_t count) override {
        DWORD written = 0;
        return WriteFile(file_, data, static_cast<DWORD>(count), &written, nullptr) && written == count;
    }
    void EndFile(bool complete) override {
        Close();
        if (batch_ && complete) {
            PostState(window_, TransferFileComplete, bytes_);
            lastPost_ = GetTickCount();
        }
    }
    void Progress(long bytes) override {
        bytes_ = bytes;
        // The first block at once, then no more than one message in 50 ms:
        // a fast line must not fill the window's queue.
        DWORD now = GetTickCount();
        if (posted_ && now - lastPost_ < 50) return;
        if (PostState(window_, TransferRunning, bytes)) {
            posted_ = true;
            lastPost_ = now;
        }
    }

    long Bytes() const { return bytes_; }

private:
    void Close() {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }

    HANDLE file_;
    std::string folder_;
    HWND window_;
    bool batch_ = false;
    bool posted_ = false;
    DWORD lastPost_ = 0;
    long bytes_ = 0;
};

std::string WithBackslash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}
}  // namespace

FileReceive::FileReceive(ByteLink& line, Kind kind, std::string target, long size, HWND window)
    : line_(line), kind_(kind), target_(std::move(target)), size_(size), window_(window) {}

FileReceive::~FileReceive() {
    stop_ = true;
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

short FileReceive::Start() {
    if (kind_ == Kind::SingleFile) {
        file_ = CreateTarget(target_);
        if (file_ == INVALID_HANDLE_VALUE) return TargetNotWritable;
    } else {
        DWORD attributes = GetFileAttributesA(target_.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return TargetNotWritable;
        target_ = WithBackslash(target_);
    }
    thread_ = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
    return thread_ ? TransportOk : TransferNotStarted;
}

bool FileReceive::Running() const {
    return thread_ && !lineFree_ && WaitForSingleObject(thread_, 0) == WAIT_TIMEOUT;
}

DWORD WINAPI FileReceive::ThreadMain(LPVOID self) {
    static_cast<FileReceive*>(self)->Receive();
    return 0;
}

int FileReceive::Receive() {
    HANDLE file = file_;
    file_ = INVALID_HANDLE_VALUE;  // the sink owns it now
    int result;
    long bytes;
    {
        StoppableLink link(line_, stop_);
        FileSink sink(file, kind_ == Kind::Batch ? target_ : std::string(), window_);
        XmodemReceiver receiver(link, sink);
        result = kind_ == Kind::SingleFile ? receiver.ReceiveFile(size_) : receiver.ReceiveBatch();
        bytes = sink.Bytes();
    }
    WPARAM state = result != TransportOk ? static_cast<WPARAM>(static_cast<INT_PTR>(result))
                   : kind_ == Kind::SingleFile ? TransferFileComplete
                                               : TransferBatchComplete;
    // The files are closed and the line is left alone from here on. The
    // program answers the final state with its next command at once; a
    // server that still counted this thread as receiving would drop it.
    lineFree_ = true;
    PostState(window_, state, bytes);
    return result;
}
