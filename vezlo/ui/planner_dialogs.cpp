#include "planner_dialogs.h"

namespace vezlo {
namespace {
PlannerDialogs g_none;
PlannerDialogs* g_dialogs = &g_none;
}  // namespace

PlannerDialogs& CurrentPlannerDialogs() { return *g_dialogs; }
void SetPlannerDialogs(PlannerDialogs* dialogs) { g_dialogs = dialogs ? dialogs : &g_none; }

}  // namespace vezlo
