// Which engine progress values reach the status bar.
#include "progress_display.h"

#include <gtest/gtest.h>

// Feeds one display a run of percentages in order, because each answer depends on the value last
// shown: after 10.00, 10.05 stays hidden and 10.20 appears, while every fall is shown.
TEST(ProgressDisplay, ShowsRisesAboveOneTenthAndEveryFall) {
    struct Step {
        double percent;
        bool shown;
    };
    const Step steps[] = {
        {0.05, false}, {10.00, true}, {10.05, false}, {10.20, true},
        {50.0, true},  {5.0, true},   {5.0, false},   {100.0, true},  {0.0, true},
    };
    ProgressDisplay display;
    for (const Step& step : steps) {
        EXPECT_EQ(display.Update(step.percent), step.shown) << step.percent;
    }
    EXPECT_EQ(display.LastShown(), 0.0);
}
