/*
 * Splits typed text into upper-case patterns and tests file names against them, stopping at the
 * first pattern that matches. MatchFileName cuts name and pattern at their first point and hands
 * each half to MatchPart, which walks the pattern once and never returns to an earlier choice.
 */
#include "wildcard_match.h"

#include <cstring>

#include "ascii_case.h"

namespace {
bool IsSeparator(char c) {
    // strchr also finds the terminating zero, so it is excluded first; otherwise the skipping loop
    // in ParseWildcardList would run past the end of the text.
    return c != '\0' && std::strchr(" ,\\/;:[]\"<>", c) != nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// First index at or after `from` in s[0, length) holding `c`; `length` when none.
size_t FindFrom(const char* s, size_t length, size_t from, char c) {
    for (size_t i = from; i < length; ++i) {
        if (s[i] == c) return i;
    }
    return length;
}

size_t FindDigitFrom(const char* s, size_t length, size_t from) {
    for (size_t i = from; i < length; ++i) {
        if (IsDigit(s[i])) return i;
    }
    return length;
}

// s[0, length) against p[0, patternLength): see MatchNamePart.
bool MatchPart(const char* s, size_t length, const char* p, size_t patternLength) {
    bool floating = false;  // after a '*': no position in s until a character is found
    size_t c = 0;           // position in s while not floating
    for (size_t k = 0; k < patternLength; ++k) {
        const char ch = p[k];
        // The name is used up: only a single closing '*' may remain, so "AB" matches "AB*" but not
        // "AB?". This also keeps s[c] below from reading past the part.
        if (!floating && c == length) return ch == '*' && k + 1 == patternLength;
        if (ch == '*') {
            floating = true;
            continue;
        }
        if (ch == '?') {
            // Any one character.
        } else if (ch == '|') {
            if (!floating) {
                if (!IsDigit(s[c])) return false;
            } else {
                c = FindDigitFrom(s, length, k);
                if (c == length) return false;
                floating = false;
            }
        } else if (!floating) {
            if (UpperAscii(s[c]) != UpperAscii(ch)) return false;
        } else {
            // The search starts at the pattern index k, not at c. For "*A" against BANANA, k is 1,
            // the A at 1 is taken, c becomes 2 and the match fails because 2 is not 6.
            c = FindFrom(s, length, k, ch);
            if (c == length && ch != LowerAscii(ch)) c = FindFrom(s, length, k, LowerAscii(ch));
            if (c == length) return false;
            floating = false;
        }
        if (!floating) ++c;
    }
    return floating || c == length;
}
}  // namespace

WildcardList ParseWildcardList(const char* text) {
    WildcardList list;
    if (text == nullptr) return list;
    const char* c = text;
    while (*c != '\0') {
        while (IsSeparator(*c)) ++c;
        if (*c == '\0') break;
        std::string pattern;
        for (; *c != '\0' && !IsSeparator(*c); ++c) {
            // Bytes over the limit are still consumed, so the tail of a long pattern does not
            // become a pattern of its own.
            if (pattern.size() < kMaxWildcardPatternBytes) pattern += UpperAscii(*c);
        }
        if (pattern == "*.*") {
            list.clear();
            break;
        }
        list.push_back(pattern);
    }
    return list;
}

bool MatchWildcardList(const char* name, const WildcardList& list) {
    if (list.empty()) return true;
    for (const std::string& pattern : list) {
        if (MatchFileName(name, pattern.c_str())) return true;
    }
    return false;
}

bool MatchFileName(const char* name, const char* pattern) {
    const size_t nameLength = std::strlen(name);
    const size_t patternLength = std::strlen(pattern);
    const char* namePoint = std::strchr(name, '.');
    const char* patternPoint = std::strchr(pattern, '.');
    if (patternPoint == nullptr && namePoint != nullptr) return false;
    const size_t nameBase = namePoint ? static_cast<size_t>(namePoint - name) : nameLength;
    const size_t patternBase = patternPoint ? static_cast<size_t>(patternPoint - pattern) : patternLength;
    if (!MatchPart(name, nameBase, pattern, patternBase)) return false;
    if (patternPoint == nullptr) return true;
    // The part after a name's missing point is empty.
    const size_t nameRest = namePoint ? nameLength - nameBase - 1 : 0;
    // For "AB.C" the rest is 4 - 2 - 1 = 1 character, starting at index 3. Without a point it is
    // empty and starts at the terminator.
    return MatchPart(name + nameLength - nameRest, nameRest, patternPoint + 1, patternLength - patternBase - 1);
}

bool MatchNamePart(const char* s, const char* p) { return MatchPart(s, std::strlen(s), p, std::strlen(p)); }
