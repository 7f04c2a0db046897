// The masked file-name edit and the character-filter edits as real edit
// controls: typed characters and keys sent as the keyboard sends them.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "afx_message_box.h"
#include "file_name_edit.h"
#include "masked_file_name_edit.h"
#include "message_box.h"
#include "seams.h"

namespace {

// The doubled backslash is a single one in the mask, and it makes the dot a fixed character. The
// session mask thus shows 11 positions of which 10 take input; the almanac mask shows 9, with
// input at 3, 4, 6, 7 and 8.
const char kSessionMask[] = "&&&&A##\\.###";
const char kAlmanacMask[] = "alm##\\.###";

// A routed top-level window holding the edit under test, so that the edit
// hears its own notifications; it records the masked edit's focus-loss
// question.
class Host : public CWnd {
public:
    // Hidden unless the test moves the focus (showing costs the display).
    explicit Host(bool visible = false) {
        RECT rect = {100, 100, 400, 200};
        CreateEx(0, AfxRegisterWndClass(0), "Edit host", WS_POPUP | (visible ? WS_VISIBLE : 0), rect, nullptr, 0);
    }
    // Each test declares its edits after the host, so the edit objects end before this destroys
    // the parent window.
    ~Host() override { DestroyWindow(); }

    std::vector<MaskedEditKillFocusInfo> questions;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == kMaskedEditKillFocus) {
            // The structure is copied because the sender owns it and it need only last as long as
            // the message. The original is left as it came, so the host answers without changing a
            // field.
            questions.push_back(*reinterpret_cast<MaskedEditKillFocusInfo*>(lParam));
            *result = 0;
            return TRUE;
        }
        return CWnd::OnMessage(message, wParam, lParam, result);
    }
};

// An ASSERT needs a function returning void, and its failure leaves only this helper: the calling
// test would carry on without a window.
template <class Edit>
void CreateIn(Host& host, Edit& edit, int id = 1046) {
    RECT rect = {10, 10, 200, 34};
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, &host, id));
}

std::string Text(HWND edit) {
    // Room for 63 characters and the terminator, well above the 11 positions of the longest mask
    // here.
    char text[64] = {};
    GetWindowTextA(edit, text, sizeof text);
    return text;
}

int Caret(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // With nothing selected, start and end are both the caret; with a selection this reports its
    // left end.
    return static_cast<int>(start);
}

