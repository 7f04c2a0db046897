/*
 * Runs the system font dialog on a copy of the caller's font, or hands the whole call to the
 * runner when one is installed.
 */
#include "owl_font_dialog.h"

#include <commdlg.h>

namespace owl {
namespace {
TChooseFontDialog::Runner& CurrentRunner() {
    static TChooseFontDialog::Runner runner;
    return runner;
}
}  // namespace

void TChooseFontDialog::SetRunner(Runner runner) { CurrentRunner() = std::move(runner); }

int TChooseFontDialog::Execute(HWND parent, TData& data) {
    if (CurrentRunner()) return CurrentRunner()(parent, data);
    LOGFONTA chosen = data.logFont;
    CHOOSEFONTA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = parent;
    choose.lpLogFont = &chosen;
    choose.Flags = data.flags;
    choose.rgbColors = data.color;
    if (!ChooseFontA(&choose)) return IDCANCEL;
    // Only an accepted dialog gets here, so cancelling or failing leaves data untouched.
    data.logFont = chosen;
    data.color = choose.rgbColors;
    data.pointSize = choose.iPointSize;
    return IDOK;
}

}  // namespace owl
