#include "text_helpers.h"

#include <cstring>

namespace vezlo {

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// Lead byte of a double-byte character in the planner's code pages.
bool IsLeadByte(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x81 && u <= 0xFE;
}

// Length in bytes of the character at text (1 or 2; 1 when the trail byte
// is the terminator).
int CharLength(const char* text) { return IsLeadByte(text[0]) && text[1] != '\0' ? 2 : 1; }

}  // namespace

int IsNotBlank(const char* text) {
    if (text == nullptr) return 0;
    for (; *text != '\0'; ++text) {
        if (!IsBlankOrTab(*text)) return 1;
    }
    return 0;
}

int IsAllDigits(const char* text) {
    if (text == nullptr || *text == '\0') return 0;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9') return 0;
    }
    return 1;
}

void TrimBlanks(char* text) {
    if (text == nullptr) return;
    char* start = text;
    while (IsBlankOrTab(*start)) ++start;
    // End of the last character that is not blank, stepping whole characters.
    char* end = start;
    for (char* at = start; *at != '\0'; at += CharLength(at)) {
        if (!IsBlankOrTab(*at)) end = at + CharLength(at);
    }
    size_t length = static_cast<size_t>(end - start);
    std::memmove(text, start, length);
    text[length] = '\0';
}

void BoundedCopy(char* destination, const char* source, int count) {
    if (destination == nullptr || count <= 0) return;
    int length = 0;
    if (source != nullptr) {
        while (length < count - 1 && source[length] != '\0') {
            int step = CharLength(source + length);
            if (length + step > count - 1) break;
            length += step;
        }
        std::memmove(destination, source, static_cast<size_t>(length));
    }
    destination[length] = '\0';
}

}  // namespace vezlo
