#pragma once
// The three views over the one computation, each an MDI child that the
// client opens by command. The DOP chart and the sky plot show the site and
// a summary of the computed satellites until their drawings are built.
#include "plot_view_base.h"
#include "time_diagram.h"
#include "visibility_view.h"

namespace vezlo {

class PlannerView : public TBaseMDIChild {
public:
    using TBaseMDIChild::TBaseMDIChild;

protected:
    void Paint(HDC dc, bool erase, const RECT& rect) override;
};

class TChartWin : public PlannerView {
public:
    using PlannerView::PlannerView;
    int TableKind() const override { return 0; }
};

class TSkyPlotWin : public PlannerView {
public:
    using PlannerView::PlannerView;
    int TableKind() const override { return 1; }
};

}  // namespace vezlo
