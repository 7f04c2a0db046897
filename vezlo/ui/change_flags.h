#pragma once
// ChangeFlags: the word of changes waiting for a recomputation, and the
// cheapest recompute level that covers them.
#include <cstdint>

namespace vezlo {

enum ChangeFlagBits : int32_t {
    kChangedTimeOfDay = 0x01,     // time bar: begin or end time
    kChangedSelection = 0x02,     // satellite configuration
    kChangedMode = 0x04,          // 2D / 3D
    kChangedObstructions = 0x08,  // an outline or the obstructions switch
    kChangedCutOff = 0x10,
    kChangedPosition = 0x20,      // site position
    kChangedTimeOffset = 0x40,    // site time offset
    kChangedDate = 0x80,          // time bar: the date
    kChangedAlmanacOrStep = 0x100,
    kChangedEverything = 0x1ff,   // a new or opened site list
};

// The pending changes; 0 after each recomputation.
extern int32_t ChangeFlags;

// RecomputeLevel (1..4) for a non-empty set of pending changes: 1 for any
// of 0x1c0, else 2 for 0x20, else 3 for any of 0x1e, else 4 for 0x01, else 1.
int RecomputeLevelFor(int32_t flags);

}  // namespace vezlo
