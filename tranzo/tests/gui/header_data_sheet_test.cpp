// The header-data sheet in-process under a fixed time zone: the Obs page's
// clamps and formats, Save, Cancel and Apply with the applied flag, command
// 7, the Met page's sample line and its editing through the sample dialog,
// and the help contexts.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "dialog_typing.h"
#include "header_data_sheet.h"
#include "met_sample_line.h"
#include "seams.h"
#include "test_application.h"
#include "tranzo_ids.h"
#include "window_driver.h"

namespace {
// The sheet and the sample dialog are found by these captions, so they have to match the window
// titles exactly.
const char kCaption[] = "Additional info for selected files";
const char kSampleCaption[] = "Edit";

// 2001-04-30 17:00:00 UTC.
constexpr int32_t kSampleTime = 988650000;

// Each part gets its own recognisable text, so a value landing on the wrong page shows up. 1.5 and
// 1.25 are exact as floats, which keeps rounding out of the texts compared.
dataObsNavMet TestRecord() {
    dataObsNavMet record;
    record.obsData.stationName = "PILLAR 7";
    record.obsData.observer = "AK";
    record.obsData.offsetNorth = 1.5f;
    record.obsData.deltaVertical = 1.25f;
    record.navData.agency = "NAV AGENCY";
    record.metData.stationName = "MET STATION";
    record.metData.samples = {dataMetCurrent(1013.2f, 21.5f, 60.0f, 110.0f, kSampleTime)};
    return record;
}

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

HWND CurrentPage(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// `index` counts from 0 in the order Run adds the pages: 0 Obs, 1 Nav, 2 Met. A page's window is
// made on its first showing, so handles are taken from here and not in advance. If the current
// page refuses to be left, the handle returned is still that page's.
HWND ShowPage(HWND sheet, int index) {
    SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return CurrentPage(sheet);
}

std::string ListLine(HWND list, int index) {
    // LB_GETTEXT is given no buffer size, so the buffer must hold the longest line; the sample
    // line checked below has 114 characters.
    char text[512] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// Sets TZ for as long as the object lives and puts the former value back at the end, so that other
// tests in the process keep their zone.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        // Copied into a string because the pointer from getenv need not survive the next change of
        // the environment.
        saved_ = old ? old : "";
        _putenv_s("TZ", zone);
        // The C library reads TZ again only on this call; setting the variable alone would not
        // reliably change local time conversions.
        _tzset();
    }
    ~TimeZone() {
        _putenv_s("TZ", saved_.c_str());
        _tzset();
    }

private:
    std::string saved_;
};

class HeaderDataSheetTest : public ::testing::Test {
protected:
    // Runs the sheet on `record`; `drive` gets its window once it is up and
    // must close it. Returns the sheet's result.
    INT_PTR Run(const std::function<void(HWND)>& drive, const char* caption = kCaption) {
        // Made on the heap and kept after closing, since the tests read the pages' data and
        // WasApplied once the sheet's window is gone. A test that calls Run twice must delete the
        // first sheet itself.
        sheet_ = new CMyPropertySheet1(record, caption, nullptr);
        // The order of these calls fixes the page indexes used with ShowPage.
        sheet_->AddPage(&sheet_->pageObs);
        sheet_->AddPage(&sheet_->pageNav);
        sheet_->AddPage(&sheet_->pageMet);
        // The window is found by its title; with an empty caption the sheet shows the one from its
        // resource instead.
        const std::string title = caption[0] ? caption : "EDIT DATE";
        return RunModalWithDriver([&] { return sheet_->DoModal(); },
                                  [&] {
                                      HWND hwnd = WaitForWindow(title.c_str());
                                      ASSERT_NE(hwnd, nullptr);
                                      drive(hwnd);
                                      // A `drive` that only looks, or stops early at a failed
                                      // assertion, leaves the sheet open. Cancelling it here ends
                                      // the modal loop, so such a run returns IDCANCEL.
                                      if (IsWindow(hwnd)) PostClick(hwnd, IDC_HEADER_CANCEL);
                                  });
    }
    // Also right for a test that never ran a sheet, as deleting a null pointer does nothing.
    void TearDown() override { delete sheet_; }

