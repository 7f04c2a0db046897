/*
 * Runs SiteDialog as a temporary that lives until Execute returns.
 */
#include "program_dialogs.h"

#include "site_editor_dialog.h"

namespace vezlo {

INT_PTR ProgramDialogs::RunSites(HWND parent) { return SiteDialog(parent).Execute(); }

}  // namespace vezlo
