#pragma once
// A C++ object behind one window. Every window procedure of the suite ends
// here: one static procedure per kind (plain window, dialog, property page)
// finds the object of the window and calls its virtual procedure.
//
// Use WindowObject for windows the program creates from a registered class
// and for windows created elsewhere whose messages the program must see
// first (Subclass: a control in a dialog, a property sheet made by comctl32).
// The object must outlive its window; it is detached at WM_NCDESTROY, and
// OnFinalMessage then lets an object that belongs to its window end itself.
#include <windows.h>

namespace wincore {

class WindowObject {
public:
    WindowObject() = default;
    virtual ~WindowObject();
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;

    HWND Handle() const { return hwnd_; }
    // The object attached to `hwnd`, or null.
    static WindowObject* FromHandle(HWND hwnd);

    // Registers a window class whose windows route to the object given as
    // the creation parameter of Create. Returns false when registration fails
    // (an already registered class counts as success).
    static bool RegisterWindowClass(const char* className, HINSTANCE instance, UINT style, HICON icon,
                                    HCURSOR cursor, HBRUSH background);
    // Creates a window of a class registered by RegisterWindowClass, routed
    // to this object from its first message on. Null on failure.
    HWND Create(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance);

    // Routes the messages of an existing window to this object; what
    // WindowProc passes to CallDefault goes to the window's previous
    // procedure. False when the window is already routed to an object.
    bool Subclass(HWND hwnd);
    // Gives the window its previous procedure back and detaches.
    void Unsubclass();

protected:
    // The one dispatch point of the window. The default passes on.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The previous procedure (subclassed) or DefWindowProc.
    LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);
    // After the window and the object were joined / before they part (the
    // window still exists at OnDetach, during WM_NCDESTROY).
    virtual void OnAttach() {}
    virtual void OnDetach() {}
    // The last call for the window, after the object was detached: nothing
    // of the routing touches the object afterwards (it may delete itself).
    virtual void OnFinalMessage() {}

    // Joins the object and the window (used by the dialog and page routes).
    void Attach(HWND hwnd);
    void Detach();

private:
    static LRESULT CALLBACK StaticWindowProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK StaticSubclassProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT Route(UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    WNDPROC previous_ = nullptr;  // set while subclassed
};

}  // namespace wincore
