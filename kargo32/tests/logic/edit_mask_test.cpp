/*
 * Checks a masked edit without a window: a mask text becomes a row of elements, fixed or open to
 * input, and typed keys change only the open ones. Most tests fill an edit through CombinedInput
 * and Distribute, send one key with a selection, then compare the whole displayed text, the caret
 * and the refusal. Each call changes the edit it is made on, so the table tests build a new edit
 * for every row. Input moves across fixed characters as if they were not there, and a change that
 * would put a character where it is not accepted leaves the text as it was.
 */
#include "edit_mask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Positions 0 to 6 and 8 to 10 take input, and the escaped dot at 7 is fixed. Position 4 holds a
// letter or a digit, but 5 and 6 only digits, which decides whether a shift is possible.
const char kSessionMask[] = "&&&&A##\\.###";
// Lower-case letters stand for themselves, so 0 to 2 and the dot at 5 are fixed, and input goes to
// 3, 4, 6, 7 and 8.
const char kAlmanacMask[] = "alm##\\.###";

EditMask MaskOf(const std::string& text, const MaskSeparators& separators = {}) {
    EditMask mask;
    mask.Build(text, separators);
    return mask;
}

// Fills the input positions as the rename prompt shows a name.
EditMask Filled(const std::string& mask, const std::string& input) {
    EditMask edit = MaskOf(mask);
    // Keeping 0 old characters replaces the whole input. The flag true keeps blanks in the given
    // text, so a blank still takes up its own position.
    edit.Distribute(edit.CombinedInput(input, 0, true));
    return edit;
}

// What the edit does with a typed character: the text it shows and where
// the caret ends up (the next input position from the result's caret when
// the text is shown).
struct Typed {
    std::string text;
    int caret;
    bool refused;
};

Typed Type(EditMask& edit, int s, int e, unsigned char c, bool insertMode) {
    MaskEditResult result = edit.TypeCharacter(s, e, c, insertMode);
    int caret = result.show ? edit.NextInput(result.caret) : result.caret;
    return {edit.DisplayText(), caret, result.refused};
}

TEST(EditMask, BuildsElementsFromTheMaskCharacters) {
    MaskSeparators separators;
    separators.decimal = ',';
    separators.thousands = '.';
    separators.time = 'h';
    separators.date = '-';
    EditMask edit = MaskOf(".,:/#A?><&\\.x", separators);
    // The mask lists one character of each type in the order of the type numbers, so an element's
    // type equals its index. The backslash and its dot make one element: 13 characters give 12
    // elements.
    const std::vector<int> types = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    ASSERT_EQ(static_cast<int>(types.size()), edit.Count());
    for (int at = 0; at < edit.Count(); ++at) EXPECT_EQ(types[at], edit.Elements()[at].type) << at;
    // The separators show the user's; the escaped dot stays a dot.
    EXPECT_EQ(",.h-      .x", edit.DisplayText());
    // MaskText returns the mask's own characters, not the separators shown for them, and InputText
    // covers just the six input positions.
    EXPECT_EQ(".,:/#A?><&\\.x", edit.MaskText());
    EXPECT_EQ("      ", edit.InputText());
}

TEST(EditMask, MasksInUseHaveTheirLengthsAndAnEmptyMaskHasNoElements) {
    EXPECT_EQ(11, MaskOf(kSessionMask).Count());
    EXPECT_EQ(9, MaskOf(kAlmanacMask).Count());
    EXPECT_EQ("ion  .   ", MaskOf("ion##\\.###").DisplayText());
    EXPECT_TRUE(MaskOf("").IsEmpty());
    // A lone backslash at the end stands for nothing.
    EXPECT_EQ(2, MaskOf("##\\").Count());
}

// A letter of the wrong case is accepted and converted, not refused: the upper-case type takes q
// and stores Q. The character type also takes bytes above 0x7F, which are negative where char is
// signed, but no control characters.
TEST(EditMask, AcceptsWhatEachInputTypeAllows) {
    struct Case {
        int type;
        char c;
        bool accepted;
        char stored;
    };
    const Case cases[] = {
        {kMaskDigit, '7', true, '7'},          {kMaskDigit, 'a', false, 'a'},
        {kMaskLetterOrDigit, 'q', true, 'q'},  {kMaskLetterOrDigit, '-', false, '-'},
        {kMaskLetter, 'Q', true, 'Q'},         {kMaskLetter, '3', false, '3'},
        {kMaskUpperLetter, 'q', true, 'Q'},    {kMaskLowerLetter, 'Q', true, 'q'},
        {kMaskCharacter, ' ', true, ' '},      {kMaskCharacter, '~', true, '~'},
        {kMaskCharacter, '\x7f', false, '\x7f'}, {kMaskCharacter, '\t', false, '\t'},
        {kMaskCharacter, '\xe9', true, '\xe9'}, {kMaskLiteral, 'x', false, 'x'},
    };
    for (const Case& c : cases) {
        CMaskData element;
        element.type = c.type;
        EXPECT_EQ(c.accepted, element.Accepts(c.c)) << c.type << " " << int(c.c);
        // Stored has a meaning only for an accepted character, so the last column of the refused
        // rows is not compared.
        if (c.accepted) {
            EXPECT_EQ(c.stored, element.Stored(c.c)) << c.type;
        }
    }
}

