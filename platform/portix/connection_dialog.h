#pragma once
// What the three connection dialogs share: the caller's caption, drop-down
// lists filled from entries or speeds, and what is chosen in them.
#include <string>
#include <vector>

#include "afx_controls.h"
#include "afx_dialog.h"

class ConnectionDialog : public CDialog {
public:
    ConnectionDialog(UINT templateId, const char* caption) : CDialog(templateId), caption_(caption ? caption : "") {}

protected:
    // Sets the caption; the dialogs bind and fill their lists after it.
    BOOL OnInitDialog() override;

    // Binds `combo` to control `id`, fills it with `entries` and selects
    // entry `selected` (the first when it is out of range).
    void FillList(CComboBox& combo, UINT id, const std::vector<std::string>& entries, int selected);
    // Binds and fills `combo` with the speeds `choices` (bits/s), selecting
    // `current` (else the first).
    void FillBauds(CComboBox& combo, UINT id, const std::vector<long>& choices, long current);
    // Binds and fills the port list with `ports` (entries "COMn"), selecting
    // COM`port` (else the first); an open link keeps its port, so the list
    // is disabled while `portOpen`.
    void FillPorts(CComboBox& combo, UINT id, const std::vector<std::string>& ports, int port, bool portOpen);
    // The number of the port chosen in `combo`; 0 when none is.
    static int ChosenPort(const CComboBox& combo, const std::vector<std::string>& ports);

    std::vector<long> bauds_;  // what the speed list shows, in its order

private:
    std::string caption_;
};

// Runs `dialog` modally: 1 for OK, 0 for Cancel or a dialog that cannot be
// shown.
int RunConnectionDialog(ConnectionDialog& dialog);
