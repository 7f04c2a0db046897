// The two handheld-format pages in the harness sheet, with the fake
// handheld library and the stand-in conversion library: listing and sets,
// the names derived from an observation name, moving between sets, the
// option boxes, directory changes, and page 4's typed and chosen inputs.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "dialog_typing.h"
#include "harness_fixture.h"
#include "page_driving.h"
#include "seams.h"
#include "standin_control.h"
#include "tranzo_ids.h"
#include "window_driver.h"

namespace {
// CB_SETCURSEL changes the entry without notifying the parent, so CBN_SELCHANGE is sent by hand;
// without it the page would keep the list of the former type. `entry` counts from 0.
void ChooseType(HWND page, int comboId, int entry) {
    SendDlgItemMessageA(page, comboId, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    Command(page, comboId, CBN_SELCHANGE);
}

// Starts page 3 on one accepted and one refused file. The refused A.CAR sorts first, so the first
// valid set has index 1, and a page that simply showed set 0 would fail these tests.
class HandheldToRinexPageTest : public HandheldHarnessTest {
protected:
    void SetUp() override {
        StandInSetScript("");
        // The fake library accepts a file that begins with the word TERRAK and refuses the other
        // one, so the content decides here, not the extension.
        WriteText(handheldIn.Path("B.CAR"), "TERRAK\n");
        WriteText(handheldIn.Path("A.CAR"), "not a handheld file\n");
        in = Upper(handheldIn.Dir());
        out = Upper(rinexOut.Dir());
    }
    // Both folders in upper case, as the page shows and stores them. They end with the separator,
    // so the tests append bare file names to them.
    std::string in, out;
};

// Starts page 4 on three observation files: SITE and AB each have a navigation file that passes
// the check, while LONE has one that is refused.
class RinexToHandheldPageTest : public HandheldHarnessTest {
protected:
    void SetUp() override {
        for (const char* name : {"SITE0010.01O", "SITE0010.01N", "AB.obs", "AB.NAV", "LONE0010.01O"})
            WriteText(rinexIn.Path(name), "RINEX\n");
        // The stand-in's checks take any existing file, but this navigation file.
        StandInSetScript("check LONE0010.01N 2\n");
        // The file must exist: an empty navigation name for LONE then comes from the scripted
        // refusal and not from a missing file.
        WriteText(rinexIn.Path("LONE0010.01N"), "RINEX\n");
        in = Upper(rinexIn.Dir());
        out = Upper(handheldOut.Dir());
    }
    std::string in, out;
};
}  // namespace

// Sets run parallel to the list lines, a refused file included, so a line number is also the index
// of its set. The test follows one scan from the list through the sets to the fields, then a scan
// that finds nothing.
TEST_F(HandheldToRinexPageTest, ListsHandheldFilesSortedWithTheLibrarysSetsAndTheFirstValidShown) {
    Run([&](HWND page) {
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_TYPE), "Terrak Car-files(*.car)");
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_OVERWRITE), "Prompt for overwrite");
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_INPUT_DIR_LABEL), in);
        HWND list = GetDlgItem(page, IDC_HANDHELD_FILE_LIST);
        EXPECT_EQ(Lines(list), (std::vector<std::string>{"A.CAR", "B.CAR"}));
        // An ASSERT, because the lines below index sets 0 and 1 and must not run on a shorter
        // vector.
        ASSERT_EQ(sheet->page3.jobs.sets.size(), 2u);
        EXPECT_EQ(Set3(0).files.NoInput(), 1) << "refused by the library: an empty set, grey";
        EXPECT_EQ(Set3(0).files.NoOutput(), 1);
        EXPECT_EQ(Set3(1).files.inputs[0], in + "B.CAR");
        // The library's template turns the stem B into B0010.01O, and the other names differ from
        // it in the last letter. Slots 0, 1 and 3 hold the observation, navigation and
        // meteorological names; slot 2 stays empty here.
        EXPECT_EQ(Set3(1).files.outputs[0], out + "B0010.01O");
        EXPECT_EQ(Set3(1).files.outputs[1], out + "B0010.01N");
        EXPECT_EQ(Set3(1).files.outputs[2], "");
        EXPECT_EQ(Set3(1).files.outputs[3], out + "B0010.01M");
        EXPECT_EQ(sheet->page3.currentSet, 1);
        EXPECT_TRUE(Selected(list, 1));
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_OBS_EDIT), "B0010.01O");
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_MET_EDIT), "B0010.01M");
        EXPECT_TRUE(ItemEnabled(page, IDC_HANDHELD_CONVERT));
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_FREE_SPACE).back(), 'K');

        // "All files" lists the same two; "Pse-files" none: no set, all off.
        ChooseType(page, IDC_HANDHELD_TYPE, 1);
        EXPECT_TRUE(Lines(list).empty());
        EXPECT_EQ(sheet->page3.currentSet, -1);
        for (int id : {IDC_HANDHELD_OBS_EDIT, IDC_HANDHELD_NAV_BUTTON, IDC_HANDHELD_FILE_LIST,
                       IDC_HANDHELD_ADDITIONAL_INFO, IDC_HANDHELD_CONVERT})
            EXPECT_FALSE(ItemEnabled(page, id)) << id;
        // An option box set again over an empty list changes nothing.
        CheckDlgButton(page, IDC_HANDHELD_MAKE_NAV, BST_UNCHECKED);
        // CheckDlgButton changes the mark without telling the page, so each change is followed by
        // a click notification to make the page's handler run.
        Click(page, IDC_HANDHELD_MAKE_NAV);
        CheckDlgButton(page, IDC_HANDHELD_MAKE_NAV, BST_CHECKED);
        Click(page, IDC_HANDHELD_MAKE_NAV);
        // The box is checked again at this point, yet the field stays off: without a current set
        // the option alone must not enable it.
        EXPECT_FALSE(ItemEnabled(page, IDC_HANDHELD_NAV_EDIT));
    });
}

