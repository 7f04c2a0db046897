#pragma once
// Data classes of the controls, as transfer buffers hold them.
#include <cstdint>
#include <string>
#include <vector>

namespace owl {

// Names and choice of a combo box, as the dialog transfers them.
struct TComboBoxData {
    std::vector<std::string> strings;
    std::vector<uint32_t> itemData;
    int selIndex = -1;
    std::string selString;

    void Clear() {
        strings.clear();
        itemData.clear();
        selIndex = -1;
        selString.clear();
    }
    void AddString(const std::string& text) {
        strings.push_back(text);
        itemData.push_back(0);
    }
    void Select(int index) {
        selIndex = index >= 0 && index < static_cast<int>(strings.size()) ? index : -1;
        selString = selIndex >= 0 ? strings[selIndex] : std::string();
    }
};

}  // namespace owl
