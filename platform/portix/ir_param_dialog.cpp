// The infrared dialog: a port of the list, a speed and a parity.
#include <string>
#include <vector>

#include "connection_dialog.h"
#include "list_text.h"
#include "portix.h"
#include "portix_ids.h"

namespace {
// Infrared adapters run at these speeds; 2400 is where a connection starts.
const std::vector<long> kInfraredBauds = {2400, 9600, 19200, 38400, 57600, 115200};

struct ParityChoice {
    char letter;
    const char* text;
};
// The parity list is filled in this order and OnOK indexes this same array with the selection, so
// index 2 is Odd both ways.
const ParityChoice kParities[] = {{'N', "None"}, {'E', "Even"}, {'O', "Odd"}, {'M', "Mark"}, {'S', "Space"}};

class IrParamDialog : public ConnectionDialog {
public:
    IrParamDialog(const char* portList, const char* caption, QelIRParam& param)
        : ConnectionDialog(IDD_PORTIX_IR, caption), ports_(ListEntries(portList)), param_(param) {}

protected:
    BOOL OnInitDialog() override {
        ConnectionDialog::OnInitDialog();
        FillPorts(port_, IDC_PORTIX_PORT, ports_, param_.port, param_.portOpen != 0);
        // A speed missing from the table gets its own entry: at 4800 the list has seven, with 4800
        // selected at index 1.
        FillBauds(baud_, IDC_PORTIX_BAUD, BaudChoices(kInfraredBauds, param_.baud), param_.baud);
        std::vector<std::string> parities;
        int parity = 0;
        for (const ParityChoice& choice : kParities) {
            // The size before push_back is the index this entry is about to get, 2 for 'O'. A
            // letter not in the table leaves 0, so None is shown and OK stores 'N'.
            if (choice.letter == param_.parity) parity = static_cast<int>(parities.size());
            parities.push_back(choice.text);
        }
        FillList(parity_, IDC_PORTIX_PARITY, parities, parity);
        return TRUE;
    }

    void OnOK() override {
        int port = ChosenPort(port_, ports_);
        // Unlike the cable dialog, which leaves the old number in place, this one reports an open
        // link as -1.
        if (param_.portOpen) param_.port = -1;
        else if (port > 0) param_.port = port;
        int baud = baud_.GetCurSel();
        if (baud >= 0) param_.baud = static_cast<int>(bauds_[static_cast<std::size_t>(baud)]);
        int parity = parity_.GetCurSel();
        if (parity >= 0) param_.parity = kParities[parity].letter;
        ConnectionDialog::OnOK();
    }

private:
    std::vector<std::string> ports_;
    QelIRParam& param_;
    CComboBox port_;
    CComboBox baud_;
    CComboBox parity_;
};
}  // namespace

int QueryIRParam(const char* portList, const char* caption, QelIRParam* param) {
    if (!param) return 0;
    IrParamDialog dialog(portList, caption, *param);
    return RunConnectionDialog(dialog);
}