// Covers both ways to enter an observation name, chosen and typed. The two other names come from
// replacing the last letter: ABCD1230.01O gives ABCD1230.01N and ABCD1230.01M.
TEST_F(HandheldToRinexPageTest, ObservationNameGivesTheNavigationAndMeteorologicalNames) {
    ScriptedChoosers choosers;
    // Puts the scripted answers in place of the file dialogs for this scope. It is declared after
    // `choosers`, so it is destroyed first and never refers to a dead object.
    ScopedFileChoosers installed(choosers);
    Run([&](HWND page) {
        choosers.nextFile = out + "ABCD1230.01O";
        Click(page, IDC_HANDHELD_OBS_BUTTON);
        ASSERT_EQ(choosers.requests.size(), 1u);
        EXPECT_FALSE(choosers.requests[0].open);
        // An output file need not exist yet, so the flags demand neither an existing path nor an
        // existing file, unlike those for the inputs on page 4.
        EXPECT_EQ(choosers.requests[0].flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_NOTESTFILECREATE));
        EXPECT_EQ(choosers.requests[0].title, "Get name OBS - file");
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_OBS_EDIT), "ABCD1230.01O") << "in the output folder: bare";
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_NAV_EDIT), "ABCD1230.01N");
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_MET_EDIT), "ABCD1230.01M");

        // A name outside the output folder keeps its full path in the field, and the derived names
        // follow it into that folder. Leaving the field is part of the step, since the names are
        // derived from a finished entry.
        TypeAndLeave(page, IDC_HANDHELD_OBS_EDIT, "C:\\X\\SITE0020.02O", IDC_HANDHELD_TYPE);
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_NAV_EDIT), "C:\\X\\SITE0020.02N");
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_MET_EDIT), "C:\\X\\SITE0020.02M");
    });
}

