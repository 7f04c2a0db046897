// Version exports: the calling program's ProductVersion text, for its About
// box. They run in the caller's module context.
#include <windows.h>

#include <string>
#include <vector>

#include "caller_buffers.h"
#include "program_text.h"
#include "tranzolib.h"
#include "wide_text.h"

extern "C" int GetVersionProgA(char* out, int n) {
    std::string text;
    if (!GetCurrentModuleProductVersion(text)) return 0;
    CopyToBuffer(out, text, n);
    return 1;
}

extern "C" int GetVersionProgW(wchar_t* out, int n) {
    if (!out || n <= 0) return 0;
    std::vector<char> ansi(static_cast<size_t>(AnsiBufferSize(n)), '\0');
    if (!GetVersionProgA(ansi.data(), static_cast<int>(ansi.size()))) return 0;
    return AnsiToWide(ansi.data(), out, n) ? 1 : 0;
}
