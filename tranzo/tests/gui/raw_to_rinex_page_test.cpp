// The raw-to-RINEX page in-process, in a sheet of its own, on fixture
// folders written by the conversion library's builders: listing and order,
// the sets and their names, the grey line under "All files", a rescan's
// fresh header data, "=", typed and chosen names, the enabling, free space,
// context help; the list's colours read from a screenshot of the real list.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dialog_typing.h"
#include "file_choosers.h"
#include "file_set_list_box.h"
#include "page_driving.h"
#include "raw_session_files.h"
#include "raw_to_rinex_page.h"
#include "seams.h"
#include "test_application.h"
#include "test_files.h"
#include "tranzo_ids.h"
#include "window_driver.h"

namespace {
const char kSheetCaption[] = "Raw page test";

// Works in place on the parameter, which is the caller's copy. An empty text is fine: the length
// passed is then zero.
std::string Upper(std::string text) {
    CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

std::string ItemText(HWND page, int id) { return TextOf(GetDlgItem(page, id)); }

// Types `text` into edit `id` and leaves it, as a person tabbing away.
void TypeInto(HWND page, int id, const char* text) { TypeAndLeave(page, id, text, IDC_RAW_TYPE); }

void SelectOnly(HWND page, int line) { SelectOnlyLine(page, IDC_RAW_FILE_LIST, line); }

// The colours of line `line` of `list`, from a screenshot of the list.
std::set<COLORREF> LineColours(HWND list, int line) {
    // The line is repainted first so that the picture shows its present state. WM_NULL does
    // nothing, but being sent it returns after the list's thread has got round to it, which lets
    // handling under way finish.
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    SendMessageA(list, WM_NULL, 0, 0);
    RECT client;
    GetClientRect(list, &client);
    RECT item = {};
    // The rectangle is in the list's client coordinates. The copy below starts at the client
    // origin, so the same numbers address the pixels in the bitmap. The line must be in view, or
    // there is nothing of it to copy.
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
    HDC window = GetDC(list);
    HDC memory = CreateCompatibleDC(window);
    // Made compatible with the window and not with the memory context: a new memory context holds
    // a monochrome bitmap, and one made to match it would lose the colours.
    HBITMAP shot = CreateCompatibleBitmap(window, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, shot);
    BitBlt(memory, 0, 0, client.right, client.bottom, window, 0, 0, SRCCOPY);
    // A set, because the tests ask whether a colour occurs in the line and not how often.
    std::set<COLORREF> colours;
    // Inside the focus rectangle's dotted border.
    for (int y = item.top + 1; y < item.bottom - 1; ++y)
        for (int x = item.left + 1; x < item.right - 1; ++x) colours.insert(GetPixel(memory, x, y));
    // The old bitmap goes back first, since one that is still selected cannot be deleted. The
    // created context is deleted, while the one from GetDC is released.
    SelectObject(memory, old);
    DeleteObject(shot);
    DeleteDC(memory);
    ReleaseDC(list, window);
    return colours;
}

class RawToRinexPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        in = std::string(input.Dir());
        // One complete session with its Ion-file, three B-Files that stand alone and a text file.
        // The mixed case of the names matters: it shows whether the list's order ignores case.
        WriteRawSession(in, "SITEA98.123", "ION98.123");
        WriteTestBFile(in + "BAAAAA01.001");
        WriteTestBFile(in + "bmmmma01.001");
        WriteTestBFile(in + "BZZZZA01.001");
        WriteText(in + "readme.txt", "notes, no raw data");
        // The page shows its directories in capitals and builds the sets' names from them, so
        // these copies serve the comparisons. in keeps the spelling used on disk, which the file
        // chooser is expected to receive.
        upperIn = Upper(in);
        upperOut = Upper(output.Dir());
    }

    // Runs the page in a sheet; `drive` gets the page's window.
    void Run(const std::function<void(HWND)>& drive) {
        // The page and its sheet are locals of this call. pageObject gives the tests access to the
        // page's data and is cleared before the page is destroyed.
        CMyPropertyPage1 page(in.c_str(), output.Dir().c_str());
        pageObject = &page;
        CPropertySheet sheet(kSheetCaption);
        sheet.AddPage(&page);
        RunModalWithDriver([&] { return sheet.DoModal(); },
                           [&] {
                               HWND hwnd = WaitForWindow(kSheetCaption);
                               // The sheet's window can be found before its page has one, so the
                               // page is awaited separately. The sent WM_NULL then returns after
                               // the page's thread has dealt with what it was doing.
                               if (hwnd && WaitUntil([&] { return page.m_hWnd != nullptr; })) {
                                   SendMessageA(page.m_hWnd, WM_NULL, 0, 0);
                                   drive(page.m_hWnd);
                               } else {
                                   ADD_FAILURE() << "the sheet did not come up";
                               }
                               // Posted even when the page did not come up, as DoModal would
                               // otherwise not return and the test would hang.
                               if (hwnd) PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
                           });
        pageObject = nullptr;
    }

