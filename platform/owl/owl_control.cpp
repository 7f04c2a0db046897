/*
 * Backs a control object with a window, either created from the Attr fields or found by id in the
 * parent, and subclasses it so that messages reach the response table before the system's
 * procedure. The constructors only record settings and register with the parent; Create needs the
 * parent's window and does the rest. Destruction leaves the parent's list, restores the window's
 * procedure and destroys the window only if it was not a dialog's.
 */
#include "owl_control.h"

namespace owl {

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h)
    : TWindow(parent, title), boundToResource_(false) {
    Attr.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    Attr.x = x;
    Attr.y = y;
    Attr.w = w;
    Attr.h = h;
    Attr.id = id;
    if (parent_) parent_->AddChild(this);
}

TControl::TControl(TWindow* parent, int resourceId) : TWindow(parent, nullptr), boundToResource_(true) {
    Attr.id = resourceId;
    if (parent_) parent_->AddChild(this);
}

TControl::~TControl() {
    if (parent_) parent_->RemoveChild(this);
    // The window goes back to the system's procedure first: a dialog's
    // control may outlive this object, and a window of our own is then
    // destroyed without calling into a half-destroyed object.
    HWND hwnd = GetHandle();
    if (!hwnd) return;
    Unsubclass();
    if (!boundToResource_ && IsWindow(hwnd)) DestroyWindow(hwnd);
}

bool TControl::Create() {
    HWND parentWindow = ParentHandle();
    // An object that already holds a window is refused, so a repeated call neither subclasses
    // twice nor repeats the setup.
    if (!parentWindow || GetHandle()) return false;
    HWND hwnd;
    if (boundToResource_) {
        hwnd = GetDlgItem(parentWindow, Attr.id);
    } else {
        hwnd = CreateWindowExA(Attr.exStyle, ClassName(), title_.c_str(), Attr.style, Attr.x, Attr.y, Attr.w, Attr.h,
                               parentWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Attr.id)),
                               GetModuleHandleA(nullptr), nullptr);
    }
    if (!hwnd || !Subclass(hwnd)) return false;
    RunSetup();
    return true;
}

LRESULT TControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (message == WM_COMMAND && lParam == 0 && HandleCommand(LOWORD(wParam))) return 0;
    if (HandleMessage(message, wParam, lParam, result)) return result;
    if (message == WM_DESTROY) CleanupWindow();
    return DefProc(message, wParam, lParam);
}

}  // namespace owl
