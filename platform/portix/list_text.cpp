/*
 * Turns list texts into entries, entries into port numbers, and a table of speeds into the choices
 * to show. The functions share no state and leave their arguments alone; a null text gives an
 * empty list, and an entry that is no port gives 0.
 */
#include "list_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>

std::vector<std::string> ListEntries(const char* text) {
    std::vector<std::string> entries;
    if (!text) return entries;
    const char* start = text;
    for (;;) {
        const char* end = std::strchr(start, ';');
        std::string entry(start, end ? end : start + std::strlen(start));
        std::size_t first = entry.find_first_not_of(" \t\r\n");
        std::size_t last = entry.find_last_not_of(" \t\r\n");
        if (first != std::string::npos) entries.push_back(entry.substr(first, last - first + 1));
        if (!end) break;
        start = end + 1;
    }
    return entries;
}

int PortNumber(const std::string& entry) {
    if (entry.size() < 4) return 0;
    for (int i = 0; i < 3; ++i) {
        if (std::toupper(static_cast<unsigned char>(entry[i])) != "COM"[i]) return 0;
    }
    int number = 0;
    for (std::size_t i = 3; i < entry.size(); ++i) {
        // Testing before the multiplication keeps the number within five digits and the int from
        // overflowing: COM99999 gives 99999, COM100000 gives 0.
        if (!std::isdigit(static_cast<unsigned char>(entry[i])) || number > 9999) return 0;
        number = number * 10 + (entry[i] - '0');
    }
    return number;
}

std::vector<long> BaudChoices(const std::vector<long>& standard, long current) {
    std::vector<long> choices = standard;
    if (current > 0 && std::find(choices.begin(), choices.end(), current) == choices.end()) {
        // upper_bound needs `standard` to be in rising order.
        choices.insert(std::upper_bound(choices.begin(), choices.end(), current), current);
    }
    return choices;
}