    // Usable during Run, while pageObject is set. A wrong index throws instead of reading past the
    // end. The reference points into the page's own sets, so fetch it again after a step that
    // rebuilds them.
    const BvnRinFilesData& Set(int i) const { return pageObject->jobs.fileSets.at(static_cast<size_t>(i)); }

    TestApplication application;
    ScratchDir input, output;
    std::string in, upperIn, upperOut;
    CMyPropertyPage1* pageObject = nullptr;
};
}  // namespace

TEST_F(RawToRinexPageTest, ScanListsSortedBFilesAndBuildsTheirSets) {
    Run([&](HWND page) {
        HWND list = GetDlgItem(page, IDC_RAW_FILE_LIST);
        EXPECT_EQ(ItemText(page, IDC_RAW_TYPE), "Bravont B-files(B*.*)");
        EXPECT_EQ(ItemText(page, IDC_RAW_OVERWRITE), "Prompt for overwrite");
        EXPECT_EQ(ItemText(page, IDC_RAW_INPUT_DIR_LABEL), upperIn);
        // In plain byte order bmmmma01.001 would come last, because small letters follow capitals.
        // Here it stands second, so the list compares without regard to case.
        EXPECT_EQ(Lines(list),
                  (std::vector<std::string>{"BAAAAA01.001", "bmmmma01.001", "BSITEA98.123", "BZZZZA01.001"}));
        // Sets and header data run parallel to the lines: index i means the same file in the list,
        // in fileSets and in headerData.
        ASSERT_EQ(pageObject->jobs.fileSets.size(), 4u);
        ASSERT_EQ(pageObject->jobs.headerData.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Set(i).bFile, upperIn + Lines(list)[static_cast<size_t>(i)]) << i;

        // The session's E and S were found by name although not listed.
        const BvnRinFilesData& site = Set(2);
        EXPECT_EQ(site.eFile, upperIn + "ESITEA98.123");
        EXPECT_EQ(site.sFile, upperIn + "SSITEA98.123");
        EXPECT_EQ(lstrcmpiA(site.ionFile.c_str(), (in + "ION98.123").c_str()), 0) << site.ionFile;
        // The output name follows from the B-File's: BSITEA98.123 gives the station SITE, day 123,
        // session 1 for the letter A and year 98, hence SITE1231.98O. The other outputs differ in
        // the last letter.
        EXPECT_EQ(site.obsFile, upperOut + "SITE1231.98O");
        EXPECT_EQ(site.navFile, upperOut + "SITE1231.98N");
        EXPECT_EQ(site.glonassNavFile, upperOut + "SITE1231.98G");
        EXPECT_EQ(site.metFile, upperOut + "SITE1231.98M");
        // BAAAAA01.001 has no E-File beside it, and its set has no navigation output either.
        EXPECT_TRUE(Set(0).eFile.empty() && Set(0).navFile.empty());

        // The first line is selected and shown; names in the shown
        // directories appear bare.
        EXPECT_EQ(pageObject->jobs.currentSet, 0);
        EXPECT_TRUE(Selected(list, 0));
        EXPECT_EQ(ItemText(page, IDC_RAW_B_EDIT), "BAAAAA01.001");
        EXPECT_EQ(ItemText(page, IDC_RAW_OBS_EDIT), "AAAA0011.01O");

        // Selecting the session's line shows it, and the edits of the
        // previous set are kept in that set.
        TypeInto(page, IDC_RAW_MET_EDIT, "MINE.01M");
        SelectOnly(page, 2);
        EXPECT_EQ(Set(0).metFile, upperOut + "MINE.01M");
        EXPECT_EQ(ItemText(page, IDC_RAW_E_EDIT), "ESITEA98.123");
        EXPECT_EQ(ItemText(page, IDC_RAW_ION_EDIT), Upper("ION98.123"));
        EXPECT_EQ(ItemText(page, IDC_RAW_NAVG_EDIT), "SITE1231.98G");

        // A double click rebuilds the set from its name; the edit is lost.
        TypeInto(page, IDC_RAW_MET_EDIT, "OTHER.98M");
        // OTHER.98M was typed for the session's set. Rebuilding that set from BSITEA98.123 brings
        // back the derived name SITE1231.98M.
        Command(page, IDC_RAW_FILE_LIST, LBN_DBLCLK);
        EXPECT_EQ(ItemText(page, IDC_RAW_MET_EDIT), "SITE1231.98M");

        // Convert (control 1) stores the shown set and keeps the sheet open.
        TypeInto(page, IDC_RAW_NAV_EDIT, "NEW.98N");
        Click(page, IDC_RAW_CONVERT);
        EXPECT_EQ(Set(2).navFile, upperOut + "NEW.98N");
        EXPECT_TRUE(IsWindow(page));
    });
}

