/*
 * Converts between the full paths kept in a set and the shorter texts shown in the name fields,
 * and works out what a newly chosen name does to the other fields. Choosing a B-File builds a
 * whole new set, while an E- or S-File changes its own field and the outputs that depend on it. An
 * Obs name drives the three other outputs. The raw choices run their check before they write, so a
 * rejected file leaves the caller's texts as they were.
 */
#include "raw_set_edits.h"

#include "path_names.h"

namespace {
std::string StoredName(const std::string& text, const std::string& label) {
    std::string name = TrimBlanks(text);
    if (!name.empty() && !IsFullPath(name.c_str())) name = label + name;
    return name;
}

// File name, rest after its first character and raw-name pattern of a
// chosen path, and the directory it is taken in.
struct ChosenName {
    std::string name;     // file name, leading blanks dropped
    std::string rest;     // name without its first character
    std::string pattern;  // RawNameToRinexPattern of the name
    std::string dir;      // the path's directory, or `fallbackDir` when it has none
    bool dirGiven = false;

    ChosenName(const std::string& path, const std::string& fallbackDir)
        : name(TrimLeftBlanks(GetPathFileName(path.c_str()))) {
        // The name may be empty when the path ends in a backslash, and then rest stays empty too.
        if (!name.empty()) rest = name.substr(static_cast<size_t>(CharBytes(name.c_str())));
        pattern = RawNameToRinexPattern(name.c_str());
        dir = GetPathDir(path.c_str());
        dirGiven = !dir.empty();
        // A bare file name is looked up in the fallback directory, so typing just a name works
        // like choosing it there.
        if (!dirGiven) dir = fallbackDir;
    }
    std::string Full() const { return TrimLeftBlanks(dir + name); }
};

// The E- or S-File choice: `rawField` shows the file, `outputs` get the
// session's names with their directories kept.
NameChoice ChooseCompanion(const std::string& path, const DirectoryLabels& labels,
                           const std::function<bool(const std::string&)>& check, std::string& rawField,
                           std::string* const* outputs, const char* types, int outputCount) {
    ChosenName chosen(path, labels.input);
    // An empty name is accepted without a change; a caller that wants fields emptied has to do
    // that before calling.
    if (chosen.name.empty()) return NameChoice::Accepted;
    if (!check(chosen.Full())) return NameChoice::Rejected;
    for (int i = 0; i < outputCount; ++i) {
        std::string& field = *outputs[i];
        field = chosen.pattern.empty() ? std::string()
                                       : GetPathDir(field.c_str()) + RinexNameOf(chosen.pattern, types[i]);
    }
    // The field follows the same display rule as ShownName: bare inside the input directory, in
    // full elsewhere.
    rawField = EqualNoCase(chosen.dir, labels.input) ? chosen.name : chosen.Full();
    return NameChoice::Accepted;
}
}  // namespace

std::string ShownName(const std::string& path, const std::string& label) {
    // The directory test ignores case, so storing a shown name again may give it the label's
    // spelling of the directory.
    if (!path.empty() && EqualNoCase(GetPathDir(path.c_str()), label)) return GetPathFileName(path.c_str());
    return path;
}

namespace {
// Each name of `from` through `map` with its side's label: outputs with the
// output label, inputs with the input label.
BvnRinFilesData MapNames(const BvnRinFilesData& from, const DirectoryLabels& labels,
                         std::string (*map)(const std::string&, const std::string&)) {
    using Name = std::string BvnRinFilesData::*;
    // These two tables together cover all eight names. A name added to the struct but not listed
    // here would come out empty from both conversions.
    static const Name kOutputs[] = {&BvnRinFilesData::obsFile, &BvnRinFilesData::glonassNavFile,
                                    &BvnRinFilesData::navFile, &BvnRinFilesData::metFile};
    static const Name kInputs[] = {&BvnRinFilesData::ionFile, &BvnRinFilesData::sFile, &BvnRinFilesData::eFile,
                                   &BvnRinFilesData::bFile};
    BvnRinFilesData to;
    for (Name name : kOutputs) to.*name = map(from.*name, labels.output);
    for (Name name : kInputs) to.*name = map(from.*name, labels.input);
    return to;
}
}  // namespace

