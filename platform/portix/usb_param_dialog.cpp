// The USB dialog: a device of the list.
#include <string>
#include <vector>

#include "connection_dialog.h"
#include "list_text.h"
#include "portix.h"
#include "portix_ids.h"

namespace {
// The answer is the position in the list, not the name, and it counts the entries ListEntries
// kept: in "A;;B", B is device 1.
class UsbParamDialog : public ConnectionDialog {
public:
    UsbParamDialog(const char* deviceList, const char* caption, QelUSBParam& param)
        : ConnectionDialog(IDD_PORTIX_USB, caption), devices_(ListEntries(deviceList)), param_(param) {}

protected:
    BOOL OnInitDialog() override {
        ConnectionDialog::OnInitDialog();
        // The record's deviceIndex is not read here: the first device is selected whatever the
        // record held.
        FillList(device_, IDC_PORTIX_DEVICE, devices_, 0);
        return TRUE;
    }

    void OnOK() override {
        param_.deviceIndex = device_.GetCurSel();  // CB_ERR (-1) when the list is empty
        ConnectionDialog::OnOK();
    }

private:
    std::vector<std::string> devices_;
    QelUSBParam& param_;
    CComboBox device_;
};
}  // namespace

int QueryUSBParam(const char* deviceList, const char* caption, QelUSBParam* param) {
    // Without a record there is nowhere to put a choice, so no dialog is shown and the caller gets
    // the same 0 as for Cancel.
    if (!param) return 0;
    UsbParamDialog dialog(deviceList, caption, *param);
    return RunConnectionDialog(dialog);
}
