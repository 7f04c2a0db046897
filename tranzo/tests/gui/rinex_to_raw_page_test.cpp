// The RINEX-to-raw page in-process, in a sheet of its own, on fixture
// folders written by the conversion library's RINEX builders: listing by
// type (Compact observation files included), sets with their companions
// and raw names, the double click, "=", typed and chosen names, the
// choosers' flags, the enabling and the context help.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog_typing.h"
#include "page_driving.h"
#include "rinex_session_files.h"
#include "rinex_to_raw_page.h"
#include "seams.h"
#include "test_application.h"
#include "test_files.h"
#include "tranzo_ids.h"
#include "window_driver.h"

namespace {
const char kSheetCaption[] = "Rinex page test";

// Takes its argument by value, so the caller's string stays as it was. Expected paths go through
// here because the page shows and stores its directories in upper case.
std::string Upper(std::string text) {
    CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

std::string ItemText(HWND page, int id) { return TextOf(GetDlgItem(page, id)); }

void TypeInto(HWND page, int id, const char* text) { TypeAndLeave(page, id, text, IDC_RINEX_TYPE); }

// CB_SETCURSEL does not make a combo box notify its parent, so the CBN_SELCHANGE that the page
// reacts to is sent by hand. Entries count from 0: here 2 is GLONASS navigation, 3 met and 4 all
// files.
void ChooseType(HWND page, int entry) {
    SendDlgItemMessageA(page, IDC_RINEX_TYPE, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    Command(page, IDC_RINEX_TYPE, CBN_SELCHANGE);
}

// Each test hands Run a function that drives the live page. Page state has to be read inside that
// function, because the page exists only while Run is executing. An ASSERT that fails there leaves
// only the driving function, so Run still closes the sheet and the rest of the test body goes on.
class RinexToRawPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        in = input.Dir();
        WriteRinexSession(in, "SITE0091.03");
        WriteTestCompactObsFile(in + "SITE0092.03D");
        WriteTestObsFile(in + "X.obs");
        WriteTestNavFile(in + "X.NAV");
        WriteText(in + "readme.txt", "notes, no RINEX data");
        upperIn = Upper(in);
        upperOut = Upper(output.Dir());
    }

    // DoModal returns only when the sheet closes, so the second function does all the driving and
    // must also end the dialog. It waits first for the sheet by its caption, then for the page's
    // own window.
    void Run(const std::function<void(HWND)>& drive) {
        CMyPropertyPage2 page(in.c_str(), output.Dir().c_str());
        pageObject = &page;
        CPropertySheet sheet(kSheetCaption);
        sheet.AddPage(&page);
        RunModalWithDriver([&] { return sheet.DoModal(); },
                           [&] {
                               HWND hwnd = WaitForWindow(kSheetCaption);
                               if (hwnd && WaitUntil([&] { return page.m_hWnd != nullptr; })) {
                                   // The window handle can be set before the page has finished
                                   // initialising. WM_NULL does nothing itself, but a SendMessage
                                   // from another thread returns only once the page's thread
                                   // handles it, so the drive starts on a page that is ready.
                                   SendMessageA(page.m_hWnd, WM_NULL, 0, 0);
                                   drive(page.m_hWnd);
                               } else {
                                   ADD_FAILURE() << "the sheet did not come up";
                               }
                               // Posted even when the page never appeared, since otherwise DoModal
                               // would go on waiting and the test would hang.
                               if (hwnd) PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
                           });
        // The page is a local of this function, so the pointer would dangle once Run returns.
        pageObject = nullptr;
    }

    // The index is a line number of the file list, as sets and lines run in parallel. A wrong
    // index, negative ones included, throws from at() instead of reading outside the vector.
    const RinBvnFilesData& Set(int i) const { return pageObject->jobs.sets.at(static_cast<size_t>(i)); }

    TestApplication application;
    ScratchDir input, output;
    std::string in, upperIn, upperOut;
    CMyPropertyPage2* pageObject = nullptr;
};
}  // namespace

