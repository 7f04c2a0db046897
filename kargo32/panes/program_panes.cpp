#include "program_panes.h"

namespace {
CDirView* panes[3] = {nullptr, nullptr, nullptr};

// Chosen once per run, so that another running copy of the program gives
// its panes other tokens.
uint32_t Nonce() {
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
    if (side == kLeftPaneSide || side == kRightPaneSide) panes[side] = pane;
}

CDirView* ProgramPane(PaneSide side) {
    return side == kLeftPaneSide || side == kRightPaneSide ? panes[side] : nullptr;
}

PaneSide SideOfPane(const CDirView* pane) {
    if (!pane) return kNoPaneSide;
    if (panes[kLeftPaneSide] == pane) return kLeftPaneSide;
    if (panes[kRightPaneSide] == pane) return kRightPaneSide;
    return kNoPaneSide;
}

CDirView* OtherPane(const CDirView* pane) {
    switch (SideOfPane(pane)) {
    case kLeftPaneSide: return panes[kRightPaneSide];
    case kRightPaneSide: return panes[kLeftPaneSide];
    default: return nullptr;
    }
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
