/*
 * Builds and edits the file sets of the two handheld directions, using name rules and checks
 * passed in by the caller. One direction derives three outputs from a name template; the other
 * looks for the partner of a listed file by changing its ending. The Shown and Store functions
 * turn names into field texts and back, so both need the same labels.
 */
#include "handheld_file_sets.h"

#include <vector>

#include "path_names.h"
#include "raw_set_edits.h"

namespace {
// Output slots the handheld-to-RINEX page names, in field order (obs, nav, met).
const int kRinexOutputSlots[3] = {0, 1, 3};

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    const std::string tail(suffix);
    // The length test must come first: for a shorter text the unsigned subtraction would wrap and
    // substr would throw.
    return text.size() >= tail.size() && EqualNoCase(text.substr(text.size() - tail.size()), tail);
}
}  // namespace

std::string WithLastChar(const std::string& text, char c) {
    // SetLastChar edits a C string in place, so it gets a zero-terminated copy.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    SetLastChar(buffer.data(), c);
    return buffer.data();
}

InputOutputAdditionalData HandheldToRinexSet(const std::string& path, bool accepted, const std::string& rinexTemplate,
                                             const std::string& outputDir) {
    InputOutputAdditionalData set;
    if (!accepted) return set;
    set.files.inputs[0] = path;
    const char letters[3] = {'O', 'N', 'M'};
    for (int i = 0; i < 3; ++i)
        set.files.outputs[kRinexOutputSlots[i]] = outputDir + WithLastChar(rinexTemplate, letters[i]);
    return set;
}

void ShownRinexOutputs(const InputOutputFiles& files, const std::string& outputLabel, std::string fields[3]) {
    for (int i = 0; i < 3; ++i) fields[i] = ShownName(files.outputs[kRinexOutputSlots[i]], outputLabel);
}

void StoreRinexOutputs(const std::string fields[3], const std::string& lineText, const std::string& inputLabel,
                       const std::string& outputLabel, InputOutputFiles& files) {
    files.Clear();
    if (!lineText.empty()) files.inputs[0] = inputLabel + lineText;
    for (int i = 0; i < 3; ++i) files.outputs[kRinexOutputSlots[i]] = StoredName(fields[i], outputLabel);
}

void RebaseHandheldOutputs(InputOutputFiles& files, const std::string& oldDir, const std::string& newDir) {
    if (EqualNoCase(oldDir, newDir)) return;
    for (std::string& output : files.outputs) {
        // Moving from "C:\a\" to "D:\b\" turns "C:\a\x.01O" into "D:\b\x.01O", while an output in
        // "C:\c\" stays where it is.
        if (output.empty() || !EqualNoCase(GetPathDir(output.c_str()), oldDir)) continue;
        output = newDir + GetPathFileName(output.c_str());
    }
}

HandheldRinexKind HandheldRinexKindOf(const std::string& typeText, const std::string& obsTypeName,
                                      const std::string& navTypeName) {
    // An empty type name is skipped because find would match it in every text. Obs is tried first,
    // so a text holding both names gives Obs.
    if (!obsTypeName.empty() && typeText.find(obsTypeName) != std::string::npos) return HandheldRinexKind::Obs;
    if (!navTypeName.empty() && typeText.find(navTypeName) != std::string::npos) return HandheldRinexKind::Nav;
    return HandheldRinexKind::Any;
}

std::string HandheldNameOf(const std::string& lineText) {
    // count runs over characters and used over bytes, so a multi-byte character is not cut in
    // half. "AB.01O" stops at the dot with used at 2 and gives "AB.car".
    size_t used = 0;
    for (int count = 0; count < 4 && used < lineText.size() && lineText[used] != '.'; ++count)
        used += static_cast<size_t>(CharBytes(lineText.c_str() + used));
    return lineText.substr(0, used) + ".car";
}

std::string CompanionNavName(const std::string& name) {
    if (EndsWithNoCase(name, ".obs")) return name.substr(0, name.size() - 4) + ".NAV";
    return WithLastChar(name, 'N');
}

std::string CompanionObsName(const std::string& name) {
    if (EndsWithNoCase(name, ".nav")) return name.substr(0, name.size() - 4) + ".OBS";
    return WithLastChar(name, 'O');
}

InputOutputFiles RinexToHandheldSet(const std::string& lineText, const std::string& inputDir,
                                    const std::string& outputDir, const HandheldRinexChecks& checks) {
    InputOutputFiles files;
    const std::string path = inputDir + lineText;
    // The listed file's own kind decides its input slot, with observation tried first. A companion
    // is stored only when its check passes; otherwise that input stays empty. A file that is
    // neither kind leaves every name empty.
    if (checks.isObsOrCompact(path)) {
        files.outputs[0] = outputDir + HandheldNameOf(lineText);
        files.inputs[0] = path;
        const std::string companion = CompanionNavName(path);
        if (checks.isNav(companion)) files.inputs[1] = companion;
    } else if (checks.isNav(path)) {
        files.outputs[0] = outputDir + HandheldNameOf(lineText);
        files.inputs[1] = path;
        const std::string companion = CompanionObsName(path);
        // A compact observation file can be the listed file but is not picked up as a companion,
        // since this check takes plain ones only.
        if (checks.isPlainObs(companion)) files.inputs[0] = companion;
    }
    return files;
}

void ShownHandheldSet(const InputOutputFiles& files, const std::string& inputLabel, const std::string& outputLabel,
                      std::string fields[3]) {
    fields[0] = ShownName(files.inputs[0], inputLabel);
    fields[1] = ShownName(files.inputs[1], inputLabel);
    fields[2] = ShownName(files.outputs[0], outputLabel);
}

void StoreHandheldSet(const std::string fields[3], const std::string& inputLabel, const std::string& outputLabel,
                      InputOutputFiles& files) {
    files.inputs[0] = StoredName(fields[0], inputLabel);
    files.inputs[1] = StoredName(fields[1], inputLabel);
    files.outputs[0] = StoredName(fields[2], outputLabel);
}
