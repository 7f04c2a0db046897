/*
 * Tries each window class with each title in turn and posts to the first top-level window that
 * matches, without waiting for the sibling to handle the message.
 */
#include "sibling_notify.h"

namespace vezlo {

HWND NotifySiblingProgram() {
    static const char* const kClasses[] = {"Owl_Window", "OwlWindow"};
    static const char* const kTitles[] = {"Kalder for Windows", "VALTOMERA"};
    for (const char* windowClass : kClasses) {
        for (const char* title : kTitles) {
            HWND sibling = FindWindowA(windowClass, title);
            if (sibling) {
                PostMessageA(sibling, SiblingNotifyMessage, 0, 0);
                return sibling;
            }
        }
    }
    return nullptr;
}

}  // namespace vezlo
