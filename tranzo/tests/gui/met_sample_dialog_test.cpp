// The meteorological sample dialog in-process: its fields as shown, the
// leave-field checks with their beeps, the day-of-month rule, OK checking
// the focused field too, Cancel, and its help.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialog_typing.h"
#include "met_sample_dialog.h"
#include "seams.h"
#include "test_application.h"
#include "tranzo_ids.h"
#include "window_driver.h"

namespace {
const char kCaption[] = "Edit";

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// The window with the keyboard focus on the thread that runs `dialog`.
HWND FocusIn(HWND dialog) {
    // GetFocus would report the calling thread's focus, so the dialog's thread is asked instead.
    // The call fails unless cbSize is set; the result is then null, since info starts zeroed.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    return info.hwndFocus;
}

// Typing into one field and leaving it: its text afterwards, and the number
// of beeps heard so far.
struct Leave {
    int id;
    const char* typed;
    const char* shown;
    size_t beeps;
};

using Notes = std::vector<std::pair<int, std::string>>;

class MetSampleDialogTest : public ::testing::Test {
protected:
    // Runs the dialog on the ten variables; `drive` must close it.
    INT_PTR Run(const std::function<void(HWND)>& drive) {
        // The dialog gets the addresses of the fixture's variables, so what OK writes, or Cancel
        // leaves alone, can be read there once Run has returned.
        EditMetCDialog dialog(&year, &month, &day, &hour, &minute, &second, &pressure, &dry, &humidity, &zwet, nullptr);
        return RunModalWithDriver([&] { return dialog.DoModal(); },
                                  [&] {
                                      HWND hwnd = WaitForWindow(kCaption);
                                      ASSERT_NE(hwnd, nullptr);
                                      drive(hwnd);
                                      // Catches a drive that leaves the dialog open, for example
                                      // when a failed ASSERT returns from it early. Without the
                                      // click DoModal would not return.
                                      if (IsWindow(hwnd)) PostClick(hwnd, IDCANCEL);
                                  });
    }

    TestApplication application;
    // The test framework builds a new fixture for each test, so the beeps are counted from zero.
    wincore::BeepRecorder beeps;
    // 28 February 2001 is the last day of its month in a common year: 29 is one too many until the
    // year is changed to a leap year.
    int year = 2001, month = 2, day = 28, hour = 9, minute = 5, second = 0;
    float pressure = 1010.0f, dry = 20.0f, humidity = 50.0f, zwet = 0.0f;
};
}  // namespace

TEST_F(MetSampleDialogTest, FieldsShowTheVariablesWithTheirFormatsAndLimits) {
    Run([&](HWND dialog) {
        struct Shown {
            int id;
            const char* text;
            int limit;
        };
        // Whole numbers are padded to two characters, as in " 2", and readings show one decimal,
        // as in " 20.0". The third value is the number of characters the edit accepts.
        const Shown shown[] = {
            {IDC_SAMPLE_YEAR, "2001", 4},     {IDC_SAMPLE_MONTH, " 2", 3},         {IDC_SAMPLE_DAY, "28", 3},
            {IDC_SAMPLE_HOUR, " 9", 3},       {IDC_SAMPLE_MINUTE, " 5", 3},        {IDC_SAMPLE_SECOND, " 0", 3},
            {IDC_SAMPLE_PRESSURE, "1010.0", 7}, {IDC_SAMPLE_DRY_TEMPERATURE, " 20.0", 6},
            {IDC_SAMPLE_HUMIDITY, " 50.0", 5}, {IDC_SAMPLE_ZENITH_WET_DELAY, "  0.0", 6},
        };
        for (const Shown& s : shown) {
            EXPECT_EQ(TextOf(Item(dialog, s.id)), s.text) << s.id;
            EXPECT_EQ(SendMessageA(Item(dialog, s.id), EM_GETLIMITTEXT, 0, 0), s.limit) << s.id;
        }
    });
}

