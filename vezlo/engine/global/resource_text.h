#pragma once
// String-table texts of the planner, loaded by number through the planner
// host (the language library first, then the program's own resources).
// The engine knows its own texts too: when the host has none (no host
// installed, or an id the resources lack), the engine's built-in text of
// that number is used, so that file names and patterns never come out empty.

namespace vezlo {

// Numbers of the texts the engine itself uses.
enum EngineTextId {
    kTextAlmanacTooOld = 2002,
    kTextInformation = 2003,
    kTextHemisphereLetters = 2014,  // "NSWE"
    kTextContinue = 2017,
    kTextAlmanacPattern = 2018,
    kTextAlmanacTooFarAhead = 2020,
    kTextProjectPrefix = 2021,
    kTextSettingsFileName = 2027,
    kTextSiteListExtension = 2030,
    kTextNewSiteName = 2031,
    kTextSpareProjectName = 2032,
};

constexpr int kResourceTextSize = 520;  // bytes of the static buffer

// The text in one static buffer of 520 bytes (at most 519 characters) that
// the next call overwrites; empty for an unknown number.
const char* LoadResourceText(int id);

}  // namespace vezlo
