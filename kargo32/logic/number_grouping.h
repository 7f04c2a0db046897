#pragma once
// The user's digit grouping as the locale states it ("3;0", "3;2;0", "3")
// turned into the number the number-format record takes (3, 32, 30).
#include <string>

// Digits of the groups from the right, each 0..9; a closing ";0" means the
// last group repeats. Text without digits gives 0 (no grouping).
unsigned GroupingFromLocaleText(const std::string& text);

// The reverse: the record's number (3, 32, 30) as the locale's text ("3;0",
// "3;2;0", "3"); 0 gives "" (no grouping).
std::string LocaleTextFromGrouping(unsigned grouping);
