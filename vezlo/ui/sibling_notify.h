#pragma once
// The message the planner posts at exit to a sibling program of the same
// maker, if one is running.
#include <windows.h>

namespace vezlo {

constexpr UINT SiblingNotifyMessage = 1801;  // 0x709, both parameters 0

// Posts SiblingNotifyMessage to the first window found in the order: class
// "Owl_Window" titled "Kalder for Windows", "Owl_Window" "VALTOMERA",
// "OwlWindow" "Kalder for Windows", "OwlWindow" "VALTOMERA". The window
// that received it, or null when none exists.
HWND NotifySiblingProgram();

}  // namespace vezlo
