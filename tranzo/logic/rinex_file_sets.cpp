/*
 * Builds and edits the sets that tie up to four RINEX inputs to three raw outputs. A listed or
 * chosen file is tested through the supplied checks, the raw-name template gives the output name,
 * and AddCompanions looks for files with the same stem. Sets hold full paths while the page's
 * fields hold names relative to their labels; ShownRinexSet and StoredRinexSet convert between the
 * two. A choose function that rejects a file returns before it changes any field.
 */
#include "rinex_file_sets.h"

#include "path_names.h"
#include "raw_file_sets.h"
#include "raw_set_edits.h"

namespace {
bool EndsWithNoCase(const std::string& text, const char* tail) {
    const std::string end(tail);
    // The length test must come first: the sizes are unsigned, and the subtraction would wrap for
    // a text shorter than the tail.
    return text.size() >= end.size() && EqualNoCase(text.substr(text.size() - end.size()), end);
}

// An unset callback counts as a rejection, so a default RinexFileChecks gives empty sets instead
// of an exception from calling an empty std::function.
bool Check(const std::function<bool(const std::string&)>& check, const std::string& path) {
    return check && check(path);
}

// Fills the still empty inputs from files beside `dir` + `stem`: the
// observation file of a ".NAV" navigation file and the reverse form a
// naming pair, which looks no further; else the stem with O, N, G and M.
void AddCompanions(RinBvnFilesData& set, const std::string& dir, const std::string& stem,
                   const std::string& targetDir, const std::string& rawTemplate, const RinexFileChecks& checks) {
    // Set as soon as a name has the .NAV or .OBS form, even when the partner file then fails its
    // check, so G and M are skipped in that case too.
    bool pair = false;
    if (set.obsInput.empty()) {
        std::string candidate = dir + stem + "O";
        if (EndsWithNoCase(set.navInput, ".NAV")) {
            // "SITE.NAV" loses its four last characters and becomes "SITE.OBS"; appending a type
            // letter to the stem would never find such a partner.
            candidate = set.navInput.substr(0, set.navInput.size() - 4) + ".OBS";
            pair = true;
        }
        // A companion has to be plain RINEX; Compact files are accepted only as the listed file
        // itself.
        if (Check(checks.isPlainObs, candidate)) {
            set.obsInput = candidate;
            set.bOutput = targetDir + RawNameOf(rawTemplate, 'B');
        }
    }
    if (set.navInput.empty()) {
        std::string candidate = dir + stem + "N";
        if (EndsWithNoCase(set.obsInput, ".obs")) {
            candidate = set.obsInput.substr(0, set.obsInput.size() - 4) + ".NAV";
            pair = true;
        }
        if (Check(checks.isNav, candidate)) {
            set.navInput = candidate;
            // The N and G steps both write eOutput, but from the same template, so the name is the
            // same whichever of them is found.
            set.eOutput = targetDir + RawNameOf(rawTemplate, 'E');
        }
    }
    if (pair) return;
    if (set.navgInput.empty() && Check(checks.isNavg, dir + stem + "G")) {
        set.navgInput = dir + stem + "G";
        set.eOutput = targetDir + RawNameOf(rawTemplate, 'E');
    }
    if (set.metInput.empty() && Check(checks.isMet, dir + stem + "M")) {
        set.metInput = dir + stem + "M";
        set.sOutput = targetDir + RawNameOf(rawTemplate, 'S');
    }
}

std::string Template(const RinexFileChecks& checks, const std::string& dir, const std::string& name, char letter) {
    return checks.templateFor ? checks.templateFor(dir, name, letter) : std::string();
}

// Drops the type letter: "abcd0010.24N" gives "abcd0010.24", to which O, N, G or M is added. The
// empty test keeps size() - 1 from wrapping.
std::string StemOf(const std::string& name) { return name.empty() ? name : name.substr(0, name.size() - 1); }

// The input fields, the output fields.
std::string RinBvnFilesData::* const kInputs[] = {&RinBvnFilesData::obsInput, &RinBvnFilesData::navgInput,
                                                  &RinBvnFilesData::navInput, &RinBvnFilesData::metInput};
std::string RinBvnFilesData::* const kOutputs[] = {&RinBvnFilesData::sOutput, &RinBvnFilesData::eOutput,
                                                   &RinBvnFilesData::bOutput};

// Input names are mapped against the input label and output names against the output label;
// swapping them would place files in the wrong directory.
RinBvnFilesData MapNames(const RinBvnFilesData& from, const RinexPageDirs& dirs,
                         std::string (*map)(const std::string&, const std::string&)) {
    RinBvnFilesData to;
    for (auto name : kInputs) to.*name = map(from.*name, dirs.inputLabel);
    for (auto name : kOutputs) to.*name = map(from.*name, dirs.outputLabel);
    return to;
}
}  // namespace