TEST_F(RinexToRawPageTest, ObservationTypeListsPlainAndCompactFilesWithTheirSets) {
    Run([&](HWND page) {
        HWND list = GetDlgItem(page, IDC_RINEX_FILE_LIST);
        EXPECT_EQ(ItemText(page, IDC_RINEX_TYPE), "Rinex Obs-files(*.*O;*.*D)");
        EXPECT_EQ(ItemText(page, IDC_RINEX_OVERWRITE), "Prompt for overwrite");
        EXPECT_EQ(ItemText(page, IDC_RINEX_INPUT_DIR_LABEL), upperIn);
        // X.obs has no extension ending in O.
        EXPECT_EQ(Lines(list), (std::vector<std::string>{"SITE0091.03O", "SITE0092.03D"}));
        // Stops here on a wrong count, before Set(0) and Set(1) are used below.
        ASSERT_EQ(pageObject->jobs.sets.size(), 2u);

        // The session: observation, GPS navigation and met files, no
        // GLONASS file; B, E and S from one template.
        const RinBvnFilesData& site = Set(0);
        EXPECT_EQ(site.obsInput, upperIn + "SITE0091.03O");
        EXPECT_EQ(site.navInput, upperIn + "SITE0091.03N");
        EXPECT_EQ(site.metInput, upperIn + "SITE0091.03M");
        EXPECT_EQ(site.navgInput, "");
        // SITE0091.03O splits into station SITE, day 009, session 1 and year 03. The raw name puts
        // them together as B + SITE + A + 03 + .009, with session 1 written as A.
        EXPECT_EQ(site.bOutput, upperOut + "BSITEA03.009");
        EXPECT_EQ(site.eOutput, upperOut + "ESITEA03.009");
        EXPECT_EQ(site.sOutput, upperOut + "SSITEA03.009");
        EXPECT_EQ(pageObject->jobs.currentIndex, 0);
        EXPECT_TRUE(Selected(list, 0));
        // The fields show bare names for files in the page's own directories, while the sets hold
        // full paths.
        EXPECT_EQ(ItemText(page, IDC_RINEX_OBS_EDIT), "SITE0091.03O");
        EXPECT_EQ(ItemText(page, IDC_RINEX_B_EDIT), "BSITEA03.009");

        // The Compact file is taken.
        EXPECT_EQ(Set(1).obsInput, upperIn + "SITE0092.03D");
        // The one character after the directory is compared, so this pins the B prefix and leaves
        // the rest of the Compact file's raw name open.
        EXPECT_EQ(Set(1).bOutput.substr(0, upperOut.size() + 1), upperOut + "B");

        // Selecting another line keeps the edits of the shown one.
        TypeInto(page, IDC_RINEX_MET_EDIT, "OTHER.03M");
        SelectOnlyLine(page, IDC_RINEX_FILE_LIST, 1);
        EXPECT_EQ(Set(0).metInput, upperIn + "OTHER.03M");
        EXPECT_EQ(ItemText(page, IDC_RINEX_OBS_EDIT), "SITE0092.03D");
        // A double click rebuilds with plain observation files only: the
        // Compact file's set is empty and its line grey.
        Command(page, IDC_RINEX_FILE_LIST, LBN_DBLCLK);
        EXPECT_TRUE(Set(1).LacksInput());
        EXPECT_EQ(ItemText(page, IDC_RINEX_OBS_EDIT), "");
    });
}

TEST_F(RinexToRawPageTest, OtherTypesListOnlyTheirFilesAndAllFilesShowsTheTextFile) {
    Run([&](HWND page) {
        HWND list = GetDlgItem(page, IDC_RINEX_FILE_LIST);
        ChooseType(page, 3);
        EXPECT_EQ(Lines(list), (std::vector<std::string>{"SITE0091.03M"}));
        EXPECT_EQ(Set(0).obsInput, upperIn + "SITE0091.03O") << "a met file finds its observation file";
        ChooseType(page, 2);
        EXPECT_TRUE(Lines(list).empty()) << "no GLONASS file";
        // With no line listed there is nothing to convert, so the button must be off.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_RINEX_CONVERT)));
        ChooseType(page, 4);
        const std::vector<std::string> lines = Lines(list);
        // The order ignores case: by character code readme.txt would come after the SITE names.
        // The indexes 1 and 6 used with this type, here and in the next test, rely on this order.
        ASSERT_EQ(lines, (std::vector<std::string>{"readme.txt", "SITE0091.03M", "SITE0091.03N", "SITE0091.03O",
                                                   "SITE0092.03D", "X.NAV", "X.obs"}));
        // An unrecognised file still gets a set, an empty one, which keeps set numbers equal to
        // line numbers.
        EXPECT_TRUE(Set(0).LacksInput());
        EXPECT_EQ(pageObject->jobs.currentIndex, 1) << "the caret goes to the first recognised line";
        // X.obs with X.NAV is a pair of two: no G or M is looked for.
        EXPECT_EQ(Set(6).navInput, upperIn + "X.NAV");
        // Joining the three names checks them at once, as the result is empty only if each of them
        // is.
        EXPECT_EQ(Set(6).metInput + Set(6).navgInput + Set(6).sOutput, "");
        EXPECT_NE(Set(6).eOutput, "");
    });
}

