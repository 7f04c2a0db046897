/*
 * Keeps a masked text as one element per position and applies typing and deleting to it.
 * Insertions and deletions gather the input characters into one string, leaving out the fixed
 * positions, and Distribute deals that string back over the input positions. TypeCharacter and
 * DeleteKey sit on top and report through MaskEditResult what the edit should do. The selection is
 * passed in on every call; only the elements and the placeholder are kept here.
 */
#include "edit_mask.h"

#include <algorithm>
#include <cctype>

namespace {

// The cast matters: the C classification functions are undefined for negative values, which a
// signed char above 127 would give.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsControl(unsigned char c) { return c < 32 || c == 127; }

// The mask character of each type up to 9.
const char kMaskCharacters[] = ".,:/#A?><&";

int TypeOf(char maskCharacter) {
    for (int type = 0; type <= kMaskCharacter; ++type) {
        if (kMaskCharacters[type] == maskCharacter) return type;
    }
    return kMaskLiteral;
}

}  // namespace

bool CMaskData::Accepts(char c) const {
    unsigned char code = static_cast<unsigned char>(c);
    switch (type) {
    case kMaskDigit:
        return IsDigit(c);
    case kMaskLetterOrDigit:
        return IsDigit(c) || IsLetter(c);
    case kMaskLetter:
    case kMaskUpperLetter:
    case kMaskLowerLetter:
        return IsLetter(c);
    case kMaskCharacter:
        // Tested on the unsigned code, so that characters from 128 up are not seen as negative.
        // Code 127 is left out.
        return (code >= 32 && code <= 126) || code >= 128;
    default:
        return false;
    }
}

char CMaskData::Stored(char c) const {
    if (type == kMaskUpperLetter) return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (type == kMaskLowerLetter) return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c;
}

void EditMask::Build(const std::string& mask, const MaskSeparators& separators) {
    elements_.clear();
    // Same order as mask types 0 to 3, which index it directly.
    const char separatorOf[] = {separators.decimal, separators.thousands, separators.time, separators.date};
    for (size_t at = 0; at < mask.size(); ++at) {
        CMaskData element;
        if (mask[at] == '\\') {
            if (at + 1 >= mask.size()) break;
            element.type = kMaskEscaped;
            // Steps over the backslash and takes the next character unseen by TypeOf, so "\."
            // stays a dot whatever the user's decimal separator is.
            element.character = mask[++at];
        } else {
            element.type = TypeOf(mask[at]);
            if (element.type <= kMaskDateSeparator) element.character = separatorOf[element.type];
            else if (element.IsInput()) element.character = placeholder_;
            else element.character = mask[at];
        }
        elements_.push_back(element);
    }
}

std::string EditMask::MaskText() const {
    std::string mask;
    for (const CMaskData& element : elements_) {
        if (element.type == kMaskEscaped) mask += '\\';
        // Types below kMaskEscaped come from the table because their `character` holds a separator
        // or typed text, not the mask character.
        mask += element.type < kMaskEscaped ? kMaskCharacters[element.type] : element.character;
    }
    return mask;
}

int EditMask::NextInput(int p) const {
    for (int index = std::max(p, 0); index < Count(); ++index) {
        if (elements_[index].IsInput()) return index;
    }
    return Count();
}

int EditMask::PreviousInput(int p) const {
    int q = std::max(p, 0);
    if (IsInput(q)) return q;
    for (int index = std::min(q, Count()) - 1; index >= 0; --index) {
        // One past the input position, so the caret stands just behind its character. With
        // "12.345" and p = 2 (the dot), position 1 is found and 2 returned.
        if (elements_[index].IsInput()) return index + 1;
    }
    return NextInput(p);
}

std::string EditMask::InputText() const {
    std::string text;
    for (const CMaskData& element : elements_) {
        if (element.IsInput()) text += element.character;
    }
    return text;
}

std::string EditMask::DisplayText() const {
    std::string text;
    for (const CMaskData& element : elements_) text += element.character;
    return text;
}

bool EditMask::IsBlank() const {
    return std::all_of(elements_.begin(), elements_.end(),
                       [this](const CMaskData& e) { return !e.IsInput() || e.character == placeholder_; });
}

std::string EditMask::CombinedInput(const std::string& text, int keep, bool takePlaceholders) const {
    // A negative `keep` is raised to 0 first; as size_t it would become huge and keep everything.
    std::string combined = InputText().substr(0, static_cast<size_t>(std::max(keep, 0)));
    for (char c : text) {
        if (takePlaceholders || c != placeholder_) combined += c;
    }
    return combined;
}

