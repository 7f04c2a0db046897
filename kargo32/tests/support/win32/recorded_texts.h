#pragma once
// Reading what a test recorded: whether some line holds a text, and the
// texts of the message boxes shown.
#include <string>
#include <vector>

#include "message_box.h"

// Whether any of `lines` holds `part`.
inline bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// The texts of the boxes `boxes` recorded, in order.
inline std::vector<std::string> BoxTexts(const wincore::MessageBoxRecorder& boxes) {
    std::vector<std::string> texts;
    for (const wincore::MessageBoxCall& call : boxes.Calls()) texts.push_back(call.text);
    return texts;
}
