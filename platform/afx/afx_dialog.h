#pragma once
// CDialog: a dialog from a template of the current module's resource chain
// (the language library's when it has one), modal (DoModal) or modeless
// (Create). Handlers the programs override: OnInitDialog, OnOK, OnCancel,
// OnCommandHelp (F1 and the class library's help request), DoDataExchange
// (the members shown when the dialog opens, read and checked by OK).
//
// A modeless dialog that belongs to its window deletes itself in
// PostNcDestroy; its caller makes it with new and never deletes it.
#include "afx_wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : templateId_(templateId), parent_(parent) {}

    // Runs the dialog modally: IDOK, IDCANCEL or the EndDialog result; -1
    // when the template is missing.
    virtual INT_PTR DoModal();
    // Creates the dialog modeless; false when it cannot.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Ends a modal run, or destroys a modeless dialog.
    void EndDialog(int result) { End(result); }

    UINT TemplateId() const { return templateId_; }

protected:
    // Shows the members in the controls (UpdateData(FALSE)). Return TRUE to
    // let the system set the focus.
    virtual BOOL OnInitDialog();
    // Reads and checks the members (UpdateData(TRUE)); a refusal keeps the
    // dialog open.
    virtual void OnOK();
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // A help request with `context` (0: the window's own choice). Return
    // TRUE when answered; the default answers nothing.
    virtual BOOL OnCommandHelp(LPARAM context) { return FALSE; }

    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    UINT templateId_;
    CWnd* parent_;
};
