// The Site Editor run by the planner's Sites command with the program's
// own dialog set, driven by messages from its modal loop: deleting,
// renaming, copying and pasting sites, the questions of Select and of a
// selection change, the field checks, the obstruction mark, the map
// picker, Cancel's undo, and an edited position reaching the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "calculator.h"
#include "change_flags.h"
#include "dib_canvas.h"
#include "map_picker_dialog.h"
#include "modal_driver.h"
#include "planner_fixture.h"
#include "program_dialogs.h"
#include "site_editor_dialog.h"
#include "site_editor_rules.h"
#include "site_list.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

// ---- the rules without a window

TEST(SiteEditorRules, NameChecksOfTheEditedAndOfAnAddedSite) {
    // The last two columns differ in what they compare against: the edit check passes over the
    // site's own entry, the add check compares with the whole list. So "QUAY" for site 0 is valid
    // as a rename and taken as a new site.
    const std::vector<std::string> names = {"Quay", "Pier", "Tower"};
    struct Case {
        int edited;
        const char* name;
        SiteNameCheck edit;
        SiteNameCheck add;
    } cases[] = {
        {0, "Quay", SiteNameCheck::kValid, SiteNameCheck::kTaken},
        {0, "QUAY", SiteNameCheck::kValid, SiteNameCheck::kTaken},  // its own name in another case
        {0, "pier", SiteNameCheck::kTaken, SiteNameCheck::kTaken},
        {2, "quay", SiteNameCheck::kTaken, SiteNameCheck::kTaken},  // found after wrapping around
        {1, "Mast", SiteNameCheck::kValid, SiteNameCheck::kValid},
        {1, " \t ", SiteNameCheck::kBlank, SiteNameCheck::kBlank},
        {-1, "Pier", SiteNameCheck::kValid, SiteNameCheck::kTaken},  // empty list: any name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " for " + std::to_string(c.edited));
        // An edited index of -1 goes with an empty list, the state after the last site is deleted.
        // The add check still gets the three names, which is why "Pier" is valid in one column and
        // taken in the other.
        EXPECT_EQ(c.edit, CheckEditedSiteName(c.edited < 0 ? std::vector<std::string>{} : names, c.edited, c.name));
        EXPECT_EQ(c.add, CheckAddedSiteName(names, c.name));
    }
    // The cut counts the leading blanks: 20 characters are kept, two blanks and 18 of the name,
    // and trimming then leaves those 18. Trimming first would have kept two characters more.
    EXPECT_EQ("a name of twenty c", SiteListName("  a name of twenty characters"));  // cut, then trimmed
    EXPECT_EQ("Quay", SiteListName("\tQuay  "));
}

// A change is reported only when a field at the limit holds something other than zero. "00" and an
// empty field count as zero and keep their text, so the second row stays as typed. At 89 degrees
// even 99 hundredths are left alone.
TEST(SiteEditorRules, DegreesAtTheLimitZeroTheOtherFields) {
    struct Case {
        AngleFieldTexts in;
        int limit;
        bool changed;
        AngleFieldTexts out;
    } cases[] = {
        {{"90", "30", "0", "5"}, 90, true, {"90", "0", "0", "0"}},
        {{"90", "0", "00", ""}, 90, false, {"90", "0", "00", ""}},
        {{"89", "59", "59", "99"}, 90, false, {"89", "59", "59", "99"}},
        {{"180", "0", "1", "0"}, 180, true, {"180", "0", "0", "0"}},
    };
    // The loop takes the cases by plain reference because ZeroFieldsAtLimit writes the zeros into
    // the texts it is given; the checks below read them from c.in.
    for (Case& c : cases) {
        SCOPED_TRACE(c.in.degrees + " " + c.in.minutes);
        EXPECT_EQ(c.changed, ZeroFieldsAtLimit(c.in, c.limit));
        EXPECT_EQ(c.out.minutes, c.in.minutes);
        EXPECT_EQ(c.out.seconds, c.in.seconds);
        EXPECT_EQ(c.out.hundredths, c.in.hundredths);
    }
}

// ---- the dialog through the Sites command

// The program's dialogs, with the obstruction editor answered by the test
// when it sets a hook, and the editor's result kept.
struct EditorDialogs : ProgramDialogs {
    // The Sites command does not hand the editor's result to the test, so it is kept here on its
    // way back to the client, and Run reads it from there.
    INT_PTR RunSites(HWND parent) override {
        result = ProgramDialogs::RunSites(parent);
        return result;
    }
    // The outlines come by reference: whatever a hook does to the list is what the editor sees
    // when the hook returns IDOK. With no hook set the real obstruction editor runs.
    INT_PTR RunObstructions(HWND parent, AList<Obstruction>& outlines) override {
        return obstructions ? obstructions(outlines) : ProgramDialogs::RunObstructions(parent, outlines);
    }
    INT_PTR result = 0;
    std::function<INT_PTR(AList<Obstruction>&)> obstructions;
};

