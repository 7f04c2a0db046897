#include "group_names.h"

#include <windows.h>

#include <cctype>

#include "path_utils.h"
#include "rinex_base.h"
#include "tranzolib.h"

namespace {
const char kPlaceholder[] = "<GenerationNameFile>";
const char kRinexTypeLetters[] = "ONGM";  // observation, GPS nav, GLONASS nav, meteorological
const char kRawTypeLetters[] = "BES";
constexpr int kTemplateSize = 200;
constexpr int kIonNameSize = 1024;

bool IsPlaceholder(const std::string& name) { return name == kPlaceholder; }
bool IsUsable(const std::string& name) { return !name.empty() && !IsPlaceholder(name); }

// A file exists when its status can be read.
bool Exists(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) != 0;
}

bool EndsWithObs(const std::string& name) {
    if (name.size() < 4) return false;
    const char* tail = name.c_str() + name.size() - 4;
    const char obs[] = ".obs";
    for (int i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != obs[i]) return false;
    return true;
}

// The first usable name of positions 0..count-1, or null.
const std::string* FirstUsable(const CString4& names, int count) {
    for (int i = 0; i < count; ++i)
        if (IsUsable(names[i])) return &names[i];
    return nullptr;
}

// Observation-only group of the RINEX-to-raw direction: the B-File's name
// from the raw-name template of the observation file, and the ".obs" rule.
void NameObservationOnlyGroup(ObsOnlyNaming naming, CString4& rinex, CString4& raw) {
    const std::string& obs = rinex[0];
    if (IsPlaceholder(raw[0])) {
        std::string directory = PathDirectory(obs.c_str());
        char name[kTemplateSize] = {};
        GetTemplateForBravontA(directory.c_str(), PathFileName(obs.c_str()).c_str(), name, kTemplateSize,
                               'O');
        name[0] = 'B';
        raw[0] = directory + name;
    }
    if (EndsWithObs(obs)) {
        std::string base = obs.substr(0, obs.size() - 4);
        rinex[1] = base + ".nav";
        rinex[2].clear();
        rinex[3] = naming == ObsOnlyNaming::kNavAndMet ? base + ".met" : std::string();
    }
}

// RINEX names from the first usable one, its last character the type
// letter. Inputs (RINEX to raw) must exist; a GPS navigation file may also
// be found with session character '0'.
void NameRinexSide(CString4& rinex, bool areInputs) {
    const std::string* first = FirstUsable(rinex, 4);
    if (!first) return;
    const std::string model = *first;
    for (int p = 0; p < 4; ++p) {
        if (!IsPlaceholder(rinex[p])) continue;
        std::string name = model;
        name.back() = kRinexTypeLetters[p];
        if (areInputs && !Exists(name)) {
            std::string::size_type dot = name.rfind('.');
            if (p == 1 && dot != std::string::npos && dot > 0) {
                name[dot - 1] = '0';
                if (!Exists(name)) name.clear();
            } else {
                name.clear();
            }
        }
        rinex[p] = name;
    }
}

// Raw names from the first usable one (the Ion-file counts when it is an
// input), the first character of the file name the type letter. Inputs
// (raw to RINEX) must exist.
void NameRawSide(CString4& raw, bool areInputs) {
    const std::string* first = FirstUsable(raw, areInputs ? 4 : 3);
    if (!first) return;
    const std::string model = *first;
    std::string::size_type slash = model.rfind('\\');
    std::string::size_type letter = slash == std::string::npos ? 0 : slash + 1;
    for (int p = 0; p < 3; ++p) {
        if (!IsPlaceholder(raw[p])) continue;
        std::string name = model;
        if (letter < name.size()) name[letter] = kRawTypeLetters[p];
        if (areInputs && !Exists(name)) name.clear();
        raw[p] = name;
    }
}
}  // namespace

void GenerateNames(int direction, ObsOnlyNaming naming, CString4& inputs, CString4& outputs) {
    const bool rinexInputs = direction == kRinexToRaw;
    CString4& rinex = rinexInputs ? inputs : outputs;
    CString4& raw = rinexInputs ? outputs : inputs;

    if (rinexInputs && IsUsable(rinex[0]) && IsPlaceholder(rinex[1]) && IsPlaceholder(rinex[2]) &&
        IsPlaceholder(rinex[3]))
        NameObservationOnlyGroup(naming, rinex, raw);
    NameRinexSide(rinex, rinexInputs);
    NameRawSide(raw, !rinexInputs);

    if (rinexInputs) {
        raw[3].clear();
    } else if (IsPlaceholder(raw[3])) {
        char ion[kIonNameSize] = {};
        if (IsUsable(raw[0])) _GetIonFileA(raw[0].c_str(), ion, kIonNameSize);
        raw[3] = ion;
    }
    // Whatever no rule could fill names no file.
    for (int i = 0; i < 4; ++i) {
        if (IsPlaceholder(inputs[i])) inputs[i].clear();
        if (IsPlaceholder(outputs[i])) outputs[i].clear();
    }
}