bool EditMask::Distribute(const std::string& text) {
    bool whole = true;
    // Shared by all positions: a character once read, taken or skipped, is not offered to a later
    // one. For "##\.###", the text "1a2" fills the first two positions with 1 and 2, skips the "a"
    // and returns false.
    size_t read = 0;
    for (CMaskData& element : elements_) {
        if (!element.IsInput()) continue;
        element.character = placeholder_;
        while (read < text.size()) {
            char c = text[read++];
            // Any input position takes the placeholder, so gaps in the text keep their place when
            // it is dealt out again.
            if (c == placeholder_ || element.Accepts(c)) {
                element.character = c == placeholder_ ? c : element.Stored(c);
                break;
            }
            whole = false;
        }
    }
    return whole;
}

int EditMask::DeleteRange(int a, int b) {
    std::string kept;
    int removed = 0;
    for (int index = 0; index < Count(); ++index) {
        if (!elements_[index].IsInput()) continue;
        // Fixed positions in the range are not counted, so a range holding nothing else returns 0,
        // which callers treat as a refusal.
        if (index >= a && index < b) ++removed;
        else kept += elements_[index].character;
    }
    Distribute(kept);
    return removed;
}

int EditMask::InsertCharacter(int p, char c) {
    // Kept for undoing: Distribute overwrites the elements even when it returns false.
    const std::string before = InputText();
    std::string text;
    int at = -1;
    for (int index = 0; index < Count(); ++index) {
        if (!elements_[index].IsInput()) continue;
        // The first input position at or after p takes `c`. Inserting 9 at 2 in "12.345" passes
        // the dot, gathers "129345" and shows "12.934"; the 5 falls off and 3 is returned.
        if (at < 0 && index >= p) {
            at = index;
            text += c;
        }
        text += elements_[index].character;
    }
    if (at < 0) text += c;
    if (!Distribute(text)) {
        Distribute(before);
        return -1;
    }
    return at;
}

int EditMask::ReplaceCharacter(int p, char c) {
    if (!IsInput(p)) return p;
    CMaskData& element = elements_[p];
    if (c != placeholder_ && !element.Accepts(c)) return -1;
    element.character = c == placeholder_ ? c : element.Stored(c);
    return p;
}

MaskEditResult EditMask::TypeCharacter(int s, int e, unsigned char c, bool insertMode) {
    MaskEditResult result;
    // Control characters other than backspace go on to the edit, as does everything when there is
    // no mask.
    if (IsEmpty() || (IsControl(c) && c != '\b')) {
        result.passOn = true;
        return result;
    }
    auto refuse = [&](int caret) {
        result.refused = true;
        result.caret = caret;
        return result;
    };
    auto shown = [&](int caret) {
        result.show = true;
        result.caret = caret;
        return result;
    };
    if (c == '\b') {
        if (s == e) {
            // A fixed character before the caret is not removed. Backspace at 3 in "12.345" meets
            // the dot, is refused and leaves the caret at NextInput(2), which is 3.
            if (s - 1 >= 0 && DeleteRange(s - 1, s) > 0) return shown(s - 1);
            return refuse(NextInput(s - 1));
        }
        if (DeleteRange(s, e) > 0) return shown(s);
        return refuse(NextInput(s));
    }
    char typed = static_cast<char>(c);
    int at = -1;
    if (s == e) {
        if (!IsInput(s)) return refuse(NextInput(s));
        at = insertMode ? InsertCharacter(s, typed) : ReplaceCharacter(s, typed);
    } else {
        // The selection goes first, and the character is then inserted in either mode, since the
        // selected characters have already been removed.
        if (DeleteRange(s, e) == 0) return refuse(NextInput(s));
        at = InsertCharacter(s, typed);
    }
    // After a selection was deleted the deletion stands even if the character is refused, so the
    // result can be both `refused` and `show`.
    result.refused = at < 0;
    return shown(at < 0 ? s : at + 1);
}

MaskEditResult EditMask::DeleteKey(int s, int e) {
    MaskEditResult result;
    if (IsEmpty()) {
        result.passOn = true;
        return result;
    }
    // Without a selection the range is the single position at the caret.
    if (DeleteRange(s, s == e ? s + 1 : e) > 0) {
        result.show = true;
        result.caret = s;
        return result;
    }
    result.refused = true;
    // With no selection the caret stays at -1, meaning it is left where it is.
    if (s != e) result.caret = NextInput(s);
    return result;
}