TEST_F(RinexToRawPageTest, SameDirectoryRebasesOutputsAndKeepsEmptyOnesEmpty) {
    Run([&](HWND page) {
        ChooseType(page, 4);
        SelectOnlyLine(page, IDC_RINEX_FILE_LIST, 6);  // X.obs: no S-File
        TypeInto(page, IDC_RINEX_E_EDIT, "D:\\ELSEWHERE\\EX");
        Click(page, IDC_RINEX_SAME_DIR);
        EXPECT_EQ(ItemText(page, IDC_RINEX_OUTPUT_DIR_LABEL), upperIn);
        EXPECT_EQ(Set(1).bOutput, upperIn + "BSITEA03.009");
        EXPECT_EQ(Set(6).eOutput, "D:\\ELSEWHERE\\EX") << "another directory is kept";
        EXPECT_EQ(Set(6).sOutput, "") << "an empty output stays empty";
        EXPECT_EQ(ItemText(page, IDC_RINEX_S_EDIT), "");
    });
}

TEST_F(RinexToRawPageTest, TypedNamesAreCheckedWhenTheirFieldIsLeft) {
    wincore::BeepRecorder beeps;
    Run([&](HWND page) {
        // A navigation file typed into the Obs field: beep, text restored.
        TypeInto(page, IDC_RINEX_OBS_EDIT, "SITE0091.03N");
        EXPECT_EQ(ItemText(page, IDC_RINEX_OBS_EDIT), "SITE0091.03O");
        EXPECT_EQ(beeps.Beeps(), (std::vector<UINT>{MB_ICONWARNING}));
        // What the field takes, said at the field without a message box.
        const char* kRefused =
            "Please choose a RINEX observation file: SITE0091.03N is not one that the converter can read.";
        // The note may arrive after the typing helper has returned, so it is waited for.
        EXPECT_TRUE(WaitUntil([&] { return application.notes.Calls().size() == 1; }));
        EXPECT_EQ(application.Notes(), (std::vector<std::pair<int, std::string>>{{IDC_RINEX_OBS_EDIT, kRefused}}));
        ExpectBalloonAt(GetDlgItem(page, IDC_RINEX_OBS_EDIT), kRefused);
        EXPECT_TRUE(application.boxes.Calls().empty());
        // A GPS navigation file from another directory shows in full.
        WriteTestNavFile(output.Dir() + "OTHER0091.03N");
        TypeInto(page, IDC_RINEX_NAV_EDIT, (output.Dir() + "OTHER0091.03N").c_str());
        EXPECT_EQ(ItemText(page, IDC_RINEX_NAV_EDIT), upperOut + "OTHER0091.03N");
        // A B-File name renames E and S.
        TypeInto(page, IDC_RINEX_B_EDIT, "BNEWSA03.009");
        EXPECT_EQ(ItemText(page, IDC_RINEX_E_EDIT), "ENEWSA03.009");
        EXPECT_EQ(ItemText(page, IDC_RINEX_S_EDIT), "SNEWSA03.009");
        // An emptied Obs field empties the B field too.
        TypeInto(page, IDC_RINEX_OBS_EDIT, "");
        EXPECT_EQ(ItemText(page, IDC_RINEX_B_EDIT), "");
        // Still the one beep from the refused name: the later entries, the emptied field included,
        // were accepted.
        EXPECT_EQ(beeps.Beeps().size(), 1u);
    });
}

TEST_F(RinexToRawPageTest, ChoosersAskWithTheirFlagsAndANewSFileCanBeNamed) {
    ScriptedChoosers choosers;
    // Declared after the scripted choosers, so it is destroyed first and they outlive their
    // installation.
    ScopedFileChoosers installed(choosers);
    Run([&](HWND page) {
        WriteTestNavgFile(output.Dir() + "SITE0091.03G");
        choosers.nextFile = output.Dir() + "SITE0091.03G";
        Click(page, IDC_RINEX_NAVG_BUTTON);
        EXPECT_EQ(ItemText(page, IDC_RINEX_NAVG_EDIT), upperOut + "SITE0091.03G");
        // No file of this name is created, so the S chooser has to accept a new one.
        choosers.nextFile = output.Dir() + "SNEW.03";
        Click(page, IDC_RINEX_S_BUTTON);
        EXPECT_EQ(ItemText(page, IDC_RINEX_S_EDIT), "SNEW.03");
        ASSERT_EQ(choosers.requests.size(), 2u);
        EXPECT_TRUE(choosers.requests[0].open);
        EXPECT_EQ(choosers.requests[0].title, "Get name NAVG - file");
        EXPECT_NE(choosers.requests[0].flags & OFN_FILEMUSTEXIST, 0u);
        EXPECT_FALSE(choosers.requests[1].open);
        EXPECT_EQ(choosers.requests[1].title, "Get name S - file");
        EXPECT_EQ(choosers.requests[1].flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST), 0u);
        EXPECT_EQ(choosers.requests[1].initialDir, output.Dir());

        choosers.nextDirectory = output.Dir();
        Click(page, IDC_RINEX_INPUT_DIR);
        // The new input directory holds only the GLONASS file written above, and the type is still
        // observation files.
        EXPECT_TRUE(Lines(GetDlgItem(page, IDC_RINEX_FILE_LIST)).empty());
        EXPECT_EQ(choosers.directoryTitles.front(), "Set input directory|" + upperIn);
        // rfind with start position 0 can match only at the beginning, so this is a "starts with"
        // test.
        EXPECT_EQ(choosers.directoryFilters.front().rfind("RINEX - FILES (", 0), 0u);
    });
}

