/*
 * Joins a window to a C++ object by storing the object's address in a window property, which the
 * static procedures look up for each message. Created windows are joined at WM_NCCREATE through
 * the creation parameter; existing ones are joined by Subclass, which also swaps their procedure.
 * Both ways lead through Route to the virtual WindowProc, and CallDefault passes on what it
 * leaves. Route parts the two at WM_NCDESTROY.
 */
#include "window_object.h"

namespace wincore {
namespace {
// The window property that holds the object's address.
const char kObjectProperty[] = "wincore.object";
}  // namespace

WindowObject::~WindowObject() {
    // By now the derived part is gone, so OnDetach runs as the base version. A derived class that
    // needs its own must detach earlier.
    if (hwnd_ && previous_) Unsubclass();
    else if (hwnd_) Detach();
}

WindowObject* WindowObject::FromHandle(HWND hwnd) {
    return hwnd ? static_cast<WindowObject*>(GetPropA(hwnd, kObjectProperty)) : nullptr;
}

void WindowObject::Attach(HWND hwnd) {
    hwnd_ = hwnd;
    SetPropA(hwnd, kObjectProperty, this);
    OnAttach();
}

void WindowObject::Detach() {
    if (!hwnd_) return;
    OnDetach();
    RemovePropA(hwnd_, kObjectProperty);
    hwnd_ = nullptr;
}

bool WindowObject::RegisterWindowClass(const char* className, HINSTANCE instance, UINT style, HICON icon,
                                       HCURSOR cursor, HBRUSH background) {
    WNDCLASSA wc = {};
    wc.style = style;
    wc.lpfnWndProc = StaticWindowProc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND WindowObject::Create(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance) {
    return CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent, menuOrId, instance,
                           this);
}

bool WindowObject::Subclass(HWND hwnd) {
    if (!hwnd || FromHandle(hwnd) || hwnd_) return false;
    // The property must be in place before the procedure is swapped, or StaticSubclassProc would
    // find no object for the first messages.
    Attach(hwnd);
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StaticSubclassProc)));
    return true;
}

void WindowObject::Unsubclass() {
    if (!hwnd_ || !previous_) return;
    SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    Detach();
    previous_ = nullptr;
}

LRESULT WindowObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallDefault(message, wParam, lParam);
}

LRESULT WindowObject::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    if (previous_) return CallWindowProcA(previous_, hwnd_, message, wParam, lParam);
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

LRESULT WindowObject::Route(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NCDESTROY) return WindowProc(message, wParam, lParam);
    // Copied first because the handler may call Unsubclass, which clears both members.
    HWND hwnd = hwnd_;
    WNDPROC previous = previous_;
    LRESULT result = WindowProc(message, wParam, lParam);
    if (previous) {
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        previous_ = nullptr;
    }
    // Does nothing if the handler has already detached the object.
    Detach();
    // The object may delete itself here, so only the local result is used afterwards.
    OnFinalMessage();
    return result;
}

LRESULT CALLBACK WindowObject::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* object = FromHandle(hwnd);
    // Messages that arrive before WM_NCCREATE have no object yet and get the default handling
    // below.
    if (!object && message == WM_NCCREATE) {
        object = static_cast<WindowObject*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (object) object->Attach(hwnd);
    }
    if (!object) return DefWindowProcA(hwnd, message, wParam, lParam);
    return object->Route(message, wParam, lParam);
}

LRESULT CALLBACK WindowObject::StaticSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* object = FromHandle(hwnd);
    if (!object) return DefWindowProcA(hwnd, message, wParam, lParam);
    return object->Route(message, wParam, lParam);
}

}  // namespace wincore