    // Declared first, so the zone is in force before the other members are built and is restored
    // after they are gone.
    TimeZone zone{"UTC0"};
    TestApplication application;
    // Tests may change it before Run, which builds the sheet from it.
    dataObsNavMet record = TestRecord();
    CMyPropertySheet1* sheet_ = nullptr;
};
}  // namespace

TEST_F(HeaderDataSheetTest, CaptionTabsButtonsAndFirstPage) {
    Run([&](HWND sheet) {
        EXPECT_EQ(TextOf(Item(sheet, IDC_HEADER_SAVE)), "Sa&ve");
        EXPECT_EQ(TextOf(Item(sheet, IDC_HEADER_CANCEL)), "&Cancel");
        EXPECT_EQ(TextOf(Item(sheet, IDC_HEADER_HELP)), "&Help");
        EXPECT_FALSE(IsWindowEnabled(Item(sheet, IDC_HEADER_APPLY))) << "nothing changed yet";
        HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
        EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
        HWND obs = CurrentPage(sheet);
        // Ties the window the sheet reports to the page object, so later tests can use either.
        EXPECT_EQ(obs, sheet_->pageObs.m_hWnd);
        EXPECT_EQ(TextOf(Item(obs, IDC_OBS_STATION_NAME)), "PILLAR 7");
        // The number is padded to nine places, enough for "1000.0000" or "-100.0000". The vertical
        // delta gets eight, enough for "-10.0000", which is why it has one blank less.
        EXPECT_EQ(TextOf(Item(obs, IDC_OBS_OFFSET_NORTH)), "   1.5000");
        EXPECT_EQ(TextOf(Item(obs, IDC_OBS_DELTA_VERTICAL)), "  1.2500");
        EXPECT_EQ(SendMessageA(Item(obs, IDC_OBS_STATION_NAME), EM_GETLIMITTEXT, 0, 0), 60);
        // Nine characters, the length of "1000.0000".
        EXPECT_EQ(SendMessageA(Item(obs, IDC_OBS_OFFSET_EAST), EM_GETLIMITTEXT, 0, 0), 9);
        EXPECT_EQ(sheet_->pageMet.m_hWnd, nullptr) << "pages are made when first shown";
    });
}

TEST_F(HeaderDataSheetTest, EmptyCaptionShowsTheResourceCaption) {
    // The sheet is only looked at, so Run's own Cancel gives the result.
    EXPECT_EQ(Run([](HWND sheet) { EXPECT_EQ(TextOf(sheet), "EDIT DATE"); }, ""), IDCANCEL);
}

