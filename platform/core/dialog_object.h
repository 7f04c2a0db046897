#pragma once
// A C++ object behind one dialog: modal or modeless, from a template looked
// up through a module's ResourceChain, or as a property page that comctl32
// creates. Its messages arrive at one virtual DialogProc.
#include <windows.h>

#include "resource_chain.h"
#include "window_object.h"

namespace wincore {

class DialogObject : public WindowObject {
public:
    // Runs template `id` modally; returns the EndDialog result, or -1 when
    // the template is missing or the dialog cannot be created. Controls of
    // the template that name resources (bitmaps, icons) take them from the
    // chain's own module.
    INT_PTR RunModal(const ResourceChain& resources, UINT id, HWND parent);
    // Creates template `id` modeless; null on failure. Its messages pass
    // through IsDialogMessage when the message loop calls
    // RouteModelessMessage.
    HWND CreateModeless(const ResourceChain& resources, UINT id, HWND parent);
    // Ends a modal run with `result`, or destroys a modeless dialog.
    void End(INT_PTR result);
    bool IsModal() const { return modal_; }

    // The dialog procedure for property pages: WM_INITDIALOG's lParam points
    // at the PROPSHEETPAGEA whose lParam is the page's DialogObject.
    static DLGPROC PageProcedure();

protected:
    // The one dispatch point: return TRUE when the message was handled (and
    // SetResult for messages that answer a value), FALSE for the default.
    virtual INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) { return FALSE; }
    // Sets the value a handled message answers (DWLP_MSGRESULT).
    void SetResult(LRESULT result);

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND, UINT, WPARAM, LPARAM);
    static INT_PTR CALLBACK StaticPageProc(HWND, UINT, WPARAM, LPARAM);
    INT_PTR RouteDialog(UINT message, WPARAM wParam, LPARAM lParam);

    bool modal_ = false;
};

// Gives `message` to the modeless dialog it belongs to (IsDialogMessage).
// True when a dialog took it; the message loop then skips dispatching it.
bool RouteModelessMessage(MSG* message);

}  // namespace wincore
