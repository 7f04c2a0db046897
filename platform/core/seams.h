#pragma once
// The calls every program makes that tests must see instead of the system:
// the help call (WinHelp; no help viewer or help file here), the beep
// (MessageBeep; the only answer to rejected input) and the shell's opening
// of a document (ShellExecute "open"; no viewer here either). Programs call
// ShowHelp, Beep and OpenDocument; a test installs a recorder for its
// lifetime.
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace wincore {

// One help call as a test sees it.
struct HelpRequest {
    UINT command = 0;    // HELP_CONTEXT, HELP_CONTEXTMENU, ...
    DWORD context = 0;   // HELP_CONTEXT: the context; HELP_CONTEXTMENU and
                         // HELP_WM_HELP: the table's context for controlId
                         // (0 when the table lacks it)
    int controlId = 0;   // control id of the window the call is for
    std::string file;    // help file path
};

// WinHelpA, or the installed recorder. For HELP_CONTEXTMENU and HELP_WM_HELP
// `data` is a table of (control id, help context) DWORD pairs ended by 0, 0.
BOOL ShowHelp(HWND window, const char* file, UINT command, ULONG_PTR data);
// MessageBeep, or the installed recorder.
void Beep(UINT type);

// Has the shell open `path` with its "open" verb, shown normally; TRUE when
// the shell reports success. With a recorder installed the path is recorded
// and the recorder's answer returned.
BOOL OpenDocument(HWND window, const char* path);

// Records the help calls made while it lives (one at a time).
class HelpRecorder {
public:
    HelpRecorder();
    ~HelpRecorder();
    HelpRecorder(const HelpRecorder&) = delete;
    HelpRecorder& operator=(const HelpRecorder&) = delete;

    std::vector<HelpRequest> Requests() const;
    void Clear();
    void Add(const HelpRequest& request);

private:
    mutable std::mutex mutex_;
    std::vector<HelpRequest> requests_;
};

// Records the beeps (their MessageBeep types) made while it lives.
class BeepRecorder {
public:
    BeepRecorder();
    ~BeepRecorder();
    BeepRecorder(const BeepRecorder&) = delete;
    BeepRecorder& operator=(const BeepRecorder&) = delete;

    std::vector<UINT> Beeps() const;
    void Clear();
    void Add(UINT type);

private:
    mutable std::mutex mutex_;
    std::vector<UINT> beeps_;
};

// Records the documents opened while it lives; answers `succeed`.
class ShellOpenRecorder {
public:
    explicit ShellOpenRecorder(bool succeed = true);
    ~ShellOpenRecorder();
    ShellOpenRecorder(const ShellOpenRecorder&) = delete;
    ShellOpenRecorder& operator=(const ShellOpenRecorder&) = delete;

    std::vector<std::string> Paths() const;
    bool Succeeds() const { return succeed_; }
    void Add(const char* path);

private:
    const bool succeed_;
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
};

}  // namespace wincore
