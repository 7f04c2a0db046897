/*
 * Edits the recording interval and the optional kinematic warning, with limits that depend on
 * theProgramState.receiverType. On saving, the exchange reads the interval, checks its range and
 * then, for a changed value only, checks that it fits the receiver's step. A failure in either
 * check keeps the dialog open.
 */
#include "receiver_setup_dlg.h"

#include <cstdio>
#include <string>

#include "afx_controls.h"
#include "afx_ddx.h"
#include "afx_message_box.h"
#include "kargo32_ids.h"
#include "program_state.h"
#include "receiver_pane_rules.h"

namespace {
constexpr int kReceiverShortestTwoSeconds = 15;
constexpr double kLongestInterval = 999.0;

std::string SecondsText(double seconds) {
    char text[32];
    // %g drops trailing zeros: 2.0 becomes "2", 0.5 stays "0.5" and 999.0 becomes "999".
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}
}  // namespace

CReceiverSetupDlg::CReceiverSetupDlg(double interval, const char* kinematicWarning, CWnd* parent)
    : CDialog(IDD_RECEIVER_SETUP, parent),
      m_interval(interval),
      m_kinematicWarning(kinematicWarning),
      readInterval_(interval) {}

double CReceiverSetupDlg::ShortestInterval() {
    // Type 15 gets 2.0 as its lower limit and every other type 0.5, so 1.0 passes the range check
    // for type 14 but not for type 15.
    return theProgramState.receiverType == kReceiverShortestTwoSeconds ? 2.0 : 0.5;
}

void CReceiverSetupDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, IDC_RECORDING_INTERVAL, m_interval);
    DDV_MinMaxDouble(exchange, m_interval, ShortestInterval(), kLongestInterval);
    DDV_IntervalStep(exchange);
    // Without a warning the hidden list would read back its first item.
    if (!m_kinematicWarning.IsEmpty()) DDX_CBString(exchange, IDC_KINEMATIC_WARNING, m_kinematicWarning);
}

// Must run after the range check: the Failed() test then skips this one, and the user gets one
// message instead of two.
void CReceiverSetupDlg::DDV_IntervalStep(CDataExchange* exchange) {
    // Only a new interval is sent; the one the receiver reported stays as
    // it is.
    if (!exchange->m_bSaveAndValidate || exchange->Failed() || m_interval == readInterval_) return;
    const int type = theProgramState.receiverType;
    if (RecordingIntervalCarried(type, m_interval)) return;
    // These strings have to stay alive until AfxFormatStrings returns, because the argument array
    // holds only pointers into them.
    const std::string shortest = SecondsText(ShortestInterval()), longest = SecondsText(kLongestInterval),
                      step = SecondsText(RecordingIntervalStep(type));
    const char* const arguments[] = {shortest.c_str(), longest.c_str(), step.c_str()};
    CString format, text;
    format.LoadString(IDS_INTERVAL_STEPS);
    AfxFormatStrings(text, format, arguments, 3);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    exchange->Fail();
}

BOOL CReceiverSetupDlg::OnInitDialog() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_KINEMATIC_WARNING));
    // The items go in before the base OnInitDialog, whose exchange selects the one matching
    // m_kinematicWarning; an empty list would have nothing to select.
    list->AddString("ON");
    list->AddString("OFF");
    CDialog::OnInitDialog();
    if (m_kinematicWarning.IsEmpty()) {
        list->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_KINEMATIC_LABEL)->ShowWindow(SW_HIDE);
    }
    CenterWindow();
    return TRUE;
}
