#pragma once
// File sets of the raw-to-RINEX page: one session's raw inputs (B-, E-, S-
// and Ion-file) and the four RINEX outputs named after it, the rule that
// builds a set from one listed file name, and the page's job container.
// Paths are full Windows paths in the ANSI code page; an empty name means
// "no such file".
#include <functional>
#include <string>
#include <vector>

#include "header_data_record.h"

// One file set; the field order is the one the page's code and the list
// rely on.
struct BvnRinFilesData {
    // RINEX outputs
    std::string obsFile;
    std::string glonassNavFile;
    std::string navFile;
    std::string metFile;
    // raw inputs
    std::string ionFile;
    std::string sFile;
    std::string eFile;
    std::string bFile;

    void Clear() { *this = BvnRinFilesData(); }
    // Removes leading blanks from all eight names.
    void LeftTrim();
    // Moves the outputs that lie in `oldDir` (compared case-sensitively) to
    // `newDir`, keeping their file names; with an empty `oldDir` every output
    // moves. Empty outputs stay empty; inputs never change. Nothing happens
    // when the two directories are equal.
    void RebaseOutputs(const std::string& newDir, const std::string& oldDir);
    // The list's grey test: no B-, E- or S-File name once leading blanks are
    // dropped.
    bool LacksRawInput() const;
};

// The page's job container: options of the page, its sets and their header
// data (same index), and the set shown in the edit fields.
struct BvnRinJobs {
    int overwriteMode = 0;  // index of the overwrite box: 0 always, 1 ask, 2 never, 3 the empty entry, -1 none
    int useGps = 1;
    int useGlonass = 1;
    int makeObs = 1;
    int makeGlonassNav = 1;
    int makeNav = 1;
    int makeMet = 1;
    std::vector<BvnRinFilesData> fileSets;
    std::vector<dataObsNavMet> headerData;
    int currentSet = -1;
};

// What the set rule asks of the conversion library: whether a path is an
// acceptable B-, E- or S-File, and the Ion-file of a B-File ("" for none).
struct RawFileChecks {
    std::function<bool(const std::string&)> isBfile;
    std::function<bool(const std::string&)> isEfile;
    std::function<bool(const std::string&)> isSfile;
    std::function<std::string(const std::string&)> ionFileFor;
};

// The RINEX name of a pattern from RawNameToRinexPattern with its last
// character replaced by `type` ('O', 'N', 'G', 'M'); "" for an empty pattern.
std::string RinexNameOf(const std::string& pattern, char type);

// The set of listed file `name` in input directory `inputDir`, outputs in
// `outputDir` (both ending in a backslash): the listed file is taken as the
// B-, E- or S-File it checks as; the other two of its session (same name
// after the first letter) are found by name; outputs are named from the raw
// name; the Ion-file is the one found for the B-File. A name that none of
// the three checks accepts gives an empty set.
BvnRinFilesData BuildRawFileSet(const std::string& name, const std::string& inputDir,
                                const std::string& outputDir, const RawFileChecks& checks);

// Which files the type box lists.
enum class RawFileKind { BFiles, EFiles, SFiles, AllFiles };

// The kind of a type-box text: B when it contains `bTypeText`, else E for
// `eTypeText`, else S for `sTypeText`, else all files.
RawFileKind RawKindOfTypeText(const std::string& typeText, const std::string& bTypeText,
                              const std::string& eTypeText, const std::string& sTypeText);

// The header-data sheet's answer, given to the sets' records: `result` 1
// (saved), or 2 (cancelled) with `applied`, gives `edited` to the records
// whose list line is selected; 7 (apply to all) gives it to every record;
// anything else changes nothing. `selected` has one flag per record.
void ApplyHeaderData(std::vector<dataObsNavMet>& records, const std::vector<bool>& selected, int result,
                     bool applied, const dataObsNavMet& edited);
