// The numeric edits driven as a person would: text put in with WM_SETTEXT
// or typed with WM_CHAR, then the focus moved. Corrections, beeps (through
// the seam), the note on what the field takes (a balloon at the field, no
// message box) and the messages the parent gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numeric_edit_fields.h"
#include "field_note.h"
#include "message_box.h"
#include "numeric_edits.h"
#include "numeric_edits_test_ids.h"
#include "owl_dialog.h"
#include "owl_window.h"
#include "planner_host_win32.h"
#include "seams.h"

using namespace vezlo;

namespace {

// A shown modeless dialog that keeps the registered messages it is posted.
class EditHost : public owl::TDialog {
public:
    EditHost() : owl::TDialog(nullptr, IDD_EDIT_HOST) {}
    struct Posted {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Posted> posted;

protected:
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= 0xC000 && message <= 0xFFFF) posted.push_back({message, wParam, lParam});
        return owl::TDialog::DialogProc(message, wParam, lParam);
    }
};

void PumpAll() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::string Text(HWND window) {
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

template <class Number>
struct FieldCase;

// One host for the program: showing and closing windows is slow here.
class NumericEdits : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host = new EditHost;
        ASSERT_TRUE(host->Create());
        elsewhere = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 150, 10, 100, 22,
                                    host->GetHandle(), reinterpret_cast<HMENU>(999), GetModuleHandleA(nullptr), nullptr);
    }
    static void TearDownTestSuite() {
        delete host;
        host = nullptr;
        PumpAll();
    }
    // A dialog-style control of the host that an edit object binds to,
    // destroyed with the object (a failed check must not leave a second
    // control of the same id behind).
    struct Control {
        explicit Control(int id, const char* windowClass = "EDIT")
            : hwnd(CreateWindowExA(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 22,
                                   host->GetHandle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleA(nullptr), nullptr)) {}
        ~Control() { DestroyWindow(hwnd); }
        operator HWND() const { return hwnd; }
        HWND hwnd;
    };
    // Gives the control the focus and moves it on to another control of
    // the host at once: other programs on the display may take the focus
    // whenever the queue is read. Then the host's posted messages are in.
    void FocusAndLeave(HWND control) {
        PumpAll();
        host->posted.clear();
        SetFocus(control);
        SetFocus(elsewhere);
        PumpAll();
    }
    void EnterAndLeave(HWND control, const char* text) {
        SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        FocusAndLeave(control);
    }

    template <class Number, class Make>
    void CheckLeavingFields(const std::vector<FieldCase<Number>>& cases, Make make, const char* message);

    static EditHost* host;
    static HWND elsewhere;
    wincore::BeepRecorder beeps;
    wincore::MessageBoxRecorder boxes;
    wincore::FieldNoteRecorder notes;
    Win32PlannerHost texts;  // the program's string table
};
EditHost* NumericEdits::host = nullptr;
HWND NumericEdits::elsewhere = nullptr;

template <class Number>
struct FieldCase {
    NumericEditField<Number> field;
    const char* entered;
    const char* after;
    bool beeps;
    const char* allowed = "";  // the word that explains a correction
};

// Each case's text entered and left: the text after, the beep, and the one
// message the parent gets (valid or corrected) with the window that got
// the focus.
template <class Number, class Make>
void NumericEdits::CheckLeavingFields(const std::vector<FieldCase<Number>>& cases, Make make, const char* message) {
    const UINT expected = RegisterWindowMessageA(message);
    for (const FieldCase<Number>& c : cases) {
        SCOPED_TRACE(std::string(c.entered) + " in field " + std::to_string(c.field.id));
        Control control(c.field.id);
        auto edit = make(host, c.field);
        ASSERT_TRUE(edit->BindTo(host->GetHandle()));
        beeps.Clear();
        EnterAndLeave(control, c.entered);
        EXPECT_EQ(c.after, Text(control));
        EXPECT_EQ(c.beeps ? std::vector<UINT>{MB_ICONWARNING} : std::vector<UINT>{}, beeps.Beeps());
        // A corrected entry is explained at the field once the focus has
        // moved, and the field has the focus back; no message box.
        const auto said = notes.Calls();
        ASSERT_EQ(c.beeps ? 1u : 0u, said.size());
        if (c.beeps) {
            EXPECT_EQ(c.allowed, said[0].text);
            EXPECT_EQ(static_cast<HWND>(control), said[0].field);
            EXPECT_EQ(static_cast<HWND>(control), GetFocus());
        }
        EXPECT_TRUE(boxes.Calls().empty());
        notes.Clear();
        ASSERT_EQ(1u, host->posted.size());
        EXPECT_EQ(expected, host->posted[0].message);
        EXPECT_EQ(reinterpret_cast<WPARAM>(elsewhere), host->posted[0].wParam);
        EXPECT_EQ(0, host->posted[0].lParam);
        edit.reset();
    }
}

