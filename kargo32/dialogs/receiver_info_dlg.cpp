/*
 * Passes three strings from the constructor to their controls through the data exchange that the
 * base OnInitDialog runs.
 */
#include "receiver_info_dlg.h"

#include "afx_ddx.h"
#include "kargo32_ids.h"

CReceiverInfoDlg::CReceiverInfoDlg(const char* typeName, const char* serialNumber, const char* firmware, CWnd* parent)
    : CDialog(IDD_RECEIVER_INFO, parent), m_typeName(typeName), m_serialNumber(serialNumber), m_firmware(firmware) {}

// DDX_Text works in both directions, so UpdateData(TRUE) would copy the controls' texts back into
// the members.
void CReceiverInfoDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, IDC_RECEIVER_TYPE, m_typeName);
    DDX_Text(exchange, IDC_SERIAL_NUMBER, m_serialNumber);
    DDX_Text(exchange, IDC_FIRMWARE_VERSION, m_firmware);
}

BOOL CReceiverInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}
