#pragma once
// The raw-to-RINEX page's eight name fields as text: how a set is shown in
// them, how their texts become a set again, and what a name chosen or typed
// for the B, E, S or Obs field does to the others. The page's directory
// labels (input and output, each ending in a backslash) decide which names
// are shown bare.
#include <string>

#include "raw_file_sets.h"

// The texts of the two directory labels.
struct DirectoryLabels {
    std::string input;
    std::string output;
};

// `path` as a field shows it: its file name alone when its directory equals
// `label` (case ignored), else in full.
std::string ShownName(const std::string& path, const std::string& label);

// The eight field texts of `set` (in the set's own field order).
BvnRinFilesData ShownSet(const BvnRinFilesData& set, const DirectoryLabels& labels);
// The set of the eight field texts: each trimmed at both ends; a non-empty
// name that is not a full path gets its side's label in front.
BvnRinFilesData StoredSet(const BvnRinFilesData& fields, const DirectoryLabels& labels);

// What a choice did.
enum class NameChoice {
    Rejected,     // nothing changed; the caller beeps (and restores a typed text)
    Accepted,     // `fields` hold the new texts
    NewSet        // `newSet` replaces the set on the caret line; `fields` show it
};

// The B-File `path`: with an empty file name only the Obs field empties;
// else a B-File the check accepts makes a new set of its session (E, S and
// Ion found beside it, outputs in the output label's directory).
NameChoice ChooseBfile(const std::string& path, const DirectoryLabels& labels, const RawFileChecks& checks,
                       BvnRinFilesData& fields, BvnRinFilesData& newSet);
// The E-File `path`: the E field and the two navigation fields (their
// directories kept, names from the E-File's session).
NameChoice ChooseEfile(const std::string& path, const DirectoryLabels& labels, const RawFileChecks& checks,
                       BvnRinFilesData& fields);
// The S-File `path`: the S field and the Met field.
NameChoice ChooseSfile(const std::string& path, const DirectoryLabels& labels, const RawFileChecks& checks,
                       BvnRinFilesData& fields);
// The observation name `path`: the Obs field, and the Nav, GLONASS Nav and
// Met fields as the same name ending in N, G and M. Always accepted.
NameChoice ChooseObsName(const std::string& path, const DirectoryLabels& labels, BvnRinFilesData& fields);