TEST_F(MetSampleDialogTest, DayOfMonthFollowsYearMonthAndDay) {
    Run([&](HWND dialog) {
        // The rows build on one another, and the last number is a running total, so a repeated
        // number means a silent row. In 2001 a day of 29 falls to 28; in 2000 it stays; going back
        // to 2001 leaves the year as typed but takes the day to 28, which is the second beep. 1975
        // rises to 1980, and 31 then falls to 29.
        const Leave leaves[] = {
            {IDC_SAMPLE_DAY, "29", "28", 1},      // 29 February 2001
            {IDC_SAMPLE_YEAR, "2000", "2000", 1},
            {IDC_SAMPLE_DAY, "29", "29", 1},      // 29 February 2000
            {IDC_SAMPLE_YEAR, "2001", "2001", 2},  // leaving the year checks the day: 28
            {IDC_SAMPLE_YEAR, "1975", "1980", 3},
            {IDC_SAMPLE_DAY, "31", "29", 4},      // checked with 1980, a leap year
            {IDC_SAMPLE_MONTH, "13", "12", 5},
            {IDC_SAMPLE_MONTH, "0", "1", 6},
        };
        for (const Leave& leave : leaves) {
            // The focus moves on to the hour, which holds 9, so the field arrived at adds no beep
            // of its own.
            EXPECT_EQ(TypeAndLeave(dialog, leave.id, leave.typed, IDC_SAMPLE_HOUR), leave.shown) << leave.typed;
            EXPECT_EQ(beeps.Beeps().size(), leave.beeps) << leave.typed;
            // Each beep's note comes once the focus has moved.
            EXPECT_TRUE(WaitUntil([&] { return application.notes.Calls().size() == leave.beeps; })) << leave.typed;
        }
    });
    // Six beeps for eight rows: 2000 and the first 29 in a leap year pass in silence.
    EXPECT_EQ(beeps.Beeps(), std::vector<UINT>(6, MB_ICONASTERISK));
    // Each value taken to a bound says on its field what the field takes,
    // without a message box.
    EXPECT_EQ(application.Notes(), (Notes{
                                       {IDC_SAMPLE_DAY, "Please enter a value from 1 to 28."},
                                       {IDC_SAMPLE_DAY, "Please enter a value from 1 to 28."},
                                       {IDC_SAMPLE_YEAR, "Please enter a value from 1980 to 2070."},
                                       {IDC_SAMPLE_DAY, "Please enter a value from 1 to 29."},
                                       {IDC_SAMPLE_MONTH, "Please enter a value from 1 to 12."},
                                       {IDC_SAMPLE_MONTH, "Please enter a value from 1 to 12."},
                                   }));
    EXPECT_TRUE(application.boxes.Calls().empty());
}

TEST_F(MetSampleDialogTest, EmptyFieldsAndReadingsOutOfRange) {
    Run([&](HWND dialog) {
        // An empty hour or second silently becomes 0, which is a legal value, while an empty day
        // becomes 1 with a beep. An empty pressure is a silent 0 too. Readings beyond a bound are
        // rewritten, -3 as "  0.0" and -301 as "-300.0", but 100 is the humidity's upper bound
        // itself and stays as typed.
        const Leave leaves[] = {
            {IDC_SAMPLE_HOUR, "", "0", 0},  // an empty hour is 0 without a beep
            {IDC_SAMPLE_SECOND, "  ", "0", 0},
            {IDC_SAMPLE_DAY, "", "1", 1},
            {IDC_SAMPLE_PRESSURE, "200000", "100000", 2},
            {IDC_SAMPLE_PRESSURE, "", "     0", 2},
            {IDC_SAMPLE_HUMIDITY, "-3", "  0.0", 3},
            {IDC_SAMPLE_HUMIDITY, "100", "100", 3},
            {IDC_SAMPLE_ZENITH_WET_DELAY, "-301", "-300.0", 4},
        };
        for (const Leave& leave : leaves) {
            EXPECT_EQ(TypeAndLeave(dialog, leave.id, leave.typed, IDC_SAMPLE_MINUTE), leave.shown) << leave.typed;
            EXPECT_EQ(beeps.Beeps().size(), leave.beeps) << leave.typed;
            // Each beep's note comes once the focus has moved.
            EXPECT_TRUE(WaitUntil([&] { return application.notes.Calls().size() == leave.beeps; })) << leave.typed;
        }
    });
    EXPECT_EQ(beeps.Beeps(), std::vector<UINT>(4, MB_ICONASTERISK));
    // The empty day is reported with the range 1 to 31 although the month is February; the month's
    // own length appears in the note when the day is too high for it.
    EXPECT_EQ(application.Notes(), (Notes{
                                       {IDC_SAMPLE_DAY, "Please enter a value from 1 to 31."},
                                       {IDC_SAMPLE_PRESSURE, "Please enter a value from -10000 to 100000."},
                                       {IDC_SAMPLE_HUMIDITY, "Please enter a value from 0.0 to 100.0."},
                                       {IDC_SAMPLE_ZENITH_WET_DELAY, "Please enter a value from -300.0 to 300.0."},
                                   }));
    EXPECT_TRUE(application.boxes.Calls().empty());
}

