#include "tool_bars.h"

#include "vezlo_ids.h"

namespace vezlo {
namespace {
void Button(owl::TGadgetWindow& bar, int bitmap, int command) { bar.Insert(new owl::TButtonGadget(bitmap, command)); }
void Gap(owl::TGadgetWindow& bar, int pixels) { bar.Insert(new owl::TSeparatorGadget(pixels)); }
}  // namespace

void BuildReducedToolBar(owl::TGadgetWindow& bar) {
    Button(bar, IDB_NEW, CM_SITELIST_NEW);
    Button(bar, IDB_OPEN, CM_SITELIST_OPEN);
    Gap(bar, 12);
    Button(bar, IDB_SAT_CONFIG, CM_SAT_CONFIG);
    Button(bar, IDB_OPTIONS, CM_OPTIONS);
}

void BuildFullToolBar(owl::TGadgetWindow& bar) {
    Button(bar, IDB_NEW, CM_SITELIST_NEW);
    Button(bar, IDB_OPEN, CM_SITELIST_OPEN);
    Button(bar, IDB_SAVE, CM_SITELIST_SAVE);
    Gap(bar, 8);
    Button(bar, IDB_SITES, CM_SITES);
    Button(bar, IDB_OBSTRUCTIONS, CM_OBSTRUCTIONS);
    Gap(bar, 8);
    Button(bar, IDB_VISIBILITY, CM_VIEW_VISIBILITY);
    Button(bar, IDB_DOP, CM_VIEW_DOP);
    Button(bar, IDB_SKYPLOT, CM_VIEW_SKYPLOT);
    Gap(bar, 8);
    Button(bar, IDB_SAT_CONFIG, CM_SAT_CONFIG);
    Button(bar, IDB_OPTIONS, CM_OPTIONS);
}

}  // namespace vezlo