TEST_F(RawToRinexPageTest, AllFilesShowsATextFileAsAGreyLineThatCannotStaySelected) {
    Run([&](HWND page) {
        HWND list = GetDlgItem(page, IDC_RAW_FILE_LIST);
        // A mark in the old header data. The rescan below must leave no trace of it in the eight
        // new records.
        pageObject->jobs.headerData[2].obsData.observer = "SOMEONE";
        // Setting the selection by message does not make a combo box notify its parent, so the
        // page is told by hand. Entry 3 is "All files(*.*)".
        SendDlgItemMessageA(page, IDC_RAW_TYPE, CB_SETCURSEL, 3, 0);
        Command(page, IDC_RAW_TYPE, CBN_SELCHANGE);
        EXPECT_EQ(ItemText(page, IDC_RAW_TYPE), "All files(*.*)");
        std::vector<std::string> lines = Lines(list);
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[6], "readme.txt");
        EXPECT_EQ(lines[7], "SSITEA98.123");
        ASSERT_EQ(pageObject->jobs.headerData.size(), 8u);
        for (const dataObsNavMet& record : pageObject->jobs.headerData)
            EXPECT_TRUE(record.obsData.observer.empty()) << "a rescan gives every set fresh header data";

        EXPECT_TRUE(Set(6).LacksRawInput());
        // The Ion-file's line makes no set either: it is none of B, E, S.
        EXPECT_EQ(lines[5], "ION98.123");
        EXPECT_TRUE(Set(5).LacksRawInput());
        EXPECT_EQ(Set(7).bFile, upperIn + "BSITEA98.123") << "the S-File's line finds its session";

        // Select every line: the grey ones drop out once drawn, the rest
        // stay. (A line is only drawn when it is in view: show the last five.)
        SendMessageA(list, LB_SETTOPINDEX, 3, 0);
        // An index of -1 with TRUE selects the whole list, the lines without a set included.
        SendMessageA(list, LB_SETSEL, TRUE, -1);
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // The list drops such lines as a consequence of drawing them, and this may come after the
        // redraw has returned, so the state is awaited.
        EXPECT_TRUE(WaitUntil([&] { return !Selected(list, 6) && !Selected(list, 5); }, 3000));
        for (int i : {0, 1, 2, 3, 4, 7}) EXPECT_TRUE(Selected(list, i)) << i;

        // Colours: a selected complete line in the window colour on dark
        // blue; the grey line's text in the class's grey on the window
        // colour; an unselected complete line black on the window colour.
        const COLORREF window = GetSysColor(COLOR_WINDOW);
        std::set<COLORREF> selected = LineColours(list, 4);
        EXPECT_TRUE(selected.count(RGB(0, 0, 80)));
        EXPECT_TRUE(selected.count(window));
        EXPECT_FALSE(selected.count(RGB(0, 0, 0)));
        std::set<COLORREF> grey = LineColours(list, 6);
        EXPECT_TRUE(grey.count(RGB(80, 80, 80)));
        EXPECT_TRUE(grey.count(window));
        EXPECT_FALSE(grey.count(RGB(0, 0, 80)));
        EXPECT_FALSE(grey.count(RGB(0, 0, 0)));
        // Takes BZZZZA01.001 out of the selection to get an ordinary, complete and unselected line
        // for the third picture.
        SendMessageA(list, LB_SETSEL, FALSE, 3);
        std::set<COLORREF> plain = LineColours(list, 3);
        EXPECT_TRUE(plain.count(RGB(0, 0, 0)));
        EXPECT_FALSE(plain.count(RGB(0, 0, 80)));

        // Line height: the text height and external leading of the list's
        // device context.
        HDC dc = GetDC(list);
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        ReleaseDC(list, dc);
        EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), metrics.tmHeight + metrics.tmExternalLeading);
    });
}

TEST_F(RawToRinexPageTest, SameDirectoryMovesOnlyOutputsOfTheOldDirectory) {
    Run([&](HWND page) {
        SelectOnly(page, 2);
        // This output lies outside the present output directory. It is the one that must stay put
        // when the directory changes below.
        TypeInto(page, IDC_RAW_NAV_EDIT, "E:\\ELSEWHERE\\SITE1231.98N");
        // The input directory becomes the output directory. Names that lay in the old output
        // directory move to the new one, while a name elsewhere is kept as it is.
        Click(page, IDC_RAW_SAME_DIR);
        EXPECT_EQ(ItemText(page, IDC_RAW_OUTPUT_DIR_LABEL), upperIn);
        // The saved directory is in capitals here, like the label it matches. After the chooser it
        // is kept in the spelling chosen, as the test of the buttons shows.
        EXPECT_EQ(std::string(pageObject->savedOutputDir), upperIn);
        EXPECT_EQ(Set(2).obsFile, upperIn + "SITE1231.98O");
        EXPECT_EQ(Set(2).metFile, upperIn + "SITE1231.98M");
        EXPECT_EQ(Set(2).navFile, "E:\\ELSEWHERE\\SITE1231.98N");
        EXPECT_EQ(Set(0).obsFile, upperIn + "AAAA0011.01O");
        EXPECT_TRUE(Set(0).navFile.empty()) << "an absent output stays absent";
        // The name still lies in the directory shown as output, so the edit goes on showing it
        // bare.
        EXPECT_EQ(ItemText(page, IDC_RAW_OBS_EDIT), "SITE1231.98O");
    });
}

