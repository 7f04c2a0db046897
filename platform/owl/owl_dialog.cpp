/*
 * Runs a template dialog and keeps its control objects and the caller's buffer in step. Controls
 * register themselves in controls_, which does not own them; WM_INITDIALOG binds them to their
 * windows and loads the buffer, and OK checks them, stores their data and ends the dialog. The
 * order of controls_ is also the layout of the buffer, so adding or reordering control objects
 * changes the structure the caller must supply.
 */
#include "owl_dialog.h"

#include <algorithm>

#include "owl_application.h"
#include "owl_controls.h"

namespace owl {

TDialog::TDialog(HWND parent, UINT resourceId) : parent_(parent), resourceId_(resourceId) {}

TDialog::~TDialog() {
    if (Handle() && !IsModal()) DestroyWindow(Handle());
    // Control objects that outlive the dialog must not reach back into it.
    for (TControl* control : controls_) control->dialog_ = nullptr;
}

void TDialog::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

const TResponseTableBase& TDialog::Table() {
    static const TResponseTable<TDialog> table(nullptr, {});
    return table;
}

INT_PTR TDialog::Execute() {
    TApplication* app = TApplication::Current();
    // Used only when no application object exists to supply its resource chain.
    wincore::ResourceChain own;
    return RunModal(app ? app->Resources() : own, resourceId_, parent_);
}

bool TDialog::Create() {
    TApplication* app = TApplication::Current();
    wincore::ResourceChain own;
    return CreateModeless(app ? app->Resources() : own, resourceId_, parent_) != nullptr;
}

void TDialog::TransferData(TTransferDirection direction) {
    if (!transferBuffer_) return;
    auto* position = static_cast<char*>(transferBuffer_);
    for (TControl* control : controls_) {
        // Each control reports the bytes it used. A text field of 8 bytes, a check box and a combo
        // box thus start at offsets 0, 8 and 10. A control with transfer disabled takes no space,
        // so switching it moves all later fields.
        if (control->TransferEnabled()) position += control->Transfer(position, direction);
    }
}

bool TDialog::CanClose() {
    for (TControl* control : controls_) {
        if (!control->CanClose()) {
            // The first control that refuses gets the focus, and later ones are not asked.
            if (control->GetHandle()) SetFocus(control->GetHandle());
            return false;
        }
    }
    return true;
}

TControl* TDialog::ControlById(int id) const {
    for (TControl* control : controls_) {
        if (control->GetId() == id) return control;
    }
    return nullptr;
}

void TDialog::SetupWindow() {
    // Binding must come first, since controls without a window ignore the data they are given.
    for (TControl* control : controls_) control->BindTo(Handle());
    TransferData(tdSetData);
}

void TDialog::CmOk() {
    if (!CanClose()) return;
    TransferData(tdGetData);
    End(IDOK);
}

void TDialog::CmCancel() { End(IDCANCEL); }

INT_PTR TDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetupWindow();
        return TRUE;
    case WM_DESTROY:
        CleanupWindow();
        return FALSE;
    case WM_HELP:
        if (TApplication* app = TApplication::Current()) {
            if (app->HelpRequest(*reinterpret_cast<const HELPINFO*>(lParam))) return TRUE;
        }
        return FALSE;
    case WM_COMMAND: {
        UINT id = LOWORD(wParam);
        UINT code = HIWORD(wParam);
        // A nonzero lParam marks a control's notification. The dialog's table is tried first, then
        // the control object, then the command handlers, and the built-in OK and Cancel come last,
        // so a table entry can replace them.
        if (lParam != 0 && HandleNotify(id, code)) return TRUE;
        if (lParam != 0) {
            TControl* control = ControlById(static_cast<int>(id));
            if (control && control->NotifyAtChild(code)) return TRUE;
        }
        if (HandleCommand(id)) return TRUE;
        if (id == IDOK && code == BN_CLICKED) {
            CmOk();
            return TRUE;
        }
        if (id == IDCANCEL) {
            CmCancel();
            return TRUE;
        }
        return FALSE;
    }
    default: {
        LRESULT result = 0;
        if (!HandleMessage(message, wParam, lParam, result)) return FALSE;
        // Colour messages answer with the brush itself (0: the default).
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return static_cast<INT_PTR>(result);
        // The return value only tells whether the message was handled, so the handler's result is
        // passed on separately.
        SetResult(result);
        return TRUE;
    }
    }
}

}  // namespace owl
