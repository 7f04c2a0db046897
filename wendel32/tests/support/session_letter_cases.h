#pragma once
// Sessions of one site and one day as a receiver records their letters, and
// the letters a live list gives them (a recorded letter is kept unless the
// session before has it; none recorded: A, B, ... through the day). Every
// family's sessions reopened from files on the PC must be named alike.
#include <string>
#include <vector>

struct SessionLetterCase {
    const char* what;
    std::string recorded;  // one character per session; a blank: no letter recorded
    std::string letters;   // what the live list gives them
};

const std::vector<SessionLetterCase>& SessionLetterCases();
