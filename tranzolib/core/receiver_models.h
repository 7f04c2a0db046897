#pragma once
// Receiver model tables: recognising the maker of a receiver from its model
// text (the RINEX "REC # / TYPE / VERS" type, the B-File receiver text), so
// that the writers can put the maker's name before the model. Texts are
// compared without regard to letter case; a blank is the character ' '.
//
// Every Match function returns 1 and the model word found (start: offset of
// its first character in `text`, length: its characters) or 0 with start and
// length set to 0. A null or empty text matches nothing.

// Maker names written before a recognised model, trailing blank included.
constexpr const char* kBravontModelPrefix = "BRAVONT ";
constexpr const char* kRogueModelPrefix = "ROGUE ";
constexpr const char* kTrimbleModelPrefix = "TRIMBLE ";
constexpr const char* kMiniMacModelPrefix = "MINIMAC ";
constexpr const char* kLeicaModelPrefix = "LEICA ";

// The maker's own models (Bravont). The first table entry that occurs
// anywhere in the text wins, and the match grows to the whole blank-delimited
// word around it: "RNW-16 OPT" gives "RNW-16", "XYK-XVIZ" gives "XYK-XVIZ".
int MatchMakerModel(const char* text, int& start, int& length);

// Whole-word matches against one other maker's table, entries tried in table
// order: an entry matches when its first occurrence begins the text or
// follows a blank, and ends the text or is followed by a blank.
int MatchRogueModel(const char* text, int& start, int& length);
int MatchTrimbleModel(const char* text, int& start, int& length);
int MatchMiniMacModel(const char* text, int& start, int& length);
int MatchLeicaModel(const char* text, int& start, int& length);

// Rogue, Trimble, MiniMac, Leica, then the maker's own table.
int MatchAnyModel(const char* text, int& start, int& length);

// True when any of the maker's own models occurs anywhere in the text.
bool IsMakerModel(const char* text);