BvnRinFilesData ShownSet(const BvnRinFilesData& set, const DirectoryLabels& labels) {
    return MapNames(set, labels, ShownName);
}

BvnRinFilesData StoredSet(const BvnRinFilesData& fields, const DirectoryLabels& labels) {
    return MapNames(fields, labels, StoredName);
}

NameChoice ChooseBfile(const std::string& path, const DirectoryLabels& labels, const RawFileChecks& checks,
                       BvnRinFilesData& fields, BvnRinFilesData& newSet) {
    ChosenName chosen(path, labels.input);
    if (chosen.name.empty()) {
        // Just the Obs text goes; newSet and the other fields are left alone, and the result is
        // Accepted because there is no new set to take over.
        fields.obsFile.clear();
        return NameChoice::Accepted;
    }
    const std::string bFile = chosen.Full();
    if (!checks.isBfile(bFile)) return NameChoice::Rejected;
    BvnRinFilesData set;
    // A raw name that yields no pattern still makes a set with its input files, but its output
    // names stay empty.
    const bool named = !chosen.pattern.empty();
    set.bFile = bFile;
    if (named) set.obsFile = labels.output + RinexNameOf(chosen.pattern, 'O');
    // Companions are sought in the B-File's own directory, which need not be the input label:
    // D:\x\B0123.24 leads to D:\x\E0123.24.
    const std::string eFile = chosen.dir + "E" + chosen.rest;
    if (checks.isEfile(eFile)) {
        set.eFile = eFile;
        if (named) {
            set.navFile = labels.output + RinexNameOf(chosen.pattern, 'N');
            set.glonassNavFile = labels.output + RinexNameOf(chosen.pattern, 'G');
        }
    }
    set.ionFile = checks.ionFileFor(bFile);
    const std::string sFile = chosen.dir + "S" + chosen.rest;
    if (checks.isSfile(sFile)) {
        set.sFile = sFile;
        if (named) set.metFile = labels.output + RinexNameOf(chosen.pattern, 'M');
    }
    // The caller gets the full paths in newSet and the shortened texts in fields, both from the
    // same set.
    newSet = set;
    fields = ShownSet(set, labels);
    return NameChoice::NewSet;
}

NameChoice ChooseEfile(const std::string& path, const DirectoryLabels& labels, const RawFileChecks& checks,
                       BvnRinFilesData& fields) {
    // This has to come before ChooseCompanion, which accepts an empty name without emptying
    // anything. The E field itself keeps its text.
    if (TrimLeftBlanks(GetPathFileName(path.c_str())).empty()) {
        fields.navFile.clear();
        fields.glonassNavFile.clear();
        return NameChoice::Accepted;
    }
    std::string* outputs[] = {&fields.navFile, &fields.glonassNavFile};
    // The letters pair with outputs by position, N for Nav and G for GLONASS Nav, and the count
    // must match both.
    return ChooseCompanion(path, labels, checks.isEfile, fields.eFile, outputs, "NG", 2);
}

NameChoice ChooseSfile(const std::string& path, const DirectoryLabels& labels, const RawFileChecks& checks,
                       BvnRinFilesData& fields) {
    // With an empty S name the helper returns at once, so the Met field keeps its text here.
    std::string* outputs[] = {&fields.metFile};
    return ChooseCompanion(path, labels, checks.isSfile, fields.sFile, outputs, "M", 1);
}

NameChoice ChooseObsName(const std::string& path, const DirectoryLabels& labels, BvnRinFilesData& fields) {
    const std::string name = TrimLeftBlanks(GetPathFileName(path.c_str()));
    if (name.empty()) return NameChoice::Accepted;
    const std::string dir = GetPathDir(path.c_str());
    std::string shown = TrimLeftBlanks((dir.empty() ? labels.output : dir) + name);
    // A name in the output directory is shown bare, and the three names derived below inherit that
    // form.
    if (dir.empty() || EqualNoCase(dir, labels.output)) shown = name;
    fields.obsFile = shown;
    // The directory travels along because the whole shown text is used as the pattern: D:\x\a1.24O
    // gives D:\x\a1.24N.
    fields.navFile = RinexNameOf(shown, 'N');
    fields.glonassNavFile = RinexNameOf(shown, 'G');
    fields.metFile = RinexNameOf(shown, 'M');
    return NameChoice::Accepted;
}