TEST_F(NumericEdits, WholeNumberFieldsCorrectedWhenTheFocusMoves) {
    const char* kYears = "Please enter a whole number from 1900 to 2100.";
    CheckLeavingFields<int32_t>(
        {
            {kTimeBarYearField, "2150", "2100", true, kYears},
            {kTimeBarYearField, "1850", "1900", true, kYears},
            {kTimeBarYearField, "", "1900", true, kYears},
            {kTimeBarYearField, "2024", "2024", false},
            {kOptionsCutOffField, " 5", " 5", false},     // blanks around a number are no fault
            {kTimeBarYearField, " 2024", "1900", true, kYears},   // only the first 4 characters count: " 202"
            {kOptionsCutOffField, "95", "89", true, "Please enter a whole number from 0 to 89."},
            {kOptionsCutOffField, "0", "0", false},
            {kLongitudeDegreesField, "181", "180", true, "Please enter a whole number from 0 to 180."},
            {kTimeBarMonthField, "0", "1", true, "Please enter a whole number from 1 to 12."},
        },
        MakeIntegerEdit, "CM_REDROW_AND_PAR");
}

TEST_F(NumericEdits, DecimalFieldsCutToTheirStep) {
    const char* kHours = "Please enter a number from -12 to 12 in steps of 0.5.";
    const char* kMetres = "Please enter a number from -10000 to 10000 in steps of 1.";
    CheckLeavingFields<float>(
        {
            {kTimeOffsetField, "5.75", "5.5", true, kHours},  {kTimeOffsetField, "-3.7", "-3.5", true, kHours},
            {kTimeOffsetField, "13", "12", true, kHours},     {kTimeOffsetField, "5.5", "5.5", false},
            {kTimeOffsetField, "-12", "-12", false},          {kTimeOffsetField, "", "0", true, kHours},
            {kAltitudeField, "12.7", "12", true, kMetres},    {kAltitudeField, "-20000", "-10000", true, kMetres},
            {kAltitudeField, "+250", "+250", false},          {kAltitudeField, "1.2.3", "1", true, kMetres},
        },
        MakeDecimalEdit, "CM_REDROW_AND_PAR_FLOAT");
}

TEST_F(NumericEdits, FocusGoingToAnotherProgramChecksAndPostsNothing) {
    Control control(kTimeBarYearField.id);
    auto edit = MakeIntegerEdit(host, kTimeBarYearField);
    ASSERT_TRUE(edit->BindTo(host->GetHandle()));
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2150"));
    host->posted.clear();
    // The system names no window (another thread's) or one of no object of
    // this program.
    HWND foreign[] = {nullptr, GetDesktopWindow()};
    for (HWND gettingFocus : foreign) {
        SendMessageA(control, WM_KILLFOCUS, reinterpret_cast<WPARAM>(gettingFocus), 0);
        PumpAll();
    }
    EXPECT_EQ("2150", Text(control));
    EXPECT_TRUE(beeps.Beeps().empty());
    EXPECT_TRUE(host->posted.empty());
    EXPECT_EQ(nullptr, ProgramWindowOf(GetDesktopWindow()));
    // A plain control of ours: its dialog.
    EXPECT_EQ(static_cast<wincore::WindowObject*>(host), ProgramWindowOf(elsewhere));
    // Back inside the program the entry is corrected after all.
    FocusAndLeave(control);
    EXPECT_EQ("2100", Text(control));
}

TEST_F(NumericEdits, LeavingForCancelCorrectsWithoutAWord) {
    Control control(kOptionsCutOffField.id);
    Control cancel(IDCANCEL, "BUTTON");
    auto edit = MakeIntegerEdit(host, kOptionsCutOffField);
    ASSERT_TRUE(edit->BindTo(host->GetHandle()));
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("95"));
    PumpAll();
    SetFocus(control);
    SetFocus(cancel);
    PumpAll();
    EXPECT_EQ("89", Text(control));
    EXPECT_EQ(std::vector<UINT>{MB_ICONWARNING}, beeps.Beeps());
    EXPECT_TRUE(notes.Calls().empty()) << "the dialog is being left";
}

