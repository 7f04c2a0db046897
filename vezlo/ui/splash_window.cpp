/*
 * Shows the program's picture in a modal dialog that a timer closes. RunSplashWindow hands over to
 * an installed runner or executes a LogoWindow, whose constructor derives size and position from
 * the loaded picture before SetupWindow applies them to the real window. Ticks are counted in the
 * program-wide SplashTicks, so a second splash in the same run closes at its first tick.
 */
#include "splash_window.h"

#include "vezlo_ids.h"
#include "vz_app.h"

namespace vezlo {
namespace {
constexpr UINT_PTR kSplashTimer = 2;
constexpr UINT kTickMs = 750;

SplashRunner& Runner() {
    static SplashRunner runner;
    return runner;
}
}  // namespace

int32_t SplashTicks = 0;

void SetSplashRunner(SplashRunner runner) { Runner() = std::move(runner); }

void RunSplashWindow(HWND parent) {
    if (Runner()) {
        Runner()(parent);
        return;
    }
    LogoWindow(parent).Execute();
}

LogoWindow::LogoWindow(HWND parent) : owl::TDialog(parent, IDD_SPLASH) {
    // Always the program's own picture, also under a language library.
    picture.Reset(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SPLASH), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    BITMAP info = {};
    // A picture that fails to load leaves info zeroed: the window then has no area, but the timer
    // still ends the dialog.
    if (picture) GetObjectA(picture.Get(), sizeof info, &info);
    pictureSize = SIZE{info.bmWidth, info.bmHeight};
    SIZE screen = ScreenSize();
    // The 246 x 222 picture on a 1920 x 1080 screen goes to (837, 429).
    x = (screen.cx - pictureSize.cx) / 2;
    y = (screen.cy - pictureSize.cy) / 2;
}

LogoWindow::~LogoWindow() = default;

const owl::TResponseTableBase& LogoWindow::Table() {
    using T = owl::TResponseTable<LogoWindow>;
    static const T table(&owl::TDialog::Table(), {
        T::Message(WM_PAINT, &LogoWindow::EvPaint),
        T::Message(WM_TIMER, &LogoWindow::EvTimer),
    });
    return table;
}

void LogoWindow::SetupWindow() {
    owl::TDialog::SetupWindow();
    SetWindowPos(GetHandle(), nullptr, x, y, pictureSize.cx, pictureSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(GetHandle(), SW_SHOW);
    SetTimer(GetHandle(), kSplashTimer, kTickMs, nullptr);
}

void LogoWindow::CleanupWindow() {
    KillTimer(GetHandle(), kSplashTimer);
    owl::TDialog::CleanupWindow();
}

LRESULT LogoWindow::EvPaint(WPARAM, LPARAM) {
    wincore::PaintContext paint(GetHandle());
    wincore::MemoryContext memory(paint.Dc());
    // Locals are destroyed in reverse order, so the selection ends before its memory context does.
    wincore::SelectedObject selected(memory.Dc(), picture.Get());
    BitBlt(paint.Dc(), 0, 0, pictureSize.cx, pictureSize.cy, memory.Dc(), 0, 0, SRCCOPY);
    return 0;
}

LRESULT LogoWindow::EvTimer(WPARAM, LPARAM) {
    if (SplashTicks == 0) SplashTicks = 1;
    else PostMessageA(GetHandle(), WM_CLOSE, 0, 0);
    return 0;
}

}  // namespace vezlo
