// Every dialog of the planner as the fonts at hand draw it: no control's
// text is cut off by its control.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "layout_checks.h"

TEST(DialogTexts, EveryTemplateShowsItsControlsWholeTexts) {
    EXPECT_EQ(wincore::ClippedTextsOfTemplates(GetModuleHandleA(nullptr)), std::vector<std::string>());
}