void RinBvnFilesData::LeftTrim() {
    for (auto name : kInputs) this->*name = TrimLeftBlanks(this->*name);
    for (auto name : kOutputs) this->*name = TrimLeftBlanks(this->*name);
}

void RinBvnFilesData::RebaseOutputs(const std::string& newDir, const std::string& oldDir) {
    if (newDir == oldDir) return;
    for (auto name : kOutputs) RebaseOutputName(this->*name, newDir, oldDir);
}

bool RinBvnFilesData::LacksInput() const {
    // A field holding only blanks counts as empty, and the outputs play no part.
    for (auto name : kInputs)
        if (!TrimLeftBlanks(this->*name).empty()) return false;
    return true;
}

RinexKind RinexKindOfTypeText(const std::string& typeText, const std::string typeNames[4]) {
    const RinexKind kinds[4] = {RinexKind::Obs, RinexKind::Nav, RinexKind::Navg, RinexKind::Met};
    // The order of typeNames must match kinds. Empty names are skipped because find() reports an
    // empty string in every text, which would make every kind match.
    for (int i = 0; i < 4; ++i)
        if (!typeNames[i].empty() && typeText.find(typeNames[i]) != std::string::npos) return kinds[i];
    return RinexKind::Any;
}

bool PassesRinexCheck(RinexKind kind, const std::string& path, const RinexFileChecks& checks) {
    switch (kind) {
    case RinexKind::Obs: return Check(checks.isObsOrCompact, path);
    case RinexKind::Nav: return Check(checks.isNav, path);
    case RinexKind::Navg: return Check(checks.isNavg, path);
    case RinexKind::Met: return Check(checks.isMet, path);
    default: return true;
    }
}

std::string RawNameOf(const std::string& rawTemplate, char letter) {
    if (rawTemplate.empty()) return "?";
    // "?ssssfyy.ddd" with 'B' becomes "Bssssfyy.ddd". The empty case is handled first because
    // substr(1) on an empty string throws.
    return std::string(1, letter) + rawTemplate.substr(1);
}

RinBvnFilesData BuildRinexFileSet(const std::string& name, const std::string& searchDir,
                                  const std::string& targetDir, const RinexFileChecks& checks,
                                  bool plainObsOnly) {
    RinBvnFilesData set;
    const std::string path = searchDir + name;
    struct Kind {
        // Points into the caller's checks, so the callbacks are not copied; the table lives only
        // during this call.
        const std::function<bool(const std::string&)>* check;
        char letter;
        std::string RinBvnFilesData::*input;
        std::string RinBvnFilesData::*output;
        char outputLetter;
    };
    // The order decides: a file is classified by the first check that accepts it, and the later
    // ones are not asked.
    const Kind kinds[] = {
        {plainObsOnly ? &checks.isPlainObs : &checks.isObsOrCompact, 'O', &RinBvnFilesData::obsInput,
         &RinBvnFilesData::bOutput, 'B'},
        {&checks.isNav, 'N', &RinBvnFilesData::navInput, &RinBvnFilesData::eOutput, 'E'},
        {&checks.isNavg, 'G', &RinBvnFilesData::navgInput, &RinBvnFilesData::eOutput, 'E'},
        {&checks.isMet, 'M', &RinBvnFilesData::metInput, &RinBvnFilesData::sOutput, 'S'},
    };
    for (const Kind& kind : kinds) {
        if (!Check(*kind.check, path)) continue;
        const std::string rawTemplate = Template(checks, searchDir, name, plainObsOnly ? 'O' : kind.letter);
        // The input has to be stored before AddCompanions runs, which leaves filled inputs alone
        // and reads the stored name to recognise the .OBS and .NAV forms. For "abcd0010.24N" it
        // therefore looks only for the O, G and M files.
        set.*kind.input = path;
        set.*kind.output = targetDir + RawNameOf(rawTemplate, kind.outputLetter);
        AddCompanions(set, searchDir, StemOf(name), targetDir, rawTemplate, checks);
        break;
    }
    return set;
}

