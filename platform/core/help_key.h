#pragma once
// F1 in dialogs and property sheets: the system's dialog loops hand every
// message to the thread's message filter first (CallMsgFilter with
// MSGF_DIALOGBOX, from IsDialogMessage), and there F1 becomes a help
// command sent to the top-level window of the control that had the key.
// A facade puts a HelpKeyFilter on the stack around each modal loop; the
// filters nest and the hook is installed once per thread.
#include <windows.h>

namespace wincore {

class HelpKeyFilter {
public:
    // F1 sends WM_COMMAND with `command` (e.g. the help command id).
    explicit HelpKeyFilter(UINT command);
    ~HelpKeyFilter();
    HelpKeyFilter(const HelpKeyFilter&) = delete;
    HelpKeyFilter& operator=(const HelpKeyFilter&) = delete;

private:
    static LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam);
    HelpKeyFilter* outer_;
    UINT command_;
    HHOOK hook_ = nullptr;  // set by the outermost filter only
};

}  // namespace wincore
