/*
 * Turns F1 in a dialog loop into a WM_COMMAND for the top-level window. Filters on one thread form
 * a stack linked through outer_, and the thread-local command follows the innermost one, so they
 * must be destroyed in reverse order of construction.
 */
#include "help_key.h"

namespace wincore {
namespace {
thread_local HelpKeyFilter* t_innermost = nullptr;
thread_local HHOOK t_hook = nullptr;
thread_local UINT t_command = 0;
}  // namespace

HelpKeyFilter::HelpKeyFilter(UINT command) : outer_(t_innermost), command_(command) {
    t_innermost = this;
    t_command = command;
    if (!t_hook) {
        hook_ = SetWindowsHookExA(WH_MSGFILTER, Filter, nullptr, GetCurrentThreadId());
        t_hook = hook_;
    }
}

HelpKeyFilter::~HelpKeyFilter() {
    t_innermost = outer_;
    t_command = outer_ ? outer_->command_ : 0;
    if (hook_) {
        UnhookWindowsHookEx(hook_);
        t_hook = nullptr;
    }
}

LRESULT CALLBACK HelpKeyFilter::Filter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    // Bit 30 of lParam: the key was already down (auto-repeat).
    if (code == MSGF_DIALOGBOX && message && message->message == WM_KEYDOWN && message->wParam == VK_F1 &&
        !(message->lParam & 0x40000000) && t_command) {
        HWND top = GetAncestor(message->hwnd, GA_ROOT);
        if (top) {
            // Notification code 0 and a null control make it look like a menu choice; returning 1
            // keeps the dialog from handling the key too.
            SendMessageA(top, WM_COMMAND, MAKEWPARAM(t_command, 0), 0);
            return 1;
        }
    }
    return CallNextHookEx(t_hook, code, wParam, lParam);
}

}  // namespace wincore
