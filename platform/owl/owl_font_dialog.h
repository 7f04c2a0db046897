#pragma once
// The common font dialog behind a seam: programs run TChooseFontDialog; a
// test installs a runner that answers in place of the dialog.
#include <windows.h>

#include <functional>

namespace owl {

class TChooseFontDialog {
public:
    struct TData {
        DWORD flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
        LOGFONTA logFont = {};  // in: the font shown first; out: the choice
        COLORREF color = 0;
        int pointSize = 0;      // out: tenths of a point
    };
    // IDOK with the choice in `data`, else IDCANCEL (data unchanged).
    static int Execute(HWND parent, TData& data);

    using Runner = std::function<int(HWND parent, TData& data)>;
    static void SetRunner(Runner runner);
};

}  // namespace owl
