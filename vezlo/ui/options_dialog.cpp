/*
 * Connects the Options controls to one packed buffer, so that the class library's transfer moves
 * the choices in and out without code for each field. The constructor makes the controls in field
 * order and hands over the buffer. Help is attached once the window exists and detached before the
 * base class cleans up.
 */
#include "options_dialog.h"

#include <cstddef>

#include "dialog_help.h"
#include "numeric_edit_fields.h"
#include "vezlo_ids.h"

namespace vezlo {
namespace {

// Four two-byte fields take bytes 0 to 7, the three characters 8 to 10, and two more two-byte
// fields end at 15. Padding would shift what the later controls transfer.
static_assert(offsetof(OptionsBuffer, cutOff) == 8 && offsetof(OptionsBuffer, obstructions) == 11 &&
                  sizeof(OptionsBuffer) == 15,
              "the fields follow each other without gaps");

const owl::THelpContext kHelpContexts[] = {
    {HELP_OPTIONS, 0, IDOK},        {HELP_OPTIONS, 0, IDCANCEL},    {HELP_OPTIONS, 0, IDC_HELP_BUTTON},
    {HELP_OPTIONS, 0, IDC_MODE_2D}, {HELP_OPTIONS, 0, IDC_MODE_3D}, {HELP_OPTIONS, 0, IDC_CUT_OFF},
    {HELP_OPTIONS, 0, IDC_STEP_15}, {HELP_OPTIONS, 0, IDC_STEP_5},  {HELP_OPTIONS, 0, IDC_OBSTRUCTIONS},
    {HELP_OPTIONS, 0, IDC_LOAD_LAST}, {0, 0, 0},
};

}  // namespace

const owl::TResponseTableBase& Options::Table() {
    using T = owl::TResponseTable<Options>;
    static const T table(&owl::TDialog::Table(), {T::Command(IDC_HELP_BUTTON, &Options::CmHelp)});
    return table;
}

Options::Options(HWND parent, OptionsBuffer& buffer)
    : owl::TDialog(parent, IDD_OPTIONS),
      mode2D_(this, IDC_MODE_2D),
      mode3D_(this, IDC_MODE_3D),
      step15_(this, IDC_STEP_15),
      step5_(this, IDC_STEP_5),
      cutOff_(MakeIntegerEdit(this, kOptionsCutOffField)),
      obstructions_(this, IDC_OBSTRUCTIONS),
      loadLast_(this, IDC_LOAD_LAST) {
    static_assert(kOptionsCutOffField.id == IDC_CUT_OFF && kOptionsCutOffField.textLimit == sizeof buffer.cutOff,
                  "the cut-off field fills the buffer's text");
    // The caller keeps ownership, so the buffer has to outlive the dialog.
    SetTransferBuffer(&buffer);
}

void Options::SetupWindow() {
    owl::TDialog::SetupWindow();
    AddDialogHelp(Handle(), kHelpContexts);
}

void Options::CleanupWindow() {
    RemoveDialogHelp(Handle());
    owl::TDialog::CleanupWindow();
}

void Options::CmHelp() {
    ShowDialogHelp(Handle(), HELP_OPTIONS);
}

}  // namespace vezlo
