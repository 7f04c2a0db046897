/*
 * Creates, sizes and moves a push button that is a child of a view. The button starts at a
 * placeholder size; placing it builds the font and derives the size from it. Keeping it in the
 * corner reads that size back from the window, so placing comes first.
 */
#include "view_help_button.h"

#include "resource_text.h"
#include "text_helpers.h"
#include "vezlo_ids.h"

namespace vezlo {
namespace {
constexpr int kInitialSize = 30;  // pixels, until the button is placed
constexpr int kRightGap = 10;     // pixels
}  // namespace

HWND CreateViewHelpButton(HWND view) {
    return CreateWindowExA(0, "BUTTON", LoadResourceText(IDS_HELP_BUTTON), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0,
                           kInitialSize, kInitialSize, view, reinterpret_cast<HMENU>(IDC_VIEW_HELP),
                           GetModuleHandleA(nullptr), nullptr);
}

void PlaceViewHelpButton(HWND view, HWND button, wincore::Font& font, double heightLines, int bottomGap, BOOL redraw) {
    if (!button) return;
    wincore::WindowContext windowDc(view);
    LOGFONTA face = {};
    // Converts 8 points to pixels: at 96 per inch, 8 * 96 / 72 rounds to 11. A positive height
    // asks for the cell height, internal leading included.
    face.lfHeight = MulDiv(8, GetDeviceCaps(windowDc.Dc(), LOGPIXELSY), 72);
    face.lfWeight = FW_BOLD;
    BoundedCopy(face.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    font.Reset(CreateFontIndirectA(&face));
    TEXTMETRICA metrics = {};
    {
        wincore::SelectedObject selected(windowDc.Dc(), font.Get());
        GetTextMetricsA(windowDc.Dc(), &metrics);
    }
    int width = 6 * metrics.tmAveCharWidth;
    // The cast truncates: a 13-pixel line without external leading times 1.5 gives 19.
    int height = static_cast<int>((metrics.tmHeight + metrics.tmExternalLeading) * heightLines);
    RECT client = {};
    GetClientRect(view, &client);
    MoveWindow(button, client.right - width - kRightGap, client.bottom - height - bottomGap, width, height, redraw);
    ::SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
}

void KeepViewHelpButtonInCorner(HWND view, HWND button, int bottomGap) {
    if (!button) return;
    RECT rect = {};
    // These are screen coordinates, but just their differences are used, so no conversion is
    // needed.
    GetWindowRect(button, &rect);
    RECT client = {};
    GetClientRect(view, &client);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    MoveWindow(button, client.right - width - kRightGap, client.bottom - height - bottomGap, width, height, TRUE);
}

}  // namespace vezlo
