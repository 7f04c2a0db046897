// Development tool behind scripts/screenshot.sh: starts a program, waits for
// its top-level window with a given caption, copies what the screen shows of
// that window (frame included) into a 24-bit BMP file, then closes the
// window as a person would (WM_CLOSE) and waits for the program to end.
//
//   window_shot.exe <program.exe> <window caption> <output.bmp> [working directory]
//
// Exit code 0 when the picture was written and the program ended.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gdi_objects.h"
#include "handles.h"

namespace {
struct Search {
    DWORD processId;
    const char* caption;
    HWND found;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    if (process == search->processId && IsWindowVisible(hwnd) && std::string(text) == search->caption) {
        search->found = hwnd;
        // Returning FALSE ends the enumeration at the first match; EnumWindows then returns FALSE
        // as well, so the caller looks at found and not at the return value.
        return FALSE;
    }
    return TRUE;
}

// The 300 tries, 50 ms apart, give the program about 15 s to show its window; null after that.
HWND WaitForWindow(DWORD processId, const char* caption) {
    for (int i = 0; i < 300; ++i) {
        Search search = {processId, caption, nullptr};
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        Sleep(50);
    }
    return nullptr;
}

// Copies from the screen, not from the window, so whatever covers the window lands in the picture.
// False when the file cannot be opened or fully written.
bool WriteBitmap(const char* path, HWND hwnd) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    wincore::WindowContext screen(nullptr);
    wincore::MemoryContext memory(screen.Dc());
    // Made from the screen context: a new memory context holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    wincore::Bitmap bitmap(CreateCompatibleBitmap(screen.Dc(), width, height));
    {
        // GetDIBits needs the bitmap not to be selected into a context, so the selection is
        // confined to this block.
        wincore::SelectedObject selected(memory.Dc(), bitmap.Get());
        BitBlt(memory.Dc(), 0, 0, width, height, screen.Dc(), rect.left, rect.top, SRCCOPY);
    }
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // Rows are padded to 4 bytes: a width of 101 gives 303 bytes, rounded up to 304.
    int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> pixels(static_cast<size_t>(stride) * height);
    GetDIBits(memory.Dc(), bitmap.Get(), 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
              DIB_RGB_COLORS);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    // The headers take 14 + 40 = 54 bytes; at 24 bits no colour table follows, which is also why
    // the bare header is enough for GetDIBits.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    bool written = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&info, sizeof info, 1, out) == 1 &&
                   std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    // fclose comes first so that the file is closed even after a failed write, and a failed final
    // flush counts as a failure.
    return std::fclose(out) == 0 && written;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_shot <program.exe> <caption> <output.bmp> [working directory]\n");
        return 2;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = std::string("\"") + argv[1] + "\"";
    if (!CreateProcessA(argv[1], &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, argc > 4 ? argv[4] : nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "window_shot: cannot start %s (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    wincore::KernelHandle processHandle(process.hProcess);
    wincore::KernelHandle threadHandle(process.hThread);
    HWND window = WaitForWindow(process.dwProcessId, argv[2]);
    bool written = false;
    if (window) {
        SetForegroundWindow(window);
        Sleep(1500);  // let it paint
        written = WriteBitmap(argv[3], window);
        PostMessageA(window, WM_CLOSE, 0, 0);
    } else {
        std::fprintf(stderr, "window_shot: no window \"%s\"\n", argv[2]);
    }
    // Without a window nothing asked the program to close, so one that stays open runs out these
    // 10 s and is terminated. A forced end returns 1 even when the picture was written.
    if (WaitForSingleObject(processHandle.Get(), 10000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "window_shot: the program did not end; terminating it\n");
        TerminateProcess(processHandle.Get(), 1);
        return 1;
    }
    return written ? 0 : 1;
}
