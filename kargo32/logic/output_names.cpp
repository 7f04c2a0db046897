#include "output_names.h"

namespace {
// Engine answer codes up to this one end an action normally.
constexpr int kLastSuccessCode = 11;
}  // namespace

void ApplyOutputRename(std::string& name, const std::string& itemName, const std::string& targetName) {
    if (targetName == itemName || itemName.empty()) return;
    size_t at = name.find(itemName);
    if (at == std::string::npos) return;
    name = name.substr(0, at) + targetName;
}

bool IsPlainOutputName(const std::string& name) {
    return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

bool TransferFailed(int result) { return result < 0 || result > kLastSuccessCode; }
