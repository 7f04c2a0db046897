/*
 * Keeps the help contexts of all windows in one list, in order of registration. Lookups scan it
 * from the front, so the earliest match wins, and can also report the window that registered it.
 */
#include "owl_help.h"

#include <algorithm>

#include "seams.h"

namespace owl {

void THelpFileManager::AddHelpContexts(HWND window, const THelpContext* table) {
    // One nonzero field is enough to continue; a null table registers nothing.
    for (; table && (table->helpContext || table->menuItemId || table->controlId); ++table) {
        contexts_.push_back(Registered{window, *table});
    }
}

void THelpFileManager::RemoveHelpContexts(HWND window) {
    // Window handles can be reused by the system, so entries left behind could answer for a
    // different window.
    contexts_.erase(std::remove_if(contexts_.begin(), contexts_.end(),
                                   [window](const Registered& r) { return r.window == window; }),
                    contexts_.end());
}

int THelpFileManager::MenuContext(int menuItemId, HWND* window) const {
    for (const Registered& r : contexts_) {
        if (r.context.menuItemId != 0 && r.context.menuItemId == menuItemId) {
            if (window) *window = r.window;
            return r.context.helpContext;
        }
    }
    return 0;
}

int THelpFileManager::ControlContext(int controlId, HWND control, HWND* window) const {
    HWND holder = control ? GetParent(control) : nullptr;
    for (const Registered& r : contexts_) {
        // Control ids repeat between dialogs, so the window must match too. Entries that name a
        // menu item are passed over.
        if (r.context.controlId == controlId && r.context.menuItemId == 0 &&
            (r.window == holder || r.window == control)) {
            if (window) *window = r.window;
            return r.context.helpContext;
        }
    }
    return 0;
}

void THelpFileManager::ActivateHelp(HWND window, int context, UINT command) const {
    wincore::ShowHelp(window, helpFile_.c_str(), command, static_cast<ULONG_PTR>(context));
}

}  // namespace owl
