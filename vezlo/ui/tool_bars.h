#pragma once
// The two sets of tool-bar buttons: reduced while no site list is open,
// full while one is.
#include "owl_gadget_window.h"

namespace vezlo {

// Append the set's buttons and separators after the bar's last gadget.
void BuildReducedToolBar(owl::TGadgetWindow& bar);
void BuildFullToolBar(owl::TGadgetWindow& bar);

}  // namespace vezlo