TEST_F(RawToRinexPageTest, TypedNamesAreCheckedWhenTheirFieldIsLeft) {
    wincore::BeepRecorder beeps;
    Run([&](HWND page) {
        SelectOnly(page, 2);
        // A B-File name the library rejects: warning beep, old text back,
        // and a word on the kind of file the field takes.
        TypeInto(page, IDC_RAW_B_EDIT, "README.TXT");
        EXPECT_EQ(ItemText(page, IDC_RAW_B_EDIT), "BSITEA98.123");
        EXPECT_EQ(beeps.Beeps(), std::vector<UINT>{MB_ICONWARNING});
        EXPECT_TRUE(WaitUntil([&] { return application.notes.Calls().size() == 1; }));
        // The set of BAAAAA01.001 was built without an E-File, so this name fits the pattern but
        // leads to no file. It is refused in the same way as one of the wrong kind.
        TypeInto(page, IDC_RAW_E_EDIT, "EAAAAA01.001");
        EXPECT_EQ(ItemText(page, IDC_RAW_E_EDIT), "ESITEA98.123");
        EXPECT_EQ(beeps.Beeps().size(), 2u);
        EXPECT_TRUE(WaitUntil([&] { return application.notes.Calls().size() == 2; }));
        EXPECT_EQ(application.Notes(),
                  (std::vector<std::pair<int, std::string>>{
                      {IDC_RAW_B_EDIT, "Please choose a B-File: README.TXT is not one that the converter can read."},
                      {IDC_RAW_E_EDIT,
                       "Please choose an E-File: EAAAAA01.001 is not one that the converter can read."}}));
        EXPECT_TRUE(application.boxes.Calls().empty());
        // An unchanged text (case ignored) is not checked again.
        TypeInto(page, IDC_RAW_S_EDIT, " ssitea98.123 ");
        EXPECT_EQ(beeps.Beeps().size(), 2u);

        // An observation name ending in .02O names the other three outputs.
        TypeInto(page, IDC_RAW_OBS_EDIT, "ABCD0011.02O");
        EXPECT_EQ(ItemText(page, IDC_RAW_NAV_EDIT), "ABCD0011.02N");
        EXPECT_EQ(ItemText(page, IDC_RAW_NAVG_EDIT), "ABCD0011.02G");
        EXPECT_EQ(ItemText(page, IDC_RAW_MET_EDIT), "ABCD0011.02M");
        EXPECT_EQ(ItemText(page, IDC_RAW_B_EDIT), "BSITEA98.123");

        // Another session's B-File makes a new set on the caret line.
        TypeInto(page, IDC_RAW_B_EDIT, "BZZZZA01.001");
        EXPECT_EQ(Set(2).bFile, upperIn + "BZZZZA01.001");
        EXPECT_EQ(ItemText(page, IDC_RAW_OBS_EDIT), "ZZZZ0011.01O");
        EXPECT_EQ(ItemText(page, IDC_RAW_E_EDIT), "");
        EXPECT_EQ(beeps.Beeps().size(), 2u);
    });
}

