#pragma once
// Controls of a TDialog, each bound to the dialog's control of its id when
// the dialog is set up. A control that transfers moves its data between
// the dialog's transfer buffer and the window: the buffer holds the fields
// one after another in the order the control objects were constructed.
//   TStatic, TEdit    char[textLimit] (the text, zero-terminated)
//   TCheckBox,
//   TRadioButton      uint16: BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
//   TComboBox         TComboBoxData
//   TButton           nothing
//   TListBox          nothing (its owner fills and reads it)
#include <windows.h>

#include <memory>
#include <string>

#include "owl_control_data.h"
#include "owl_dialog.h"
#include "owl_validator.h"
#include "owl_window.h"

namespace owl {

class TControl : public TWindow {
public:
    TControl(TDialog* dialog, int resourceId);
    // A control the program creates itself in a window (a view's button):
    // child id `id`, at (x, y), w x h pixels; Create makes it.
    TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h);
    // Leaves its dialog's list of controls.
    ~TControl() override;
    // Creates a control of the second kind; false for a dialog's control
    // (bound by its dialog) or when the system refused the window.
    bool Create() override;
    int GetId() const { return id_; }
    TDialog* GetDialog() const { return dialog_; }
    void EnableTransfer() { transfer_ = true; }
    void DisableTransfer() { transfer_ = false; }
    bool TransferEnabled() const { return transfer_; }
    // Copies between the buffer position and the window; the bytes used.
    virtual size_t Transfer(void* buffer, TTransferDirection direction) { return 0; }
    // The control's own check before the dialog closes with OK.
    virtual bool CanClose() override { return true; }
    // Routes the dialog's control window to this object, then SetupWindow.
    bool BindTo(HWND dialog);
    // A notification (BN_CLICKED, CBN_SELCHANGE, ...) of this control that
    // the dialog's own table did not take; true when the control took it.
    virtual bool NotifyAtChild(UINT code) { return false; }

    std::string GetText() const;
    void SetText(const std::string& text);

protected:
    // The system class of a control the program creates.
    const char* ClassName() const override { return "STATIC"; }
    // The response table first, then the system's control procedure: the
    // control paints and closes as the system's own.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    friend class TDialog;
    TDialog* dialog_;
    int id_;
    bool transfer_ = false;
};

class TStatic : public TControl {
public:
    TStatic(TDialog* dialog, int resourceId, int textLimit);
    size_t Transfer(void* buffer, TTransferDirection direction) override;
    int GetTextLimit() const { return textLimit_; }

protected:
    int textLimit_;  // bytes of the buffer field, terminator included
};

class TEdit : public TStatic {
public:
    TEdit(TDialog* dialog, int resourceId, int textLimit);
    // Takes ownership; typed characters it refuses are dropped with a beep.
    void SetValidator(TValidator* validator) { validator_.reset(validator); }
    TValidator* GetValidator() const { return validator_.get(); }
    bool CanClose() override;

    static const TResponseTableBase& Table();

protected:
    void SetupWindow() override;
    const TResponseTableBase* ResponseTable() const override { return &Table(); }
    LRESULT EvChar(WPARAM wParam, LPARAM lParam);

    std::unique_ptr<TValidator> validator_;
};

class TCheckBox : public TControl {
public:
    TCheckBox(TDialog* dialog, int resourceId);
    size_t Transfer(void* buffer, TTransferDirection direction) override;
    UINT GetCheck() const;
    void SetCheck(UINT state);
};

class TRadioButton : public TCheckBox {
public:
    using TCheckBox::TCheckBox;
};

class TButton : public TControl {
public:
    using TControl::TControl;
};

class TComboBox : public TControl {
public:
    TComboBox(TDialog* dialog, int resourceId, int textLimit);
    size_t Transfer(void* buffer, TTransferDirection direction) override;

private:
    int textLimit_;
};

// A single-selection list box; the strings are the program's, so it takes
// no part in data transfer.
class TListBox : public TControl {
public:
    using TControl::TControl;
    // The index given to the string, or a negative LB_ERR/LB_ERRSPACE.
    int AddString(const char* text);
    // index -1: at the end.
    int InsertString(const char* text, int index);
    // The number of strings left, or LB_ERR for an index out of range.
    int DeleteString(int index);
    int GetCount() const;
    // The string at index, empty when there is none.
    std::string GetString(int index) const;
    int SetSelIndex(int index);
    int GetCaretIndex() const;
};

}  // namespace owl
