#include "output_names.h"

#include <cstring>

#include "ascii_case.h"

namespace {
// Engine answer codes up to this one end an action normally.
constexpr int kLastSuccessCode = 11;

// Whether `name` opens a device instead of a file: its part before the
// first dot, blanks at its end dropped, is a device's name.
bool IsDeviceName(const std::string& name) {
    std::string base = UpperAsciiText(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* device : kDevices)
        if (base == device) return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '1' && base[3] <= '9';
}
}  // namespace

void ApplyOutputRename(std::string& name, const std::string& itemName, const std::string& targetName) {
    if (targetName == itemName || itemName.empty()) return;
    const size_t at = UpperAsciiText(name).find(UpperAsciiText(itemName));
    if (at == std::string::npos) return;
    name = name.substr(0, at) + targetName;
}

TargetNameFault FaultOfTargetName(const std::string& name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c))
            return TargetNameFault::kForbiddenCharacter;
    if (name.find("..") != std::string::npos) return TargetNameFault::kDoubleDot;
    if (!name.empty() && (name.back() == '.' || name.back() == ' ')) return TargetNameFault::kTrailingDotOrBlank;
    if (IsDeviceName(name)) return TargetNameFault::kDeviceName;
    return TargetNameFault::kNone;
}

bool IsPlainOutputName(const std::string& name) {
    return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

bool TransferFailed(int result) { return result < 0 || result > kLastSuccessCode; }
