#include "window_driver.h"

#include <thread>

#include "dialog_object.h"

namespace {
// Visible top-level windows of one process by caption and window class
// (null: any).
struct Search {
    const char* caption;
    const char* windowClass;
    DWORD processId;
    HWND found;
    int count;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != search->processId || !IsWindowVisible(hwnd)) return TRUE;
    if (search->caption) {
        char text[256] = {};
        GetWindowTextA(hwnd, text, sizeof text);
        if (std::string(text) != search->caption) return TRUE;
    }
    if (search->windowClass) {
        char name[256] = {};
        GetClassNameA(hwnd, name, sizeof name);
        if (std::string(name) != search->windowClass) return TRUE;
    }
    if (!search->found) search->found = hwnd;
    ++search->count;
    return TRUE;
}

Search Find(const char* caption, DWORD processId, const char* windowClass = nullptr) {
    Search search = {caption, windowClass, processId ? processId : GetCurrentProcessId(), nullptr, 0};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search;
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
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

INT_PTR RunModalWithDriver(const std::function<INT_PTR()>& modal, const std::function<void()>& driver) {
    std::thread thread(driver);
    INT_PTR result = modal();
    thread.join();
    return result;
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
        PumpPendingMessages();
        if (condition()) return true;
        if (GetTickCount() - start > timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}


RecordingWindow::RecordingWindow(UINT message) : message_(message) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TestRecordingWindow";
    RegisterClassA(&windowClass);
    hwnd = CreateWindowA(windowClass.lpszClassName, "recorder", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

RecordingWindow::~RecordingWindow() { DestroyWindow(hwnd); }

LRESULT CALLBACK RecordingWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && message == self->message_) {
        self->received.push_back(lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
