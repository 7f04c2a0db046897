/*
 * Holds back one note per dialog until the focus change is over: Post stores it and posts
 * kMessage, and ShowPending shows it.
 */
#include "field_notes.h"

#include <cstdio>
#include <vector>

#include "field_note.h"
#include "program_paths.h"
#include "tranzo_ids.h"

namespace {
// A loaded text with its %s conversions filled in order.
std::string Filled(UINT textId, const std::string& first, const std::string& second) {
    const std::string format = LoadStr(textId);
    // Large enough if the format uses each argument at most once: "%s to %s" with "1" and "99"
    // gets 8 + 1 + 2 + 1 = 12 bytes.
    std::vector<char> text(format.size() + first.size() + second.size() + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), first.c_str(), second.c_str());
    return text.data();
}
}  // namespace

void FieldNotes::Post(HWND dialog, int fieldId, const FieldCorrection& correction) {
    if (correction.beep) Post(dialog, fieldId, Filled(IDS_VALUE_ALLOWED, correction.low, correction.high));
}

void FieldNotes::Post(HWND dialog, int fieldId, const std::string& text) {
    if (!text_.empty()) return;
    fieldId_ = fieldId;
    text_ = text;
    PostMessageA(dialog, kMessage, 0, 0);
}

bool FieldNotes::ShowPending(HWND dialog) {
    if (text_.empty()) return false;
    const std::string text = text_;
    // Cleared before showing, because moving the focus can lead to a new Post, which a waiting
    // text would block.
    text_.clear();
    wincore::ShowFieldNote(GetDlgItem(dialog, fieldId_), text);
    return true;
}

std::string RefusedFileText(int kindTextId, const std::string& path) {
    return Filled(IDS_FILE_REFUSED, LoadStr(static_cast<UINT>(kindTextId)), path);
}
