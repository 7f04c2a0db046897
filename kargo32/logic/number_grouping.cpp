#include "number_grouping.h"

unsigned GroupingFromLocaleText(const std::string& text) {
    // Nine digits at most: more groups than that fit no number shown here.
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9' && digits.size() < 9) digits += c;
    }
    if (digits.empty() || digits == "0") return 0;
    // The locale writes "repeat the last group" as a closing 0; the record
    // writes "do not repeat it" as a closing 0 instead.
    if (digits.back() == '0') digits.pop_back();
    else digits += '0';
    unsigned grouping = 0;
    for (char c : digits) grouping = grouping * 10 + static_cast<unsigned>(c - '0');
    return grouping;
}

std::string LocaleTextFromGrouping(unsigned grouping) {
    if (grouping == 0) return {};
    std::string digits = std::to_string(grouping);
    if (digits.back() == '0') digits.pop_back();
    else digits += '0';
    std::string text;
    for (char c : digits) {
        if (!text.empty()) text += ';';
        text += c;
    }
    return text;
}
