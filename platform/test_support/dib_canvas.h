#pragma once
// A white 32-bit DIB section selected into a memory device context, for
// running paint and draw routines off screen and probing their pixels.
#include <windows.h>

class DibCanvas {
public:
    DibCanvas(int width, int height) : width(width), height(height) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        before_ = SelectObject(dc_, bitmap_);
        PatBlt(dc_, 0, 0, width, height, WHITENESS);
    }
    ~DibCanvas() {
        SelectObject(dc_, before_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC Dc() const { return dc_; }
    // Fills the canvas with what the screen shows from (`left`, `top`)
    // (screen coordinates): what windows really drew, their children and
    // other threads' drawing included.
    void CopyScreen(int left, int top) {
        HDC screen = GetDC(nullptr);
        BitBlt(dc_, 0, 0, width, height, screen, left, top, SRCCOPY);
        ReleaseDC(nullptr, screen);
    }
    COLORREF Pixel(int x, int y) const {
        GdiFlush();
        return GetPixel(dc_, x, y);
    }

    const int width;
    const int height;

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ before_;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