// The two differ at the dot. From 5, NextInput goes on to 6, while PreviousInput stays at 5, the
// caret place right behind the digit at 4. With no input position to the left, PreviousInput gives
// the first one, 3. The end, 9, is a valid caret place for both.
TEST(EditMask, NextAndPreviousInputPositionsSkipFixedOnes) {
    EditMask alm = MaskOf(kAlmanacMask);  // a l m # # . # # #
    struct Case {
        int p, next, previous;
    };
    const Case cases[] = {
        {-3, 3, 3}, {0, 3, 3}, {2, 3, 3}, {3, 3, 3}, {4, 4, 4}, {5, 6, 5}, {6, 6, 6}, {8, 8, 8}, {9, 9, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.next, alm.NextInput(c.p)) << c.p;
        EXPECT_EQ(c.previous, alm.PreviousInput(c.p)) << c.p;
    }
}

TEST(EditMask, DistributeSkipsRefusedCharactersAndFillsTheRestWithPlaceholders) {
    EditMask alm = MaskOf(kAlmanacMask);
    EXPECT_TRUE(alm.Distribute("03123"));
    EXPECT_EQ("alm03.123", alm.DisplayText());
    // The refused x uses up no position, so 3 lands in the second digit. The result false reports
    // that something was skipped, although the rest was taken.
    EXPECT_FALSE(alm.Distribute("0x3"));
    EXPECT_EQ("alm03.   ", alm.DisplayText());
    EXPECT_TRUE(alm.Distribute("031234567"));  // left over: dropped
    EXPECT_EQ("alm03.123", alm.DisplayText());
    // Keeping two characters and dropping the placeholders of the rest.
    EXPECT_EQ("0345", alm.CombinedInput(" 4 5", 2, false));
    EXPECT_EQ("03 4 5", alm.CombinedInput(" 4 5", 2, true));
}

// Characters typed into an empty session edit in insert mode, one after
// the other from where the caret goes.
TEST(MaskedTyping, SessionNameTypedFromEmptyPassesOverTheDot) {
    EditMask edit = MaskOf(kSessionMask);
    int caret = edit.NextInput(0);
    // Inserting pushes only blanks to the right here, and a blank may stand in any input position,
    // so no character is refused. After the second digit at 6 the caret passes the dot at 7 and
    // goes to 8.
    for (char c : std::string("SITEA03123")) {
        Typed typed = Type(edit, caret, caret, c, true);
        ASSERT_FALSE(typed.refused) << c;
        caret = typed.caret;
    }
    EXPECT_EQ("SITEA03.123", edit.DisplayText());
    EXPECT_EQ(11, caret);
}

TEST(MaskedTyping, TableOfTypedCharacters) {
    struct Case {
        const char* name;
        const char* mask;
        const char* input;
        // The selection runs from s up to but not including e, and equal values are a plain caret.
        int s, e;
        unsigned char c;
        bool insertMode;
        const char* text;
        int caret;
        bool refused;
    };
    // Shifts run over input positions only: 9 before 03123 gives 903123, and the last 3 has no
    // place left. A selection is removed even in overwrite mode: 5 typed over 03 leaves 5123,
    // shown as 51.23 and a blank. One that holds just fixed characters changes nothing, and the
    // caret moves to the next input position.
    const Case cases[] = {
        {"9 inserted at the first digit: the last falls off", kAlmanacMask, "03123", 3, 3, '9', true, "alm90.312", 4, false},
        {"X before SITEA03.123 would push A into a digit", kSessionMask, "SITEA03123", 0, 0, 'X', true, "SITEA03.123", 0, true},
        {"a letter in a digit position", kAlmanacMask, "03123", 4, 4, 'x', false, "alm03.123", 4, true},
        {"overwrite replaces", kAlmanacMask, "03123", 4, 4, '7', false, "alm07.123", 6, false},
        {"a blank clears in overwrite mode", kAlmanacMask, "03123", 4, 4, ' ', false, "alm0 .123", 6, false},
        {"typed on the fixed dot: caret to the next input", kAlmanacMask, "03123", 5, 5, '1', false, "alm03.123", 6, true},
        {"typed inside alm", kAlmanacMask, "03123", 1, 1, '1', true, "alm03.123", 3, true},
        {"backspace at the first input position", kAlmanacMask, "03123", 3, 3, '\b', true, "alm03.123", 3, true},
        {"backspace at the first of a session", kSessionMask, "SITEA03123", 0, 0, '\b', true, "SITEA03.123", 0, true},
        {"backspace after a digit", kAlmanacMask, "03123", 4, 4, '\b', true, "alm31.23 ", 3, false},
        {"backspace over a selection", kSessionMask, "SITEA03123", 5, 7, '\b', true, "SITEA12.3  ", 5, false},
        {"backspace over fixed characters only", kAlmanacMask, "03123", 0, 3, '\b', true, "alm03.123", 3, true},
        {"typed over a selection", kAlmanacMask, "03123", 3, 5, '5', false, "alm51.23 ", 4, false},
        {"typed over a fixed-only selection", kAlmanacMask, "03123", 5, 6, '5', true, "alm03.123", 6, true},
    };
    for (const Case& c : cases) {
        EditMask edit = Filled(c.mask, c.input);
        Typed typed = Type(edit, c.s, c.e, c.c, c.insertMode);
        EXPECT_EQ(c.text, typed.text) << c.name;
        EXPECT_EQ(c.caret, typed.caret) << c.name;
        EXPECT_EQ(c.refused, typed.refused) << c.name;
    }
}

