#pragma once
// The three views over the one computation, each an MDI child that the
// client opens by command.
#include "dop_chart_view.h"
#include "sky_plot_view.h"
#include "visibility_view.h"