// Positions that the fields show and read back exactly.
SiteInfo Quay() { return SiteInfo(60.5, 10.25, 20.0, "Quay", "harbour", 1.0f); }
// South and west, so the sign has to turn into the letters: -33.75 shows as 33 degrees 45 minutes
// S, and -151.5 as 151 degrees 30 minutes W.
SiteInfo Pier() { return SiteInfo(-33.75, -151.5, 5.0, "Pier", "", 10.0f); }

// One outline of three points. The tests look only at whether a site has an outline and how many,
// not at its shape.
Obstruction Wall() {
    Obstruction wall;
    wall.Append(point<double>{0.0, 10.0});
    wall.Append(point<double>{40.0, 10.0});
    wall.Append(point<double>{40.0, 50.0});
    return wall;
}

// Fixture that starts each test with the sites Quay and Pier, Quay current, and the program's own
// dialogs installed. Tests give Run a function that acts on the open editor, then look at
// TheProject, the recorded boxes and notes, and the result.
class SiteEditorDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // The site clipboard outlives the dialog and so would outlive a test too. A copied site
        // left in it would enable Paste in the test that expects it disabled.
        DropSiteClipboard();
        // Opening a site list runs the site editor by itself. The test's dialogs must therefore be
        // installed after it, or a real modal editor would come up with nothing driving it. It
        // must also precede UseSites, which needs TheProject to exist.
        planner.OpenSiteList();  // its own editor run answered by the empty dialog set
        UseSites({Quay(), Pier()});
        SetPlannerDialogs(&dialogs);
    }
    // The installed pointer refers to a member of this fixture, so it is taken back before the
    // fixture is destroyed.
    void TearDown() override { SetPlannerDialogs(nullptr); }

    // Replaces the sites in place and resets the modified mark, so a later nonzero mark comes from
    // the editor. TheProject must not be null here.
    static void UseSites(std::initializer_list<SiteInfo> sites, int current = 0) {
        TheProject->sites.Clear();
        for (const SiteInfo& site : sites) TheProject->sites.Append(site);
        TheProject->currentSite = static_cast<int16_t>(current);
        TheProject->modified = 0;
    }

    // Site List, Sites..., with `drive` run on the editor; the editor's
    // result.
    INT_PTR Run(const std::function<void(HWND, SiteDialog&)>& drive) {
        // Only the recorded calls are dropped. Tests queue their answers before Run, so they rely
        // on this leaving the queue alone. The zero result below keeps an earlier IDOK from
        // passing for this run's.
        planner.boxes.Clear();
        dialogs.result = 0;
        DriveModal("Site Editor", [&] {
            planner.Command(CM_SITES);
            return dialogs.result;
        }, [&](HWND dialog) {
            auto* editor = dynamic_cast<SiteDialog*>(ProgramWindowOf(dialog));
            ASSERT_NE(nullptr, editor);
            drive(dialog, *editor);
            // A test may leave the editor open: it is then cancelled here and the result is
            // IDCANCEL. When the test has already closed it, the window is no longer visible and
            // no second click is sent.
            if (IsWindowVisible(dialog)) ClickButton(dialog, IDCANCEL);
        });
        return dialogs.result;
    }

    // Puts the whole text in at once without moving the focus, so the checks made on leaving a
    // field do not run until Leave is called.
    static void Type(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }
    // The focus into the field and on to the name field, as a tab would
    // move it; then the messages the field posted are in.
    static void Leave(HWND dialog, int id) {
        SetFocus(GetDlgItem(dialog, id));
        SetFocus(GetDlgItem(dialog, IDC_SITE_NAME));
        PumpFor(50);
    }
    static int ListCount(HWND dialog) {
        return static_cast<int>(SendDlgItemMessageA(dialog, IDC_SITE_LIST, LB_GETCOUNT, 0, 0));
    }
    // LB_GETCURSEL gives -1 when no item is selected.
    static int ListSelection(HWND dialog) {
        return static_cast<int>(SendDlgItemMessageA(dialog, IDC_SITE_LIST, LB_GETCURSEL, 0, 0));
    }
    static std::string ListText(HWND dialog, int index) {
        // LB_GETTEXT takes no buffer size, so the text must fit here; this relies on site names
        // being short.
        char text[64] = {};
        SendDlgItemMessageA(dialog, IDC_SITE_LIST, LB_GETTEXT, static_cast<WPARAM>(index),
                            reinterpret_cast<LPARAM>(text));
        return text;
    }
    // A click on list item `index`, as the mouse makes it.
    static void ClickItem(HWND dialog, int index) {
        // Real mouse messages are needed because LB_SETCURSEL changes the selection without
        // notifying the dialog, and its question would never be asked. The list box tracks the
        // mouse from the button going down, so the release must follow.
        HWND list = GetDlgItem(dialog, IDC_SITE_LIST);
        RECT item = {};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        LPARAM at = MAKELPARAM(item.left + 10, (item.top + item.bottom) / 2);
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(list, WM_LBUTTONUP, 0, at);
    }
    std::vector<wincore::MessageBoxCall> Boxes() const { return planner.boxes.Calls(); }
    // The one note said since the last, at field `id`, and no message box.
    void ExpectOneNote(HWND dialog, int id, const char* text) {
        // The notes are cleared at the end, so the next call counts from here. A failed ASSERT
        // leaves only this helper; the test itself runs on.
        auto calls = planner.notes.Calls();
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(text, calls[0].text);
        EXPECT_EQ(GetDlgItem(dialog, id), calls[0].field);
        EXPECT_TRUE(Boxes().empty());
        planner.notes.Clear();
    }
    // Demands exactly one box since the last clearing, then clears again. A test can so check
    // several questions in a row, and an unexpected extra box fails the next check.
    void ExpectOneBox(const char* text, const char* caption, UINT type) {
        auto calls = planner.boxes.Calls();
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(text, calls[0].text);
        EXPECT_EQ(caption, calls[0].caption);
        EXPECT_EQ(type, calls[0].type);
        planner.boxes.Clear();
    }

    static constexpr UINT kQuestion = MB_ICONQUESTION | MB_YESNOCANCEL;
    // Declared before the planner and so destroyed after it: the dialogs are still there while the
    // planner goes down.
    EditorDialogs dialogs;
    PlannerApp planner;
};

