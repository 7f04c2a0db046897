#pragma once
// The handheld-format pages' file-set rules without a window: the set of a
// listed file, how a set shows in the name fields and how the fields become
// a set again, moving outputs to a new output directory, and the names
// derived from an observation name. Directories end in a backslash;
// comparisons of directories and names ignore case.
#include <functional>
#include <string>

#include "handheld_records.h"

// ---- Handheld files to RINEX (page 3) ----

// The set of handheld file `path`: when the outside library accepted it,
// input 0 is the path and outputs 0, 1 and 3 are `outputDir` + the
// library's RINEX name template with its last character made 'O', 'N' and
// 'M' (an empty template leaves the bare directory); otherwise no names.
InputOutputAdditionalData HandheldToRinexSet(const std::string& path, bool accepted, const std::string& rinexTemplate,
                                             const std::string& outputDir);

// The texts of the obs, nav and met fields for `files`: a name in
// `outputLabel` bare, else in full.
void ShownRinexOutputs(const InputOutputFiles& files, const std::string& outputLabel, std::string fields[3]);

// The set of list line `lineText` from the three field texts (trimmed; a
// relative name under `outputLabel`): all eight names cleared, input 0 the
// input label + line text (when the line has a text), outputs 0, 1, 3.
void StoreRinexOutputs(const std::string fields[3], const std::string& lineText, const std::string& inputLabel,
                       const std::string& outputLabel, InputOutputFiles& files);

// Outputs lying in `oldDir` move to `newDir` (name kept); nothing when the
// two directories are equal apart from case.
void RebaseHandheldOutputs(InputOutputFiles& files, const std::string& oldDir, const std::string& newDir);

// The text with its last character replaced by `c` ("" stays "").
std::string WithLastChar(const std::string& text, char c);

// ---- RINEX files to a handheld file (page 4) ----

// The checks of the conversion library the page's rules use.
struct HandheldRinexChecks {
    std::function<bool(const std::string&)> isObsOrCompact;  // CheckObsFileExtA
    std::function<bool(const std::string&)> isPlainObs;      // CheckObsfileA
    std::function<bool(const std::string&)> isNav;           // CheckNavfileA
};

// Which files page 4 lists, from its type text.
enum class HandheldRinexKind { Any, Obs, Nav };
HandheldRinexKind HandheldRinexKindOf(const std::string& typeText, const std::string& obsTypeName,
                                      const std::string& navTypeName);

// The handheld name of list line `lineText`: its first four characters, cut
// before a '.' among them, then ".car" ("SITE0010.01O" gives "SITE.car").
std::string HandheldNameOf(const std::string& lineText);

// The companion navigation name of observation `name`: ".obs" (any case)
// becomes ".NAV", otherwise the last character becomes 'N'; and the
// companion observation name of navigation `name` (".nav" gives ".OBS",
// else last character 'O').
std::string CompanionNavName(const std::string& name);
std::string CompanionObsName(const std::string& name);

// The set of list line `lineText` in `inputDir`, writing into `outputDir`.
InputOutputFiles RinexToHandheldSet(const std::string& lineText, const std::string& inputDir,
                                    const std::string& outputDir, const HandheldRinexChecks& checks);

// The texts of the obs, nav and handheld fields for `files`.
void ShownHandheldSet(const InputOutputFiles& files, const std::string& inputLabel, const std::string& outputLabel,
                      std::string fields[3]);
// Inputs 0 and 1 and output 0 of `files` from the three field texts; the
// other names stay.
void StoreHandheldSet(const std::string fields[3], const std::string& inputLabel, const std::string& outputLabel,
                      InputOutputFiles& files);
