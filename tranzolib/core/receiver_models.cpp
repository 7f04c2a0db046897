/*
 * Finds a known receiver model inside free text by walking ordered tables and reporting where the
 * hit lies. Four tables demand a whole blank-delimited word, while the maker's own table accepts a
 * hit anywhere and widens it to the word around it. MatchAnyModel tries the strict tables first
 * and stops at the first success.
 */
#include "receiver_models.h"

#include "path_utils.h"

#include <cstring>

namespace {

// Tables in search order: an earlier entry hides a later one that contains
// it (YK-XVI is found through K-XVI), which the maker match relies on.
const char* const kMakerModels[] = {
    "W-XVI",  "Y-XVI",  "K-XVI",    "YK-XVI", "B-XVI",    "TOLVAR", "J-XVI",    "J-16",
    "MORVA-QT", "RNW-XVI", "RNW-16", "H-XVI", "H-16",     "KW-XVI", "KW-16",    "J-XXII",
    "J-22",   "Q-XVI",  "Q-16",     "6TK",    "Q-XXVIII", "Q-28",   "NanoJ"};
// A longer name must stand before its own beginning: "SNR-12" would also match in "SNR-12 RM",
// because a blank follows it there.
const char* const kRogueModels[] = {"SNR-8100", "SNR-8000", "SNR-800", "SNR-12 RM",
                                    "SNR-12",   "SNR-8A",   "SNR-8C",  "SNR-8"};
const char* const kTrimbleModels[] = {"4000SLD", "4000SST", "4000SSE", "4000SE", "4000SL",
                                      "4000SX",  "4000SSLD", "SST",    "SSE",    "SE",
                                      "SL",      "SX",       "S"};
const char* const kMiniMacModels[] = {"2816AT", "2816"};
const char* const kLeicaModels[] = {"SR299", "SR299E"};

template <int N>
int MatchWholeWord(const char* text, const char* const (&table)[N], int& start, int& length) {
    start = 0;
    length = 0;
    if (!text || !*text) return 0;
    for (const char* entry : table) {
        const char* at = FindNoCase(text, entry);
        if (!at) continue;
        size_t entryLength = std::strlen(entry);
        char after = at[entryLength];
        // The test for the start of the text comes first, so at[-1] is never read before the
        // buffer.
        bool beginsWord = at == text || at[-1] == ' ';
        bool endsWord = after == '\0' || after == ' ';
        if (beginsWord && endsWord) {
            start = static_cast<int>(at - text);
            length = static_cast<int>(entryLength);
            return 1;
        }
    }
    return 0;
}

// Table order decides, not position in the text: "NanoJ 6TK" gives the 6TK hit. The result points
// into `text`.
const char* FirstMakerModel(const char* text) {
    if (!text || !*text) return nullptr;
    for (const char* entry : kMakerModels) {
        if (const char* at = FindNoCase(text, entry)) return at;
    }
    return nullptr;
}

}  // namespace

int MatchMakerModel(const char* text, int& start, int& length) {
    start = 0;
    length = 0;
    const char* at = FirstMakerModel(text);
    if (!at) return 0;
    // Widening example: in "A YK-XVI B" the entry K-XVI hits at offset 3, the walk back stops at 2
    // and the walk forward at 8, giving start 2 and length 6.
    const char* wordStart = at;
    while (wordStart > text && wordStart[-1] != ' ') --wordStart;
    const char* wordEnd = at;
    while (*wordEnd && *wordEnd != ' ') ++wordEnd;
    start = static_cast<int>(wordStart - text);
    length = static_cast<int>(wordEnd - wordStart);
    return 1;
}

int MatchRogueModel(const char* text, int& start, int& length) {
    return MatchWholeWord(text, kRogueModels, start, length);
}

int MatchTrimbleModel(const char* text, int& start, int& length) {
    return MatchWholeWord(text, kTrimbleModels, start, length);
}

int MatchMiniMacModel(const char* text, int& start, int& length) {
    return MatchWholeWord(text, kMiniMacModels, start, length);
}

int MatchLeicaModel(const char* text, int& start, int& length) {
    return MatchWholeWord(text, kLeicaModels, start, length);
}

int MatchAnyModel(const char* text, int& start, int& length) {
    // Each failed attempt sets start and length back to 0, so the values left at the end belong to
    // the table that matched.
    return MatchRogueModel(text, start, length) || MatchTrimbleModel(text, start, length) ||
           MatchMiniMacModel(text, start, length) || MatchLeicaModel(text, start, length) ||
           MatchMakerModel(text, start, length);
}

bool IsMakerModel(const char* text) { return FirstMakerModel(text) != nullptr; }
