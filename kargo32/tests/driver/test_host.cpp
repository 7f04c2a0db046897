/*
 * Gives the driver tests a message-only window whose procedure counts each progress message and
 * passes it to the transfer, and which clears the program's current dialog on the close message.
 * Posted messages take effect only while the host's thread pumps them.
 */
#include "test_host.h"

#include "program_state.h"
#include "transfer_worker.h"
#include "transport_messages.h"

int TestHost::progressMessages = 0;

namespace {
LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TransferProgressMessage) {
        ++TestHost::progressMessages;
        OnTransferProgress(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    if (message == kCloseProgressMessage) {
        theProgramState.progressDialog = nullptr;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

TestHost::TestHost(std::string folder) : folder_(std::move(folder)) {
    WNDCLASSA type = {};
    type.lpfnWndProc = PaneProc;
    type.lpszClassName = "Kargo32DriverTestPane";
    // The class outlives each host, so a later registration fails and the window uses the class
    // already there.
    RegisterClassA(&type);
    window_ = CreateWindowA(type.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

TestHost::~TestHost() { DestroyWindow(window_); }
