/*
 * Fills the drop-down lists of the derived dialogs and turns a selected port back into its number.
 * FillPorts and FillBauds work out which index to select and leave the binding and filling to
 * FillList. The derived dialogs call these from OnInitDialog and look up the selected index in the
 * same vectors in OnOK, so the vectors must not change in between.
 */
#include "connection_dialog.h"

#include <algorithm>
#include <string>

#include "list_text.h"

BOOL ConnectionDialog::OnInitDialog() {
    SetWindowText(caption_.c_str());
    return TRUE;
}

void ConnectionDialog::FillList(CComboBox& combo, UINT id, const std::vector<std::string>& entries, int selected) {
    combo.SubclassDlgItem(id, this);
    // List index and vector index must stay the same; a combo that sorts its strings would break
    // the lookups by GetCurSel.
    for (const std::string& entry : entries) combo.AddString(entry.c_str());
    if (entries.empty()) return;
    combo.SetCurSel(selected >= 0 && selected < static_cast<int>(entries.size()) ? selected : 0);
}

void ConnectionDialog::FillBauds(CComboBox& combo, UINT id, const std::vector<long>& choices, long current) {
    bauds_ = choices;
    std::vector<std::string> texts;
    for (long baud : choices) texts.push_back(std::to_string(baud));
    auto found = std::find(choices.begin(), choices.end(), current);
    FillList(combo, id, texts, found == choices.end() ? 0 : static_cast<int>(found - choices.begin()));
}

void ConnectionDialog::FillPorts(CComboBox& combo, UINT id, const std::vector<std::string>& ports, int port,
                                 bool portOpen) {
    int selected = -1;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        // The loop runs on after a match, so of duplicates the last is selected; no match leaves
        // -1, which FillList turns into 0.
        if (PortNumber(ports[i]) == port) selected = static_cast<int>(i);
    }
    FillList(combo, id, ports, selected);
    if (portOpen) combo.EnableWindow(FALSE);
}

int ConnectionDialog::ChosenPort(const CComboBox& combo, const std::vector<std::string>& ports) {
    int chosen = combo.GetCurSel();
    return chosen >= 0 && chosen < static_cast<int>(ports.size()) ? PortNumber(ports[static_cast<std::size_t>(chosen)])
                                                                  : 0;
}

int RunConnectionDialog(ConnectionDialog& dialog) { return dialog.DoModal() == IDOK ? 1 : 0; }
