/*
 * Finds dialog controls whose text does not fit, and controls that lie across a group box frame or
 * outside an area, and describes each find in a string. The text checks compare the size DrawText
 * measures in the control's own font with the room its class and style leave.
 * ClippedTextsOfTemplates creates each dialog template of a module unseen and runs on it the same
 * child check that ClippedControlTexts runs on an existing dialog. The position checks work in
 * screen coordinates and look at visible direct children only.
 */
#include "layout_checks.h"

#include <algorithm>
#include <cstring>

#include "window_text.h"

namespace wincore {
namespace {
// Room the controls keep around their text, in pixels, as the system
// draws them: a push button's edges, a group box's indent at each end of
// its title, the gap between a check box's square and its text.
constexpr int kPushButtonEdges = 6;
constexpr int kGroupTitleIndents = 14;
constexpr int kCheckTextGap = 4;
// The width of each of a group box's etched frame lines.
constexpr int kGroupFrameLines = 2;

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The size `text` takes in `window`'s font: on one line, or wrapped at
// `wrapWidth` when that is positive.
SIZE TextExtent(HWND window, const std::string& text, UINT format, int wrapWidth) {
    HDC dc = GetDC(window);
    // WM_GETFONT gives null when the control uses the system font. The control's font has to be
    // selected before measuring, because a device context from GetDC does not normally carry it.
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    HGDIOBJ before = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    RECT r = {0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
    // DT_CALCRECT draws nothing and only resizes `r`. Unless DT_NOPREFIX is passed, an '&' counts
    // as a mnemonic mark and takes no width of its own.
    format |= DT_CALCRECT | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    SelectObject(dc, before);
    ReleaseDC(window, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int AverageCharWidth(HWND window) {
    HDC dc = GetDC(window);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    HGDIOBJ before = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(window, dc);
    return metrics.tmAveCharWidth;
}

// What a control of `window`'s class and style leaves for its text: false
// for controls whose text is not checked.
struct TextRoom {
    int width = 0;
    int height = 0;     // checked only for wrapped text
    bool wraps = false;
    UINT format = 0;    // DT_NOPREFIX where the control shows '&' as it is
};

// Starts from the client area and takes off what the control draws beside its text. Class names
// are compared without regard to case, as Windows itself treats them.
bool RoomFor(HWND control, TextRoom& room) {
    RECT client = {};
    GetClientRect(control, &client);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const std::string cls = ClassOf(control);
    room.width = client.right;
    room.height = client.bottom;
    if (lstrcmpiA(cls.c_str(), "Button") == 0) {
        switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            if (style & (BS_BITMAP | BS_ICON)) return false;
            room.width -= kPushButtonEdges;
            return true;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            // The text starts after the mark and a gap, and half an average character is taken off
            // too: a control 100 px wide with a 15 px mark and 6 px characters keeps 100 - (15 + 4
            // + 3) = 78.
            room.width -= GetSystemMetrics(SM_CXMENUCHECK) + kCheckTextGap + AverageCharWidth(control) / 2;
            return true;
        case BS_GROUPBOX:
            room.width -= kGroupTitleIndents;
            return true;
        default:
            return false;  // owner-drawn and the rest
        }
    }
    if (lstrcmpiA(cls.c_str(), "Static") == 0) {
        if (style & SS_NOPREFIX) room.format |= DT_NOPREFIX;
        switch (style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
            // These three wrap at word ends, so the height counts as well; the two types below
            // stay on one line and are checked for width only.
            room.wraps = true;
            return true;
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            return true;
        default:
            return false;  // frames, rectangles, icons, bitmaps
        }
    }
    return false;
}

std::string Describe(HWND control, const std::string& text, const std::string& lack) {
    return "control " + std::to_string(GetDlgCtrlID(control)) + " \"" + text + "\": " + lack;
}

struct Collected {
    HWND dialog;
    std::vector<std::string>* clipped;
};

BOOL CALLBACK CheckChild(HWND control, LPARAM lParam) {
    auto* collected = reinterpret_cast<Collected*>(lParam);
    // EnumChildWindows also visits children of children; those are skipped, and TRUE keeps the
    // enumeration going.
    if (GetParent(control) != collected->dialog) return TRUE;
    const std::string text = WindowText(control);
    TextRoom room;
    if (Blank(text) || !RoomFor(control, room)) return TRUE;
    // A wrap width of 0 would make TextExtent measure a single line, so wrapped text gets at least
    // 1.
    const SIZE need = TextExtent(control, text, room.format, room.wraps ? std::max(room.width, 1) : 0);
    std::string lack;
    // Wrapped text can be too wide as well, since DT_CALCRECT widens the rectangle for a word
    // longer than the line.
    if (need.cx > room.width) lack = std::to_string(need.cx - room.width) + " px too narrow";
    // Two lines of 13 px in a control 16 px high need 26 and give "10 px too low".
    if (room.wraps && need.cy > room.height) {
        if (!lack.empty()) lack += ", ";
        lack += std::to_string(need.cy - room.height) + " px too low";
    }
    if (!lack.empty()) collected->clipped->push_back(Describe(control, text, lack));
    return TRUE;
}

// FALSE leaves the messages to the dialog manager; for WM_INITDIALOG it also keeps the dialog
// manager from setting the focus.
INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM) { return FALSE; }

LRESULT CALLBACK QuietWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A hidden top-level window that child templates are created in.
HWND HiddenParent() {
    // The static initializer runs once per process, which matters because registering the same
    // class name again would fail.
    static ATOM registered = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = QuietWindow;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "LayoutCheckParent";
        return RegisterClassA(&windowClass);
    }();
    if (!registered) return nullptr;
    return CreateWindowA("LayoutCheckParent", "", WS_POPUP, 0, 0, 1600, 1200, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR list) {
    // A numbered resource comes as an integer in the pointer and is kept as text, 28416 as
    // "#28416"; CheckTemplate turns that back into a number.
    reinterpret_cast<std::vector<std::string>*>(list)->push_back(
        IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name));
    return TRUE;
}

std::vector<std::string> CheckTemplate(HMODULE module, const std::string& name) {
    const char* resource = name[0] == '#' ? MAKEINTRESOURCEA(std::stoul(name.substr(1))) : name.c_str();
    HRSRC found = FindResourceA(module, resource, reinterpret_cast<LPCSTR>(RT_DIALOG));
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // A template that cannot be read is returned as a find, so it does not pass for one without
    // clipped texts.
    if (!bytes) return {"template " + name + ": cannot be read"};
    // A copy without WS_VISIBLE, so that nothing shows while it is checked.
    std::vector<BYTE> copy(static_cast<const BYTE*>(bytes),
                           static_cast<const BYTE*>(bytes) + SizeofResource(module, found));
    // An extended template starts with version 1 and the signature 0xFFFF, followed by a help id
    // and the extended style, which puts its style at byte 12; a plain one starts with the style.
    const bool extended = copy.size() > 4 && copy[0] == 1 && copy[1] == 0 && copy[2] == 0xFF && copy[3] == 0xFF;
    const size_t styleOffset = extended ? 12 : 0;
    DWORD style;
    std::memcpy(&style, copy.data() + styleOffset, sizeof style);
    const DWORD hidden = style & ~static_cast<DWORD>(WS_VISIBLE);
    std::memcpy(copy.data() + styleOffset, &hidden, sizeof hidden);

    // A template with WS_CHILD needs a parent window to be created in; others get none.
    HWND parent = (style & WS_CHILD) ? HiddenParent() : nullptr;
    HWND dialog = CreateDialogIndirectParamA(module, reinterpret_cast<const DLGTEMPLATE*>(copy.data()), parent,
                                             QuietDialog, 0);
    std::vector<std::string> clipped;
    if (!dialog) {
        clipped.push_back("template " + name + ": cannot be created");
    } else {
        Collected collected = {dialog, &clipped};
        // CheckChild does not ask whether a control is visible, so it works although the dialog is
        // never shown.
        EnumChildWindows(dialog, CheckChild, reinterpret_cast<LPARAM>(&collected));
        for (std::string& entry : clipped) entry = "template " + name + ", " + entry;
        DestroyWindow(dialog);
    }
    if (parent) DestroyWindow(parent);
    return clipped;
}
}  // namespace

std::vector<std::string> ClippedControlTexts(HWND dialog) {
    std::vector<std::string> clipped;
    Collected collected = {dialog, &clipped};
    EnumChildWindows(dialog, CheckChild, reinterpret_cast<LPARAM>(&collected));
    return clipped;
}

std::vector<std::string> ClippedEditTexts(HWND dialog) {
    std::vector<std::string> clipped;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (lstrcmpiA(ClassOf(child).c_str(), "Edit") != 0 || (GetWindowLongA(child, GWL_STYLE) & ES_MULTILINE))
            continue;
        const std::string text = WindowText(child);
        if (text.empty()) continue;
        // EM_GETRECT gives the rectangle the text is laid out in, which leaves out borders and
        // margins.
        RECT room = {};
        SendMessageA(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
        // An edit shows '&' as it is.
        const SIZE need = TextExtent(child, text, DT_NOPREFIX, 0);
        const LONG lack = need.cx - (room.right - room.left);
        if (lack > 0) clipped.push_back(Describe(child, text, std::to_string(lack) + " px too narrow"));
    }
    return clipped;
}

std::vector<std::string> ControlsAcrossGroupBoxes(HWND dialog) {
    std::vector<HWND> controls, groups;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // IsWindowVisible is false for the children of a hidden dialog too, so the dialog must be
        // showing or nothing is compared.
        if (!IsWindowVisible(child)) continue;
        const bool group = lstrcmpiA(ClassOf(child).c_str(), "Button") == 0 &&
                           (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
        (group ? groups : controls).push_back(child);
    }
    std::vector<std::string> across;
    for (HWND group : groups) {
        RECT frame = {};
        GetWindowRect(group, &frame);
        // Inside the frame is inside its lines: below the top line, which
        // runs through the middle of the title, and clear of the others.
        const int titleHeight = TextExtent(group, "Ag", 0, 0).cy;
        // With a title 16 px high and the frame's top at 100, the inside starts at 100 + 8 + 2 =
        // 110.
        const RECT inside = {frame.left + kGroupFrameLines, frame.top + titleHeight / 2 + kGroupFrameLines,
                             frame.right - kGroupFrameLines, frame.bottom - kGroupFrameLines};
        for (HWND control : controls) {
            RECT r = {}, common = {}, within = {};
            GetWindowRect(control, &r);
            // A control clear of the whole frame is passed over, and so is one that lies wholly
            // inside; what remains touches a frame line or sticks out across it.
            if (!IntersectRect(&common, &r, &frame)) continue;
            if (IntersectRect(&within, &r, &inside) && EqualRect(&within, &r)) continue;
            across.push_back(Describe(control, WindowText(control), "crosses the frame of group box \"" +
                                                                          WindowText(group) + "\""));
        }
    }
    return across;
}

std::vector<std::string> ClippedTextsOfTemplates(HMODULE module) {
    std::vector<std::string> names;
    EnumResourceNamesA(module, reinterpret_cast<LPCSTR>(RT_DIALOG), CollectName, reinterpret_cast<LONG_PTR>(&names));
    std::vector<std::string> clipped;
    for (const std::string& name : names) {
        std::vector<std::string> found = CheckTemplate(module, name);
        clipped.insert(clipped.end(), found.begin(), found.end());
    }
    return clipped;
}

// For inner (-3, 0, 110, 50) and outer (0, 0, 100, 60) the result is "3 px left, 10 px right". A
// side that just meets the outer edge gives 0 and is left out, so an empty text means that no side
// sticks out.
std::string OutsideOf(const RECT& inner, const RECT& outer) {
    std::string parts;
    auto add = [&parts](const char* side, LONG by) {
        if (by <= 0) return;
        if (!parts.empty()) parts += ", ";
        parts += std::to_string(by) + " px " + side;
    };
    add("left", outer.left - inner.left);
    add("above", outer.top - inner.top);
    add("right", inner.right - outer.right);
    add("below", inner.bottom - outer.bottom);
    return parts;
}

std::vector<std::string> ControlsOutside(HWND dialog, const RECT& area) {
    std::vector<std::string> outside;
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        if (!IsWindowVisible(control)) continue;
        RECT r = {};
        // GetWindowRect returns screen coordinates, so `area` must be given in them too.
        GetWindowRect(control, &r);
        const std::string parts = OutsideOf(r, area);
        if (!parts.empty()) outside.push_back(Describe(control, WindowText(control), parts + " outside"));
    }
    return outside;
}

}  // namespace wincore
