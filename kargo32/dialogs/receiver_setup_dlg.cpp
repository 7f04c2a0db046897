#include "receiver_setup_dlg.h"

#include "afx_controls.h"
#include "afx_ddx.h"
#include "kargo32_ids.h"
#include "program_state.h"

namespace {
constexpr int kReceiverShortestTwoSeconds = 15;
constexpr double kLongestInterval = 999.0;
}  // namespace

CReceiverSetupDlg::CReceiverSetupDlg(double interval, const char* kinematicWarning, CWnd* parent)
    : CDialog(IDD_RECEIVER_SETUP, parent), m_interval(interval), m_kinematicWarning(kinematicWarning) {}

double CReceiverSetupDlg::ShortestInterval() {
    return theProgramState.receiverType == kReceiverShortestTwoSeconds ? 2.0 : 0.5;
}

void CReceiverSetupDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, IDC_RECORDING_INTERVAL, m_interval);
    DDV_MinMaxDouble(exchange, m_interval, ShortestInterval(), kLongestInterval);
    // Without a warning the hidden list would read back its first item.
    if (!m_kinematicWarning.IsEmpty()) DDX_CBString(exchange, IDC_KINEMATIC_WARNING, m_kinematicWarning);
}

BOOL CReceiverSetupDlg::OnInitDialog() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_KINEMATIC_WARNING));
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