TEST_F(NumericEdits, FilterRefusesKeysWithABeep) {
    struct Case {
        bool decimal;
        const char* typed;
        const char* shown;
        size_t beeps;
    } cases[] = {
        {false, "19a5x", "195", 2},
        {false, "20-", "20", 1},
        {true, "-3.5", "-3.5", 0},
        {true, "+1 e5", "+1 5", 1},
        {true, "1,5", "15", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Control control(500);
        std::unique_ptr<owl::TEdit> edit;
        if (c.decimal) edit = MakeDecimalEdit(host, DecimalEditField{500, 9, -10000.0f, 10000.0f, 1.0f,
                                                                      kSignedDecimalCharacters});
        else edit = MakeIntegerEdit(host, IntegerEditField{500, 5, 0, 9999, 1, kDigitCharacters});
        ASSERT_TRUE(edit->BindTo(host->GetHandle()));
        beeps.Clear();
        for (const char* key = c.typed; *key; ++key) SendMessageA(control, WM_CHAR, static_cast<WPARAM>(*key), 1);
        SendMessageA(control, WM_CHAR, VK_BACK, 1);  // editing keys always pass
        EXPECT_EQ(std::string(c.shown).substr(0, std::string(c.shown).size() - 1), Text(control));
        EXPECT_EQ(std::vector<UINT>(c.beeps, MB_OK), beeps.Beeps());
        edit.reset();
    }
}

TEST_F(NumericEdits, TextLimitLeavesRoomForTheTerminator) {
    Control control(kTimeBarYearField.id);
    auto edit = MakeIntegerEdit(host, kTimeBarYearField);
    ASSERT_TRUE(edit->BindTo(host->GetHandle()));
    for (const char* key = "123456"; *key; ++key) SendMessageA(control, WM_CHAR, static_cast<WPARAM>(*key), 1);
    EXPECT_EQ("1234", Text(control));
}

TEST_F(NumericEdits, FocusControlReportsLeavingWithoutAnyCheck) {
    Control control(120, "BUTTON");
    myTControl button(host, 120);
    ASSERT_TRUE(button.BindTo(host->GetHandle()));
    FocusAndLeave(control);
    ASSERT_EQ(1u, host->posted.size());
    EXPECT_EQ(RegisterWindowMessageA("CM_REDROW_AND_PAR"), host->posted[0].message);
    host->posted.clear();
    SendMessageA(control, WM_KILLFOCUS, 0, 0);
    PumpAll();
    EXPECT_TRUE(host->posted.empty());
}

TEST_F(NumericEdits, OwnerDrawnButtonKeepsTheDefaultButtonRole) {
    // The views' buttons live in plain windows of the program.
    owl::TWindow view(nullptr, "view");
    view.Attr.style = WS_POPUP;
    ASSERT_TRUE(view.Create());
    TButtonMy help(&view, 9, "Help", 10, 70, 80, 22, false);
    ASSERT_TRUE(help.Create());
    HWND button = help.GetHandle();
    EXPECT_FALSE(help.isDefaultButton);
    // A plain push button answers as the system's own.
    EXPECT_EQ(static_cast<LRESULT>(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON), SendMessageA(button, WM_GETDLGCODE, 0, 0));
    SetWindowLongPtrA(button, GWL_STYLE, (GetWindowLongPtrA(button, GWL_STYLE) & ~0xFL) | BS_OWNERDRAW);
    EXPECT_EQ(static_cast<LRESULT>(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON), SendMessageA(button, WM_GETDLGCODE, 0, 0));
    EXPECT_EQ(0, SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE));
    EXPECT_TRUE(help.isCurrentDefault);
    EXPECT_EQ(static_cast<LRESULT>(DLGC_BUTTON | DLGC_DEFPUSHBUTTON), SendMessageA(button, WM_GETDLGCODE, 0, 0));
    // The style itself stays owner-drawn.
    EXPECT_EQ(BS_OWNERDRAW, GetWindowLongPtrA(button, GWL_STYLE) & 0xF);
    SendMessageA(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(help.isCurrentDefault);

    TButtonMy defaultButton(&view, 10, "OK", 100, 70, 80, 22, true);
    ASSERT_TRUE(defaultButton.Create());
    EXPECT_EQ(BS_DEFPUSHBUTTON, GetWindowLongPtrA(defaultButton.GetHandle(), GWL_STYLE) & 0xF);
    EXPECT_FALSE(defaultButton.isCurrentDefault);
    TButtonMy bound(host, 120);
    EXPECT_FALSE(bound.TransferEnabled());
}

}  // namespace
