/*
 * Keeps an owned heap text and its length in step. Constructors and assignments go through Assign,
 * which builds the new copy before it lets go of the old text, and Release returns the object to
 * the state without text. Comparison and concatenation read through c_str(), so they never meet a
 * null pointer on the string's own side. They stop at the first zero byte, while the length counts
 * all bytes asked for, so a zero-filled string has a length but compares as empty.
 */
#include "a_string.h"

#include <cstring>
#include <new>

namespace vezlo {

namespace {

int TextLength(const char* text) { return text != nullptr ? static_cast<int>(std::strlen(text)) : 0; }

// The text of a concatenation, or null when memory ran out.
char* Joined(const char* left, int leftLength, const char* right, int rightLength) {
    char* joined = new (std::nothrow) char[static_cast<size_t>(leftLength) + rightLength + 1];
    if (joined == nullptr) return nullptr;
    // The length tests also keep a null operand away from memcpy, because TextLength reports 0 for
    // it.
    if (leftLength > 0) std::memcpy(joined, left, leftLength);
    if (rightLength > 0) std::memcpy(joined + leftLength, right, rightLength);
    joined[leftLength + rightLength] = '\0';
    return joined;
}

}  // namespace

AString::AString(int n) { Assign(nullptr, n < 0 ? 0 : n); }

AString::AString(const char* text) {
    if (text != nullptr) Assign(text, TextLength(text));
}

AString::AString(const AString& other) {
    if (other.text_ != nullptr) Assign(other.text_, other.length_);
}

AString::~AString() { Release(); }

AString& AString::operator=(const AString& other) {
    // Returning early saves a copy and keeps the text even when an allocation would have failed.
    if (this == &other) return *this;
    if (other.text_ == nullptr) {
        Release();
    } else {
        Assign(other.text_, other.length_);
    }
    return *this;
}

AString& AString::operator=(const char* text) {
    if (text == nullptr) {
        Release();
    } else {
        Assign(text, TextLength(text));
    }
    return *this;
}

AString AString::operator+(const AString& right) const { return *this + right.c_str(); }

AString AString::operator+(const char* right) const {
    // Texts are joined as texts: a zero-filled string contributes nothing.
    int leftLength = TextLength(c_str());
    int rightLength = TextLength(right);
    char* joined = Joined(c_str(), leftLength, right, rightLength);
    if (joined == nullptr) return *this;
    AString result;
    // The result takes over the joined buffer without a second copy; its destructor frees it.
    // AString(8) + "ab" ends up with length 2, not 10.
    result.text_ = joined;
    result.length_ = leftLength + rightLength;
    return result;
}

int AString::Compare(const char* other) const { return std::strcmp(c_str(), other != nullptr ? other : ""); }

char& AString::operator[](int i) {
    static char spare;
    if (text_ == nullptr || i < 0 || i >= length_) {
        // One spare character serves all strings, so it is reset on each access to hide what an
        // earlier caller wrote into it.
        spare = '\0';
        return spare;
    }
    return text_[i];
}

const char* AString::c_str() const { return text_ != nullptr ? text_ : ""; }

void AString::Assign(const char* source, int count) {
    // Copy first: the source may be this string's own text.
    char* copy = new (std::nothrow) char[static_cast<size_t>(count) + 1];
    if (copy != nullptr) {
        if (source != nullptr) {
            std::memcpy(copy, source, count);
        } else {
            std::memset(copy, 0, count);
        }
        copy[count] = '\0';
    }
    // The old text goes even when the copy failed, so a failed assignment leaves no text rather
    // than stale text.
    Release();
    text_ = copy;
    length_ = copy != nullptr ? count : 0;
}

void AString::Release() {
    delete[] text_;
    text_ = nullptr;
    length_ = 0;
}

}  // namespace vezlo
