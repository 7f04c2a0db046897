#pragma once
// The dialog set the program installs behind the dialog seam: the time
// control bar and the Site Editor over what the seam runs itself.
#include "time_control_bar.h"

namespace vezlo {

class ProgramDialogs : public TimeBarDialogs {
public:
    // The Site Editor on TheProject.
    INT_PTR RunSites(HWND parent) override;
};

}  // namespace vezlo
