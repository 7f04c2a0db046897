// The order of an engine action's steps: repeats, the loop back to its
// first step, and the way on.
#include "step_order.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StepOrder, RepeatsLoopsToTheFirstMarkerAndGoesOn) {
    struct Case {
        const char* what;
        int steps;
        std::vector<int> answers;  // one per step taken
        std::vector<int> visited;  // the steps taken, in order
    };
    const Case cases[] = {
        {"straight through", 3, {0, 0, 0}, {0, 1, 2}},
        {"2 repeats the step", 3, {0, 2, 2, 0, 0}, {0, 1, 1, 1, 2}},
        {"1 at the last step goes back to the first 1", 4, {0, 1, 1, 1, 0, 0, 0}, {0, 1, 2, 3, 1, 2, 3}},
        {"the last step's 1 is its own marker", 3, {0, 0, 1, 1, 0}, {0, 1, 2, 2, 2}},
        {"1 before the last step only marks", 3, {1, 0, 0}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        StepOrder order(c.steps);
        std::vector<int> visited;
        int step = 0;
        for (int answer : c.answers) {
            ASSERT_LT(step, c.steps) << c.what;
            visited.push_back(step);
            step = order.Next(step, answer);
        }
        EXPECT_EQ(visited, c.visited) << c.what;
        EXPECT_EQ(step, c.steps) << c.what << ": the loop ends after the last step";
    }
}