// Changing the line first saves the fields into the set that was shown and then loads those of the
// new line. Edits must therefore land in set 1, and C's own names must appear untouched.
TEST_F(HandheldToRinexPageTest, MovingToAnotherLineStoresTheFieldsIntoTheShownSet) {
    WriteText(handheldIn.Path("C.CAR"), "TERRAK\n");
    Run([&](HWND page) {
        ASSERT_EQ(sheet->page3.currentSet, 1);  // B.CAR
        TypeAndLeave(page, IDC_HANDHELD_OBS_EDIT, "Q.01O", IDC_HANDHELD_TYPE);
        // This has to come after the observation name: leaving that field derives a new
        // meteorological name, which would fill the emptied field again.
        TypeText(page, IDC_HANDHELD_MET_EDIT, "");
        SelectOnlyLine(page, IDC_HANDHELD_FILE_LIST, 2);
        EXPECT_EQ(Set3(1).files.inputs[0], in + "B.CAR") << "the input stays the file of its line";
        // The bare Q.01O from the field is completed with the output folder when it is stored.
        EXPECT_EQ(Set3(1).files.outputs[0], out + "Q.01O");
        EXPECT_EQ(Set3(1).files.outputs[1], out + "Q.01N");
        EXPECT_EQ(Set3(1).files.outputs[3], "") << "an emptied name stays empty";
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_OBS_EDIT), "C0010.01O");
        EXPECT_EQ(sheet->page3.currentSet, 2);
    });
}

TEST_F(HandheldToRinexPageTest, OptionBoxesDecideTheNameControlsAfterEveryScan) {
    Run([&](HWND page) {
        CheckDlgButton(page, IDC_HANDHELD_MAKE_NAV, BST_UNCHECKED);
        Click(page, IDC_HANDHELD_MAKE_NAV);
        EXPECT_FALSE(ItemEnabled(page, IDC_HANDHELD_NAV_EDIT));
        EXPECT_FALSE(ItemEnabled(page, IDC_HANDHELD_NAV_BUTTON));
        // The new scan finds B.CAR again and turns the name controls on for it. The cleared NAV
        // box has to be applied after that, or the navigation field would come back to life.
        ChooseType(page, IDC_HANDHELD_TYPE, 2);
        EXPECT_FALSE(ItemEnabled(page, IDC_HANDHELD_NAV_EDIT)) << "NAV clear: off after the scan too";
        EXPECT_TRUE(ItemEnabled(page, IDC_HANDHELD_OBS_EDIT));
        EXPECT_TRUE(ItemEnabled(page, IDC_HANDHELD_MET_BUTTON));

        HandheldOptions options;
        sheet->page3.ReadOptions(options);
        // Mode 1 belongs to the entry "Prompt for overwrite", which the page shows at the start.
        EXPECT_EQ(options.overwriteMode, 1);
        EXPECT_EQ(options.makeNav, 0);
        EXPECT_EQ(options.makeObs, 1);
        EXPECT_EQ(options.useGlonass, 0);
        EXPECT_EQ(options.makeGlonassNav, 0);
    });
}

TEST_F(HandheldToRinexPageTest, OutputFolderMovesOnlyOutputsOfTheOldFolder) {
    ScriptedChoosers choosers;
    ScopedFileChoosers installed(choosers);
    ScratchDir other;
    Run([&](HWND page) {
        // The same folder in other letter case moves nothing.
        std::string lower = rinexOut.Dir();
        // CharLowerBuffA works in place on a counted buffer, so it gets the string's own
        // characters and needs no terminator.
        CharLowerBuffA(&lower[0], static_cast<DWORD>(lower.size()));
        choosers.nextDirectory = lower;
        Click(page, IDC_HANDHELD_OUTPUT_DIR);
        // rfind with start position 0 can match at the beginning alone, which makes this a test
        // for a prefix.
        EXPECT_EQ(choosers.directoryFilters.back().rfind("TERRAK - FILES(", 0), 0u);
        EXPECT_EQ(Set3(1).files.outputs[0], out + "B0010.01O");
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_OUTPUT_DIR_LABEL), out);

        choosers.nextDirectory = other.Dir();
        Click(page, IDC_HANDHELD_OUTPUT_DIR);
        const std::string moved = Upper(other.Dir());
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_OUTPUT_DIR_LABEL), moved);
        EXPECT_EQ(sheet->page3.outputDirectory.Str(), moved);
        // The folder part alone is exchanged; the file name behind it stays, so B0010.01O keeps
        // the name the library gave it.
        EXPECT_EQ(Set3(1).files.outputs[0], moved + "B0010.01O");
        EXPECT_EQ(Set3(1).files.outputs[3], moved + "B0010.01M");

        // "=": the input folder becomes the output folder.
        Click(page, IDC_HANDHELD_SAME_DIR);
        EXPECT_EQ(ItemText(page, IDC_HANDHELD_OUTPUT_DIR_LABEL), in);
        // The outputs follow a second change as well, because they are compared with the folder
        // set just before and not with the one the page started with.
        EXPECT_EQ(Set3(1).files.outputs[1], in + "B0010.01N");
        const std::string freeLabel = ItemText(page, IDC_HANDHELD_FREE_SPACE_LABEL);
        // The 11 characters are the fixed words with their blank; what follows depends on the
        // machine and is left open.
        EXPECT_EQ(freeLabel.substr(0, 11), "Free space ");
    });
}

