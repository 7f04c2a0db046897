#pragma once
// The three views over the one computation, each an MDI child that the
// client opens by command. The DOP chart shows the site and a summary of the
// computed satellites until its drawing is built.
#include "plot_view_base.h"
#include "time_diagram.h"
#include "sky_plot_view.h"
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


}  // namespace vezlo
