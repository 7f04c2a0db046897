#include "raw_name_template.h"

#include <cctype>
#include <cstring>

#include "compact_parse_rinex_file.h"
#include "engine_message_id.h"
#include "nav_met_file_checks.h"
#include "parse_rinex_file.h"

namespace {
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A session digit 1..9 becomes a letter A..I (a..i with `lower`); any other
// character stays.
char SessionLetter(char c, bool lower) {
    if (c >= '1' && c <= '9') return static_cast<char>((lower ? 'a' : 'A') + (c - '1'));
    return c;
}

void PutDigits(std::string& text, size_t at, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        text[at + static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}
}  // namespace

int IsRinexShortName(const char* name) {
    if (std::strlen(name) != 12 || name[8] != '.') return 0;
    for (int at : {4, 5, 6, 9, 10})
        if (!IsDigit(name[at])) return 0;
    return std::strchr("DGMNOdgmno", name[11]) ? 1 : 0;
}

std::string RawNameTemplate(const char* directory, const char* name, char typeChar, int todayYear,
                            int todayDayOfYear, RinexDateReader readDate) {
    std::string result = "?_______.___";
    if (IsRinexShortName(name)) {
        bool lower = std::islower(static_cast<unsigned char>(name[11])) != 0;
        result = std::string("?") + std::string(name, 4) + SessionLetter(name[7], lower) + name[9] +
                 name[10] + "." + std::string(name + 4, 3);
        return result;
    }

    int year = todayYear;
    int day = todayDayOfYear;
    if (*name != '\0' && *directory != '\0') {
        std::string path = directory;
        if (path.back() != '\\' && path.back() != '/') path += '\\';
        path += name;
        int fileYear = 0;
        int fileDay = 0;
        if (readDate(path.c_str(), typeChar, &fileYear, &fileDay)) {
            year = fileYear;
            day = fileDay;
        }
    }
    if (year < 0) year = 0;
    if (day < 0) day = 0;
    year %= 100;
    // Day 366 of a leap year stays 366; only a day no year has is folded.
    if (day > 366) day %= 366;

    // The site: up to four characters copied like a bounded string copy; a
    // shorter name ends the template after its last character.
    size_t nameLength = std::strlen(name);
    for (size_t i = 0; i < 4; ++i) {
        if (i >= nameLength) {
            result.resize(1 + i);
            return result;
        }
        result[1 + i] = name[i];
    }
    PutDigits(result, 9, day, 3);
    PutDigits(result, 6, year, 2);

    // The session: the character before the first '.', or the last one when
    // there is no '.' or the name begins with it.
    const char* point = std::strchr(name, '.');
    char session = (point && point != name) ? point[-1] : name[nameLength - 1];
    bool lower = std::islower(static_cast<unsigned char>(name[0])) != 0;
    result[5] = SessionLetter(session, lower);
    return result;
}

int ReadRinexFileDate(const char* path, char typeChar, int* year, int* dayOfYear) {
    switch (typeChar) {
    case '?':
        if (PlainObsFileStatus(path) == kMsgOk) return FirstObsDate(path, dayOfYear, year);
        if (NavFileStatus(path) == kMsgOk) return NavFileFirstDate(path, dayOfYear, year);
        if (GlonassNavFileStatus(path) == kMsgOk) return GlonassNavFileFirstDate(path, dayOfYear, year);
        if (MetFileStatus(path) == 0) return MetFileFirstDate(path, dayOfYear, year);
        return 0;
    case 'O':
    case 'o':
        return FirstObsDate(path, dayOfYear, year);
    case 'N':
    case 'n':
        return NavFileFirstDate(path, dayOfYear, year);
    case 'G':
    case 'g':
        return GlonassNavFileFirstDate(path, dayOfYear, year);
    case 'M':
    case 'm':
        return MetFileFirstDate(path, dayOfYear, year);
    default:
        return 0;
    }
}
