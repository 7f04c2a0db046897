/*
 * Moves strings between UTF-16 and the ANSI code page; only the way into a caller's fixed buffer
 * can cut a text.
 */
#include "wide_text.h"

#include <windows.h>

std::string WideToAnsi(const wchar_t* text) {
    if (!text || !*text) return std::string();
    int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string();
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], size, nullptr, nullptr);
    // The size counted the terminating NUL, which std::string keeps by itself.
    out.resize(static_cast<size_t>(size - 1));
    return out;
}

int AnsiBufferSize(int n) {
    constexpr int kLargest = 2 * 32768 + 1;
    if (n < 1) return 0;
    // Compared before doubling, so a huge n cannot overflow: 10 gives 21, 32768 and above give
    // 65537.
    return n >= kLargest / 2 ? kLargest : 2 * n + 1;
}

bool AnsiToWide(const char* text, wchar_t* out, int n) {
    if (!out || n <= 0) return false;
    out[0] = L'\0';
    if (!*text) return true;
    // Fits whole, or is cut to the buffer: the caller gets what fits.
    int written = MultiByteToWideChar(CP_ACP, 0, text, -1, out, n);
    if (written == 0) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
        // Too small a buffer: convert whole, then copy n-1 characters, so n = 4 turns "abcdef"
        // into "abc".
        std::wstring whole(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0)), L'\0');
        MultiByteToWideChar(CP_ACP, 0, text, -1, &whole[0], static_cast<int>(whole.size()));
        whole.copy(out, static_cast<size_t>(n - 1));
    }
    out[n - 1] = L'\0';
    return true;
}
