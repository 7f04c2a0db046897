// The cable dialog: a port of the list and a speed.
#include <string>
#include <vector>

#include "connection_dialog.h"
#include "list_text.h"
#include "portix.h"
#include "portix_ids.h"

namespace {
// Kept in rising order, which BaudChoices relies on to put another speed in its place.
const std::vector<long> kCableBauds = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Works on the caller's record by reference, so nothing is written to it before OK; Cancel then
// leaves it as it was.
class CommParamDialog : public ConnectionDialog {
public:
    CommParamDialog(const char* portList, const char* caption, QelModemConnectionSettings& settings)
        : ConnectionDialog(IDD_PORTIX_COMM, caption), ports_(ListEntries(portList)), settings_(settings) {}

protected:
    BOOL OnInitDialog() override {
        ConnectionDialog::OnInitDialog();
        FillPorts(port_, IDC_PORTIX_PORT, ports_, settings_.port, settings_.portOpen != 0);
        FillBauds(baud_, IDC_PORTIX_BAUD, BaudChoices(kCableBauds, settings_.baud), settings_.baud);
        return TRUE;
    }

    void OnOK() override {
        int port = ChosenPort(port_, ports_);
        // A disabled list still has a selection, perhaps just the first entry, so portOpen is
        // tested here too. A 0, from an empty list or an entry not of the form COMn, keeps the old
        // port.
        if (!settings_.portOpen && port > 0) settings_.port = port;
        int baud = baud_.GetCurSel();
        // The index counts a speed that BaudChoices put in, so it goes through bauds_ and not
        // kCableBauds: at 14400, index 6 is 14400 and index 7 is 19200.
        if (baud >= 0) settings_.baud = static_cast<int>(bauds_[static_cast<std::size_t>(baud)]);
        ConnectionDialog::OnOK();
    }

private:
    std::vector<std::string> ports_;
    QelModemConnectionSettings& settings_;
    CComboBox port_;
    CComboBox baud_;
};
}  // namespace

int QueryCommParam(const char* portList, const char* caption, QelModemConnectionSettings* settings) {
    if (!settings) return 0;
    CommParamDialog dialog(portList, caption, *settings);
    return RunConnectionDialog(dialog);
}
