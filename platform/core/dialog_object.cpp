/*
 * Ties Windows dialogs to C++ objects, so that a dialog's messages reach its object's DialogProc.
 * The object travels as the creation parameter and is attached on WM_INITDIALOG; messages before
 * that find no object and get FALSE. Later ones are matched by window handle and pass through
 * RouteDialog, which undoes the tie on WM_NCDESTROY. Modeless dialogs are also listed per thread,
 * so the message loop that offers them keys through RouteModelessMessage must run on the thread
 * that created them.
 */
#include "dialog_object.h"

#include <prsht.h>

#include <algorithm>
#include <vector>

namespace wincore {
namespace {
// Modeless dialogs alive on this thread, for RouteModelessMessage.
thread_local std::vector<HWND> t_modeless;
}  // namespace

INT_PTR DialogObject::RunModal(const ResourceChain& resources, UINT id, HWND parent) {
    const DLGTEMPLATE* dialogTemplate = resources.DialogTemplate(id);
    if (!dialogTemplate) return -1;
    // Set before the dialog exists, because End may already be called while WM_INITDIALOG is
    // handled.
    modal_ = true;
    INT_PTR result = DialogBoxIndirectParamA(resources.OwnModule(), dialogTemplate, parent, StaticDialogProc,
                                             reinterpret_cast<LPARAM>(this));
    modal_ = false;
    return result;
}

HWND DialogObject::CreateModeless(const ResourceChain& resources, UINT id, HWND parent) {
    const DLGTEMPLATE* dialogTemplate = resources.DialogTemplate(id);
    if (!dialogTemplate) return nullptr;
    modal_ = false;
    HWND hwnd = CreateDialogIndirectParamA(resources.OwnModule(), dialogTemplate, parent, StaticDialogProc,
                                           reinterpret_cast<LPARAM>(this));
    if (hwnd) t_modeless.push_back(hwnd);
    return hwnd;
}

void DialogObject::End(INT_PTR result) {
    if (!Handle()) return;
    // EndDialog is what makes the modal call return this result. A modeless dialog has no waiting
    // caller, so its result is dropped.
    if (modal_) EndDialog(Handle(), result);
    else DestroyWindow(Handle());
}

DLGPROC DialogObject::PageProcedure() { return StaticPageProc; }

// For most messages a dialog procedure's own return value says just whether the message was
// handled, so the answer itself is stored in the window.
void DialogObject::SetResult(LRESULT result) { SetWindowLongPtrA(Handle(), DWLP_MSGRESULT, result); }

INT_PTR DialogObject::RouteDialog(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NCDESTROY) return DialogProc(message, wParam, lParam);
    // Handle and result are kept in locals, since Detach breaks the tie and OnFinalMessage, called
    // last, may delete the object.
    HWND hwnd = Handle();
    INT_PTR result = DialogProc(message, wParam, lParam);
    t_modeless.erase(std::remove(t_modeless.begin(), t_modeless.end(), hwnd), t_modeless.end());
    Detach();
    OnFinalMessage();
    return result;
}

INT_PTR CALLBACK DialogObject::StaticDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* object = static_cast<DialogObject*>(FromHandle(hwnd));
    if (!object && message == WM_INITDIALOG) {
        object = reinterpret_cast<DialogObject*>(lParam);
        if (object) object->Attach(hwnd);
    }
    return object ? object->RouteDialog(message, wParam, lParam) : FALSE;
}

INT_PTR CALLBACK DialogObject::StaticPageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* object = static_cast<DialogObject*>(FromHandle(hwnd));
    if (!object && message == WM_INITDIALOG) {
        // A property page receives its page structure here, not the object, which sits one step
        // further in that structure's lParam.
        const auto* page = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        object = page ? reinterpret_cast<DialogObject*>(page->lParam) : nullptr;
        if (object) object->Attach(hwnd);
    }
    return object ? object->RouteDialog(message, wParam, lParam) : FALSE;
}

bool RouteModelessMessage(MSG* message) {
    for (HWND dialog : t_modeless) {
        // Leaves the loop at once, as handling the message may have closed a dialog and changed
        // the list.
        if (IsDialogMessageA(dialog, message)) return true;
    }
    return false;
}

}  // namespace wincore
