/*
 * Path and file-name helpers that work on whole characters: SplitCharacters cuts a text with
 * CharBytes, the helpers compare or drop entries, and Join puts the rest back together. This keeps
 * a trail byte that happens to equal '\' or '.' from being taken for that character. MatchFileName
 * sends both sides through upper-casing, trimming and the split at the last point, then has
 * PartMatches compare base and extension separately. The comparison underneath is exact, so both
 * sides must be upper-cased before they reach it.
 */
#include "path_names.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {
// A text cut into whole characters (each one or two bytes).
using Characters = std::vector<std::string>;

Characters SplitCharacters(const std::string& text) {
    Characters result;
    for (size_t i = 0; i < text.size();) {
        size_t bytes = static_cast<size_t>(CharBytes(text.c_str() + i));
        // When a lead byte ends the text, the constructor takes just the byte that is left, and
        // the step past the end finishes the loop.
        result.emplace_back(text, i, bytes);
        i += bytes;
    }
    return result;
}

std::string Join(const Characters& characters, size_t from, size_t to) {
    std::string result;
    for (size_t i = from; i < to; ++i) result += characters[i];
    return result;
}

// Upper case of the single-byte characters; double-byte ones stay as they are.
std::string UpperCase(const std::string& text) {
    Characters characters = SplitCharacters(text);
    // toupper is defined for unsigned char values and EOF, so a char above 127 must be cast first.
    for (std::string& c : characters)
        if (c.size() == 1) c[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
    return Join(characters, 0, characters.size());
}

// Follows isspace, so tabs and line ends count as blanks too.
bool IsBlank(const std::string& c) {
    return c.size() == 1 && std::isspace(static_cast<unsigned char>(c[0]));
}

// In a text of blanks alone the first loop runs up to `last`, and the result is empty.
Characters Trimmed(const std::string& text) {
    Characters characters = SplitCharacters(text);
    size_t first = 0, last = characters.size();
    while (first < last && IsBlank(characters[first])) ++first;
    while (last > first && IsBlank(characters[last - 1])) --last;
    return Characters(characters.begin() + first, characters.begin() + last);
}

std::string TrimmedText(const std::string& text) {
    Characters trimmed = Trimmed(text);
    return Join(trimmed, 0, trimmed.size());
}

// Stands for one decimal digit inside a pattern ("(D)" in the pattern text).
const char kDigitPlaceholder = '"';

// One pattern character against one name character. '?' also accepts a double-byte character,
// while the digit placeholder takes a single-byte digit.
bool CharacterMatches(const std::string& pattern, const std::string& name) {
    if (pattern.size() == 1 && pattern[0] == kDigitPlaceholder)
        return name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]));
    if (pattern == "?") return true;
    return pattern == name;
}

// Makes no bounds check: the caller must make sure that both ranges hold `count` characters.
bool RangeMatches(const Characters& pattern, size_t patternFrom, const Characters& name,
                  size_t nameFrom, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (!CharacterMatches(pattern[patternFrom + i], name[nameFrom + i])) return false;
    return true;
}

// One base or extension part: at most one '*' (a second one and what
// follows are dropped before).
bool PartMatches(Characters pattern, const Characters& name) {
    // An index equal to the size means that no '*' has been found yet.
    size_t star = pattern.size();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != "*") continue;
        if (star == pattern.size()) {
            star = i;
        } else {
            // "A*B*C" is cut to "A*B", so the name must then end in B. The first star's index
            // stays valid because the cut lies behind it.
            pattern.resize(i);
            break;
        }
    }
    const size_t length = pattern.size();
    if (star == length)
        return name.size() == length && RangeMatches(pattern, 0, name, 0, length);
    // The star may stand for nothing, so the name needs at least length - 1 characters. This also
    // keeps head and tail from overlapping: "AB*BA" has length 5 and refuses "ABA", since 3 + 1 is
    // below 5.
    if (name.size() + 1 < length) return false;
    const size_t tail = length - star - 1;
    return RangeMatches(pattern, 0, name, 0, star) &&
           RangeMatches(pattern, star + 1, name, name.size() - tail, tail);
}

// Base and extension, split at the last '.'; without one the extension is empty.
void SplitAtLastPoint(const Characters& text, Characters& base, Characters& extension) {
    // Stays at the size when there is no point. Later points overwrite earlier ones, so "A.B.C"
    // splits into "A.B" and "C".
    size_t point = text.size();
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == ".") point = i;
    base.assign(text.begin(), text.begin() + point);
    if (point < text.size())
        extension.assign(text.begin() + point + 1, text.end());
    else
        extension.clear();
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains `what` is not
    // replaced again. `what` must not be empty, as an empty text is found at every position.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
}  // namespace

