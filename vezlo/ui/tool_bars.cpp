/*
 * Keeps each button set as a constant table and walks it in order, appending one heap-made gadget
 * per row to the bar. To change a bar, edit its table.
 */
#include "tool_bars.h"

#include "vezlo_ids.h"

namespace vezlo {
namespace {
// A button (glyph resource, command) or, with no glyph, a gap of `gap` pixels.
struct BarItem {
    int bitmap;
    int command;
    int gap;
};

constexpr BarItem kReducedBar[] = {
    {IDB_NEW, CM_SITELIST_NEW, 0}, {IDB_OPEN, CM_SITELIST_OPEN, 0}, {0, 0, 12},
    {IDB_SAT_CONFIG, CM_SAT_CONFIG, 0}, {IDB_OPTIONS, CM_OPTIONS, 0},
};

constexpr BarItem kFullBar[] = {
    {IDB_NEW, CM_SITELIST_NEW, 0},       {IDB_OPEN, CM_SITELIST_OPEN, 0},   {IDB_SAVE, CM_SITELIST_SAVE, 0},
    {0, 0, 8},                           {IDB_SITES, CM_SITES, 0},          {IDB_OBSTRUCTIONS, CM_OBSTRUCTIONS, 0},
    {0, 0, 8},                           {IDB_VISIBILITY, CM_VIEW_VISIBILITY, 0}, {IDB_DOP, CM_VIEW_DOP, 0},
    {IDB_SKYPLOT, CM_VIEW_SKYPLOT, 0},   {0, 0, 8},                         {IDB_SAT_CONFIG, CM_SAT_CONFIG, 0},
    {IDB_OPTIONS, CM_OPTIONS, 0},
};

// The array length is deduced from the table, so rows can be added without a count to keep in
// step.
template <size_t N>
void Append(owl::TGadgetWindow& bar, const BarItem (&items)[N]) {
    for (const BarItem& item : items) {
        // A zero glyph marks a gap: {0, 0, 12} becomes a separator of 12 and its command is not
        // read, while a button's gap is ignored.
        if (item.bitmap) bar.Insert(new owl::TButtonGadget(item.bitmap, item.command));
        else bar.Insert(new owl::TSeparatorGadget(item.gap));
    }
}
}  // namespace

void BuildReducedToolBar(owl::TGadgetWindow& bar) { Append(bar, kReducedBar); }
void BuildFullToolBar(owl::TGadgetWindow& bar) { Append(bar, kFullBar); }

}  // namespace vezlo
