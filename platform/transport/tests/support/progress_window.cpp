/*
 * Records the progress messages posted or sent to a hidden window, so that a test can wait for
 * them. The window procedure appends each report to the object tied to the window, and the wait
 * methods pump messages until the last report meets their condition. Pumping has to happen on the
 * thread that created the window, since messages are delivered there.
 */
#include "progress_window.h"

#include "transport_messages.h"

namespace {
const char kClassName[] = "TransportTestProgressWindow";
}

ProgressWindow::ProgressWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    // For a second window the class exists already. This call then fails and CreateWindowA uses
    // the class registered before.
    RegisterClassA(&windowClass);
    hwnd_ = CreateWindowA(kClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Messages that arrive during creation find no object yet, hence the null check in Procedure.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ProgressWindow::~ProgressWindow() { DestroyWindow(hwnd_); }

LRESULT CALLBACK ProgressWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TransferProgressMessage) {
        auto* self = reinterpret_cast<ProgressWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        // Goes through the signed INT_PTR so that a negative state keeps its sign.
        if (self) self->reports.push_back({static_cast<long>(static_cast<INT_PTR>(wParam)), static_cast<long>(lParam)});
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool ProgressWindow::Ended(bool batch) const {
    if (reports.empty()) return false;
    // The last report alone counts. In a batch, state 0 is not final; 2 or a negative state is.
    long state = reports.back().state;
    return state < 0 || state == (batch ? 2 : 0);
}

void ProgressWindow::Pump(DWORD ms) {
    // The unsigned difference stays right when the tick count wraps around to 0.
    DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

bool ProgressWindow::WaitForEnd(bool batch, DWORD waitMs) {
    DWORD start = GetTickCount();
    while (!Ended(batch) && GetTickCount() - start < waitMs) Pump(10);
    return Ended(batch);
}

bool ProgressWindow::WaitForBytes(long bytes, bool batch, DWORD waitMs) {
    DWORD start = GetTickCount();
    // A final state also ends the wait, so true does not prove that the bytes were reached.
    auto reached = [&] { return Ended(batch) || (!reports.empty() && reports.back().bytes >= bytes); };
    while (!reached() && GetTickCount() - start < waitMs) Pump(10);
    return reached();
}
