/*
 * Holds the letter cases in one static table, built on the first call and then shared.
 */
#include "session_letter_cases.h"

const std::vector<SessionLetterCase>& SessionLetterCases() {
    static const std::vector<SessionLetterCase> cases = {
        {"letters A and C recorded", "AC", "AC"},
        {"letters A, A and B recorded", "AAB", "ABC"},
        {"no letters recorded", "  ", "AB"},
    };
    return cases;
}
