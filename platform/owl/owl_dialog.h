#pragma once
// TDialog: a modal or modeless dialog from a template of the application's
// resource chain (language library first), with controls bound by id and a
// transfer buffer: SetupWindow copies the buffer into the controls that
// transfer, OK copies the controls back (in the order the control objects
// were constructed) and ends the dialog; Cancel leaves the buffer alone.
// Commands, control notifications and messages go through the dialog's
// response table; WM_HELP goes to the application.
#include <windows.h>

#include <vector>

#include "dialog_object.h"
#include "owl_response.h"

namespace owl {

class TControl;

enum TTransferDirection { tdGetData, tdSetData };

class TDialog : public wincore::DialogObject, public TEventHandler {
public:
    TDialog(HWND parent, UINT resourceId);
    ~TDialog() override;

    // Runs modally; the EndDialog result, -1 when the template is missing.
    INT_PTR Execute();
    // Creates the dialog modeless; false on failure.
    bool Create();
    HWND GetHandle() const { return Handle(); }
    void SetTransferBuffer(void* buffer) { transferBuffer_ = buffer; }
    // Moves the data between the buffer and every transferring control.
    void TransferData(TTransferDirection direction);
    // True when every control's own check accepts its contents.
    virtual bool CanClose();

    static const TResponseTableBase& Table();

protected:
    friend class TControl;
    void AddControl(TControl* control) { controls_.push_back(control); }
    // A control object freed before its dialog leaves the list, so that no
    // later notification of its id reaches freed memory.
    void RemoveControl(TControl* control);

    virtual void SetupWindow();
    virtual void CleanupWindow() {}
    // IDOK: CanClose, transfer into the buffer, end with IDOK. IDCANCEL:
    // end with IDCANCEL.
    virtual void CmOk();
    virtual void CmCancel();
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    const TResponseTableBase* ResponseTable() const override { return &Table(); }

    // The bound control object of control `id`, or null.
    TControl* ControlById(int id) const;

    HWND parent_;
    UINT resourceId_;

private:
    std::vector<TControl*> controls_;
    void* transferBuffer_ = nullptr;
};

}  // namespace owl
