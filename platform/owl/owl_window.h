#pragma once
// TWindow: the base of every window of the facade. Messages go first to
// the class's response table (through the core's routing), then to the
// window's own defaults (paint, close, destroy), then to the system.
// SetupWindow runs once the window exists, CleanupWindow while it is being
// destroyed; CanClose guards WM_CLOSE.
#include <windows.h>

#include <string>

#include "owl_response.h"
#include "window_object.h"

namespace owl {

class TApplication;

// Creation attributes, read by Create.
struct TWindowAttr {
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int w = CW_USEDEFAULT;
    int h = CW_USEDEFAULT;
    int id = 0;
};

class TWindow : public wincore::WindowObject, public TEventHandler {
public:
    explicit TWindow(TWindow* parent = nullptr, const char* title = nullptr);
    ~TWindow() override;

    // Creates the window from Attr (class ClassName()), then SetupWindow.
    // False when the system refused it.
    virtual bool Create();
    virtual bool CanClose() { return true; }

    HWND GetHandle() const { return Handle(); }
    TWindow* GetParentObject() const { return parent_; }
    const std::string& Title() const { return title_; }
    void SetCaption(const char* title);
    void Invalidate(bool erase = true);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Windows the program deletes itself (new'ed views) are deleted by the
    // message loop once their window is gone.
    void SetDeleteOnDestroy(bool on) { deleteOnDestroy_ = on; }

    TWindowAttr Attr;

    static const TResponseTableBase& Table();
    // The class all plain windows of the facade share.
    static const char kClassName[];

protected:
    virtual void SetupWindow() {}
    virtual void CleanupWindow() {}
    virtual void Paint(HDC dc, bool erase, const RECT& rect) {}
    // What WindowProc falls back to: the core's default (the previous
    // procedure of a subclassed window, else DefWindowProc).
    virtual LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual const char* ClassName() const { return kClassName; }
    virtual HWND ParentHandle() const { return parent_ ? parent_->GetHandle() : nullptr; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    const TResponseTableBase* ResponseTable() const override { return &Table(); }

    // For Create overrides: SetupWindow once the handle exists.
    void RunSetup() { SetupWindow(); }

    TWindow* parent_;
    std::string title_;

private:
    bool deleteOnDestroy_ = false;
};

// Deletes the window objects marked delete-on-destroy whose windows are
// gone; the message loop calls it after each message.
void DeleteCondemnedWindows();

}  // namespace owl