// Line numbers depend on the chosen type: the observation filter gives two lines, all files give
// six, and the sets are rebuilt to match. The `true` given to Run selects page 4.
TEST_F(RinexToHandheldPageTest, EachListedFileGetsItsHandheldNameAndCompanion) {
    Run([&](HWND page) {
        HWND list = GetDlgItem(page, IDC_TO_HANDHELD_FILE_LIST);
        EXPECT_EQ(ItemText(page, IDC_TO_HANDHELD_TYPE), "Rinex Obs-files(*.*O;*.*D)");
        EXPECT_EQ(Lines(list), (std::vector<std::string>{"LONE0010.01O", "SITE0010.01O"}));
        ChooseType(page, IDC_TO_HANDHELD_TYPE, 2);  // all files
        const std::vector<std::string> lines = Lines(list);
        ASSERT_EQ(lines, (std::vector<std::string>{"AB.NAV", "AB.obs", "LONE0010.01N", "LONE0010.01O",
                                                   "SITE0010.01N", "SITE0010.01O"}));
        // AB.obs takes its navigation file by extension, AB.NAV, while the names ending in O take
        // the one ending in N. The handheld name is AB for the short stem, but LONE for LONE0010:
        // the first four letters.
        EXPECT_EQ(Set4(1).inputs[0], in + "AB.obs");
        EXPECT_EQ(Set4(1).inputs[1], in + "AB.NAV");
        EXPECT_EQ(Set4(1).outputs[0], out + "AB.car");
        EXPECT_EQ(Set4(3).inputs[0], in + "LONE0010.01O");
        EXPECT_EQ(Set4(3).inputs[1], "") << "the refused companion";
        EXPECT_EQ(Set4(3).outputs[0], out + "LONE.car");
        EXPECT_EQ(Set4(5).inputs[1], in + "SITE0010.01N");
        EXPECT_EQ(Set4(5).outputs[0], out + "SITE.car");
        EXPECT_EQ(Set4(2).NoInput(), 1) << "the refused navigation file alone: an empty set";
        EXPECT_EQ(sheet->page4.currentSet, 0);
        EXPECT_EQ(ItemText(page, IDC_TO_HANDHELD_OBS_EDIT), "AB.NAV") << "any existing file passes the stand-in";
        EXPECT_EQ(ItemText(page, IDC_TO_HANDHELD_OUTPUT_EDIT), "AB.CAR") << "an upper-case field";
    }, true);
}

