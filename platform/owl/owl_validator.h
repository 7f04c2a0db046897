#pragma once
// Input validators of edit controls.
#include <string>

namespace owl {

class TValidator {
public:
    virtual ~TValidator() = default;
    // Whether one typed character may enter the field.
    virtual bool IsValidInput(char c) const { return true; }
    // Whether the whole text is acceptable when the dialog closes.
    virtual bool IsValid(const std::string& text) const { return true; }
};

// Admits only the characters of a set written as single characters and
// ranges: "0-9", "A-Za-z_", "0-9.-".
class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(const std::string& set);
    bool IsValidInput(char c) const override;
    bool IsValid(const std::string& text) const override;

private:
    bool allowed_[256] = {};
};

}  // namespace owl
