#pragma once
// CReceiverSetupDlg: the receiver's recording interval (seconds, from 0.5,
// or 2 for the receivers that cannot record faster, to 999; a new one in
// the steps the receiver is told in, tenths or whole seconds) and, where
// the receiver has one, its kinematic warning ("ON" or "OFF").
#include "afx_dialog.h"

class CReceiverSetupDlg : public CDialog {
public:
    // An empty `kinematicWarning`: the receiver has none; its controls are
    // hidden and the text stays empty.
    CReceiverSetupDlg(double interval, const char* kinematicWarning, CWnd* parent);

    double m_interval;
    CString m_kinematicWarning;

    // The shortest interval the connected receiver accepts, in seconds.
    static double ShortestInterval();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    // Refuses, saying what is allowed, a new interval between the steps.
    void DDV_IntervalStep(CDataExchange* exchange);

    double readInterval_;
};
