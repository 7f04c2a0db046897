#pragma once
// A window's whole text (a caption, an edit's contents) as a string.
#include <windows.h>

#include <string>

namespace wincore {

// Empty for a window without text or no window at all.
inline std::string WindowText(HWND window) {
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

}  // namespace wincore
