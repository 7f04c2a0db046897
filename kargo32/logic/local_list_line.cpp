/*
 * Formats one folder entry as a comma-separated line that ends in an asterisk, with fixed defaults
 * for date and time when no last write is given. The line is formatted twice, once to learn its
 * length and once into a string of that size, so a long name is not cut.
 */
#include "local_list_line.h"

#include <cstdio>

#include "ascii_case.h"

std::string LocalListLine(const std::string& name, bool directory, const std::tm* lastWrite, long size) {
    if (name == ".") return "";
    std::string shown = name;
    if (!directory)
        for (char& c : shown) c = UpperAscii(c);
    int hour = 0, minute = 0, second = 0, day = 1, month = 1, year = 80;
    if (lastWrite) {
        hour = lastWrite->tm_hour;
        minute = lastWrite->tm_min;
        second = lastWrite->tm_sec;
        day = lastWrite->tm_mday;
        month = lastWrite->tm_mon + 1;
        // tm_year counts from 1900: 99 stays 99, 124 (2024) becomes 24.
        year = lastWrite->tm_year > 99 ? lastWrite->tm_year - 100 : lastWrite->tm_year;
    }
    const long attribute = directory ? 110000L : 100000L;
    const int length = std::snprintf(nullptr, 0, "OK,1,%s,%02d%02d%02d.00,%02d,%02d,%02d,%ld,%ld*", shown.c_str(), hour,
                                     minute, second, day, month, year, attribute, size);
    if (length < 0) return "";
    // The extra byte takes snprintf's closing NUL; the resize below drops it.
    std::string line(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&line[0], line.size(), "OK,1,%s,%02d%02d%02d.00,%02d,%02d,%02d,%ld,%ld*", shown.c_str(), hour, minute,
                  second, day, month, year, attribute, size);
    line.resize(static_cast<size_t>(length));
    return line;
}
