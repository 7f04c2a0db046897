/*
 * Expands a character set into a 256-entry table once, so that checking a character is a single
 * lookup.
 */
#include "owl_validator.h"

namespace owl {

TFilterValidator::TFilterValidator(const std::string& set) {
    for (size_t i = 0; i < set.size(); ++i) {
        unsigned char first = static_cast<unsigned char>(set[i]);
        // A dash makes a range only between two characters: in "0-9.-" the last dash has no
        // successor and is admitted itself.
        if (i + 2 < set.size() && set[i + 1] == '-') {
            unsigned char last = static_cast<unsigned char>(set[i + 2]);
            for (unsigned c = first; c <= last; ++c) allowed_[c] = true;
            i += 2;
        } else {
            allowed_[first] = true;
        }
    }
}

bool TFilterValidator::IsValidInput(char c) const { return allowed_[static_cast<unsigned char>(c)]; }

bool TFilterValidator::IsValid(const std::string& text) const {
    for (char c : text) {
        if (!IsValidInput(c)) return false;
    }
    return true;
}

}  // namespace owl
