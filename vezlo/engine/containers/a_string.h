#pragma once
// The planner's counted string: an owned zero-terminated text (or none) and
// its length. A string without text reads as the empty text. Allocation
// failures never throw: the string is then left without text.

namespace vezlo {

class AString {
public:
    AString() = default;
    // A zero-filled text of n characters (n below 0 counts as 0).
    explicit AString(int n);
    AString(const char* text);  // a copy; null gives no text
    AString(const AString& other);
    ~AString();

    AString& operator=(const AString& other);
    AString& operator=(const char* text);

    // The concatenation; a copy of the left operand when memory runs out.
    AString operator+(const AString& right) const;
    AString operator+(const char* right) const;

    // Byte-wise, case-sensitive comparison of the two texts ("B" < "a").
    int Compare(const char* other) const;
    bool operator==(const char* other) const { return Compare(other) == 0; }
    bool operator!=(const char* other) const { return Compare(other) != 0; }
    bool operator<(const char* other) const { return Compare(other) < 0; }
    bool operator>(const char* other) const { return Compare(other) > 0; }
    bool operator<=(const char* other) const { return Compare(other) <= 0; }
    bool operator>=(const char* other) const { return Compare(other) >= 0; }
    bool operator==(const AString& other) const { return Compare(other.c_str()) == 0; }
    bool operator!=(const AString& other) const { return Compare(other.c_str()) != 0; }
    bool operator<(const AString& other) const { return Compare(other.c_str()) < 0; }
    bool operator>(const AString& other) const { return Compare(other.c_str()) > 0; }
    bool operator<=(const AString& other) const { return Compare(other.c_str()) <= 0; }
    bool operator>=(const AString& other) const { return Compare(other.c_str()) >= 0; }

    // Character i; for i outside 0..length-1 a spare character that belongs
    // to no string.
    char& operator[](int i);

    const char* c_str() const;
    int Length() const { return length_; }

private:
    // Replaces the text by a copy of `count` bytes of `source` (null source:
    // zero-filled); no text on memory failure.
    void Assign(const char* source, int count);
    void Release();

    char* text_ = nullptr;
    int length_ = 0;
};

}  // namespace vezlo