TEST_F(RinexToHandheldPageTest, TypedAndChosenInputsAreCheckedAndDeriveTheNavigationName) {
    ScriptedChoosers choosers;
    ScopedFileChoosers installed(choosers);
    wincore::BeepRecorder beeps;
    Run([&](HWND page) {
        TypeAndLeave(page, IDC_TO_HANDHELD_OBS_EDIT, "AB.obs", IDC_TO_HANDHELD_TYPE);
        EXPECT_EQ(ItemText(page, IDC_TO_HANDHELD_NAV_EDIT), "AB.NAV");
        TypeAndLeave(page, IDC_TO_HANDHELD_OBS_EDIT, "LONE0010.01O", IDC_TO_HANDHELD_TYPE);
        EXPECT_EQ(ItemText(page, IDC_TO_HANDHELD_NAV_EDIT), "") << "its companion is refused";
        // A refused companion is dropped silently; the warning sound is kept for a name the user
        // entered.
        EXPECT_TRUE(beeps.Beeps().empty());

        TypeAndLeave(page, IDC_TO_HANDHELD_OBS_EDIT, "NOPE.obs", IDC_TO_HANDHELD_TYPE);
        EXPECT_EQ(ItemText(page, IDC_TO_HANDHELD_OBS_EDIT), "LONE0010.01O") << "the previous text back";
        EXPECT_EQ(beeps.Beeps(), std::vector<UINT>({MB_ICONWARNING}));

        choosers.nextFile = in + "LONE0010.01N";
        Click(page, IDC_TO_HANDHELD_NAV_BUTTON);
        EXPECT_EQ(ItemText(page, IDC_TO_HANDHELD_NAV_EDIT), "") << "refused: nothing changes";
        EXPECT_EQ(beeps.Beeps().size(), 2u);
        choosers.nextFile = in + "SITE0010.01O";
        Click(page, IDC_TO_HANDHELD_OBS_BUTTON);
        EXPECT_EQ(ItemText(page, IDC_TO_HANDHELD_OBS_EDIT), "SITE0010.01O");
        EXPECT_EQ(ItemText(page, IDC_TO_HANDHELD_NAV_EDIT), "SITE0010.01N");
        ASSERT_EQ(choosers.requests.size(), 2u);
        // An input must exist, so the dialog itself is told to insist on path and file. Index 1 is
        // the observation request, after the refused navigation one.
        EXPECT_EQ(choosers.requests[1].flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                                                                 OFN_FILEMUSTEXIST | OFN_NOTESTFILECREATE));

        // Moving to another line keeps the typed names in the shown set.
        SelectOnlyLine(page, IDC_TO_HANDHELD_FILE_LIST, 1);
        // The bare names in the fields regain the input folder when they are stored.
        EXPECT_EQ(Set4(0).inputs[0], in + "SITE0010.01O");
        EXPECT_EQ(Set4(0).inputs[1], in + "SITE0010.01N");
        EXPECT_EQ(Set4(0).outputs[0], out + "LONE.CAR") << "the handheld name stays, as its field shows it";
    }, true);
}

// One sheet edits the data of several sets at once: OK copies it to the selected ones, Cancel
// leaves them as they were.
TEST_F(HandheldToRinexPageTest, AdditionalInfoGivesTheSheetsDataToTheSelectedSets) {
    WriteText(handheldIn.Path("C.CAR"), "TERRAK\n");
    const char kInfoCaption[] = "Additional info for selected files";
    // Opens the sheet, types the station name on its Obs page and ends it
    // with `finish` (a command to the sheet).
    auto editStation = [&](HWND page, const char* station, WPARAM finish) {
        // Posted and not sent: the page's handler stays inside the sheet until it closes, so a
        // sent click would block this test before it could type.
        PostClick(page, IDC_HANDHELD_ADDITIONAL_INFO);
        HWND info = WaitForWindow(kInfoCaption);
        if (!info) {
            ADD_FAILURE() << "no header-data sheet";
            return;
        }
        // The sheet opens on its Obs page, so the current page is the one that holds the station
        // fields.
        HWND obs = reinterpret_cast<HWND>(SendMessageA(info, PSM_GETCURRENTPAGEHWND, 0, 0));
        TypeAndLeave(obs, IDC_OBS_STATION_NAME, station, IDC_OBS_STATION_NUMBER);
        PostMessageA(info, WM_COMMAND, finish, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(info); }));
        Sleep(100);  // the page's handler ends right after the sheet
        // A sent message is answered only when the page's thread gets back to its message loop, so
        // this waits for the handler to end.
        SendMessageA(page, WM_NULL, 0, 0);
    };
    // Puts one field per set into a single string. Sets A, B and C give "|PILLAR 7|PILLAR 7|": the
    // empty first part is A, which was not selected.
    auto stations = [&] {
        std::string text;
        for (const InputOutputAdditionalData& set : sheet->page3.jobs.sets)
            text += set.headerData.obsData.stationName + "|";
        return text;
    };
    Run([&](HWND page) {
        SelectOnlyLine(page, IDC_HANDHELD_FILE_LIST, 2);
        SendDlgItemMessageA(page, IDC_HANDHELD_FILE_LIST, LB_SETSEL, TRUE, 1);
        editStation(page, "PILLAR 7", IDOK);
        EXPECT_EQ(stations(), "|PILLAR 7|PILLAR 7|");
        editStation(page, "NOT KEPT", IDCANCEL);
        EXPECT_EQ(stations(), "|PILLAR 7|PILLAR 7|");
    });
}
