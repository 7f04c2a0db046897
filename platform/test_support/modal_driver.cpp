/*
 * Plays a list of steps against modal dialogs on the calling thread. RunSteps publishes a Sequence
 * through g_sequence and starts a timer; while the caller's function blocks in a dialog's message
 * loop, that loop dispatches the timer, and OnSequenceTimer hands a matching dialog to the next
 * step. DriveModal and DriveModals then record a test failure when steps were not reached.
 */
#include "modal_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Lives on the stack of RunSteps; steps points at the caller's vector, which must outlive the run.
struct Sequence {
    const std::vector<ModalStep>* steps = nullptr;
    size_t next = 0;
    HWND last = nullptr;  // the dialog the previous step was given
    UINT_PTR timer = 0;
};
// A timer callback gets no user pointer, so the running sequence is found here; null outside a
// run.
Sequence* g_sequence = nullptr;

void CALLBACK OnSequenceTimer(HWND, UINT, UINT_PTR, DWORD) {
    Sequence* sequence = g_sequence;
    if (!sequence || sequence->next >= sequence->steps->size()) return;
    const ModalStep& step = (*sequence->steps)[sequence->next];
    // Class atom 32770 is the system's dialog class, so an ordinary window with the same caption
    // does not match.
    HWND dialog = FindWindowA(MAKEINTATOM(32770), step.caption.c_str());
    if (!dialog || !IsWindowVisible(dialog) || GetWindowThreadProcessId(dialog, nullptr) != GetCurrentThreadId()) return;
    if (dialog == sequence->last) return;  // the previous step's, still closing
    sequence->last = dialog;
    // Advanced before drive runs: a click in drive may open another modal dialog, whose loop fires
    // this timer again before drive returns, and that tick must see the next step.
    ++sequence->next;
    UpdateWindow(dialog);
    step.drive(dialog);
}

// Runs `run` with `steps` handed their dialogs; how many steps were reached.
size_t RunSteps(const std::function<INT_PTR()>& run, const std::vector<ModalStep>& steps, INT_PTR* result) {
    Sequence sequence;
    sequence.steps = &steps;
    // run may itself start a nested sequence, so the outer one is put back afterwards.
    Sequence* outer = g_sequence;
    g_sequence = &sequence;
    sequence.timer = SetTimer(nullptr, 0, 30, OnSequenceTimer);
    *result = run();
    KillTimer(nullptr, sequence.timer);
    g_sequence = outer;
    return sequence.next;
}

}  // namespace

INT_PTR DriveModal(const char* caption, const std::function<INT_PTR()>& run, const std::function<void(HWND)>& drive) {
    const std::vector<ModalStep> steps = {ModalStep{caption, drive}};
    INT_PTR result = 0;
    const bool done = RunSteps(run, steps, &result) == steps.size();
    EXPECT_TRUE(done) << "no dialog \"" << caption << "\" appeared";
    return result;
}

INT_PTR DriveModals(const std::function<INT_PTR()>& run, const std::vector<ModalStep>& steps) {
    INT_PTR result = 0;
    const size_t next = RunSteps(run, steps, &result);
    EXPECT_EQ(next, steps.size()) << "the dialogs shown ended before step " << next;
    return result;
}

void PumpFor(DWORD milliseconds) {
    DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps: from
    // 0xFFFFFFF0 to 0x10 gives 32 ms.
    while (GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
}

void SaveScreenshot(HWND window, const char* name) {
    const char* folder = std::getenv("SUITE_SCREENSHOTS");
    if (!folder || !*folder) return;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(300);
    RECT r = {};
    GetWindowRect(window, &r);
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height makes the rows bottom-up, the order in which a BMP file stores them.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    // GDI may batch the copy; it must be finished before bits is read directly.
    GdiFlush();
    int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + stride * height;
    std::string path = std::string(folder) + "\\" + name + ".bmp";
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
        std::fwrite(bits, 1, static_cast<size_t>(stride) * height, out);
        std::fclose(out);
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Sent, so the call returns only after the click is handled, including any modal dialog it opens.
void ClickButton(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

UINT CheckState(HWND dialog, int id) { return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0)); }

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::string ItemText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}