bool IsFullPath(const char* path) {
    Characters characters = SplitCharacters(path);
    if (characters.empty()) return false;
    return characters[0] == "\\" || (characters.size() > 1 && characters[1] == ":");
}

void AddTrailingBackslash(std::string& path) {
    Characters characters = SplitCharacters(path);
    if (!characters.empty() && characters.back() != "\\") path += '\\';
}

void AddTrailingBackslash(char* path, size_t size) {
    std::string text = path;
    AddTrailingBackslash(text);
    // The terminator needs a byte as well: "C:\DATA" with its backslash has 8 characters and does
    // not fit a buffer of 8.
    if (text.size() < size) std::memcpy(path, text.c_str(), text.size() + 1);
}

void SetLastChar(char* text, char c) {
    Characters characters = SplitCharacters(text);
    if (characters.empty()) return;
    // Total bytes less the bytes of the last character give the place where that character starts.
    // The text never grows, so no buffer size is needed.
    size_t last = std::strlen(text) - characters.back().size();
    text[last] = c;
    text[last + 1] = '\0';
}

char* CopyBounded(char* target, const char* source, size_t count) {
    if (count == 0) return target;
    size_t used = 0;
    while (source[used] != '\0') {
        size_t bytes = static_cast<size_t>(CharBytes(source + used));
        // One byte is kept for the terminator. With count 4, one double-byte character fits, but a
        // second does not, since 2 + 2 exceeds 3.
        if (used + bytes > count - 1) break;
        used += bytes;
    }
    std::memcpy(target, source, used);
    target[used] = '\0';
    return target;
}

std::string GetPathDir(const char* path) {
    std::string directory(path, PathFileNameStart(path));
    AddTrailingBackslash(directory);
    return directory;
}

std::string GetPathDriveRoot(const char* path) {
    Characters characters = SplitCharacters(path);
    if (characters.size() > 1 && characters[1] == ":") return characters[0] + ":\\";
    return "\\";
}

std::string RawNameToRinexPattern(const char* rawName) {
    Characters name = SplitCharacters(UpperCase(rawName));
    // Twelve characters are required, not twelve bytes, with the point as the ninth.
    if (name.size() != 12 || name[8] != ".") return std::string();
    std::string session = name[5];
    // 'C' becomes '1' + 2, which is '3'; a session character outside A..I is kept as it is.
    if (session.size() == 1 && session[0] >= 'A' && session[0] <= 'I')
        session = std::string(1, static_cast<char>('1' + (session[0] - 'A')));
    // The first character is dropped and the end positions are exclusive: XABCDC24.045 gives ABCD,
    // 045, 3, a point and 24?, so ABCD0453.24?.
    return Join(name, 1, 5) + Join(name, 9, 12) + session + "." + Join(name, 6, 8) + "?";
}

bool MatchFileName(const char* name, const char* pattern) {
    // Tested before the replacement below, which puts this very character in for "(D)"; afterwards
    // the two could not be told apart.
    if (std::strchr(pattern, kDigitPlaceholder) != nullptr) return false;
    // Upper-casing comes first, so "(d)" is found as well. Folding the three characters into one
    // lets pattern and name be compared position by position.
    std::string patternText =
        ReplaceAll(TrimmedText(UpperCase(pattern)), "(D)", std::string(1, kDigitPlaceholder));
    Characters nameBase, nameExtension, patternBase, patternExtension;
    SplitAtLastPoint(Trimmed(UpperCase(name)), nameBase, nameExtension);
    SplitAtLastPoint(SplitCharacters(patternText), patternBase, patternExtension);
    return PartMatches(patternBase, nameBase) && PartMatches(patternExtension, nameExtension);
}

std::string TextInParentheses(const char* text) {
    Characters characters = SplitCharacters(text);
    // Both start at the size, meaning not found; `open` keeps the first '(' while `close` moves on
    // to the last ')'.
    size_t open = characters.size(), close = characters.size();
    for (size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] == "(" && open == characters.size()) open = i;
        if (characters[i] == ")") close = i;
    }
    std::string result = text;
    // "()" and ")(" both fail close > open + 1 and leave the whole text as the result.
    if (open < characters.size() && close < characters.size() && close > open + 1)
        result = Join(characters, open + 1, close);
    return TrimmedText(result);
}

std::string UpperCaseText(const std::string& text) { return UpperCase(text); }

std::string TrimBlanks(const std::string& text) { return TrimmedText(text); }

std::string TrimLeftBlanks(const std::string& text) {
    Characters characters = SplitCharacters(text);
    size_t first = 0;
    while (first < characters.size() && IsBlank(characters[first])) ++first;
    return Join(characters, first, characters.size());
}

bool EqualNoCase(const std::string& left, const std::string& right) { return UpperCase(left) == UpperCase(right); }
