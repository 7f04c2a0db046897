/*
 * Opens the planner's dialogs through one replaceable object. The base class runs the real dialogs
 * and passes their results back, and a derived set overrides what it wants to answer itself.
 */
#include "planner_dialogs.h"

#include "about_dialog.h"
#include "obstruction_editor_dialog.h"
#include "options_dialog.h"
#include "satellite_config_dialog.h"
#include "splash_window.h"

namespace vezlo {
namespace {
PlannerDialogs g_none;
PlannerDialogs* g_dialogs = &g_none;
}  // namespace

void PlannerDialogs::RunSplash(HWND parent) { RunSplashWindow(parent); }
INT_PTR PlannerDialogs::RunAbout(HWND parent) { return AboutDialog(parent).Execute(); }
INT_PTR PlannerDialogs::RunOptions(HWND parent, OptionsBuffer& options) { return Options(parent, options).Execute(); }

INT_PTR PlannerDialogs::RunSatelliteConfiguration(HWND parent, BufferForConfiguration& buffer,
                                                  AlmanacFileStamp& stamp) {
    return ConfigDialog(parent, buffer, stamp).Execute();
}

INT_PTR PlannerDialogs::RunObstructions(HWND parent, AList<Obstruction>& outlines) {
    return RunObstructionEditor(parent, outlines);
}

PlannerDialogs& CurrentPlannerDialogs() { return *g_dialogs; }
// Null falls back to g_none, so CurrentPlannerDialogs can dereference the pointer untested. The
// set is borrowed and has to be uninstalled before it is destroyed.
void SetPlannerDialogs(PlannerDialogs* dialogs) { g_dialogs = dialogs ? dialogs : &g_none; }

}  // namespace vezlo