void Type(HWND edit, const std::string& text) {
    // The cast keeps a character above 127 from being sign-extended into a huge WPARAM.
    for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void Key(HWND edit, UINT key) {
    // A key sent straight to the window never passes TranslateMessage, so no WM_CHAR follows from
    // it. Characters have to go through Type.
    SendMessageA(edit, WM_KEYDOWN, key, 1);
    // The top two bits mark a key that was down and is now being released; the low word is a
    // repeat count of one.
    SendMessageA(edit, WM_KEYUP, key, 0xC0000001);
}

void Select(HWND edit, int s, int e) { SendMessageA(edit, EM_SETSEL, s, e); }

std::string ClipboardText(HWND owner) {
    std::string text;
    // An empty result can mean a clipboard that would not open, one without text, or one with
    // empty text.
    if (!OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        // The string takes its own copy before the clipboard closes, because the handle belongs to
        // the clipboard.
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void PutOnClipboard(HWND owner, const char* text) {
    ASSERT_TRUE(OpenClipboard(owner));
    // Emptying the clipboard makes the window that opened it the owner, which has to happen before
    // data is set.
    EmptyClipboard();
    // The clipboard wants movable memory, and CF_TEXT ends at a null character, hence the extra
    // byte.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
    memcpy(GlobalLock(memory), text, strlen(text) + 1);
    GlobalUnlock(memory);
    // Once this succeeds the system owns the memory, so it is not freed here.
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

TEST(MaskedFileNameEdit, SessionNameTypedIntoAnEmptyEditPassesOverTheDot) {
    Host host;
    CMaskedFileNameEdit edit(kSessionMask);
    CreateIn(host, edit);
    EXPECT_EQ("       .   ", Text(edit.m_hWnd));
    // Ten characters fill eleven positions: after "SITEA03" the caret stands on the dot at 7, and
    // the next digit lands at 8. InputText gives back the ten without the dot.
    Type(edit.m_hWnd, "SITEA03123");
    EXPECT_EQ("SITEA03.123", Text(edit.m_hWnd));
    EXPECT_EQ("SITEA03123", edit.InputText());
    EXPECT_EQ(11, Caret(edit.m_hWnd));
}

// Keys and characters on a filled edit: what it shows, where the caret
// stands and whether the user heard a refusal.
TEST(MaskedFileNameEdit, KeysAndCharactersOnAFilledName) {
    struct Case {
        const char* name;
        const char* mask;
        const char* input;
        bool insertMode;
        int s, e;
        UINT key;        // a key press, or 0
        const char* typed;
        const char* text;
        int caret;
        bool beep;
    };
    // In "alm03.123" the digits stand at 3, 4, 6, 7 and 8. Inserting 9 at 3 turns the inputs 03123
    // into 90312, dropping the last 3, which shows as alm90.312. Deleting at 5 in SITEA03.123
    // moves 3123 left across the dot and leaves the last position blank.
    const Case cases[] = {
        {"Home skips alm", kAlmanacMask, "03123", true, 7, 7, VK_HOME, "", "alm03.123", 3, false},
        {"Left out of the first digit stays after alm", kAlmanacMask, "03123", true, 3, 3, VK_LEFT, "", "alm03.123", 3, false},
        {"Right onto the dot goes past it", kAlmanacMask, "03123", true, 4, 4, VK_RIGHT, "", "alm03.123", 6, false},
        {"9 inserted: the last digit falls off", kAlmanacMask, "03123", true, 3, 3, 0, "9", "alm90.312", 4, false},
        {"X refused at the start", kSessionMask, "SITEA03123", true, 0, 0, 0, "X", "SITEA03.123", 0, true},
        {"Delete on the dot", kSessionMask, "SITEA03123", true, 7, 7, VK_DELETE, "", "SITEA03.123", 7, true},
        {"Delete on a digit", kSessionMask, "SITEA03123", true, 5, 5, VK_DELETE, "", "SITEA31.23 ", 5, false},
        {"Backspace at the first input", kAlmanacMask, "03123", true, 3, 3, 0, "\b", "alm03.123", 3, true},
        {"Backspace right after the dot", kAlmanacMask, "03123", true, 6, 6, 0, "\b", "alm03.123", 6, true},
        {"Backspace after a digit", kAlmanacMask, "03123", true, 7, 7, 0, "\b", "alm03.23 ", 6, false},
        {"Insert toggles to overwrite", kAlmanacMask, "03123", true, 3, 3, VK_INSERT, "7", "alm73.123", 4, false},
        {"a letter in a digit", kAlmanacMask, "03123", false, 4, 4, 0, "q", "alm03.123", 4, true},
    };
    for (const Case& c : cases) {
        Host host;
        CMaskedFileNameEdit edit(c.mask);
        CreateIn(host, edit);
        edit.SetInsertMode(c.insertMode);
        edit.SetInput(c.input, 0, true);
        Select(edit.m_hWnd, c.s, c.e);
        // Starts recording after the edit is filled, so only the key and the typed characters can
        // account for a beep.
        wincore::BeepRecorder beeps;
        // The key goes before the characters. In the Insert case it switches the mode first, so
        // the 7 replaces the 0 and pushes nothing along.
        if (c.key) Key(edit.m_hWnd, c.key);
        Type(edit.m_hWnd, c.typed);
        EXPECT_EQ(c.text, Text(edit.m_hWnd)) << c.name;
        EXPECT_EQ(c.caret, Caret(edit.m_hWnd)) << c.name;
        EXPECT_EQ(c.beep, !beeps.Beeps().empty()) << c.name;
    }
}

TEST(MaskedFileNameEdit, CutMovesTheFollowingDigitsLeftAcrossTheDot) {
    Host host;
    CMaskedFileNameEdit edit(kSessionMask);
    CreateIn(host, edit);
    edit.SetInput("SITEA03123", 0, true);
    // Selects "03" at 5 and 6. Once cut, 1 and 2 move into those places and 3 goes to 8, behind
    // the dot that stays at 7.
    Select(edit.m_hWnd, 5, 7);
    SendMessageA(edit.m_hWnd, WM_CUT, 0, 0);
    EXPECT_EQ("03", ClipboardText(host.m_hWnd));
    EXPECT_EQ("SITEA12.3  ", Text(edit.m_hWnd));
    EXPECT_EQ(5, Caret(edit.m_hWnd));

    // Clear removes without the clipboard.
    Select(edit.m_hWnd, 0, 2);
    SendMessageA(edit.m_hWnd, WM_CLEAR, 0, 0);
    EXPECT_EQ("TEA123 .   ", Text(edit.m_hWnd));
}

TEST(MaskedFileNameEdit, PasteDistributesOverTheInputPositions) {
    Host host;
    CMaskedFileNameEdit edit(kAlmanacMask);
    CreateIn(host, edit);
    PutOnClipboard(host.m_hWnd, "0412");
    Select(edit.m_hWnd, 3, 3);
    SendMessageA(edit.m_hWnd, WM_PASTE, 0, 0);
    // The 0 and 4 go to positions 3 and 4, the 1 and 2 to 6 and 7 past the dot, which leaves 8
    // empty.
    EXPECT_EQ("alm04.12 ", Text(edit.m_hWnd));
    EXPECT_EQ(8, Caret(edit.m_hWnd));  // the first empty position
}

TEST(MaskedFileNameEdit, FocusLossAsksTheParentAndKeepsTheName) {
    Host host(true);
    CMaskedFileNameEdit edit(kAlmanacMask);
    CreateIn(host, edit, 1046);
    CEdit other;
    CreateIn(host, other, 1047);
    edit.SetInput("03123", 0, true);
    // The edit must hold the focus first, or moving it to the other edit would take nothing away
    // from it.
    edit.SetFocus();
    other.SetFocus();
    ASSERT_EQ(1u, host.questions.size());
    const MaskedEditKillFocusInfo& asked = host.questions[0];
    EXPECT_EQ(edit.m_hWnd, asked.header.hwndFrom);
    EXPECT_EQ(1046u, asked.header.idFrom);
    EXPECT_EQ(1, asked.accept);
    EXPECT_EQ(1, asked.validate);
    EXPECT_EQ(0, asked.caret);
    // The host replied without altering the structure, and the focus change went through.
    EXPECT_EQ(other.m_hWnd, GetFocus());
    EXPECT_EQ("alm03.123", Text(edit.m_hWnd));
}

// The characters a file name cannot hold, typed into each kind of edit.
TEST(FileNameCharacters, RefusedWithTheirMessageOrLetThrough) {
    // One recorder serves all cases, so it is cleared in each pass; the beep recorder is made anew
    // every time.
    wincore::MessageBoxRecorder boxes;
    struct Case {
        const char* name;
        int kind;  // 0 masked without a mask, 1 masked with the session mask, 2 file name, 3 wildcard
        char c;
        bool refused;
    };
    // The wildcard edit lets the asterisk and question mark through but still refuses the colon.
    // The file name edit refuses both wildcards and accepts a comma.
    const Case cases[] = {
        {"asterisk, masked", 1, '*', true},      {"asterisk, no mask", 0, '*', true},
        {"asterisk, file name", 2, '*', true},   {"asterisk, wildcard", 3, '*', false},
        {"question, wildcard", 3, '?', false},   {"question, file name", 2, '?', true},
        {"colon, wildcard", 3, ':', true},       {"pipe, file name", 2, '|', true},
        {"plain letter, file name", 2, 'a', false}, {"plain letter, no mask", 0, 'a', false},
        {"comma, file name", 2, ',', false},
    };
    for (const Case& c : cases) {
        Host host;
        // The base pointer lets all kinds share the code below. CreateIn sees a plain CEdit, while
        // virtual calls still reach the class that was made.
        std::unique_ptr<CEdit> edit;
        if (c.kind == 0) edit = std::make_unique<CMaskedFileNameEdit>("");
        if (c.kind == 1) edit = std::make_unique<CMaskedFileNameEdit>(kSessionMask);
        if (c.kind == 2) edit = std::make_unique<CFileNameEdit>();
        if (c.kind == 3) edit = std::make_unique<CWildcardEdit>();
        CreateIn(host, *edit);
        boxes.Clear();
        wincore::BeepRecorder beeps;
        // An untouched masked edit already shows its blanks and fixed characters, so the text is
        // compared with this and not with an empty string.
        const std::string before = Text(edit->m_hWnd);
        Type(edit->m_hWnd, std::string(1, c.c));
        if (c.refused) {
            EXPECT_EQ(before, Text(edit->m_hWnd)) << c.name;
            // Stops the test here if no box came up, because the next checks index the first call.
            ASSERT_EQ(1u, boxes.Calls().size()) << c.name;
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes.Calls()[0].type & MB_ICONMASK) << c.name;
            // Finding the text at 0 means that the message starts with it; whatever follows is
            // left open.
            EXPECT_EQ(0u, boxes.Calls()[0].text.find("A filename cannot contain any of the following characters\n\t\t\\ / : * ? \" < > | , [ ] ;")) << c.name;
            EXPECT_EQ(std::vector<UINT>{MB_ICONEXCLAMATION}, beeps.Beeps()) << c.name;
        } else {
            EXPECT_TRUE(boxes.Calls().empty()) << c.name;
            EXPECT_NE(before, Text(edit->m_hWnd)) << c.name;
        }
    }
}

}  // namespace
