/*
 * Gives a window object its system window and routes the messages that reach it. Create registers
 * the class, makes the window from Attr and calls SetupWindow last, so that overrides can rely on
 * the handle. WindowProc tries the response table before the built-in cases, and what neither
 * finishes goes on to DefProc. Objects marked for deletion are queued at WM_NCDESTROY and freed
 * later by DeleteCondemnedWindows.
 */
#include "owl_window.h"

#include <vector>

#include "gdi_objects.h"

namespace owl {
namespace {
std::vector<TWindow*> g_condemned;
}  // namespace

const char TWindow::kClassName[] = "OwlWindow";

TWindow::TWindow(TWindow* parent, const char* title) : parent_(parent), title_(title ? title : "") {}

TWindow::~TWindow() {
    if (GetHandle() && IsWindow(GetHandle())) DestroyWindow(GetHandle());
}

const TResponseTableBase& TWindow::Table() {
    static const TResponseTable<TWindow> table(nullptr, {});
    return table;
}

bool TWindow::Create() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!RegisterWindowClass(ClassName(), instance, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr,
                             LoadCursorA(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1))) {
        return false;
    }
    // The menu argument carries the control id for a child window; for other windows Attr.id is
    // not used.
    HWND hwnd = WindowObject::Create(Attr.exStyle, ClassName(), title_.c_str(), Attr.style, Attr.x, Attr.y, Attr.w,
                                     Attr.h, ParentHandle(),
                                     (Attr.style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(Attr.id))
                                                             : nullptr,
                                     instance);
    if (!hwnd) return false;
    SetupWindow();
    return true;
}

void TWindow::SetCaption(const char* title) {
    title_ = title ? title : "";
    if (GetHandle()) SetWindowTextA(GetHandle(), title_.c_str());
}

void TWindow::Invalidate(bool erase) {
    if (GetHandle()) InvalidateRect(GetHandle(), nullptr, erase ? TRUE : FALSE);
}

LRESULT TWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return GetHandle() ? ::SendMessageA(GetHandle(), message, wParam, lParam) : 0;
}

BOOL TWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return GetHandle() ? ::PostMessageA(GetHandle(), message, wParam, lParam) : FALSE;
}

LRESULT TWindow::DefProc(UINT message, WPARAM wParam, LPARAM lParam) { return CallDefault(message, wParam, lParam); }

LRESULT TWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // A zero lParam means a menu or accelerator command, a nonzero one a control's notification
    // with its code in the high word. Unanswered ones can still match a WM_COMMAND message entry
    // below.
    if (message == WM_COMMAND && lParam == 0 && HandleCommand(LOWORD(wParam))) return 0;
    if (message == WM_COMMAND && lParam != 0 && HandleNotify(LOWORD(wParam), HIWORD(wParam))) return 0;
    if (HandleMessage(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_PAINT: {
        wincore::PaintContext paint(GetHandle());
        Paint(paint.Dc(), paint.Paint().fErase != FALSE, paint.Paint().rcPaint);
        return 0;
    }
    case WM_CLOSE:
        if (CanClose()) DestroyWindow(GetHandle());
        return 0;
    case WM_DESTROY:
        CleanupWindow();
        break;
    case WM_NCDESTROY:
        // The object is still running its own WindowProc here, so it is only queued; deleting it
        // now would leave DefProc working on freed memory.
        if (deleteOnDestroy_) g_condemned.push_back(this);
        break;
    default:
        break;
    }
    return DefProc(message, wParam, lParam);
}

void DeleteCondemnedWindows() {
    std::vector<TWindow*> condemned;
    // Swapping first lets a destructor queue further windows without disturbing the vector being
    // walked; those wait for the next call.
    condemned.swap(g_condemned);
    for (TWindow* window : condemned) delete window;
}

}  // namespace owl
