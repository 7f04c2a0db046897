#pragma once
// Reading the parts of a message's parameters, so handlers say what they
// take instead of shifting bits.
#include <windows.h>

namespace wincore {

// WM_COMMAND: control or menu id, notification code, control window.
inline int CommandId(WPARAM wParam) { return LOWORD(wParam); }
inline int CommandCode(WPARAM wParam) { return HIWORD(wParam); }
inline HWND CommandControl(LPARAM lParam) { return reinterpret_cast<HWND>(lParam); }

// WM_NOTIFY: the header.
inline const NMHDR* NotifyHeader(LPARAM lParam) { return reinterpret_cast<const NMHDR*>(lParam); }

// Mouse and context-menu messages: signed screen or client coordinates.
inline POINT PointOf(LPARAM lParam) {
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return point;
}

// WM_SYSCOMMAND: the command without the four low bits the system uses.
inline UINT SystemCommand(WPARAM wParam) { return static_cast<UINT>(wParam & 0xFFF0); }

// WM_DRAWITEM / WM_MEASUREITEM records.
inline const DRAWITEMSTRUCT* DrawItemOf(LPARAM lParam) { return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam); }
inline MEASUREITEMSTRUCT* MeasureItemOf(LPARAM lParam) { return reinterpret_cast<MEASUREITEMSTRUCT*>(lParam); }

}  // namespace wincore
