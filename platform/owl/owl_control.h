#pragma once
// TControl: a standard control (edit, button, ...) as a window object of the
// facade. It either makes its own window of the system class it names, or
// binds to a control of its parent's dialog template by id; either way the
// system's control procedure stays underneath (subclassing), so the
// control draws and behaves as the system's own and the class's response
// table sees each message first. The control adds itself to its parent's
// children, so that the parent's CreateChildren makes or binds it.
#include "owl_window.h"

namespace owl {

class TControl : public TWindow {
public:
    // A control the program creates: child id `id`, at (x, y), w x h
    // pixels in the parent's client area.
    TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h);
    // A control of the parent's dialog template, bound by Create.
    TControl(TWindow* parent, int resourceId);
    ~TControl() override;

    // Creates the window (or finds the dialog control and binds to it),
    // then SetupWindow. False when the parent has no window, the system
    // refused the window or the dialog has no such control.
    bool Create() override;

    int GetId() const { return Attr.id; }
    bool IsBoundToResource() const { return boundToResource_; }
    // Whether the parent's data transfer includes this control.
    bool TransferEnabled() const { return transferEnabled_; }
    void DisableTransfer() { transferEnabled_ = false; }
    void EnableTransfer() { transferEnabled_ = true; }

protected:
    // The system class of the control's window (the plain class by default).
    const char* ClassName() const override { return "STATIC"; }
    // The response table first; everything else to the system's control
    // procedure (no painting or closing of a plain window here).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool boundToResource_;
    bool transferEnabled_ = true;
};

}  // namespace owl
