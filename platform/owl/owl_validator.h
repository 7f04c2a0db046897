#pragma once
// Input validators of edit controls. An edit asks its validator about every
// character typed (IsValidInput) and a dialog may ask about the whole text
// (IsValid). TFilterValidator admits only the characters of its set, written
// in the class library's range syntax: "0-9" is the ten digits, "a-c" is a,
// b and c, any other character stands for itself ("0-9+-+---.-. - " is the
// digits, plus, minus, point and blank).
#include <bitset>

namespace owl {

class TValidator {
public:
    virtual ~TValidator() = default;
    // True when `text` may stand in the edit while the user types.
    virtual bool IsValidInput(const char* text) const { return true; }
    // True when `text` is an acceptable final entry.
    virtual bool IsValid(const char* text) const { return true; }
};

class TCharSet {
public:
    explicit TCharSet(const char* ranges);
    bool Has(unsigned char c) const { return members_[c]; }

private:
    std::bitset<256> members_;
};

class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(const char* ranges) : allowed_(ranges) {}
    // Every character of the text is in the set.
    bool IsValidInput(const char* text) const override;
    bool IsValid(const char* text) const override { return IsValidInput(text); }

private:
    TCharSet allowed_;
};

}  // namespace owl
