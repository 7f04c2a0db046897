/*
 * Builds the file set of one session from a single listed name and updates sets when directories
 * or header data change. The raw checks decide which input a file is, and an accepted input brings
 * its outputs with it: B gives Obs, E gives both navigation files, S gives Met. Questions about
 * files go through the RawFileChecks functions passed in, so the rules here handle just strings
 * and records.
 */
#include "raw_file_sets.h"

#include "path_names.h"

namespace {
void MoveOutput(std::string& name, const std::string& newDir, const std::string& oldDir) {
    // An absent output stays absent: rebasing it would name the bare directory.
    if (name.empty()) return;
    if (!oldDir.empty() && GetPathDir(name.c_str()) != oldDir) return;
    name = newDir + GetPathFileName(name.c_str());
}

void SetOutput(std::string& name, const std::string& outputDir, const std::string& pattern, char type) {
    if (!pattern.empty()) name = outputDir + RinexNameOf(pattern, type);
}
}  // namespace

void BvnRinFilesData::LeftTrim() {
    for (std::string* name : {&obsFile, &glonassNavFile, &navFile, &metFile, &ionFile, &sFile, &eFile, &bFile})
        *name = TrimLeftBlanks(*name);
}

void BvnRinFilesData::RebaseOutputs(const std::string& newDir, const std::string& oldDir) {
    if (newDir == oldDir) return;
    for (std::string* name : {&obsFile, &glonassNavFile, &navFile, &metFile}) MoveOutput(*name, newDir, oldDir);
}

bool BvnRinFilesData::LacksRawInput() const {
    return TrimLeftBlanks(bFile).empty() && TrimLeftBlanks(eFile).empty() && TrimLeftBlanks(sFile).empty();
}

std::string RinexNameOf(const std::string& pattern, char type) {
    if (pattern.empty()) return pattern;
    std::string name = pattern;
    // SetLastChar writes into the buffer in place, so the empty pattern has to return before this;
    // going back through c_str ends the result at the first null.
    SetLastChar(&name[0], type);
    return name.c_str();
}

BvnRinFilesData BuildRawFileSet(const std::string& name, const std::string& inputDir,
                                const std::string& outputDir, const RawFileChecks& checks) {
    BvnRinFilesData set;
    // The first character may take two bytes in an ANSI code page, so its length is measured and
    // not assumed to be 1.
    const std::string rest = name.empty() ? name : name.substr(static_cast<size_t>(CharBytes(name.c_str())));
    const std::string pattern = RawNameToRinexPattern(name.c_str());
    const std::string listed = inputDir + name;
    auto takeB = [&](const std::string& path) {
        set.bFile = path;
        SetOutput(set.obsFile, outputDir, pattern, 'O');
    };
    auto takeE = [&](const std::string& path) {
        set.eFile = path;
        SetOutput(set.navFile, outputDir, pattern, 'N');
        SetOutput(set.glonassNavFile, outputDir, pattern, 'G');
    };
    auto takeS = [&](const std::string& path) {
        set.sFile = path;
        SetOutput(set.metFile, outputDir, pattern, 'M');
    };
    // The order decides: a file that passes more than one check is taken as the first of B, E and
    // S.
    if (checks.isBfile(listed)) takeB(listed);
    else if (checks.isEfile(listed)) takeE(listed);
    else if (checks.isSfile(listed)) takeS(listed);
    else return set;

    // A listed E0123.24 taken as the E-File makes this step try B0123.24 and S0123.24. Outputs of
    // files found here still use the pattern of the listed name.
    if (set.bFile.empty() && checks.isBfile(inputDir + "B" + rest)) takeB(inputDir + "B" + rest);
    if (set.eFile.empty() && checks.isEfile(inputDir + "E" + rest)) takeE(inputDir + "E" + rest);
    if (set.sFile.empty() && checks.isSfile(inputDir + "S" + rest)) takeS(inputDir + "S" + rest);
    // This waits until both ways of getting a B-File are done, since it may have been found as a
    // companion.
    if (!set.bFile.empty()) set.ionFile = checks.ionFileFor(set.bFile);
    return set;
}

RawFileKind RawKindOfTypeText(const std::string& typeText, const std::string& bTypeText,
                              const std::string& eTypeText, const std::string& sTypeText) {
    // An empty search text is found at position 0, so an empty bTypeText would turn any type text
    // into the B kind.
    if (typeText.find(bTypeText) != std::string::npos) return RawFileKind::BFiles;
    if (typeText.find(eTypeText) != std::string::npos) return RawFileKind::EFiles;
    if (typeText.find(sTypeText) != std::string::npos) return RawFileKind::SFiles;
    return RawFileKind::AllFiles;
}

void ApplyHeaderData(std::vector<dataObsNavMet>& records, const std::vector<bool>& selected, int result,
                     bool applied, const dataObsNavMet& edited) {
    const int kSaved = 1, kCancelled = 2, kApplyToAll = 7;
    const bool toSelected = result == kSaved || (result == kCancelled && applied);
    if (!toSelected && result != kApplyToAll) return;
    for (size_t i = 0; i < records.size(); ++i) {
        // Records beyond the end of a shorter selected list count as not selected.
        if (result == kApplyToAll || (i < selected.size() && selected[i])) records[i] = edited;
    }
}
