#pragma once
// Derivation of the names a group holds as "<GenerationNameFile>", from the
// group's other names, the files on disk and the raw-name rule.
#include <string>

#include "header_records.h"

// What an observation-only group whose observation name ends in ".obs"
// gets besides its GPS navigation name (base + ".nav"): the ANSI job also a
// meteorological name (base + ".met"), the wide job none.
enum class ObsOnlyNaming { kNavAndMet, kNavOnly };

// Fills the placeholders of one group in place. direction: a
// ConversionDirection. A placeholder that no rule can fill becomes empty,
// so that no conversion ever opens a file of that name.
void GenerateNames(int direction, ObsOnlyNaming naming, CString4& inputs, CString4& outputs);
