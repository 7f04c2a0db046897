/*
 * Checks and fills message templates by scanning them directly, so an unexpected conversion is
 * rejected or kept as text and never reads a missing argument.
 */
#include "message_format.h"

bool HasSingleStringPlaceholder(const std::string& format) {
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        // A lone % at the end or before another character fails: "50%" and "%d" both return false.
        if (i + 1 >= format.size() || format[i + 1] != 's') return false;
        ++conversions;
        ++i;
    }
    return conversions == 1;
}

std::string FillStringPlaceholder(const std::string& format, const std::string& argument) {
    std::string out;
    out.reserve(format.size() + argument.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            char next = format[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (next == 's') {
                // The argument is not scanned again, so a %s inside it stays as text.
                out += argument;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}
