#pragma once
// The three views over the one computation. Each is an MDI child that the
// client opens by command; until their drawings are built they show the
// site and a summary of the computed satellites.
#include "owl_gadget_window.h"
#include "owl_mdi.h"

namespace vezlo {

class PlannerView : public owl::TMDIChild {
public:
    PlannerView(owl::TMDIClient& client, const char* title, owl::TStatusBar* statusBar);

protected:
    void Paint(HDC dc, bool erase, const RECT& rect) override;
    owl::TStatusBar* statusBar_;
};

class TSatVisibilityWin : public PlannerView {
public:
    using PlannerView::PlannerView;
};

class TChartWin : public PlannerView {
public:
    using PlannerView::PlannerView;
};

class TSkyPlotWin : public PlannerView {
public:
    using PlannerView::PlannerView;
};

}  // namespace vezlo