// passOn leaves the key to the edit control's own handling, so Tab and copying still work in a
// masked edit. Backspace is a control character too, but the mask handles it itself.
TEST(MaskedTyping, ControlCharactersAndAnEmptyMaskGoToTheEdit) {
    EditMask session = Filled(kSessionMask, "SITEA03123");
    EXPECT_TRUE(session.TypeCharacter(0, 0, '\t', true).passOn);
    EXPECT_TRUE(session.TypeCharacter(0, 11, 0x03, true).passOn);  // Ctrl+C
    EditMask none = MaskOf("");
    EXPECT_TRUE(none.TypeCharacter(0, 0, 'a', true).passOn);
    EXPECT_TRUE(none.DeleteKey(0, 0).passOn);
}

TEST(MaskedTyping, DeleteKeyRemovesInputPositionsOnly) {
    struct Case {
        const char* name;
        int s, e;
        const char* text;
        bool refused;
    };
    // Removal pulls the rest to the left and must suit the new positions as well. Without S, the
    // digit 0 moves into position 4, which takes digits too, so the deletion goes through.
    const Case cases[] = {
        {"on the dot", 7, 7, "SITEA03.123", true},
        {"on the last digit", 10, 10, "SITEA03.12 ", false},
        {"on the first character", 0, 0, "ITEA031.23 ", false},
        {"over 03", 5, 7, "SITEA12.3  ", false},
        {"past the end", 11, 11, "SITEA03.123", true},
    };
    for (const Case& c : cases) {
        EditMask edit = Filled(kSessionMask, "SITEA03123");
        MaskEditResult result = edit.DeleteKey(c.s, c.e);
        EXPECT_EQ(c.text, edit.DisplayText()) << c.name;
        EXPECT_EQ(c.refused, result.refused) << c.name;
    }
}

TEST(EditMask, InsertRefusedWholeKeepsTheOldInput) {
    EditMask session = Filled(kSessionMask, "SITEA03123");
    EXPECT_EQ(-1, session.InsertCharacter(0, 'X'));
    EXPECT_EQ("SITEA03.123", session.DisplayText());
    // Past the last input position there is nowhere to insert.
    EditMask alm = Filled(kAlmanacMask, "031");
    // The result is the position used, or -1 for a refusal. Position 9 is the end of the mask,
    // while at 6 the old 1 moves on to 7.
    EXPECT_EQ(-1, alm.InsertCharacter(9, '4'));
    EXPECT_EQ(6, alm.InsertCharacter(6, '4'));
    EXPECT_EQ("alm03.41 ", alm.DisplayText());
}

TEST(EditMask, BlankWhenEveryInputHoldsThePlaceholder) {
    EditMask alm = MaskOf(kAlmanacMask);
    EXPECT_TRUE(alm.IsBlank());
    EXPECT_EQ(3, alm.ReplaceCharacter(3, '1'));
    EXPECT_FALSE(alm.IsBlank());
    // Unlike InsertCharacter, this returns the position even when nothing was replaced, so the
    // result does not tell whether the character was taken.
    EXPECT_EQ(5, alm.ReplaceCharacter(5, 'z'));  // a fixed position stays
    EXPECT_EQ("alm1 .   ", alm.DisplayText());
}

}  // namespace