TEST_F(RinexToRawPageTest, EnablingFollowsTheCheckBoxes) {
    Run([&](HWND page) {
        auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; };
        // BM_CLICK toggles the box and notifies the page as a mouse click would.
        auto click = [&](int id) { SendMessageA(GetDlgItem(page, id), BM_CLICK, 0, 0); };
        for (int id : {IDC_RINEX_USE_GPS, IDC_RINEX_USE_GLONASS, IDC_RINEX_MAKE_B, IDC_RINEX_MAKE_E, IDC_RINEX_MAKE_S})
            EXPECT_EQ(IsDlgButtonChecked(page, id), BST_CHECKED) << id;
        click(IDC_RINEX_USE_GPS);
        EXPECT_TRUE(enabled(IDC_RINEX_B_EDIT)) << "GLONASS still in use";
        click(IDC_RINEX_USE_GLONASS);
        for (int id : {IDC_RINEX_B_EDIT, IDC_RINEX_B_BUTTON, IDC_RINEX_E_EDIT, IDC_RINEX_E_BUTTON})
            EXPECT_FALSE(enabled(id)) << id;
        // The S field depends on its own create box, not on the satellite systems.
        EXPECT_TRUE(enabled(IDC_RINEX_S_EDIT));
        click(IDC_RINEX_MAKE_E);
        click(IDC_RINEX_USE_GPS);
        // B needs one system in use and its create box checked; GPS is back on, so it returns.
        EXPECT_TRUE(enabled(IDC_RINEX_B_EDIT));
        EXPECT_FALSE(enabled(IDC_RINEX_E_EDIT)) << "its create box is cleared";
        click(IDC_RINEX_MAKE_S);
        EXPECT_FALSE(enabled(IDC_RINEX_S_BUTTON));

        RinexToRawOptions options;
        pageObject->ReadOptions(options);
        // The overwrite choice was not touched, so 1 is the value for the "Prompt for overwrite"
        // entry the page opens with.
        EXPECT_EQ(options.overwriteMode, 1);
        EXPECT_EQ(options.useGps, 1);
        EXPECT_EQ(options.useGlonass, 0);
        EXPECT_EQ(options.makeE, 0);
        EXPECT_EQ(options.makeS, 0);
    });
}

TEST_F(RinexToRawPageTest, EveryControlHasItsContextHelp) {
    wincore::HelpRecorder help;
    // Each pair is a control id and the help context expected for it. Requests are compared by
    // position below, so they must be sent in table order.
    const DWORD table[][2] = {
        {1071, 46}, {1120, 28}, {1140, 30}, {1067, 40}, {1032, 99}, {1068, 42}, {1033, 100}, {1069, 44},
        {1035, 101}, {1, 39},   {1063, 31}, {1037, 35}, {1064, 32}, {1038, 36}, {1039, 37},  {1066, 34},
        {1065, 33}, {1040, 38}, {1074, 49}, {1050, 48}, {1116, 47}, {1117, 50}, {1112, 51},  {1013, 52},
        {1041, 53}, {1044, 54}, {1045, 55}, {1046, 56}, {1106, 61}, {1118, 61},
    };
    Run([&](HWND page) {
        for (const auto& pair : table) {
            HWND control = GetDlgItem(page, static_cast<int>(pair[0]));
            ASSERT_NE(control, nullptr) << pair[0];
            SendMessageA(page, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), MAKELPARAM(10, 10));
        }
        SendMessageA(page, WM_COMMANDHELP, 0, 0);
    });
    std::vector<wincore::HelpRequest> requests = help.Requests();
    const size_t count = sizeof table / sizeof table[0];
    // One request for each control and a last one for the page itself, which WM_COMMANDHELP asks
    // for.
    ASSERT_EQ(requests.size(), count + 1);
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(requests[i].command, UINT{HELP_CONTEXTMENU});
        EXPECT_EQ(requests[i].controlId, static_cast<int>(table[i][0]));
        EXPECT_EQ(requests[i].context, table[i][1]) << table[i][0];
    }
    EXPECT_EQ(requests[count].command, UINT{HELP_CONTEXT});
    EXPECT_EQ(requests[count].context, 2001u);
}