TEST_F(MetSampleDialogTest, OkChecksTheFocusedFieldAndTakesTheValues) {
    // OK is given twice. The first one finds a value to correct and keeps the dialog open, the
    // second finds nothing and closes it.
    INT_PTR result = Run([&](HWND dialog) {
        TypeAndLeave(dialog, IDC_SAMPLE_DRY_TEMPERATURE, "-12.5", IDC_SAMPLE_MONTH);
        TypeAndLeave(dialog, IDC_SAMPLE_DAY, "31", IDC_SAMPLE_MONTH);  // 31 February 2001 becomes 28
        EXPECT_TRUE(WaitUntil([&] { return application.notes.Calls().size() == 1; }));
        TypeText(dialog, IDC_SAMPLE_MONTH, "13");                         // still focused when OK comes
        // Drops the day's note, so that what is found below comes from OK itself. The wait above
        // matters: a note still on its way would arrive after the clearing and be counted.
        application.notes.Clear();
        // Sent, so the checks made by OK are finished when the call returns and the window can be
        // looked at immediately.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // OK took the month to 12 and said so at the field: the dialog stays
        // for a look.
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_EQ(TextOf(Item(dialog, IDC_SAMPLE_MONTH)), "12");
        EXPECT_EQ(application.Notes(), (Notes{{IDC_SAMPLE_MONTH, "Please enter a value from 1 to 12."}}));
        ExpectBalloonAt(Item(dialog, IDC_SAMPLE_MONTH), "Please enter a value from 1 to 12.");
        EXPECT_EQ(Item(dialog, IDC_SAMPLE_MONTH), FocusIn(dialog));
        // The month now reads 12 and is in range, so this OK stores the values and ends the
        // dialog.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(application.boxes.Calls().empty());
    // The day was cut to 28 while the month was February and stays so, although December would
    // have allowed the 31 that was typed.
    EXPECT_EQ(month, 12);
    EXPECT_EQ(day, 28);
    EXPECT_EQ(year, 2001);
    EXPECT_FLOAT_EQ(dry, -12.5f);
    EXPECT_FLOAT_EQ(pressure, 1010.0f);
}

TEST_F(MetSampleDialogTest, CancelLeavesTheVariablesUntouched) {
    // The year has been left and so already checked, while the pressure still has the focus.
    // Neither value may reach the variables.
    INT_PTR result = Run([&](HWND dialog) {
        TypeAndLeave(dialog, IDC_SAMPLE_YEAR, "2010", IDC_SAMPLE_MONTH);
        TypeText(dialog, IDC_SAMPLE_PRESSURE, "900");
        PostClick(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(year, 2001);
    EXPECT_FLOAT_EQ(pressure, 1010.0f);
}

TEST_F(MetSampleDialogTest, HelpAndContextHelp) {
    wincore::HelpRecorder help;
    Run([&](HWND dialog) {
        SendMessageA(dialog, WM_COMMANDHELP, 0, 0);
        SendMessageA(dialog, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Item(dialog, IDOK)), 0);
        SendMessageA(dialog, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Item(dialog, IDC_SAMPLE_YEAR)), 0);
        SendMessageA(dialog, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Item(dialog, IDC_SAMPLE_ZENITH_WET_DELAY)), 0);
        // Posted like real keystrokes, so they pass through the dialog's message loop. That is why
        // the fifth request is awaited before Run closes the dialog.
        PostMessageA(Item(dialog, IDC_SAMPLE_MONTH), WM_KEYDOWN, VK_F1, 0);
        PostMessageA(Item(dialog, IDC_SAMPLE_MONTH), WM_KEYUP, VK_F1, 0xC0000000);
        WaitUntil([&] { return help.Requests().size() == 5; }, 2000);
    });
    auto requests = help.Requests();
    ASSERT_EQ(requests.size(), 5u);
    // One entry per request in the order made. The year has no topic of its own and gives
    // HELP_NO_TOPIC; F1 in the month field gives the dialog's topic, like the first request.
    const DWORD contexts[] = {HELP_MET_SAMPLE, HELP_SAMPLE_OK, HELP_NO_TOPIC, HELP_SAMPLE_ZENITH_WET_DELAY, HELP_MET_SAMPLE};
    const UINT commands[] = {HELP_CONTEXT, HELP_CONTEXTMENU, HELP_CONTEXTMENU, HELP_CONTEXTMENU, HELP_CONTEXT};
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].command, commands[i]) << i;
        EXPECT_EQ(requests[i].context, contexts[i]) << i;
    }
}