TEST_F(RawToRinexPageTest, FileAndDirectoryButtonsUseTheChoosers) {
    ScriptedChoosers choosers;
    // Declared after choosers and so destroyed before it: the scripted choosers are still alive
    // for as long as they are installed.
    ScopedFileChoosers installed(choosers);
    wincore::BeepRecorder beeps;
    ScratchDir other;
    // Written without an Ion-file, which is why the Ion edit is still empty when the rejected
    // choice is checked below.
    WriteRawSession(other.Dir(), "OTHRB20.300");
    Run([&](HWND page) {
        SelectOnly(page, 2);
        // The answer is laid down before the click, since the button's handler asks the chooser
        // while the click is being handled.
        choosers.nextFile = other.Dir() + "BOTHRB20.300";
        Click(page, IDC_RAW_B_BUTTON);
        ASSERT_EQ(choosers.requests.size(), 1u);
        EXPECT_TRUE(choosers.requests[0].open);
        EXPECT_EQ(choosers.requests[0].title, "Get name B - file");
        EXPECT_EQ(choosers.requests[0].filter, "B - FILES(b*.*)|b*.*|ALL files(*.*)|*.*||");
        EXPECT_EQ(choosers.requests[0].initialDir, in) << "a bare name starts in the saved input directory";
        EXPECT_EQ(choosers.requests[0].flags,
                  DWORD{OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOTESTFILECREATE});
        // The set keeps the path as it was chosen, and its E-File is found beside it. The edit
        // shows capitals and the full path, because the file is not in the page's input directory.
        EXPECT_EQ(Set(2).bFile, other.Dir() + "BOTHRB20.300");
        EXPECT_EQ(Set(2).eFile, other.Dir() + "EOTHRB20.300");
        EXPECT_EQ(ItemText(page, IDC_RAW_B_EDIT), Upper(other.Dir() + "BOTHRB20.300"));
        // BOTHRB20.300 gives OTHR3002.20M: day 300, session 2 for the letter B and year 20.
        EXPECT_EQ(ItemText(page, IDC_RAW_MET_EDIT), "OTHR3002.20M");

        // An Ion-file the library rejects: a warning beep and a word on
        // what the field takes, nothing else.
        choosers.nextFile = in + "readme.txt";
        Click(page, IDC_RAW_ION_BUTTON);
        EXPECT_EQ(beeps.Beeps(), std::vector<UINT>{MB_ICONWARNING});
        EXPECT_EQ(ItemText(page, IDC_RAW_ION_EDIT), "");
        EXPECT_TRUE(WaitUntil([&] { return application.notes.Calls().size() == 1; }));
        EXPECT_EQ(application.Notes(), (std::vector<std::pair<int, std::string>>{
                                           {IDC_RAW_ION_EDIT, "Please choose an Ion-file: " + in +
                                                                  "readme.txt is not one that the converter can read."}}));
        EXPECT_TRUE(application.boxes.Calls().empty());

        // The Obs button: a save dialog without the existence flags.
        choosers.nextFile = output.Dir() + "SAVE0011.02O";
        Click(page, IDC_RAW_OBS_BUTTON);
        EXPECT_FALSE(choosers.requests.back().open);
        EXPECT_EQ(choosers.requests.back().flags, DWORD{OFN_HIDEREADONLY | OFN_NOTESTFILECREATE});
        // The file was picked in the output directory, so the edit shows the bare name. The other
        // outputs follow it, as they do after typing.
        EXPECT_EQ(ItemText(page, IDC_RAW_OBS_EDIT), "SAVE0011.02O");
        EXPECT_EQ(ItemText(page, IDC_RAW_MET_EDIT), "SAVE0011.02M");

        // The input directory: picked, shown in capitals and scanned.
        choosers.nextDirectory = other.Dir();
        Click(page, IDC_RAW_INPUT_DIR);
        EXPECT_EQ(choosers.directoryTitles.back(), "Set input directory|" + upperIn);
        // rfind with position 0 can match at the very start and nowhere else, so this asks whether
        // the filter begins with that text.
        EXPECT_EQ(choosers.directoryFilters.back().rfind("BRAVONT - FILES(", 0), 0u);
        EXPECT_EQ(ItemText(page, IDC_RAW_INPUT_DIR_LABEL), Upper(other.Dir()));
        // The folder also holds the session's E- and S-File. They are not listed, as the type is
        // still the one for B-Files.
        EXPECT_EQ(Lines(GetDlgItem(page, IDC_RAW_FILE_LIST)), std::vector<std::string>{"BOTHRB20.300"});

        // The output directory: the sets' outputs follow it.
        ScratchDir target;
        choosers.nextDirectory = target.Dir();
        Click(page, IDC_RAW_OUTPUT_DIR);
        EXPECT_EQ(choosers.directoryTitles.back(), "Set Output directory|" + upperOut);
        EXPECT_EQ(choosers.directoryFilters.back().rfind("RINEX - FILES (", 0), 0u);
        // The directory is saved as chosen, while the sets' names are built from it in capitals.
        EXPECT_EQ(std::string(pageObject->savedOutputDir), target.Dir());
        EXPECT_EQ(Set(0).obsFile, Upper(target.Dir()) + "OTHR3002.20O");
    });
}

