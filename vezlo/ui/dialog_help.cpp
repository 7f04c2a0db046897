/*
 * Each call looks up the application object again with a checked cast and passes the dialog's
 * handle on to it, so nothing is kept here between calls.
 */
#include "dialog_help.h"

#include "vz_app.h"

namespace vezlo {
namespace {
VzApp* Planner() { return dynamic_cast<VzApp*>(owl::TApplication::Current()); }
}  // namespace

void AddDialogHelp(HWND dialog, const owl::THelpContext* table) {
    if (VzApp* app = Planner()) app->AddHelpContexts(dialog, table);
}

void RemoveDialogHelp(HWND dialog) {
    if (VzApp* app = Planner()) app->RemoveHelpContexts(dialog);
}

void ShowDialogHelp(HWND dialog, int context) {
    if (VzApp* app = Planner()) app->ActivateHelp(dialog, context);
}

}  // namespace vezlo
