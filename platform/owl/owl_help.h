#pragma once
// The help-file manager: one help file and the help contexts that windows
// register while they exist. F1 (WM_HELP) is answered from these contexts:
// a menu item by its command id, a control by its id and window. Help is
// shown through the core's help seam.
#include <windows.h>

#include <string>
#include <vector>

namespace owl {

// One registered context. A table of them ends with an all-zero entry.
struct THelpContext {
    int helpContext;
    int menuItemId;  // 0: no menu item
    int controlId;   // 0: no control
};

class THelpFileManager {
public:
    explicit THelpFileManager(const char* helpFile = "") : helpFile_(helpFile ? helpFile : "") {}
    virtual ~THelpFileManager() = default;

    void SetHelpFile(const std::string& path) { helpFile_ = path; }
    const std::string& GetHelpFile() const { return helpFile_; }

    // Registers every entry of `table` before its all-zero end for `window`.
    void AddHelpContexts(HWND window, const THelpContext* table);
    void RemoveHelpContexts(HWND window);
    // The context registered for a menu command; 0 when none.
    int MenuContext(int menuItemId, HWND* window = nullptr) const;
    // The context registered for control `controlId` of the dialog or
    // window that holds `control` (or of `control` itself); 0 when none.
    int ControlContext(int controlId, HWND control, HWND* window = nullptr) const;
    // Opens the help file at `context` (HELP_CONTEXT) for `window`.
    void ActivateHelp(HWND window, int context, UINT command = HELP_CONTEXT) const;

private:
    struct Registered {
        HWND window;
        THelpContext context;
    };
    std::string helpFile_;
    std::vector<Registered> contexts_;
};

}  // namespace owl