TEST_F(RawToRinexPageTest, AdditionalInfoGivesTheSheetsDataToTheSelectedSetsOrToAll) {
    const char kInfoCaption[] = "Additional info for selected files";
    // Opens the sheet, types the station name on its Obs page and ends it
    // with `finish` (a command to the sheet).
    auto editStation = [&](HWND page, const char* station, WPARAM finish) {
        // The click is posted because the button opens a modal sheet: a sent click would not
        // return before that sheet closed, and nobody would be left to drive it.
        PostClick(page, IDC_RAW_ADDITIONAL_INFO);
        HWND sheet = WaitForWindow(kInfoCaption);
        if (!sheet) {
            ADD_FAILURE() << "no header-data sheet";
            return;
        }
        HWND obs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        // The station name goes into control 1001, and the focus then moves to 1002 so that the
        // field is left in the ordinary way.
        TypeAndLeave(obs, 1001, station, 1002);
        // finish decides what becomes of the data: IDOK gives it to the selected sets, command 7
        // to the whole list, and IDCANCEL drops it.
        PostMessageA(sheet, WM_COMMAND, finish, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(sheet); }));
        Sleep(100);  // the page's handler ends right after the sheet
        SendMessageA(page, WM_NULL, 0, 0);
    };
    auto stations = [&] {
        std::string text;
        for (const dataObsNavMet& record : pageObject->jobs.headerData) text += record.obsData.stationName + "|";
        return text;
    };
    Run([&](HWND page) {
        SelectOnly(page, 2);
        SendDlgItemMessageA(page, IDC_RAW_FILE_LIST, LB_SETSEL, TRUE, 1);
        editStation(page, "PILLAR 7", IDOK);
        EXPECT_EQ(stations(), "|PILLAR 7|PILLAR 7||");
        editStation(page, "EVERY", 7);
        EXPECT_EQ(stations(), "EVERY|EVERY|EVERY|EVERY|");
        editStation(page, "NOT KEPT", IDCANCEL);
        EXPECT_EQ(stations(), "EVERY|EVERY|EVERY|EVERY|");
    });
}

TEST_F(RawToRinexPageTest, EnablingFollowsTheListAndTheCheckBoxes) {
    Run([&](HWND page) {
        auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; };
        for (int id : {IDC_RAW_B_BUTTON, IDC_RAW_MET_BUTTON, IDC_RAW_FILE_LIST, IDC_RAW_ADDITIONAL_INFO,
                       IDC_RAW_CONVERT, IDC_RAW_B_EDIT, IDC_RAW_OBS_EDIT, IDC_RAW_MET_EDIT})
            EXPECT_TRUE(enabled(id)) << id;
        for (int id : {IDC_RAW_USE_GPS, IDC_RAW_USE_GLONASS, IDC_RAW_MAKE_OBS, IDC_RAW_MAKE_NAV,
                       IDC_RAW_MAKE_NAVG, IDC_RAW_MAKE_MET})
            EXPECT_EQ(IsDlgButtonChecked(page, id), BST_CHECKED) << id;

        // With GPS off the N output goes, while the observation output stays because GLONASS is
        // still ticked.
        SendMessageA(GetDlgItem(page, IDC_RAW_USE_GPS), BM_CLICK, 0, 0);
        EXPECT_FALSE(enabled(IDC_RAW_NAV_EDIT));
        EXPECT_FALSE(enabled(IDC_RAW_NAV_BUTTON));
        EXPECT_TRUE(enabled(IDC_RAW_OBS_EDIT));
        // Now both systems are off, and the observation output and the G output go with them. The
        // meteorological output depends on neither and stays enabled.
        SendMessageA(GetDlgItem(page, IDC_RAW_USE_GLONASS), BM_CLICK, 0, 0);
        EXPECT_FALSE(enabled(IDC_RAW_OBS_EDIT));
        EXPECT_FALSE(enabled(IDC_RAW_NAVG_EDIT));
        EXPECT_TRUE(enabled(IDC_RAW_MET_EDIT));
        // One system is enough to bring the observation output back; the G output waits for
        // GLONASS.
        SendMessageA(GetDlgItem(page, IDC_RAW_USE_GPS), BM_CLICK, 0, 0);
        EXPECT_TRUE(enabled(IDC_RAW_OBS_EDIT));
        EXPECT_TRUE(enabled(IDC_RAW_NAV_EDIT));

        BvnRinJobs options;
        // The overwrite mode is the index of the chosen entry: 1 for "Prompt for overwrite", which
        // is preselected, and 3 for the last one set below.
        pageObject->ReadOptions(options);
        EXPECT_EQ(options.overwriteMode, 1);
        EXPECT_EQ(options.useGps, 1);
        EXPECT_EQ(options.useGlonass, 0);
        SendDlgItemMessageA(page, IDC_RAW_OVERWRITE, CB_SETCURSEL, 3, 0);
        pageObject->ReadOptions(options);
        EXPECT_EQ(options.overwriteMode, 3) << "the empty fourth entry";

        // An input directory without B-Files: the set controls go off.
        SetDlgItemTextA(page, IDC_RAW_INPUT_DIR_LABEL, output.Dir().c_str());
        SendDlgItemMessageA(page, IDC_RAW_TYPE, CB_SETCURSEL, 0, 0);
        Command(page, IDC_RAW_TYPE, CBN_SELCHANGE);
        EXPECT_EQ(SendDlgItemMessageA(page, IDC_RAW_FILE_LIST, LB_GETCOUNT, 0, 0), 0);
        for (int id : {IDC_RAW_B_BUTTON, IDC_RAW_FILE_LIST, IDC_RAW_ADDITIONAL_INFO, IDC_RAW_CONVERT,
                       IDC_RAW_ION_EDIT, IDC_RAW_MET_EDIT})
            EXPECT_FALSE(enabled(id)) << id;
        // The controls that can lead to a list with files again must stay usable, or the page
        // could not be brought out of this state.
        for (int id : {IDC_RAW_INPUT_DIR, IDC_RAW_OUTPUT_DIR, IDC_RAW_SAME_DIR, IDC_RAW_TYPE, IDC_RAW_USE_GPS})
            EXPECT_TRUE(enabled(id)) << id;
        // With an empty list a set check box changes nothing.
        SendMessageA(GetDlgItem(page, IDC_RAW_USE_GLONASS), BM_CLICK, 0, 0);
        EXPECT_FALSE(enabled(IDC_RAW_NAVG_EDIT));
        // Additional info does nothing without sets.
        pageObject->OnAdditionalInfo();
        EXPECT_TRUE(pageObject->jobs.headerData.empty());
    });
}

