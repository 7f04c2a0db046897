/*
 * Finds, waits for and drives windows of this or another process. The searches go through Find,
 * which enumerates top-level windows with Visit; WaitUntil repeats a condition while sleeping, and
 * PumpMessagesUntil does so while handling the calling thread's messages. A test on the thread
 * that owns the window needs the pumping form, since that window cannot react to posted messages
 * or timers while its thread sleeps.
 */
#include "window_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <thread>

#include "dialog_object.h"

namespace {
// Visible top-level windows of one process by caption, window class and
// owner (null: any).
struct Search {
    const char* caption;
    const char* windowClass;
    DWORD processId;
    HWND found;
    int count;
    HWND owner;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != search->processId || !IsWindowVisible(hwnd)) return TRUE;
    if (search->caption) {
        char text[256] = {};
        // For a window of this process the call sends WM_GETTEXT, so its thread must be handling
        // messages. Text past 255 bytes is cut and then cannot match a longer caption.
        GetWindowTextA(hwnd, text, sizeof text);
        if (std::string(text) != search->caption) return TRUE;
    }
    if (search->windowClass) {
        char name[256] = {};
        GetClassNameA(hwnd, name, sizeof name);
        if (std::string(name) != search->windowClass) return TRUE;
    }
    if (search->owner && GetWindow(hwnd, GW_OWNER) != search->owner) return TRUE;
    // The first match is kept, but the enumeration goes on so that count covers later matches too.
    if (!search->found) search->found = hwnd;
    ++search->count;
    return TRUE;
}

Search Find(const char* caption, DWORD processId, const char* windowClass = nullptr, HWND owner = nullptr) {
    Search search = {caption, windowClass, processId ? processId : GetCurrentProcessId(), nullptr, 0, owner};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search;
}

// The text of the balloon's one tool (asked in UTF-16: the ANSI question
// answers 80 bytes at most).
std::string BalloonText(HWND balloon) {
    WCHAR wide[1024] = {};
    TOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.lpszText = wide;
    if (!SendMessageW(balloon, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool))) return "";
    // The enumeration may have changed the pointer, so it is aimed at the buffer again.
    tool.lpszText = wide;
    SendMessageW(balloon, TTM_GETTEXTW, sizeof wide / sizeof wide[0], reinterpret_cast<LPARAM>(&tool));
    char text[1024] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}
}  // namespace

HWND WaitForWindow(const char* caption, DWORD timeoutMs, DWORD processId, const char* windowClass) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = Find(caption, processId, windowClass).found) != nullptr; }, timeoutMs);
    return found;
}

int CountWindows(const char* caption) { return Find(caption, 0).count; }

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs) return condition();
        Sleep(20);
    }
    return true;
}

std::string TextOf(HWND hwnd) {
    char text[512] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

void PostClick(HWND dialog, int id) {
    // BN_CLICKED with the control's handle in lParam has the form of the button's own
    // notification; the button itself gets no message from this.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

INT_PTR RunModalWithDriver(const std::function<INT_PTR()>& modal, const std::function<void()>& driver) {
    // driver may run before the modal window exists, so it has to wait for the window; it also has
    // to see that the window ends, or modal does not return.
    std::thread thread(driver);
    INT_PTR result = modal();
    thread.join();
    return result;
}

HWND ExpectBalloonAt(HWND field, const std::string& text) {
    HWND found = nullptr;
    // The balloon comes a moment after its note: on the field's own thread
    // its messages must run meanwhile.
    const auto shown = [&] {
        found = Find(nullptr, 0, TOOLTIPS_CLASSA, GetAncestor(field, GA_ROOT)).found;
        return found != nullptr;
    };
    if (GetWindowThreadProcessId(field, nullptr) == GetCurrentThreadId()) {
        PumpMessagesUntil(shown, 5000);
    } else {
        WaitUntil(shown);
    }
    EXPECT_NE(found, nullptr) << "no balloon shown: " << text;
    if (!found) return nullptr;
    EXPECT_EQ(BalloonText(found), text);
    // For example, a field ending at x = 100 accepts a balloon starting at 101 but not one at 102.
    RECT balloon = {}, at = {};
    GetWindowRect(found, &balloon);
    GetWindowRect(field, &at);
    // Touching: overlapping, or apart by at most a pixel, in both directions.
    EXPECT_TRUE(balloon.left <= at.right + 1 && at.left <= balloon.right + 1 && balloon.top <= at.bottom + 1 &&
                at.top <= balloon.bottom + 1)
        << "balloon (" << balloon.left << "," << balloon.top << ")-(" << balloon.right << "," << balloon.bottom
        << ") away from its field (" << at.left << "," << at.top << ")-(" << at.right << "," << at.bottom << ")";
    return found;
}

void PumpPendingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (wincore::RouteModelessMessage(&message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool PumpMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        // Pumped before the check, so even a zero timeout handles waiting messages and tests the
        // condition once.
        PumpPendingMessages();
        if (condition()) return true;
        if (GetTickCount() - start > timeoutMs) return false;
        // Wakes on new input or after 10 ms, so a condition that no message announces is still
        // noticed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}


RecordingWindow::RecordingWindow(UINT message) : message_(message) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TestRecordingWindow";
    // A second recorder finds the class already registered; the call then fails and the existing
    // class, with the same procedure, serves it.
    RegisterClassA(&windowClass);
    hwnd = CreateWindowA(windowClass.lpszClassName, "recorder", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
    // Messages during creation arrive before this pointer is set; Procedure then sees null and
    // leaves them to the default handling.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// Has to run on the thread that created the window, as DestroyWindow fails on others.
RecordingWindow::~RecordingWindow() { DestroyWindow(hwnd); }

LRESULT CALLBACK RecordingWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && message == self->message_) {
        self->received.push_back(lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