RinBvnFilesData ShownRinexSet(const RinBvnFilesData& set, const RinexPageDirs& dirs) {
    return MapNames(set, dirs, ShownName);
}

RinBvnFilesData StoredRinexSet(const RinBvnFilesData& fields, const RinexPageDirs& dirs) {
    return MapNames(fields, dirs, StoredName);
}

namespace {
// A chosen input's directory (the input label when the path names none) and name.
struct ChosenInput {
    std::string dir, name;
    ChosenInput(const std::string& path, const std::string& fallbackDir)
        : dir(GetPathDir(path.c_str())), name(GetPathFileName(path.c_str())) {
        // The directory and name are later joined without a separator, so the label must end in a
        // backslash.
        if (dir.empty()) dir = fallbackDir;
    }
};
}  // namespace

bool ChooseRinexObs(const std::string& path, const RinexPageDirs& dirs, const RinexFileChecks& checks,
                    RinBvnFilesData& fields, RinBvnFilesData& newSet) {
    const ChosenInput chosen(path, dirs.inputLabel);
    const std::string rawTemplate = Template(checks, chosen.dir, chosen.name, 'O');
    if (!Check(checks.isPlainObs, chosen.dir + chosen.name)) return false;
    // Companions of an earlier file must go, since AddCompanions fills only empty inputs and would
    // keep them.
    newSet.Clear();
    newSet.obsInput = chosen.dir + chosen.name;
    newSet.bOutput = dirs.outputLabel + RawNameOf(rawTemplate, 'B');
    AddCompanions(newSet, chosen.dir, StemOf(chosen.name), dirs.outputLabel, rawTemplate, checks);
    // Replaces all seven fields, so names typed for the previous set do not survive.
    fields = ShownRinexSet(newSet, dirs);
    return true;
}

// Unlike an observation file, a navigation file brings no companions: only its own field and the E
// field change, and the other inputs stay.
bool ChooseRinexNav(const std::string& path, bool glonass, const RinexPageDirs& dirs,
                    const RinexFileChecks& checks, RinBvnFilesData& fields) {
    const ChosenInput chosen(path, dirs.inputLabel);
    const std::string rawTemplate = Template(checks, chosen.dir, chosen.name, glonass ? 'G' : 'N');
    if (!Check(glonass ? checks.isNavg : checks.isNav, chosen.dir + chosen.name)) return false;
    (glonass ? fields.navgInput : fields.navInput) =
        EqualNoCase(chosen.dir, dirs.inputDir) ? chosen.name : chosen.dir + chosen.name;
    // The directory already in the E field is kept and only the file name is renewed. If it is the
    // page's output directory, ignoring case, the field gets the bare name.
    std::string eDir = GetPathDir(TrimBlanks(fields.eOutput).c_str());
    if (EqualNoCase(eDir, dirs.outputDir)) eDir.clear();
    fields.eOutput = eDir + RawNameOf(rawTemplate, 'E');
    return true;
}

bool ChooseRinexMet(const std::string& path, const RinexPageDirs& dirs, const RinexFileChecks& checks,
                    RinBvnFilesData& fields) {
    // The path is checked as given, without the input-label fallback of the other two choosers, so
    // it must carry its directory. The S field keeps its text.
    if (!Check(checks.isMet, path)) return false;
    fields.metInput = ShownName(path, dirs.inputLabel);
    return true;
}

void ChooseRinexBfile(const std::string& path, const RinexPageDirs& dirs, RinBvnFilesData& fields) {
    const std::string name = TrimLeftBlanks(GetPathFileName(path.c_str()));
    // A blank name clears B alone and leaves E and S. The return also protects substr(1) below,
    // which needs at least one character.
    if (name.empty()) {
        fields.bOutput.clear();
        return;
    }
    std::string dir = GetPathDir(path.c_str());
    if (EqualNoCase(dir, dirs.outputDir)) dir.clear();
    const std::string rest = name.substr(1);
    fields.bOutput = dir + name;
    // The first character is replaced whatever it was: "B12340.101" gives "E12340.101", and
    // "S12340.101" only when the Met field is filled.
    fields.eOutput = dir + "E" + rest;
    fields.sOutput = TrimBlanks(fields.metInput).empty() ? std::string() : dir + "S" + rest;
}
