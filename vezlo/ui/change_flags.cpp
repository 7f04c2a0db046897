/*
 * Holds the pending change bits and picks one recompute level for them. The tests run from the
 * most work to the least, so 0x81 gives kRecomputePositions.
 */
#include "change_flags.h"

#include "calculator.h"

namespace vezlo {

int32_t ChangeFlags = 0;

int RecomputeLevelFor(int32_t flags) {
    if (flags & (kChangedTimeOffset | kChangedDate | kChangedAlmanacOrStep)) return kRecomputePositions;
    if (flags & kChangedPosition) return kRecomputeAngles;
    if (flags & (kChangedSelection | kChangedMode | kChangedObstructions | kChangedCutOff)) return kRecomputeVisibility;
    if (flags & kChangedTimeOfDay) return kRecomputeNothing;
    return kRecomputePositions;
}

}  // namespace vezlo
