#pragma once
// Driving windows the way a person would, from outside the thread that runs
// them: find a window by caption, wait for a condition, press a button.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The first visible top-level window with `caption` (null: any caption) and,
// when given, of window class `windowClass` (of this process when
// `processId` is 0, else of that process), waiting up to `timeoutMs`; null
// when none came.
HWND WaitForWindow(const char* caption, DWORD timeoutMs = 5000, DWORD processId = 0, const char* windowClass = nullptr);
// Number of visible top-level windows of this process with `caption`.
int CountWindows(const char* caption);
// Waits until `condition` holds (polling), up to `timeoutMs`; its last value.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);
// Window text of `hwnd`.
std::string TextOf(HWND hwnd);
// Posts a click of control `id` of `dialog` (WM_COMMAND, as a click sends
// it); posted, so that a modal box it opens never blocks the caller.
void PostClick(HWND dialog, int id);

// Expects the balloon note `text` on screen at `field`: a visible tooltip
// window owned by the field's top-level window, showing `text`, its
// rectangle touching the field's; it may take up to 5 s to come. The
// balloon, or null (the failure recorded). From any thread.
HWND ExpectBalloonAt(HWND field, const std::string& text);

// Handles the messages waiting for this thread, as a message loop does
// (modeless dialogs get their keys).
void PumpPendingMessages();
// Handles this thread's messages until `condition` holds, up to `timeoutMs`;
// the condition's last value.
bool PumpMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);

// A hidden top-level window of this thread standing in for a window that
// receives a message (a page, a frame): it answers `message` with 0 and
// records the lParam of each one it receives.
class RecordingWindow {
public:
    explicit RecordingWindow(UINT message);
    ~RecordingWindow();
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    HWND hwnd = nullptr;
    std::vector<LPARAM> received;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    UINT message_;
};

// Runs `modal` (a DoModal) on this thread while `driver` runs on a second
// thread; returns modal's result after both have ended.
INT_PTR RunModalWithDriver(const std::function<INT_PTR()>& modal, const std::function<void()>& driver);
