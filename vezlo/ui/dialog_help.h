#pragma once
// Help of the planner's dialogs: their (help context, control) tables live
// in the application's help-file manager while their window exists, and
// their Help button opens the help file at the dialog's context. Nothing
// happens when the application object is not the planner's.
#include <windows.h>

#include "owl_help.h"

namespace vezlo {

void AddDialogHelp(HWND dialog, const owl::THelpContext* table);
void RemoveDialogHelp(HWND dialog);
// WinHelp with HELP_CONTEXT and `context` on the application's help file.
void ShowDialogHelp(HWND dialog, int context);

}  // namespace vezlo