TEST_F(RawToRinexPageTest, FreeSpaceOfTheOutputDrive) {
    Run([&](HWND page) {
        // The first two characters are the drive, such as "C:", and the label names it. The query
        // for the free space needs the backslash added.
        const std::string root = output.Dir().substr(0, 2);
        EXPECT_EQ(ItemText(page, IDC_RAW_FREE_SPACE_LABEL), "Free space " + root);
        const std::string value = ItemText(page, IDC_RAW_FREE_SPACE);
        ULARGE_INTEGER callerFree, total, totalFree;
        ASSERT_TRUE(GetDiskFreeSpaceExA((root + "\\").c_str(), &callerFree, &total, &totalFree));
        ASSERT_GE(value.size(), 2u);
        EXPECT_EQ(value.back(), 'K');
        // Free space moves while other tests write: within 10 MiB.
        const double shown = std::stod(value.substr(0, value.size() - 1));
        // totalFree counts the whole drive, whereas callerFree may be smaller where quotas apply.
        // Dividing by 1024 gives kilobytes, and the tolerance of 10240 of them is the 10 MiB.
        EXPECT_NEAR(shown, totalFree.QuadPart / 1024.0, 10240.0);
    });
}

TEST_F(RawToRinexPageTest, EveryControlHasItsContextHelp) {
    wincore::HelpRecorder help;
    // Pairs of control number and help context. The row index is also the index of the request, so
    // the order of the table is the order in which the controls are asked.
    const DWORD table[][2] = {
        {1059, 46}, {1095, 29}, {1043, 30}, {1084, 2003}, {1052, 40}, {1127, 99}, {1053, 42}, {1128, 100},
        {1055, 44}, {1125, 101}, {1054, 107}, {1034, 108}, {1, 39},   {1048, 31},   {1122, 35}, {1049, 32},
        {1123, 36}, {1124, 37},  {1051, 34},  {1050, 33},   {141, 38},  {1060, 49},  {1072, 48}, {1114, 47},
        {1115, 50}, {1096, 51},  {1042, 52},  {1121, 53},   {1015, 57}, {1016, 58},  {1017, 59}, {1018, 60},
        {1106, 61}, {1107, 61},
    };
    Run([&](HWND page) {
        for (const auto& pair : table) {
            HWND control = GetDlgItem(page, static_cast<int>(pair[0]));
            ASSERT_NE(control, nullptr) << pair[0];
            SendMessageA(page, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), MAKELPARAM(10, 10));
        }
        // With no context given, the page answers with its own topic, 2002. One that is given,
        // here 777, is passed on unchanged.
        SendMessageA(page, WM_COMMANDHELP, 0, 0);
        SendMessageA(page, WM_COMMANDHELP, 0, 777);
    });
    std::vector<wincore::HelpRequest> requests = help.Requests();
    const size_t count = sizeof table / sizeof table[0];
    // One request per row and the two made by WM_COMMANDHELP after them.
    ASSERT_EQ(requests.size(), count + 2);
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(requests[i].command, UINT{HELP_CONTEXTMENU});
        EXPECT_EQ(requests[i].controlId, static_cast<int>(table[i][0]));
        EXPECT_EQ(requests[i].context, table[i][1]) << table[i][0];
        EXPECT_EQ(requests[i].file, "C:\\TOOLS\\tranzo.hlp");
    }
    EXPECT_EQ(requests[count].command, UINT{HELP_CONTEXT});
    EXPECT_EQ(requests[count].context, 2002u);
    EXPECT_EQ(requests[count + 1].context, 777u);
}

namespace {
// A dialog holding one list of `List` class; lines 0 and 1 stand for sets
// of the owner, line 2 lies beyond the owner's array.
template <typename List>
class ListHost : public CDialog, public RawFileSetOwner, public RinexFileSetOwner, public HandheldFileSetOwner {
public:
    // Borrows the About box's template as a ready dialog, so its window is found by that caption.
    // An S-File alone is enough for the set to count as complete.
    ListHost() : CDialog(IDD_ABOUT) { complete_.sFile = "C:\\S"; }

