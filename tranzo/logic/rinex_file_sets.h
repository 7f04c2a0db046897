#pragma once
// File sets of the RINEX-to-raw page: one RINEX file with its companion
// files of the same name (observation, GPS and GLONASS navigation,
// meteorological), the three raw outputs named from the conversion
// library's raw-name template, the page's job container, and what a name
// chosen or typed in one of the page's fields does to the set. Paths are
// full Windows paths in the ANSI code page; an empty name means "no such
// file". Window-free: the library's checks and template come in through
// RinexFileChecks.
#include <functional>
#include <string>
#include <vector>

// One set; the field order is the one the page's code relies on.
struct RinBvnFilesData {
    std::string obsInput;   // plain or Compact observation file
    std::string navgInput;  // GLONASS navigation file
    std::string navInput;   // GPS navigation file
    std::string metInput;   // meteorological file
    std::string sOutput;
    std::string eOutput;
    std::string bOutput;

    void Clear() { *this = RinBvnFilesData(); }
    // Removes leading blanks from all seven names.
    void LeftTrim();
    // Moves the outputs lying in `oldDir` (case counts; all when it is "") to
    // `newDir`; empty outputs stay empty; nothing when the two are equal.
    void RebaseOutputs(const std::string& newDir, const std::string& oldDir);
    // The list's grey test: none of the four inputs.
    bool LacksInput() const;
};

// The page's options as read just before a run.
struct RinexToRawOptions {
    int overwriteMode = 0;  // overwrite box index: 0 always, 1 prompt, 2 never
    int useGps = 1;
    int useGlonass = 1;
    int makeB = 1;
    int makeE = 1;
    int makeS = 1;
};

// The page's job container: set i belongs to list line i.
struct RinexToRawJobs {
    RinexToRawOptions options;
    std::vector<RinBvnFilesData> sets;
    int currentIndex = -1;
};

// What the set rule asks of the conversion library.
struct RinexFileChecks {
    std::function<bool(const std::string&)> isObsOrCompact;  // CheckObsFileExtA
    std::function<bool(const std::string&)> isPlainObs;      // CheckObsfileA
    std::function<bool(const std::string&)> isNav;           // CheckNavfileA
    std::function<bool(const std::string&)> isNavg;          // CheckNavgfileA
    std::function<bool(const std::string&)> isMet;           // CheckMetfileA
    // GetTemplateForBravontA(directory, name, type letter): "?ssssfyy.ddd".
    std::function<std::string(const std::string&, const std::string&, char)> templateFor;
};

// Which files the type box lists (and how a listed file was classified).
enum class RinexKind { Any, Obs, Nav, Navg, Met };

// The kind of a type-box text: the first of the four type names (obs, nav,
// navg, met) it contains, else Any.
RinexKind RinexKindOfTypeText(const std::string& typeText, const std::string typeNames[4]);
// Whether `path` passes the check of `kind` (Any: always; Obs: plain or Compact).
bool PassesRinexCheck(RinexKind kind, const std::string& path, const RinexFileChecks& checks);

// The raw name of `rawTemplate` with its placeholder replaced by `letter`
// ('B', 'E', 'S'). Only what the template holds is used: an empty
// template gives "?".
std::string RawNameOf(const std::string& rawTemplate, char letter);

// The set of listed file `name` in `searchDir`, outputs in `targetDir` (both
// ending in a backslash). With `plainObsOnly` (a list line's double click)
// the observation check takes plain RINEX only and the template is always
// asked with 'O'. A file no check accepts gives an empty set.
RinBvnFilesData BuildRinexFileSet(const std::string& name, const std::string& searchDir,
                                  const std::string& targetDir, const RinexFileChecks& checks,
                                  bool plainObsOnly);

// The directory labels of the page (each ending in a backslash) and the
// page's own two directories.
struct RinexPageDirs {
    std::string inputLabel, outputLabel;
    std::string inputDir, outputDir;
};

// The seven field texts of `set`: names in their label's directory bare.
RinBvnFilesData ShownRinexSet(const RinBvnFilesData& set, const RinexPageDirs& dirs);
// The set of the seven field texts (trimmed, relative names under their label).
RinBvnFilesData StoredRinexSet(const RinBvnFilesData& fields, const RinexPageDirs& dirs);

// The observation file `path` (typed or chosen): false when the plain
// check rejects it; else `newSet` is its set (outputs under the output
// label) and `fields` show it.
bool ChooseRinexObs(const std::string& path, const RinexPageDirs& dirs, const RinexFileChecks& checks,
                    RinBvnFilesData& fields, RinBvnFilesData& newSet);
// A GPS (`glonass` false) or GLONASS navigation file: its field and the E field.
bool ChooseRinexNav(const std::string& path, bool glonass, const RinexPageDirs& dirs,
                    const RinexFileChecks& checks, RinBvnFilesData& fields);
// A meteorological file (file button only): the Met field.
bool ChooseRinexMet(const std::string& path, const RinexPageDirs& dirs, const RinexFileChecks& checks,
                    RinBvnFilesData& fields);
// A B-File name: B, E and S fields of its session. Always accepted.
void ChooseRinexBfile(const std::string& path, const RinexPageDirs& dirs, RinBvnFilesData& fields);