TEST_F(SiteEditorDialog, OpensOnTheCurrentSiteWithItsFieldsAndHelp) {
    // Site 1 is made current, so an editor that simply opened on the first item would fail here.
    UseSites({Quay(), Pier()}, 1);
    INT_PTR result = Run([&](HWND dialog, SiteDialog& editor) {
        EXPECT_EQ(1, editor.EditedIndex());
        EXPECT_EQ(1, ListSelection(dialog));
        EXPECT_EQ("Pier", ItemText(dialog, IDC_SITE_NAME));
        EXPECT_EQ("33", ItemText(dialog, IDC_SITE_LAT_DEGREES));
        EXPECT_EQ("45", ItemText(dialog, IDC_SITE_LAT_MINUTES));
        EXPECT_EQ("S", ItemText(dialog, IDC_SITE_NORTH_SOUTH));
        EXPECT_EQ("151", ItemText(dialog, IDC_SITE_LON_DEGREES));
        EXPECT_EQ("W", ItemText(dialog, IDC_SITE_EAST_WEST));
        // The number is padded to five characters, hence the leading blank; 10.00 below fills the
        // width by itself.
        EXPECT_EQ(" 5.00", ItemText(dialog, IDC_SITE_ALTITUDE));
        EXPECT_EQ("10.00", ItemText(dialog, IDC_SITE_TIME_OFFSET));
        EXPECT_FALSE(Enabled(dialog, IDC_SITE_PASTE));  // nothing copied yet
        SaveScreenshot(dialog, "site_editor");
        // Requests made before the click are dropped, so the single one counted below is the Help
        // button's.
        planner.help.Clear();
        ClickButton(dialog, IDC_HELP_BUTTON);
        auto requests = planner.help.Requests();
        ASSERT_EQ(1u, requests.size());
        EXPECT_EQ(static_cast<DWORD>(HELP_SITE_EDITOR), requests[0].context);
        // Nothing edited: Select asks nothing.
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(1, TheProject->currentSite);
    EXPECT_STREQ("Pier", TheProject->currentSiteName);
    EXPECT_EQ(0, TheProject->modified);
}

TEST_F(SiteEditorDialog, DeletingTheLastSiteGivesANewSiteAndSelectAsksToInsertIt) {
    // The order of the answers matters: after No the emptied list is closed and TheProject is
    // null, and UseSites at the top of another round would dereference it.
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        UseSites({Quay()});
        // The first Delete shows no box, so IDOK answers the note of the second one and the other
        // answer is left for the question asked by Select.
        planner.boxes.QueueAnswers({IDOK, answer});  // the note on the second Delete, then the question
        INT_PTR result = Run([&](HWND dialog, SiteDialog& editor) {
            ClickButton(dialog, IDC_SITE_DELETE);
            EXPECT_EQ(0, ListCount(dialog));
            EXPECT_EQ(-1, editor.EditedIndex());
            // With no stored site to compare with, all flags are set. Select therefore asks about
            // the new site although nothing has been typed.
            EXPECT_EQ(kSiteChangedAll, editor.SiteEditFlags());
            EXPECT_EQ("new site", ItemText(dialog, IDC_SITE_NAME));
            EXPECT_EQ("0", ItemText(dialog, IDC_SITE_LAT_DEGREES));
            ClickButton(dialog, IDC_SITE_DELETE);  // nothing left to delete: says so
            ExpectOneBox("The site list is empty: there is no site to delete.", "Error", MB_ICONINFORMATION);
            EXPECT_EQ("new site", ItemText(dialog, IDC_SITE_NAME));
            ClickButton(dialog, IDOK);
            ExpectOneBox(" Insert site new site in the site list ?", "Question", kQuestion);
        });
        EXPECT_EQ(IDOK, result);
        if (answer == IDYES) {
            ASSERT_NE(nullptr, TheProject);
            ASSERT_EQ(1, TheProject->sites.Count());
            EXPECT_STREQ("new site", TheProject->sites.At(0)->name);
            EXPECT_EQ(0, TheProject->currentSite);
            EXPECT_STREQ("new site", TheProject->currentSiteName);
        } else {
            EXPECT_EQ(nullptr, TheProject);  // the emptied list is closed
        }
    }
}

TEST_F(SiteEditorDialog, CancelAtTheInsertQuestionKeepsTheDialogOpen) {
    UseSites({Quay()});
    // Answers the insert question. Neither Delete nor the closing Cancel uses up an answer.
    planner.boxes.QueueAnswers({IDCANCEL});
    INT_PTR result = Run([&](HWND dialog, SiteDialog&) {
        ClickButton(dialog, IDC_SITE_DELETE);
        ClickButton(dialog, IDOK);
        EXPECT_TRUE(IsWindowVisible(dialog));
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    ASSERT_EQ(1, TheProject->sites.Count());  // the client's copy is back
    EXPECT_STREQ("Quay", TheProject->sites.At(0)->name);
}

TEST_F(SiteEditorDialog, RenameDifferingOnlyInCaseIsAcceptedAnotherSitesNameIsNot) {
    INT_PTR result = Run([&](HWND dialog, SiteDialog& editor) {
        Type(dialog, IDC_SITE_NAME, "QUAY");
        // Replace stores at once: the list text, the project's site and the modified mark have
        // changed while the dialog is still open.
        ClickButton(dialog, IDC_SITE_REPLACE);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ("QUAY", ListText(dialog, 0));
        EXPECT_EQ(0, ListSelection(dialog));
        EXPECT_STREQ("QUAY", TheProject->sites.At(0)->name);
        EXPECT_EQ(1, TheProject->modified);

        // Matches "Pier" without regard to case. The refused name stays in the field with the
        // focus on it, and the stored site keeps "QUAY".
        Type(dialog, IDC_SITE_NAME, "pier");
        ClickButton(dialog, IDC_SITE_REPLACE);
        ExpectOneBox("This Site already exists!\nChange  site name!", "Error", MB_ICONINFORMATION);
        EXPECT_EQ(GetDlgItem(dialog, IDC_SITE_NAME), GetFocus());
        EXPECT_STREQ("QUAY", TheProject->sites.At(0)->name);

        ClickButton(dialog, IDC_SITE_ADD);  // "pier" is taken for a new site too
        ExpectOneBox("This Site already exists!\nChange  site name!", "Error", MB_ICONINFORMATION);
        Type(dialog, IDC_SITE_NAME, " \t");
        ClickButton(dialog, IDC_SITE_ADD);
        ExpectOneBox("Bad Site name!", "Error", MB_ICONINFORMATION);
        EXPECT_EQ(2, ListCount(dialog));

        Type(dialog, IDC_SITE_NAME, "  Mast ");
        ClickButton(dialog, IDC_SITE_ADD);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(3, ListCount(dialog));
        EXPECT_EQ("Mast", ListText(dialog, 2));
        EXPECT_EQ(2, editor.EditedIndex());
        EXPECT_EQ(2, ListSelection(dialog));
        ASSERT_EQ(3, TheProject->sites.Count());
        // A new site takes its other values from the fields as they stand, here those of the site
        // edited before, so Mast gets Quay's 60.5 degrees.
        EXPECT_DOUBLE_EQ(60.5, TheProject->sites.At(2)->latitude);
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    // The added site became the edited one, and Select makes the edited site current.
    EXPECT_EQ(2, TheProject->currentSite);
    EXPECT_STREQ("QUAY", TheProject->sites.At(0)->name);
}

TEST_F(SiteEditorDialog, PasteThenSelectAsksEvenWhenNothingChanged) {
    planner.boxes.QueueAnswers({IDNO});
    INT_PTR result = Run([&](HWND dialog, SiteDialog& editor) {
        Type(dialog, IDC_SITE_DESCRIPTION, "copied");
        // Copy takes what the fields show, not the stored site: "copied" was never stored, yet it
        // reaches the clipboard.
        ClickButton(dialog, IDC_SITE_COPY);
        EXPECT_TRUE(Enabled(dialog, IDC_SITE_PASTE));
        ASSERT_NE(nullptr, SiteClipboard());
        EXPECT_STREQ("copied", SiteClipboard()->description);
        Type(dialog, IDC_SITE_DESCRIPTION, "harbour");
        ClickButton(dialog, IDC_SITE_PASTE);
        EXPECT_EQ("copied", ItemText(dialog, IDC_SITE_DESCRIPTION));
        EXPECT_EQ(kSiteChangedAll, editor.SiteEditFlags());
        Type(dialog, IDC_SITE_DESCRIPTION, "harbour");  // back as stored: the flags still ask
        ClickButton(dialog, IDOK);
        ExpectOneBox("Site Quay was changed!\nDo you want to update site\n  Quay?", "Question", kQuestion);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, TheProject->modified);  // No: nothing stored

    // The clipboard outlives the dialog: Paste is enabled at the next opening.
    Run([&](HWND dialog, SiteDialog&) { EXPECT_TRUE(Enabled(dialog, IDC_SITE_PASTE)); });
}

TEST_F(SiteEditorDialog, SelectionChangeWithEditsAsksAndCancelKeepsTheEdits) {
    planner.boxes.QueueAnswers({IDCANCEL, IDYES});
    INT_PTR result = Run([&](HWND dialog, SiteDialog& editor) {
        Type(dialog, IDC_SITE_DESCRIPTION, "east basin");
        ClickItem(dialog, 1);
        ExpectOneBox("Site Quay was changed!\nDo you want to update site\n  Quay?", "Question", kQuestion);
        // The click had already moved the list's selection to item 1. After Cancel it is put back,
        // so that the list and the edited site agree again.
        EXPECT_EQ(0, ListSelection(dialog));
        EXPECT_EQ(0, editor.EditedIndex());
        EXPECT_EQ("east basin", ItemText(dialog, IDC_SITE_DESCRIPTION));

        ClickItem(dialog, 1);  // Yes: stored, then the other site is loaded
        ExpectOneBox("Site Quay was changed!\nDo you want to update site\n  Quay?", "Question", kQuestion);
        EXPECT_STREQ("east basin", TheProject->sites.At(0)->description);
        EXPECT_EQ(1, editor.EditedIndex());
        EXPECT_EQ(1, ListSelection(dialog));
        EXPECT_EQ("Pier", ItemText(dialog, IDC_SITE_NAME));
        EXPECT_EQ(0, editor.SiteEditFlags());

        ClickItem(dialog, 0);  // nothing edited: no question
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ("east basin", ItemText(dialog, IDC_SITE_DESCRIPTION));
    });
    // The test does not press Select, so Run cancels the editor at the end.
    EXPECT_EQ(IDCANCEL, result);
}

// A site stored with more digits than the fields show (a site list from
// elsewhere, a map pick): left untouched it asks nothing, whether Select is
// pressed or another site chosen; a change of one shown digit asks.
TEST_F(SiteEditorDialog, OnlyAnEditOfWhatTheFieldsShowAsks) {
    // The fields show 48 degrees 8 minutes 14.04 seconds, 11 degrees 34 minutes 31 seconds and an
    // altitude of 519.87. Reading them back gives other numbers than those stored, so comparing
    // numbers would report an edit nobody made.
    const SiteInfo mark(48.1372345678, -11.5754987654, 519.873, "Mark", "", 5.5f);
    struct Edit {
        int field;
        const char* text;
    } edits[] = {
        {IDC_SITE_LAT_HUNDREDTHS, "0"},
        {IDC_SITE_LON_SECONDS, "0"},
        {IDC_SITE_ALTITUDE, "519.88"},
        {IDC_SITE_TIME_OFFSET, "5.0"},
    };
    UseSites({mark, Pier()});
    INT_PTR result = Run([&](HWND dialog, SiteDialog& editor) {
        ASSERT_EQ("519.87", ItemText(dialog, IDC_SITE_ALTITUDE));
        ClickItem(dialog, 1);
        ClickItem(dialog, 0);
        EXPECT_TRUE(Boxes().empty()) << "untouched: no question";
        EXPECT_EQ(0, editor.SiteEditFlags());
        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.field);
            const std::string before = ItemText(dialog, edit.field);
            // Guards the table: an edit equal to the shown text would change nothing, and the
            // missing question would be misread as a failure of the editor.
            ASSERT_NE(before, edit.text);
            Type(dialog, edit.field, edit.text);
            // One answer for one question. The way back to item 0 below must ask nothing, as No
            // has dropped the edit.
            planner.boxes.QueueAnswers({IDNO});
            ClickItem(dialog, 1);
            ExpectOneBox("Site Mark was changed!\nDo you want to update site\n  Mark?", "Question", kQuestion);
            ClickItem(dialog, 0);  // No dropped the edit: back on the untouched site
            EXPECT_EQ(before, ItemText(dialog, edit.field));
            EXPECT_TRUE(Boxes().empty());
        }
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(Boxes().empty()) << "Select on the untouched site asks nothing";
    EXPECT_EQ(0, TheProject->modified);
    EXPECT_DOUBLE_EQ(48.1372345678, TheProject->sites.At(0)->latitude) << "the stored digits stay";
}

TEST_F(SiteEditorDialog, AddToAFullListSaysSo) {
    TheProject->sites.Clear();
    // The list is filled directly, not through the editor. The names are all different and "one
    // more" is free, so the name check passes and the box comes from the limit alone.
    for (int i = 0; i < 32000; ++i) {
        SiteInfo site = Quay();
        std::snprintf(site.name, sizeof site.name, "S%d", i);
        TheProject->sites.Append(site);
    }
    Run([&](HWND dialog, SiteDialog&) {
        Type(dialog, IDC_SITE_NAME, "one more");
        ClickButton(dialog, IDC_SITE_ADD);
        ExpectOneBox("The site list is full: it holds at most 32000 sites.", "Error", MB_ICONINFORMATION);
        EXPECT_EQ(32000, ListCount(dialog));
    });
}

TEST_F(SiteEditorDialog, AltitudeTakesWholeMetresAndNinetyDegreesZeroTheMinutes) {
    wincore::BeepRecorder beeps;
    Run([&](HWND dialog, SiteDialog&) {
        Type(dialog, IDC_SITE_ALTITUDE, "-45");
        Leave(dialog, IDC_SITE_ALTITUDE);
        EXPECT_EQ("-45", ItemText(dialog, IDC_SITE_ALTITUDE));
        EXPECT_TRUE(beeps.Beeps().empty());
        EXPECT_TRUE(Boxes().empty());
        // Within the range but not a whole number: the field is corrected to 12, with one beep and
        // one note. The value -45 above passed in silence.
        Type(dialog, IDC_SITE_ALTITUDE, "12.5");
        Leave(dialog, IDC_SITE_ALTITUDE);
        EXPECT_EQ("12", ItemText(dialog, IDC_SITE_ALTITUDE));
        EXPECT_EQ(std::vector<UINT>{MB_ICONWARNING}, beeps.Beeps());
        ExpectOneNote(dialog, IDC_SITE_ALTITUDE, "Please enter a number from -10000 to 10000 in steps of 1.");
        EXPECT_EQ(GetDlgItem(dialog, IDC_SITE_ALTITUDE), GetFocus()) << "back in the corrected field";

        const char* kAtTheLimit =
            "At 90\260 of latitude or 180\260 of longitude the minutes, seconds and hundredths are 0.";
        // The beeps are compared as a whole list, so those of the step before must go first.
        beeps.Clear();
        Type(dialog, IDC_SITE_LAT_DEGREES, "90");
        Type(dialog, IDC_SITE_LAT_MINUTES, "30");
        // The minutes were typed without a check of their own. Leaving the degrees is what zeroes
        // them, and the note points at the minutes, the field that was changed.
        Leave(dialog, IDC_SITE_LAT_DEGREES);
        EXPECT_EQ("0", ItemText(dialog, IDC_SITE_LAT_MINUTES));
        EXPECT_EQ(std::vector<UINT>{MB_ICONWARNING}, beeps.Beeps());
        ExpectOneNote(dialog, IDC_SITE_LAT_MINUTES, kAtTheLimit);
        beeps.Clear();
        Type(dialog, IDC_SITE_LON_DEGREES, "180");
        Leave(dialog, IDC_SITE_LON_DEGREES);
        // Quay's longitude of 10.25 had put 15 here. The longitude check works on its own fields
        // with its own limit of 180 and leaves the latitude alone.
        EXPECT_EQ("0", ItemText(dialog, IDC_SITE_LON_MINUTES));
        EXPECT_EQ("90", ItemText(dialog, IDC_SITE_LAT_DEGREES));
        EXPECT_EQ(std::vector<UINT>{MB_ICONWARNING}, beeps.Beeps());
        ExpectOneNote(dialog, IDC_SITE_LON_MINUTES, kAtTheLimit);
    });
}

TEST_F(SiteEditorDialog, SiteListWithHugeAltitudesOpensWithinTheFields) {
    project list;
    list.sites.Clear();
    list.sites.Append(SiteInfo(1.0, 2.0, 1e300, "Huge", "", 1e30f));
    list.sites.Append(SiteInfo(1.0, 2.0, std::nan(""), "Odd", "", -INFINITY));
    list.currentSite = 0;
    planner.siteListPath = planner.folder + "huge.SPL";
    ASSERT_TRUE(list.WriteSiteList(planner.siteListPath.c_str()));
    // Opening the list runs the editor, as in SetUp. The test's dialogs are taken out for that
    // time so that no undriven modal window opens.
    SetPlannerDialogs(nullptr);
    planner.OpenSiteList();
    SetPlannerDialogs(&dialogs);
    ASSERT_EQ(2, TheProject->sites.Count());
    Run([&](HWND dialog, SiteDialog&) {
        // The altitude field holds eight characters, so 1e300 is shown as a value that fits. The
        // stored number is untouched, which the last check of the test proves.
        EXPECT_EQ("10000000", ItemText(dialog, IDC_SITE_ALTITUDE));
        EXPECT_LE(ItemText(dialog, IDC_SITE_TIME_OFFSET).size(), 6u);
        ClickItem(dialog, 1);  // untouched, though the field cannot hold the stored altitude: no question
        EXPECT_TRUE(Boxes().empty());
        EXPECT_LE(ItemText(dialog, IDC_SITE_ALTITUDE).size(), 8u);
        EXPECT_EQ("Odd", ItemText(dialog, IDC_SITE_NAME));
    });
    EXPECT_STREQ("Huge", TheProject->sites.At(0)->name);
    EXPECT_EQ(1e300, TheProject->sites.At(0)->altitude) << "nothing stored";
}

TEST_F(SiteEditorDialog, CancelRestoresTheList) {
    std::string before = planner.folder + "before.SPL";
    ASSERT_TRUE(TheProject->WriteSiteList(before.c_str()));
    INT_PTR result = Run([&](HWND dialog, SiteDialog&) {
        // Three edits that take effect in the project at once. One site goes and one comes, so the
        // count is 2 again and only the names and positions can show whether Cancel undid them.
        ClickButton(dialog, IDC_SITE_DELETE);
        Type(dialog, IDC_SITE_NAME, "Mast");
        ClickButton(dialog, IDC_SITE_ADD);
        Type(dialog, IDC_SITE_LAT_DEGREES, "1");
        ClickButton(dialog, IDC_SITE_REPLACE);
        ASSERT_EQ(2, TheProject->sites.Count());
        EXPECT_STREQ("Mast", TheProject->sites.At(1)->name);
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    std::string after = planner.folder + "after.SPL";
    ASSERT_TRUE(TheProject->WriteSiteList(after.c_str()));
    // Both lists are read back from files, so the two sides have gone through the same writing and
    // reading before they are compared.
    project a(before.c_str()), b(after.c_str());
    ASSERT_EQ(2, b.sites.Count());
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(a.sites.At(i)->name, b.sites.At(i)->name);
        EXPECT_EQ(0, a.sites.At(i)->Compare(*b.sites.At(i)));
    }
    EXPECT_EQ(0, TheProject->modified);
}

TEST_F(SiteEditorDialog, ObstructionMarkFollowsTheWorkingSite) {
    SiteInfo walled = Quay();
    walled.obstructions.Append(Wall());
    UseSites({walled, Pier()});
    // Draws list item `index` off screen; true when its mark cell holds green.
    auto markShown = [](HWND dialog, int index, bool selected) {
        DibCanvas canvas(200, 20);
        HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, IDC_SITE_LIST, WM_GETFONT, 0, 0));
        // A fresh device context does not carry the list's font, so it is selected here.
        // WM_GETFONT gives null for a control on the system font, and a stock font stands in. The
        // earlier font goes back in before the canvas is destroyed.
        HGDIOBJ before = SelectObject(canvas.Dc(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_LISTBOX;
        item.CtlID = IDC_SITE_LIST;
        item.itemID = static_cast<UINT>(index);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = selected ? ODS_SELECTED : 0;
        item.hwndItem = GetDlgItem(dialog, IDC_SITE_LIST);
        item.hDC = canvas.Dc();
        item.rcItem = RECT{0, 0, 200, 20};
        // An owner-drawn list box has its parent draw the items, so the message goes to the dialog
        // and not to the list.
        SendMessageA(dialog, WM_DRAWITEM, IDC_SITE_LIST, reinterpret_cast<LPARAM>(&item));
        SelectObject(canvas.Dc(), before);
        // Green, or green blended into the background by smoothing.
        bool green = false;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 12; ++x) {
                COLORREF c = canvas.Pixel(x, y);
                // Pure green passes with 255 against 100, and green half blended into white with
                // 255 against 228. White, grey and the dark blue of a selected row do not pass.
                green = green || GetGValue(c) > GetRValue(c) + 100;
            }
        }
        // A point well to the right of the mark cell, where the selected row shows its plain
        // background.
        if (selected) EXPECT_EQ(RGB(0, 0, 80), canvas.Pixel(150, 10));
        return green;
    };
    // The flags are compared for equality at the end, so bits left from opening the list must not
    // remain.
    ChangeFlags = 0;
    planner.boxes.QueueAnswers({IDYES});
    INT_PTR result = Run([&](HWND dialog, SiteDialog& editor) {
        SaveScreenshot(dialog, "site_editor_marks");
        EXPECT_TRUE(editor.HasObstructions(0));
        EXPECT_FALSE(editor.HasObstructions(1));
        // An index past the end of the list is answered with false.
        EXPECT_FALSE(editor.HasObstructions(2));
        EXPECT_TRUE(markShown(dialog, 0, true));
        EXPECT_FALSE(markShown(dialog, 1, false));

        dialogs.obstructions = [](AList<Obstruction>& outlines) {
            EXPECT_EQ(1, outlines.Count());
            outlines.Clear();
            return static_cast<INT_PTR>(IDOK);
        };
        ClickButton(dialog, IDC_SITE_OBSTRUCT);
        EXPECT_FALSE(editor.HasObstructions(0));  // at once, before anything is stored
        EXPECT_FALSE(markShown(dialog, 0, false));
        // The editor works on a copy: the stored site keeps its outline until the question is
        // answered with Yes.
        EXPECT_EQ(1, TheProject->sites.At(0)->obstructions.Count());
        EXPECT_EQ(kSiteChangedObstructions, editor.SiteEditFlags());
        ClickButton(dialog, IDOK);
        ExpectOneBox("Site Quay was changed!\nDo you want to update site\n  Quay?", "Question", kQuestion);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, TheProject->sites.At(0)->obstructions.Count());
    EXPECT_EQ(kChangedObstructions, ChangeFlags);
}

TEST_F(SiteEditorDialog, MapPickWritesThePositionFieldsOnly) {
    Run([&](HWND dialog, SiteDialog& editor) {
        Type(dialog, IDC_SITE_ALTITUDE, "33");
        // A second modal loop inside the first: the click does not return until the map window is
        // closed, so the map's own driver has to be in place before it. The returned 0 is not
        // looked at.
        DriveModal("Site location on the map", [&] {
            ClickButton(dialog, IDC_SITE_MAP);
            return static_cast<INT_PTR>(0);
        }, [&](HWND mapWindow) {
            auto* map = dynamic_cast<MapDialog*>(ProgramWindowOf(mapWindow));
            ASSERT_NE(nullptr, map);
            EXPECT_EQ("Quay", ItemText(mapWindow, IDC_MAP_SITE_NAME));
            EXPECT_DOUBLE_EQ(60.5, map->PickedLatitude());
            EXPECT_DOUBLE_EQ(10.25, map->PickedLongitude());
            // A click left of and below the centre: south and west.
            const MapRect& r = map->Map();
            // Client coordinates grow downwards, so adding to y moves south and taking from x
            // moves west.
            SendMessageA(mapWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.x0 - 20, r.y0 + 20));
            ClickButton(mapWindow, IDOK);
        });
        EXPECT_EQ("S", ItemText(dialog, IDC_SITE_NORTH_SOUTH));
        EXPECT_EQ("W", ItemText(dialog, IDC_SITE_EAST_WEST));
        EXPECT_NE("60", ItemText(dialog, IDC_SITE_LAT_DEGREES));
        EXPECT_EQ("33", ItemText(dialog, IDC_SITE_ALTITUDE));
        EXPECT_EQ("Quay", ItemText(dialog, IDC_SITE_NAME));
        // The altitude typed above raises no flag; typed text is found by comparing the fields
        // when a question is due. Only the pick marks the position.
        EXPECT_EQ(kSiteChangedPosition, editor.SiteEditFlags());
    });
}

// The visible flags of every satellite and epoch of the last computation.
std::vector<int> VisibleFlags() {
    std::vector<int> flags;
    for (int s = 0; s < kSatelliteCount; ++s) {
        // Satellites without a track are passed over, so the result's length is the number of
        // tracks times the number of epochs.
        if (!TheCalculator.track[s]) continue;
        for (int k = 0; k < TheCalculator.epochCount; ++k) flags.push_back(TheCalculator.track[s][k].visible);
    }
    return flags;
}

TEST_F(SiteEditorDialog, EditedLatitudeReachesTheEngine) {
    // An open view gives the engine a computation to compare with, and something to recompute for
    // once the site has changed.
    planner.Command(CM_VIEW_VISIBILITY);
    ASSERT_NE(nullptr, planner.app->client->visibility);
    planner.Pump();
    ASSERT_EQ(0, ChangeFlags);
    std::vector<int> before = VisibleFlags();
    ASSERT_FALSE(before.empty());
    planner.boxes.QueueAnswers({IDYES});
    INT_PTR result = Run([&](HWND dialog, SiteDialog&) {
        // CB_SETCURSEL sends no change notification, so the editor has to find this edit by
        // comparing the fields with the stored site.
        SendDlgItemMessageA(dialog, IDC_SITE_NORTH_SOUTH, CB_SETCURSEL, 1, 0);  // "S"
        ClickButton(dialog, IDOK);
        ExpectOneBox("Site Quay was changed!\nDo you want to update site\n  Quay?", "Question", kQuestion);
    });
    EXPECT_EQ(IDOK, result);
    planner.Pump();
    // The edit's change flags have been taken up and cleared by the client, which is what brings
    // the new latitude to the engine.
    EXPECT_EQ(0, ChangeFlags);
    ASSERT_NE(nullptr, TheCalculator.site);
    EXPECT_DOUBLE_EQ(-60.5, TheCalculator.site->latitude);
    EXPECT_NE(before, VisibleFlags());
}

}  // namespace
