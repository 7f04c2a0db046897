/*
 * Holds the one host pointer behind CurrentPlannerHost, starting at a do-nothing host so that it
 * can be dereferenced before any installation.
 */
#include "planner_host.h"

namespace vezlo {

namespace {

class QuietHost : public PlannerHost {
public:
    const TimeInterval* CurrentTimeInterval() override { return nullptr; }
    const char* ResourceText(int) override { return ""; }
    int ShowMessage(const char*, const char*, unsigned) override { return 0; }
    unsigned QuietFileErrorMode() override { return 0; }
    void RestoreFileErrorMode(unsigned) override {}
};

QuietHost g_quietHost;
PlannerHost* g_host = &g_quietHost;

}  // namespace

// Mapping null to the quiet host keeps g_host from ever being null.
void SetPlannerHost(PlannerHost* host) { g_host = host != nullptr ? host : &g_quietHost; }

PlannerHost& CurrentPlannerHost() { return *g_host; }

}  // namespace vezlo
