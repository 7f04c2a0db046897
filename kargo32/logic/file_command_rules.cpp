/*
 * Decides names, drop effects, folder equality and focus from plain arguments, keeping no state
 * between calls.
 */
#include "file_command_rules.h"

#include "ascii_case.h"
#include "pane_records.h"

const char* RenameMaskOfKind(int kind) {
    // The backslash is doubled for C++; the mask itself holds one, which makes the dot fixed.
    if (IsSessionKind(kind)) return "&&&&A##\\.###";
    if (kind == kEntryAlmanac) return "alm##\\.###";
    if (kind == kEntryIonosphere) return "ion##\\.###";
    return "";
}

std::string FreeNewDirectoryName(const std::string& base, const std::function<bool(const std::string&)>& taken) {
    std::string name = base;
    // Ends only when `taken` returns false. If "New" and "New1" are taken, the result is "New2".
    for (unsigned n = 1; taken(name); ++n) name = base + std::to_string(n);
    return name;
}

DropChoice DropChoiceFor(bool overSourcePane, bool hasItems, bool control, bool alt) {
    if (overSourcePane || !hasItems) return kDropNothing;
    if (control) return kDropCopy;
    if (alt) return kDropMove;
    return kDropCopy;
}

namespace {
std::string Folded(const std::string& path) {
    std::string folded;
    // Slashes become backslashes, so both spellings compare equal.
    for (char c : path) folded += LowerAscii(c == '/' ? '\\' : c);
    while (folded.size() > 1 && folded.back() == '\\') folded.pop_back();
    return folded;
}
}  // namespace

bool SameFolder(const std::string& a, const std::string& b) { return Folded(a) == Folded(b); }

int FocusAfterRemoval(int position, int count) {
    if (count <= 0) return -1;
    if (position < 0) return 0;
    // Removing the last of four items gives position 3 and count 3, hence 2.
    return position < count ? position : count - 1;
}
