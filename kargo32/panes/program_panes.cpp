/*
 * Keeps track of the two panes through pointers held by the application object, and finds the pane
 * opposite a given one. Lookups start from SideOfPane, which compares addresses, so a pane must be
 * forgotten when it is destroyed. Tokens combine a side with a per-run number, which lets a pane
 * be named in a data block without exposing its address.
 */
#include "program_panes.h"

#include "downloader_app.h"

namespace {
// Chosen once per run, so that another running copy of the program gives
// its panes other tokens.
uint32_t Nonce() {
    // A static initializer runs once, so a token handed out earlier still matches later in the
    // run.
    static const uint32_t nonce = [] {
        LARGE_INTEGER counter = {};
        ::QueryPerformanceCounter(&counter);
        uint32_t value = ::GetCurrentProcessId() * 2654435761u;
        value ^= static_cast<uint32_t>(counter.QuadPart) ^ static_cast<uint32_t>(counter.QuadPart >> 32);
        value ^= ::GetTickCount() << 7;
        return value;
    }();
    return nonce;
}
}  // namespace

void SetProgramPane(PaneSide side, CDirView* pane) {
    CDownloaderApp* app = DownloaderApp();
    if (!app) return;
    if (side == kLeftPaneSide) app->leftPane = pane;
    if (side == kRightPaneSide) app->rightPane = pane;
    // Setting a null right pane leaves this flag as it was.
    if (side == kRightPaneSide && pane) app->panesMade = true;
}

CDirView* ProgramPane(PaneSide side) {
    CDownloaderApp* app = DownloaderApp();
    if (!app) return nullptr;
    if (side == kLeftPaneSide) return app->leftPane;
    if (side == kRightPaneSide) return app->rightPane;
    return nullptr;
}

PaneSide SideOfPane(const CDirView* pane) {
    // Without this test null would match a side that has no pane yet.
    if (!pane) return kNoPaneSide;
    if (ProgramPane(kLeftPaneSide) == pane) return kLeftPaneSide;
    if (ProgramPane(kRightPaneSide) == pane) return kRightPaneSide;
    return kNoPaneSide;
}

CDirView* OtherPane(const CDirView* pane) {
    switch (SideOfPane(pane)) {
    case kLeftPaneSide: return ProgramPane(kRightPaneSide);
    case kRightPaneSide: return ProgramPane(kLeftPaneSide);
    default: return nullptr;
    }
}

void ForgetProgramPane(const CDirView* pane) {
    CDownloaderApp* app = DownloaderApp();
    if (!app || !pane) return;
    if (app->leftPane == pane) app->leftPane = nullptr;
    if (app->rightPane == pane) app->rightPane = nullptr;
}

int32_t TokenOfPane(const CDirView* pane) {
    const PaneSide side = SideOfPane(pane);
    return side == kNoPaneSide ? 0 : PaneToken(Nonce(), side);
}

CDirView* PaneOfToken(int32_t token) { return ProgramPane(SideOfToken(Nonce(), token)); }

CLIPFORMAT ItemsClipboardFormat() {
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("Tessel Items"));
    return format;
}
