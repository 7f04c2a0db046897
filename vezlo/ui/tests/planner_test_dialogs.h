#pragma once
// Dialogs of the planner answered by the test: each Run* counts its calls
// and runs the test's hook (none: Cancel). Installed for its lifetime.
#include <functional>

#include "planner_dialogs.h"

struct TestPlannerDialogs : vezlo::PlannerDialogs {
    TestPlannerDialogs() { vezlo::SetPlannerDialogs(this); }
    ~TestPlannerDialogs() override { vezlo::SetPlannerDialogs(nullptr); }

    INT_PTR RunSatelliteConfiguration(HWND, vezlo::BufferForConfiguration&, vezlo::AlmanacFileStamp&) override {
        ++configurationRuns;
        return IDCANCEL;
    }
    INT_PTR RunSites(HWND) override {
        ++siteRuns;
        return sites ? sites() : IDCANCEL;
    }
    INT_PTR RunObstructions(HWND, vezlo::AList<vezlo::Obstruction>& outlines) override {
        return obstructions ? obstructions(outlines) : IDCANCEL;
    }

    int configurationRuns = 0;
    int siteRuns = 0;
    std::function<INT_PTR()> sites;
    std::function<INT_PTR(vezlo::AList<vezlo::Obstruction>&)> obstructions;
};
