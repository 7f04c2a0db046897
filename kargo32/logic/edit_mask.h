#pragma once
// The mask of a fixed-format name typed in an edit (a session file name is
// "&&&&A##\.###": four characters, a letter or digit, two digits, a dot
// and three digits). One element per character position: an input position
// holds what the user typed (or the placeholder), a fixed position always
// shows its character. Positions are element indexes, which are also the
// character indexes of the edit's text.
//
// The operations below are the edit's whole behaviour apart from its
// window: typing, deleting, clipboard results and caret moves.
#include <string>
#include <vector>

// What a position of the mask is.
enum MaskElementType : int {
    kMaskDecimalSeparator = 0,    // "." fixed: the user's decimal separator
    kMaskThousandsSeparator = 1,  // "," fixed: the user's thousands separator
    kMaskTimeSeparator = 2,       // ":" fixed: the user's time separator
    kMaskDateSeparator = 3,       // "/" fixed: the user's date separator
    kMaskDigit = 4,               // "#" input: a digit
    kMaskLetterOrDigit = 5,       // "A" input: a letter or digit
    kMaskLetter = 6,              // "?" input: a letter
    kMaskUpperLetter = 7,         // ">" input: a letter, kept upper-cased
    kMaskLowerLetter = 8,         // "<" input: a letter, kept lower-cased
    kMaskCharacter = 9,           // "&" input: codes 32 to 126 and 128 to 255
    kMaskEscaped = 10,            // backslash and the next character: that character
    kMaskLiteral = 11,            // any other character: itself
};

// One position: its type and, for an input position, its content (else the
// character it always shows).
struct CMaskData {
    int type = kMaskLiteral;
    char character = 0;

    bool IsInput() const { return type >= kMaskDigit && type <= kMaskCharacter; }
    // Whether an input position takes `c` (digit, letter and printable as
    // the C library's classification in the current locale judges them).
    bool Accepts(char c) const;
    // `c` as the position keeps it (cased for types 7 and 8).
    char Stored(char c) const;
};

// The user's separators that fixed positions 0 to 3 show.
struct MaskSeparators {
    char decimal = '.';
    char thousands = ',';
    char time = ':';
    char date = '/';
};

// Where an edit's message leaves the text and the caret.
struct MaskEditResult {
    bool passOn = false;   // the edit handles the message as it would without a mask
    bool refused = false;  // bad input: the user hears it
    bool show = false;     // the text changed: show it with the caret at the next input from `caret`
    int caret = -1;        // without `show`: the caret's new place; -1 leaves it
};

class EditMask {
public:
    explicit EditMask(char placeholder = ' ') : placeholder_(placeholder) {}

    // Replaces the elements by those of `mask` (input positions hold the
    // placeholder). A trailing lone backslash is dropped.
    void Build(const std::string& mask, const MaskSeparators& separators);
    // The mask the elements stand for; empty: no mask.
    std::string MaskText() const;
    bool IsEmpty() const { return elements_.empty(); }
    int Count() const { return static_cast<int>(elements_.size()); }
    char Placeholder() const { return placeholder_; }
    const std::vector<CMaskData>& Elements() const { return elements_; }
    bool IsInput(int index) const { return index >= 0 && index < Count() && elements_[index].IsInput(); }

    // The first input position at or after max(p, 0); Count() when none.
    int NextInput(int p) const;
    // After a move to the left: p itself when it is an input position,
    // else one past the nearest input position before it, else NextInput.
    int PreviousInput(int p) const;

    // The contents of the input positions, placeholders included.
    std::string InputText() const;
    // Every position's character: the edit's text.
    std::string DisplayText() const;
    // True when every input position holds the placeholder.
    bool IsBlank() const;

    // The first `keep` characters of the input text followed by `text`
    // (without its placeholders unless `takePlaceholders`).
    std::string CombinedInput(const std::string& text, int keep, bool takePlaceholders) const;
    // Fills the input positions in order from `text`, skipping characters
    // a position refuses; false when any was skipped. Characters left over
    // are dropped; positions left over get the placeholder.
    bool Distribute(const std::string& text);

    // Removes the input positions in [a, b); the following input characters
    // move left. The number of input positions removed.
    int DeleteRange(int a, int b);
    // Puts `c` before the first input position at or after p, the rest
    // moving right (the last one falls off). That position, or -1 (nothing
    // changed) when there is none or a moved character would not fit.
    int InsertCharacter(int p, char c);
    // Overwrites input position p with `c` (the placeholder clears it): p,
    // or -1 when the position refuses `c`. A fixed position p is left as
    // it is and p returned.
    int ReplaceCharacter(int p, char c);

    // A typed character (backspace included) with the selection [s, e), in
    // insert or overwrite mode. Characters that cannot stand in a file name
    // are the edit's business before this.
    MaskEditResult TypeCharacter(int s, int e, unsigned char c, bool insertMode);
    // The Delete key with the selection [s, e).
    MaskEditResult DeleteKey(int s, int e);

private:
    std::vector<CMaskData> elements_;
    char placeholder_;
};