    // Null tells the list that the line has no set. The host implements the three owner interfaces
    // together, so one dialog serves the four list classes.
    const BvnRinFilesData* RawFileSetAt(int index) const override { return index < kSets ? &complete_ : nullptr; }
    // False corresponds to the null pointer above: the names are then left untouched. For a valid
    // line, names[3] alone is filled.
    bool RinexInputNamesAt(int index, std::string names[4]) const override {
        if (index >= kSets) return false;
        names[3] = "SITE1231.98M";  // only a meteorological file: complete
        return true;
    }
    // One input and one output make the line complete here; the remaining entries are left as the
    // caller passed them.
    bool HandheldNamesAt(int index, std::string inputs[4], std::string outputs[4]) const override {
        if (index >= kSets) return false;
        inputs[0] = "A.CAR";
        outputs[0] = "SITE1231.98O";
        return true;
    }

    List list;
    static constexpr int kSets = 2;

protected:
    BOOL OnInitDialog() override {
        // LBS_HASSTRINGS makes the box keep the texts although its owner draws them, and
        // LBS_EXTENDEDSEL allows several lines to be selected. There is no sort style, so the
        // lines keep the order in which they are added.
        CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                        LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 5, 5, 200, 80, m_hWnd,
                        reinterpret_cast<HMENU>(kListId), GetModuleHandleA(nullptr), nullptr);
        // Attached before the lines are added, so that the class under test handles the box from
        // its first line on.
        list.SubclassDlgItem(kListId, this);
        for (const char* line : {"first", "second", "beyond"}) list.AddString(line);
        return TRUE;
    }

private:
    static constexpr int kListId = 500;
    BvnRinFilesData complete_;
};

template <typename List>
void CheckListClass(COLORREF selection, COLORREF grey) {
    ListHost<List> host;
    RunModalWithDriver([&] { return host.DoModal(); },
                       [&] {
                           HWND dialog = WaitForWindow("    About    ");
                           HWND list = host.list.m_hWnd;
                           if (!dialog || !WaitUntil([&] { return host.list.m_hWnd != nullptr; })) {
                               ADD_FAILURE() << "no host dialog";
                           } else {
                               // Read again, because the dialog's window can be found before
                               // OnInitDialog has attached the list, and the first reading may
                               // have been null.
                               list = host.list.m_hWnd;
                               SendMessageA(list, LB_SETSEL, TRUE, -1);
                               RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                               EXPECT_TRUE(WaitUntil([&] { return !Selected(list, 2); }, 3000));
                               EXPECT_TRUE(Selected(list, 0) && Selected(list, 1));
                               EXPECT_TRUE(LineColours(list, 1).count(selection));
                               // The line must appear in grey and without the selection colour, so
                               // a line that is merely unselected but drawn as a normal one would
                               // fail.
                               std::set<COLORREF> beyond = LineColours(list, 2);
                               EXPECT_TRUE(beyond.count(grey));
                               EXPECT_FALSE(beyond.count(selection));
                           }
                           // Posted on the failing path too, so that DoModal returns and the test
                           // can end.
                           if (dialog) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                       });
}
}  // namespace

TEST(FileSetListBoxes, ItemsBeyondTheOwnersArrayAreGreyAndUnselectedInAllFourClasses) {
    TestApplication application;
    // The first class has its own darker pair of colours; the other three share one pair.
    CheckListClass<CMyListBox1>(RGB(0, 0, 80), RGB(80, 80, 80));
    CheckListClass<CMyListBox2>(RGB(0, 0, 128), RGB(128, 128, 128));
    CheckListClass<CMyListBox3>(RGB(0, 0, 128), RGB(128, 128, 128));
    CheckListClass<CMyListBox4>(RGB(0, 0, 128), RGB(128, 128, 128));
}

TEST(FileSetListBoxes, OrderIgnoresCase) {
    // No window is created: CompareItem takes the two texts from itemData1 and itemData2, so the
    // structure can be filled by hand.
    CMyListBox2 list;
    COMPAREITEMSTRUCT item = {};
    item.itemID1 = static_cast<UINT>(-1);
    item.itemID2 = static_cast<UINT>(-1);
    item.itemData1 = reinterpret_cast<ULONG_PTR>("bsitea98.123");
    item.itemData2 = reinterpret_cast<ULONG_PTR>("BSITEA98.123");
    EXPECT_EQ(list.CompareItem(&item), 0);
    // A byte comparison would give the opposite sign, since a small b follows a capital B.
    // Ignoring case, the second letters decide, and S comes before Z.
    item.itemData2 = reinterpret_cast<ULONG_PTR>("BZZZZA01.001");
    EXPECT_LT(list.CompareItem(&item), 0);
}
