#pragma once
// Options: the 2D/3D mode, the display step (15 or 5 minutes), the
// elevation cut-off (whole degrees 0..89), whether obstructions count and
// whether the last used almanac is loaded at start-up, transferred to and
// from the client's OptionsBuffer.
#include <windows.h>

#include <memory>

#include "numeric_edits.h"
#include "option_buffers.h"
#include "owl_controls.h"
#include "owl_dialog.h"

namespace vezlo {

class Options : public owl::TDialog {
public:
    Options(HWND parent, OptionsBuffer& buffer);

    static const owl::TResponseTableBase& Table();

protected:
    void SetupWindow() override;
    void CleanupWindow() override;
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }

private:
    void CmHelp();

    // In the order the buffer's fields lie.
    owl::TRadioButton mode2D_;
    owl::TRadioButton mode3D_;
    owl::TRadioButton step15_;
    owl::TRadioButton step5_;
    std::unique_ptr<myTEdit> cutOff_;  // whole degrees 0..89, corrected when the focus leaves it
    owl::TCheckBox obstructions_;
    owl::TCheckBox loadLast_;
};

}  // namespace vezlo