TEST_F(HeaderDataSheetTest, ObsNumberFieldsAreClampedWithABeepWhenLeft) {
    // Alive for the whole run, so it also hears the beep that Save causes.
    wincore::BeepRecorder beeps;
    INT_PTR result = Run([&](HWND sheet) {
        HWND obs = CurrentPage(sheet);
        struct Leave {
            int id;
            const char* typed;
            const char* shown;  // the text after leaving
            size_t beeps;       // beeps so far
        };
        // Values are judged when the focus leaves. 2000 is above 1000 and becomes the bound,
        // written with four decimals; -5 is in range and stays as typed. 1000 is the bound itself
        // and is accepted without a beep, while -10.5 falls to -10. "abc" is no number and is left
        // alone. That makes two beeps in all.
        const Leave leaves[] = {
            {IDC_OBS_OFFSET_NORTH, "2000", "1000.0000", 1}, {IDC_OBS_OFFSET_NORTH, "-5", "-5", 1},
            {IDC_OBS_OFFSET_EAST, "1000", "1000", 1},       {IDC_OBS_RADIUS, "-10.5", "-10.0000", 2},
            {IDC_OBS_SLANT_DISTANCE, "abc", "abc", 2},
        };
        for (const Leave& leave : leaves) {
            // Moving the focus to the station name is what sets off the check of the field.
            EXPECT_EQ(TypeAndLeave(obs, leave.id, leave.typed, IDC_OBS_STATION_NAME), leave.shown) << leave.typed;
            EXPECT_EQ(beeps.Beeps().size(), leave.beeps) << leave.typed;
            // Each beep's note comes once the focus has moved.
            EXPECT_TRUE(WaitUntil([&] { return application.notes.Calls().size() == leave.beeps; })) << leave.typed;
        }
        using Notes = std::vector<std::pair<int, std::string>>;
        // Two notes for five fields: values in range and text that is no number bring up none. The
        // text names the range of the field concerned.
        EXPECT_EQ(application.Notes(), (Notes{
                                           {IDC_OBS_OFFSET_NORTH, "Please enter a value from -100.0000 to 1000.0000."},
                                           {IDC_OBS_RADIUS, "Please enter a value from -10.0000 to 100.0000."},
                                       }));
        // Saving with a value still in its field and out of range: taken to
        // its bound, explained at the field, and the sheet stays.
        application.notes.Clear();
        TypeText(obs, IDC_OBS_DELTA_VERTICAL, "250");
        // The command is sent straight to the sheet, so the focus never leaves the field and Save
        // itself has to check the value. A real click would move the focus first and the value
        // would be corrected before Save ran.
        SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDC_HEADER_SAVE, BN_CLICKED), 0);
        EXPECT_TRUE(IsWindow(sheet));
        EXPECT_EQ(TextOf(Item(obs, IDC_OBS_DELTA_VERTICAL)), "100.0000");
        EXPECT_EQ(application.Notes(),
                  (Notes{{IDC_OBS_DELTA_VERTICAL, "Please enter a value from -10.0000 to 100.0000."}}));
        // In range this time and still not left, so the final Save must read it from the field.
        TypeText(obs, IDC_OBS_DELTA_VERTICAL, "1.25");
        EXPECT_TRUE(IsWindowEnabled(Item(sheet, IDC_HEADER_APPLY))) << "typing marks the page modified";
        SendMessageA(Item(obs, IDC_OBS_COMMENTS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("  two blanks  "));
        PostMessageA(Item(obs, IDC_OBS_ALL_OPTIONAL_HEADERS), BM_CLICK, 0, 0);
        // The click was posted, so the box is ticked some time later; saving before that could
        // store the old state.
        EXPECT_TRUE(WaitUntil([&] { return IsDlgButtonChecked(obs, IDC_OBS_ALL_OPTIONAL_HEADERS) == BST_CHECKED; }));
        PostClick(sheet, IDC_HEADER_SAVE);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(application.boxes.Calls().empty());
    // Two beeps from leaving fields and one from the refused Save.
    EXPECT_EQ(beeps.Beeps(), (std::vector<UINT>{MB_ICONASTERISK, MB_ICONASTERISK, MB_ICONASTERISK}));
    const ObsAdditionalData& obs = sheet_->pageObs.GetData();
    // The field still showed "-5" unformatted; what is saved is the number it stands for.
    EXPECT_FLOAT_EQ(obs.offsetNorth, -5.0f);
    EXPECT_FLOAT_EQ(obs.offsetEast, 1000.0f);
    EXPECT_FLOAT_EQ(obs.radius, -10.0f);
    EXPECT_FLOAT_EQ(obs.slantDistance, 0.0f) << "no number saves 0";
    EXPECT_FLOAT_EQ(obs.deltaVertical, 1.25f);
    // Blanks around the text are kept.
    EXPECT_EQ(obs.comments, "  two blanks  ");
    EXPECT_EQ(obs.stationName, "PILLAR 7");
    EXPECT_EQ(obs.allOptionalHeaders, 1);
    // Saving does not count as applying; the flag is for the Apply button.
    EXPECT_EQ(sheet_->WasApplied(), 0);
}

TEST_F(HeaderDataSheetTest, ApplyThenCancelKeepsTheAppliedParts) {
    INT_PTR result = Run([&](HWND sheet) {
        HWND nav = ShowPage(sheet, 1);
        SendMessageA(Item(nav, IDC_NAV_COMMENTS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("applied"));
        HWND apply = Item(sheet, IDC_HEADER_APPLY);
        // Setting the text was enough to mark the page as modified, without any key being typed.
        ASSERT_TRUE(IsWindowEnabled(apply));
        PostMessageA(apply, BM_CLICK, 0, 0);
        // Apply was posted. Without this wait the second text could be in the field before Apply
        // reads it, and "not applied" would be saved.
        ASSERT_TRUE(WaitUntil([&] { return sheet_->WasApplied() == 1; }));
        SendMessageA(Item(nav, IDC_NAV_COMMENTS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("not applied"));
        PostClick(sheet, IDC_HEADER_CANCEL);
    });
    // The result is that of Cancel even though data has changed, so a caller must ask WasApplied
    // as well.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(sheet_->WasApplied(), 1);
    // Cancel drops what was typed after Apply but does not undo what Apply had stored.
    EXPECT_EQ(sheet_->pageNav.GetData().comments, "applied");
    EXPECT_EQ(sheet_->pageNav.GetData().agency, "NAV AGENCY");
}

TEST_F(HeaderDataSheetTest, CancelWithoutApplyLeavesThePartsAsConstructed) {
    INT_PTR result = Run([&](HWND sheet) {
        HWND obs = CurrentPage(sheet);
        SendMessageA(Item(obs, IDC_OBS_OBSERVER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("changed"));
        // The close command of the title bar, which must act like the Cancel button.
        PostMessageA(sheet, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(sheet_->WasApplied(), 0);
    // The changed text stayed in the control and never reached the page's data.
    EXPECT_EQ(sheet_->pageObs.GetData().observer, "AK");
}

TEST_F(HeaderDataSheetTest, CommandSevenAppliesEveryShownPageAndEndsWithSeven) {
    INT_PTR result = Run([&](HWND sheet) {
        HWND nav = ShowPage(sheet, 1);
        SendMessageA(Item(nav, IDC_NAV_AGENCY), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("ALL SETS"));
        // Goes back to the first page, so that one changed page is hidden and the other is showing
        // when the command comes.
        HWND obs = ShowPage(sheet, 0);
        SendMessageA(Item(obs, IDC_OBS_STATION_NUMBER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("42"));
        SendMessageA(sheet, WM_COMMAND, ID_HEADER_APPLY_TO_ALL, 0);
    });
    // The sheet ends with the command's own id, which lets a caller tell this ending from Save and
    // Cancel.
    EXPECT_EQ(result, ID_HEADER_APPLY_TO_ALL);
    EXPECT_EQ(sheet_->WasApplied(), 0) << "the Apply that command 7 sends is not the button's";
    // Taken from a page that was not in front at the time.
    EXPECT_EQ(sheet_->pageNav.GetData().agency, "ALL SETS");
    EXPECT_EQ(sheet_->pageObs.GetData().stationNumber, "42");
}

TEST_F(HeaderDataSheetTest, AnUnvisitedMetPageSavesItsPartUnchanged) {
    // Differs from the usual record in every number, so the values found afterwards must have come
    // through the sheet from here.
    record.metData.samples = {dataMetCurrent(999.0f, 1.0f, 2.0f, 3.0f, 123456789)};
    EXPECT_EQ(Run([&](HWND sheet) { PostClick(sheet, IDC_HEADER_SAVE); }), IDOK);
    // The page never had a window, so there were no controls to read and its data must be what it
    // was built with.
    EXPECT_EQ(sheet_->pageMet.m_hWnd, nullptr);
    const MetAdditionalData& met = sheet_->pageMet.GetData();
    ASSERT_EQ(met.samples.size(), 1u);
    EXPECT_EQ(met.samples[0].time, 123456789);
    EXPECT_FLOAT_EQ(met.samples[0].pressure, 999.0f);
    EXPECT_EQ(met.stationName, "MET STATION");
}

TEST_F(HeaderDataSheetTest, MetPageShowsOneSelectedSampleLineWithoutAddOrDelete) {
    Run([&](HWND sheet) {
        HWND met = ShowPage(sheet, 2);
        HWND list = Item(met, IDC_MET_SAMPLES);
        ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
        // One line carries the whole sample: date, time, and four numbers with one decimal. Parts
        // below ten are padded with a blank, so April reads " 4" and the full hour "17: 0: 0". The
        // hour is 17 because the fixture's zone is UTC.
        EXPECT_EQ(ListLine(list, 0), std::string(13, ' ') + "2001: 4:30" + std::string(10, ' ') + "17: 0: 0" +
                                         std::string(8, ' ') + "1013.2" + std::string(14, ' ') + " 21.5" +
                                         std::string(15, ' ') + " 60.0" + std::string(15, ' ') + "110.0");
        // Hidden and disabled both, so neither a click nor an access key can reach them.
        for (int id : {IDC_MET_ADD, IDC_MET_DELETE}) {
            EXPECT_FALSE(IsWindowVisible(Item(met, id))) << id;
            EXPECT_FALSE(IsWindowEnabled(Item(met, id))) << id;
        }
        EXPECT_TRUE(IsWindowVisible(Item(met, IDC_MET_EDIT)));
        EXPECT_EQ(TextOf(Item(met, IDC_MET_STATION_NAME)), "MET STATION");
    });
}

TEST_F(HeaderDataSheetTest, EditedSampleReplacesItsLineAndIsSavedAsLocalTime) {
    wincore::BeepRecorder beeps;
    INT_PTR result = Run([&](HWND sheet) {
        HWND met = ShowPage(sheet, 2);
        PostClick(met, IDC_MET_EDIT);
        // The sample dialog is modal on top of the sheet, so it is found by its own caption, not
        // through the page.
        HWND dialog = WaitForWindow(kSampleCaption);
        ASSERT_NE(dialog, nullptr);
        // The fields come from splitting kSampleTime in the fixed zone, with the same padding as
        // the list line.
        EXPECT_EQ(TextOf(Item(dialog, IDC_SAMPLE_YEAR)), "2001");
        EXPECT_EQ(TextOf(Item(dialog, IDC_SAMPLE_MONTH)), " 4");
        EXPECT_EQ(TextOf(Item(dialog, IDC_SAMPLE_HOUR)), "17");
        EXPECT_EQ(TextOf(Item(dialog, IDC_SAMPLE_PRESSURE)), "1013.2");
        EXPECT_EQ(TextOf(Item(dialog, IDC_SAMPLE_HUMIDITY)), " 60.0");
        // The limit follows the month: April has 30 days, so 31 becomes 30 with the first beep.
        TypeAndLeave(dialog, IDC_SAMPLE_DAY, "31", IDC_SAMPLE_HOUR);
        EXPECT_EQ(TextOf(Item(dialog, IDC_SAMPLE_DAY)), "30");
        TypeAndLeave(dialog, IDC_SAMPLE_HOUR, "6", IDC_SAMPLE_PRESSURE);
        // Above the bound of 100000, so it is cut to that with the second beep. The hour 6 in
        // between is accepted silently.
        TypeAndLeave(dialog, IDC_SAMPLE_PRESSURE, "200000", IDC_SAMPLE_HUMIDITY);
        EXPECT_EQ(TextOf(Item(dialog, IDC_SAMPLE_PRESSURE)), "100000");
        PostClick(dialog, IDOK);
        // The line is looked at only after the dialog has gone, as OK replaces it on the way out.
        ASSERT_TRUE(WaitUntil([] { return CountWindows(kSampleCaption) == 0; }));
        HWND list = Item(met, IDC_MET_SAMPLES);
        // Still one line, so the edited sample took the old one's place, and it is selected again.
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
        // Eight blanks stand before the pressure as they did before the edit, so a longer number
        // lengthens the line and is not cut.
        EXPECT_NE(ListLine(list, 0).find("2001: 4:30           6: 0: 0        100000.0"), std::string::npos)
            << ListLine(list, 0);
        EXPECT_TRUE(IsWindowEnabled(Item(sheet, IDC_HEADER_APPLY)));
        PostClick(sheet, IDC_HEADER_SAVE);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(beeps.Beeps().size(), 2u);
    const MetAdditionalData& met = sheet_->pageMet.GetData();
    ASSERT_EQ(met.samples.size(), 1u);
    // 17:00 became 6:00 on the same day, 11 hours earlier: 988650000 - 39600 = 988610400.
    EXPECT_EQ(met.samples[0].time, kSampleTime - 11 * 3600);  // 2001-04-30 06:00:00 UTC
    EXPECT_FLOAT_EQ(met.samples[0].pressure, 100000.0f);
    // A field that was not edited comes through the dialog unchanged.
    EXPECT_FLOAT_EQ(met.samples[0].zenithWetDelay, 110.0f);
}

TEST_F(HeaderDataSheetTest, DoubleClickOpensTheDialogAndItsCancelChangesNothing) {
    INT_PTR result = Run([&](HWND sheet) {
        HWND met = ShowPage(sheet, 2);
        HWND list = Item(met, IDC_MET_SAMPLES);
        const std::string before = ListLine(list, 0);
        // Posts the notice that the list box gives its page on a double click, with the list as
        // its sender.
        PostMessageA(met, WM_COMMAND, MAKEWPARAM(IDC_MET_SAMPLES, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
        HWND dialog = WaitForWindow(kSampleCaption);
        ASSERT_NE(dialog, nullptr);
        // Changed before the cancel, so an unchanged line proves that the dialog's values were
        // thrown away.
        SendMessageA(Item(dialog, IDC_SAMPLE_YEAR), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2010"));
        PostClick(dialog, IDCANCEL);
        ASSERT_TRUE(WaitUntil([] { return CountWindows(kSampleCaption) == 0; }));
        EXPECT_EQ(ListLine(list, 0), before);
        PostClick(sheet, IDC_HEADER_SAVE);
    });
    EXPECT_EQ(result, IDOK);
    // `at` throws on an empty list, which fails the test in place of reading past the end.
    EXPECT_EQ(sheet_->pageMet.GetData().samples.at(0).time, kSampleTime);
}

TEST_F(HeaderDataSheetTest, ASampleBeyondA32BitTimeIsSavedAsMinusOneAndReopensWithoutADate) {
    Run([&](HWND sheet) {
        HWND met = ShowPage(sheet, 2);
        PostClick(met, IDC_MET_EDIT);
        HWND dialog = WaitForWindow(kSampleCaption);
        ASSERT_NE(dialog, nullptr);
        // 2040-01-01 00:00:00 UTC is second 2208988800, above the largest signed 32-bit value
        // 2147483647, which is reached in January 2038. The fields accept the date; the time
        // cannot be stored.
        TypeAndLeave(dialog, IDC_SAMPLE_YEAR, "2040", IDC_SAMPLE_MONTH);
        TypeAndLeave(dialog, IDC_SAMPLE_MONTH, "1", IDC_SAMPLE_DAY);
        TypeAndLeave(dialog, IDC_SAMPLE_DAY, "1", IDC_SAMPLE_HOUR);
        for (int id : {IDC_SAMPLE_HOUR, IDC_SAMPLE_MINUTE, IDC_SAMPLE_SECOND})
            SendMessageA(Item(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0"));
        PostClick(dialog, IDOK);
        ASSERT_TRUE(WaitUntil([] { return CountWindows(kSampleCaption) == 0; }));
        PostClick(sheet, IDC_HEADER_SAVE);
    });
    ASSERT_EQ(sheet_->pageMet.GetData().samples.at(0).time, -1);

    // Feeds the saved part back in, as when the sheet is opened again on the same files. It has to
    // be copied before the sheet that holds it is deleted.
    record.metData = sheet_->pageMet.GetData();
    // Run will store a new sheet in this pointer and TearDown deletes only the last one.
    delete sheet_;
    sheet_ = nullptr;
    EXPECT_EQ(Run([&](HWND sheet) {
                  HWND met = ShowPage(sheet, 2);
                  // A time of -1 shows as zeros; it is not turned into the last second of 1969.
                  EXPECT_NE(ListLine(Item(met, IDC_MET_SAMPLES), 0).find("   0: 0: 0"), std::string::npos);
                  PostClick(sheet, IDC_HEADER_SAVE);
              }),
              IDOK);
    // Saving the zeros unedited keeps -1, so opening and saving again does not turn a missing date
    // into a real one.
    EXPECT_EQ(sheet_->pageMet.GetData().samples.at(0).time, -1);
    // Only the time was lost; the measured values survive both rounds.
    EXPECT_FLOAT_EQ(sheet_->pageMet.GetData().samples.at(0).pressure, 1013.2f);
}

TEST_F(HeaderDataSheetTest, HelpOnEachPageAndContextHelpOfTheControls) {
    wincore::HelpRecorder help;
    Run([&](HWND sheet) {
        for (int page = 0; page < 3; ++page) {
            ShowPage(sheet, page);
            PostClick(sheet, IDC_HEADER_HELP);
            // The click is handled later on, so each request is awaited before the page changes;
            // otherwise the help could be asked for with the next page in front.
            ASSERT_TRUE(WaitUntil([&] { return help.Requests().size() == static_cast<size_t>(page + 1); }));
        }
        HWND obs = ShowPage(sheet, 0);
        SendMessageA(obs, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Item(obs, IDC_OBS_OFFSET_NORTH)), 0);
        SendMessageA(obs, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Item(obs, IDC_OBS_STATION_NAME)), 0);
        HWND met = ShowPage(sheet, 2);
        SendMessageA(met, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Item(met, IDC_MET_EDIT)), 0);
        // Sent to the sheet and not to a page, because Apply is one of the sheet's own buttons.
        SendMessageA(sheet, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Item(sheet, IDC_HEADER_APPLY)), 0);
    });
    auto requests = help.Requests();
    // Three Help clicks, two controls on Obs, one on Met and one on the sheet. The table below has
    // the same seven entries, and this assertion keeps the indexes inside it.
    ASSERT_EQ(requests.size(), 7u);
    struct Expected {
        UINT command;
        DWORD context;
    };
    // In the order of asking. The station name has no topic of its own but still leads to a call,
    // with HELP_NO_TOPIC as its context.
    const Expected expected[] = {
        {HELP_CONTEXT, HELP_OBS_PAGE},        {HELP_CONTEXT, HELP_NAV_PAGE},        {HELP_CONTEXT, HELP_MET_PAGE},
        {HELP_CONTEXTMENU, HELP_OFFSET_NORTH}, {HELP_CONTEXTMENU, HELP_NO_TOPIC}, {HELP_CONTEXTMENU, HELP_MET_EDIT},
        {HELP_CONTEXTMENU, HELP_HEADER_APPLY},
    };
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].command, expected[i].command) << i;
        EXPECT_EQ(requests[i].context, expected[i].context) << i;
        // Page help and control help both open the same help file.
        EXPECT_EQ(requests[i].file, "C:\\TOOLS\\tranzo.hlp") << i;
    }
}
