#pragma once
// LogoWindow, the splash: the program's picture centred on the screen while
// the client starts, closing itself at the second tick of its 750 ms timer
// (about 1.5 s) without any user action.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "gdi_objects.h"
#include "owl_dialog.h"

namespace vezlo {

// Timer ticks the splash has seen, program-wide, never reset: the first
// tick sets it to 1, the next closes the splash.
extern int32_t SplashTicks;

class LogoWindow : public owl::TDialog {
public:
    explicit LogoWindow(HWND parent);
    ~LogoWindow() override;

    static const owl::TResponseTableBase& Table();

    int32_t x = 0;  // screen position of the window, pixels
    int32_t y = 0;
    wincore::Bitmap picture;  // bitmap 616 of the program, 246 x 222 pixels
    SIZE pictureSize = {};

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }
    void SetupWindow() override;
    void CleanupWindow() override;
    LRESULT EvPaint(WPARAM wParam, LPARAM lParam);
    LRESULT EvTimer(WPARAM wParam, LPARAM lParam);
};

// Shows the splash modally over `parent` (through the seam when one is
// installed).
void RunSplashWindow(HWND parent);
// Tests replace the splash (null: the real one again).
using SplashRunner = std::function<void(HWND parent)>;
void SetSplashRunner(SplashRunner runner);

}  // namespace vezlo
