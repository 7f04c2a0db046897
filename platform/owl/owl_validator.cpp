#include "owl_validator.h"

namespace owl {

TCharSet::TCharSet(const char* ranges) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(ranges ? ranges : "");
    while (*p) {
        // "x-y" is a range only when something follows the dash.
        if (p[1] == '-' && p[2] != '\0') {
            for (unsigned c = p[0]; c <= p[2]; ++c) members_.set(c);
            p += 3;
        } else {
            members_.set(*p);
            ++p;
        }
    }
}

bool TFilterValidator::IsValidInput(const char* text) const {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p) {
        if (!allowed_.Has(*p)) return false;
    }
    return true;
}

}  // namespace owl
