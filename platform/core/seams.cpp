/*
 * Puts one switch in front of three system calls: each wrapper loads its own global pointer and,
 * when it is set, hands the call to that recorder instead of the system. A recorder's constructor
 * stores its address there and its destructor stores null, so installation lasts as long as the
 * object. The pointers are atomic and each list has its own mutex, so calls from other threads can
 * be recorded while a test reads. The atomics do not extend a recorder's life: it must outlast the
 * calls that have loaded its address.
 */
#include "seams.h"

#include <shellapi.h>

#include <atomic>

namespace wincore {
namespace {
std::atomic<HelpRecorder*> g_helpRecorder{nullptr};
std::atomic<BeepRecorder*> g_beepRecorder{nullptr};
std::atomic<ShellOpenRecorder*> g_shellOpenRecorder{nullptr};
// ShellExecute's results above this are successes.
constexpr INT_PTR kLastShellError = 32;

// Steps through the pairs until both halves are zero, so a pair with one zero half does not end
// the table. With {12321, 63, 2, 66, 0, 0}, id 2 gives 66 and id 5 gives 0; a null table gives 0
// too.
DWORD TableContext(const DWORD* table, int controlId) {
    for (; table && (table[0] || table[1]); table += 2) {
        if (static_cast<int>(table[0]) == controlId) return table[1];
    }
    return 0;
}
}  // namespace

BOOL ShowHelp(HWND window, const char* file, UINT command, ULONG_PTR data) {
    HelpRecorder* recorder = g_helpRecorder.load();
    if (!recorder) return WinHelpA(window, file, command, data);
    HelpRequest request;
    request.command = command;
    request.controlId = window ? GetDlgCtrlID(window) : 0;
    request.file = file ? file : "";
    if (command == HELP_CONTEXTMENU || command == HELP_WM_HELP) {
        request.context = TableContext(reinterpret_cast<const DWORD*>(data), request.controlId);
    } else {
        request.context = static_cast<DWORD>(data);
    }
    recorder->Add(request);
    return TRUE;
}

void Beep(UINT type) {
    BeepRecorder* recorder = g_beepRecorder.load();
    if (recorder) recorder->Add(type);
    else MessageBeep(type);
}

BOOL OpenDocument(HWND window, const char* path) {
    if (ShellOpenRecorder* recorder = g_shellOpenRecorder.load()) {
        recorder->Add(path);
        return recorder->Succeeds() ? TRUE : FALSE;
    }
    HINSTANCE result = ShellExecuteA(window, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
    // The HINSTANCE is really a number: 2 (file not found) gives FALSE, 33 gives TRUE.
    return reinterpret_cast<INT_PTR>(result) > kLastShellError ? TRUE : FALSE;
}

HelpRecorder::HelpRecorder() { g_helpRecorder.store(this); }
HelpRecorder::~HelpRecorder() { g_helpRecorder.store(nullptr); }

std::vector<HelpRequest> HelpRecorder::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The copy is made before the lock is released, so the caller's list is unaffected by later
    // calls.
    return requests_;
}

void HelpRecorder::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

void HelpRecorder::Add(const HelpRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
}

BeepRecorder::BeepRecorder() { g_beepRecorder.store(this); }
BeepRecorder::~BeepRecorder() { g_beepRecorder.store(nullptr); }

std::vector<UINT> BeepRecorder::Beeps() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return beeps_;
}

void BeepRecorder::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    beeps_.clear();
}

void BeepRecorder::Add(UINT type) {
    std::lock_guard<std::mutex> lock(mutex_);
    beeps_.push_back(type);
}

ShellOpenRecorder::ShellOpenRecorder(bool succeed) : succeed_(succeed) { g_shellOpenRecorder.store(this); }
ShellOpenRecorder::~ShellOpenRecorder() { g_shellOpenRecorder.store(nullptr); }

std::vector<std::string> ShellOpenRecorder::Paths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
}

void ShellOpenRecorder::Add(const char* path) {
    std::lock_guard<std::mutex> lock(mutex_);
    paths_.push_back(path ? path : "");
}

}  // namespace wincore
