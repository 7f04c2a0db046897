#pragma once
// The RINEX observation sets of the B-File's obsKind and the record lines
// of one satellite: which block gives which observation, with its
// loss-of-lock indicator and signal strength.
#include "bfile_format.h"
#include "text_line.h"

struct ObsKindLayout {
    int l1Factor, l2Factor;  // WAVELENGTH FACT L1/2
    const char* types[7];    // # / TYPES OF OBSERV, in record order
    int typeCount;
    int countBlocks[7];      // block whose count goes with each type in PRN / # OF OBS
};

// The layout of obsKind 1..6, or null for any other value.
const ObsKindLayout* ObsKindLayoutOf(int obsKind);

// The record lines of `satellite` for obsKind into lines[0..1] (trailing
// blanks kept); codes[b] is block b's code observation (m, 0 = none).
// Returns the number of lines (1 or 2), 0 for an unknown obsKind. Each
// value is F14.3 with two indicator columns; a missing (0) value or one
// that does not fit leaves its 16 columns blank.
int FormatObsRecord(int obsKind, const rawdata& satellite, const double codes[kMaxObsBlocks],
                    TextLine lines[2]);
