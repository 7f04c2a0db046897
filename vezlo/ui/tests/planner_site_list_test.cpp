// The open site list: New, Open, Save, Save As and exit answered through
// the file-dialog and message-box seams, on lists of both layouts made by
// our own builders and read back by the engine; the Site and Obstruction
// Editors' undo copies; caption, tool bar and views following the list.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "change_flags.h"
#include "old_site_list_builder.h"
#include "owl_file_dialog.h"
#include "planner_fixture.h"
#include "planner_test_dialogs.h"
#include "resource_text.h"
#include "site_list.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

std::string Caption(HWND window) { return WindowText(window); }

// The one box shown since the recorder was last cleared.
wincore::MessageBoxCall OnlyBox(const wincore::MessageBoxRecorder& boxes) {
    auto calls = boxes.Calls();
    EXPECT_EQ(1u, calls.size());
    // EXPECT does not stop the test, so an empty list yields an empty call here instead of an
    // access past its end. The comparisons that follow then fail with readable values.
    return calls.empty() ? wincore::MessageBoxCall{} : calls[0];
}

void ExpectBox(const wincore::MessageBoxCall& box, const char* text, const char* caption, UINT type) {
    EXPECT_EQ(text, box.text);
    EXPECT_EQ(caption, box.caption);
    EXPECT_EQ(type, box.type);
}

std::vector<unsigned char> FileBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An old-layout list of one site at 48 deg 7' N, 11 deg 36' E.
std::vector<unsigned char> OldLayoutList() {
    OldSiteFields fields;
    // The digits run together: two for degrees and two for minutes, with three for degrees in the
    // longitude. 48 and 07 therefore read back as 48 + 7 / 60, about 48.1167.
    fields.latitude = "48070000";
    fields.northSouth = 'N';
    fields.longitude = "011360000";
    OldSiteListBuilder builder;
    builder.entries = {{"Tower", 0}};
    builder.records = {OldSiteRecordBytes(fields)};
    return builder.Bytes();
}

// The file dialog answers with the given paths in turn and counts its runs.
struct FileDialogScript {
    explicit FileDialogScript(std::vector<std::string> paths) : answers(std::move(paths)) {
        // The runner captures this object's address, so the script must stay where it is until its
        // destructor removes the runner.
        owl::TOpenSaveDialog::SetRunner([this](HWND, owl::TOpenSaveDialog::TData& data, owl::TOpenSaveDialog::Kind k) {
            kinds.push_back(k);
            // Once the answers are used up the dialog is cancelled, so a command that keeps asking
            // comes to an end. The kind is recorded even then, while runs counts answered dialogs
            // only.
            if (runs >= answers.size()) return IDCANCEL;
            data.fileName = answers[runs++];
            return IDOK;
        });
    }
    ~FileDialogScript() { owl::TOpenSaveDialog::SetRunner(nullptr); }
    std::vector<std::string> answers;
    size_t runs = 0;
    std::vector<owl::TOpenSaveDialog::Kind> kinds;
};

// Site List, Open with the file dialog answering `path`.
void OpenThroughDialog(PlannerApp& planner, const std::string& path) {
    // The script lives for this one command. Afterwards no runner is installed, also not one that
    // was set before the call.
    FileDialogScript dialog({path});
    planner.Command(CM_SITELIST_OPEN);
}

// Writes an old-layout list under `name` in the planner's folder and opens
// it; its path.
std::string OpenOldLayoutList(PlannerApp& planner, const char* name) {
    std::string path = planner.folder + name;
    WriteFileBytes(path, OldLayoutList());
    OpenThroughDialog(planner, path);
    return path;
}

// Renames the open list's current site, as an edit would, and marks it
// modified.
void RenameCurrentSite(const char* name) {
    SiteInfo* site = TheProject->sites.At(TheProject->currentSite);
    // Passes the other values back unchanged, so the name is the one difference from the file. The
    // flag has to be set separately for the planner to treat the list as edited.
    site->Set(site->latitude, site->longitude, site->altitude, name, site->description, site->timeOffset);
    TheProject->modified = 1;
}

std::string FirstSiteName(const std::string& path) {
    // Loads into a separate object, so the open list is untouched and the result is what is really
    // on disk. The text for a failed load matches no name used in the tests.
    project list(path.c_str());
    if (list.loadFailed) return "<unreadable>";
    return list.sites.At(0)->name;
}

const UINT kWarningOkCancel = MB_ICONWARNING | MB_OKCANCEL;

TEST(SiteListOpen, DamagedFileKeepsTheOpenListCaptionAndViews) {
    PlannerApp planner;
    planner.OpenSiteList();
    planner.Command(CM_VIEW_DOP);
    ASSERT_NE(nullptr, planner.app->client->chart);
    std::string caption = Caption(planner.frame);
    // The signature and an index, then a site cut short.
    std::string damaged = planner.folder + "damaged.SPL";
    std::vector<unsigned char> bytes = FileBytes(planner.siteListPath);
    // Seven bytes of signature and two of index make the first 9; the next 50 are the start of a
    // site record that then breaks off. The file passes for a site list at first and fails only
    // while a site is being read.
    bytes.resize(9 + 50);
    WriteFileBytes(damaged, bytes);
    // Clears the start-up warning about the almanac's age, since OnlyBox expects a single call.
    planner.boxes.Clear();
    OpenThroughDialog(planner, damaged);
    wincore::MessageBoxCall box = OnlyBox(planner.boxes);
    ExpectBox(box, "Incorrect file format !", "Error", MB_ICONWARNING);
    EXPECT_EQ(planner.app->client->GetHandle(), box.owner);
    ASSERT_NE(nullptr, TheProject);
    EXPECT_EQ(planner.siteListPath, TheProject->fileName);
    EXPECT_STREQ("Quay", TheProject->sites.At(0)->name);
    EXPECT_EQ(caption, Caption(planner.frame));
    EXPECT_NE(nullptr, planner.app->client->chart);
}

TEST(SiteListOpen, StoredSiteIndexOutsideTheListIsHeldOnTheLastSite) {
    PlannerApp planner;
    project two;
    // Emptied first, so that First and Second are certain to have the indexes 0 and 1.
    two.sites.Clear();
    two.sites.Append(SiteInfo(10.0, 20.0, 0.0, "First", "", 0.0f));
    two.sites.Append(SiteInfo(-10.5, 30.0, 0.0, "Second", "", 0.0f));
    std::string path = planner.folder + "index.SPL";
    ASSERT_TRUE(two.WriteSiteList(path.c_str()));
    std::vector<unsigned char> bytes = FileBytes(path);
    // The index takes bytes 7 and 8, low byte first. The value 7 lies beyond a list whose last
    // index is 1, and loading holds it at 1.
    bytes[7] = 7;  // current site 7 of 2
    bytes[8] = 0;
    WriteFileBytes(path, bytes);
    OpenThroughDialog(planner, path);
    ASSERT_NE(nullptr, TheProject);
    EXPECT_EQ(1, TheProject->currentSite);
    // A find result of 0 means that the text begins this way, so the status line must show the
    // second site.
    EXPECT_EQ(0u, planner.app->client->statusBar->GetText(0).find("Second  Lat: 10\xB0" "30'"));
}

TEST(SiteListSave, SaveAndSaveAsWriteListsTheEngineReadsBack) {
    PlannerApp planner;
    planner.OpenSiteList();
    RenameCurrentSite("Harbour");
    planner.boxes.Clear();
    planner.Command(CM_SITELIST_SAVE);
    EXPECT_TRUE(planner.boxes.Calls().empty());
    EXPECT_EQ(0, TheProject->modified);
    EXPECT_EQ("Harbour", FirstSiteName(planner.siteListPath));

    std::string copy = planner.folder + "copy.SPL";
    // The scratch folder is not emptied between tests, so a copy from an earlier run has to go
    // before Save As can meet a new name.
    DeleteFileA(copy.c_str());
    RenameCurrentSite("Jetty");
    {
        FileDialogScript dialog({copy});
        planner.Command(CM_SITELIST_SAVEAS);
        EXPECT_EQ(1u, dialog.runs);
        EXPECT_EQ(owl::TOpenSaveDialog::Save, dialog.kinds.at(0));
    }
    EXPECT_TRUE(planner.boxes.Calls().empty());  // another name: no layout warning
    EXPECT_EQ(copy, TheProject->fileName);
    EXPECT_EQ(0, TheProject->modified);
    EXPECT_EQ("Orvanta - copy.SPL", Caption(planner.frame));
    EXPECT_EQ("Jetty", FirstSiteName(copy));
    // The original file still has the name from the earlier Save, so Save As wrote the new name to
    // the copy alone.
    EXPECT_EQ("Harbour", FirstSiteName(planner.siteListPath));
    project reread(copy.c_str());
    EXPECT_EQ(-33.5, reread.sites.At(0)->latitude);
    // The probe gives 1 for the current layout and 0 for the old one, as the tests with old files
    // below also use it.
    EXPECT_EQ(1, ProbeSiteListFormat(copy.c_str()));
}

TEST(SiteListSave, NewListSavedWithoutAWarningWhereNoFileExistsYet) {
    PlannerApp planner;
    planner.Command(CM_SITELIST_NEW);
    ASSERT_NE(nullptr, TheProject);
    std::string path = TheProject->fileName;
    EXPECT_EQ(0u, path.find(planner.folder + "proj"));
    // The caption carries the file name without its folder, so the folder's length is cut from the
    // front of the path.
    EXPECT_EQ("Orvanta - " + path.substr(planner.folder.size()), Caption(planner.frame));
    EXPECT_EQ(13, planner.app->controlBar->GadgetCount());  // the full tool bar
    planner.boxes.Clear();
    planner.Command(CM_SITELIST_SAVE);
    EXPECT_TRUE(planner.boxes.Calls().empty());
    EXPECT_EQ("new site", FirstSiteName(path));
    // The folder is shared with the planners that follow, so the generated file is removed.
    DeleteFileA(path.c_str());
}

TEST(SiteListSave, OldLayoutWarnsOnSaveAndOnSaveAsOverItself) {
    PlannerApp planner;
    std::string old = OpenOldLayoutList(planner, "old.SPL");
    ASSERT_NE(nullptr, TheProject);
    ASSERT_STREQ("Tower", TheProject->sites.At(0)->name);

    // Save: Cancel keeps the old file, OK writes the current layout.
    planner.boxes.Clear();
    // Answers the one warning that this Save brings up. The next Save needs an answer of its own,
    // because the file is still in the old layout.
    planner.boxes.QueueAnswers({IDCANCEL});
    planner.Command(CM_SITELIST_SAVE);
    ExpectBox(OnlyBox(planner.boxes), "The site list will be saved as new win format", "Information",
              kWarningOkCancel);
    // Read from disk: after Cancel the file must still have its old layout.
    EXPECT_EQ(0, ProbeSiteListFormat(old.c_str()));
    planner.boxes.QueueAnswers({IDOK});
    planner.Command(CM_SITELIST_SAVE);
    EXPECT_EQ(1, ProbeSiteListFormat(old.c_str()));
    project reread(old.c_str());
    // The converted latitude may differ in the last binary digits, so it is compared within a
    // tolerance.
    EXPECT_NEAR(48.0 + 7.0 / 60.0, reread.sites.At(0)->latitude, 1e-9);

    // Save As onto its own (old-layout) file: Cancel brings the dialog
    // back, where another name is chosen without a further warning.
    WriteFileBytes(old, OldLayoutList());
    std::string other = planner.folder + "other.SPL";
    DeleteFileA(other.c_str());
    planner.boxes.Clear();
    planner.boxes.QueueAnswers({IDCANCEL});
    {
        // Gives old.spl for old.SPL. Both name the same file on Windows, so the planner has to
        // compare the names without regard to case to give the warning.
        std::string sameInOtherCase = old.substr(0, old.size() - 3) + "spl";
        FileDialogScript dialog({sameInOtherCase, other});
        planner.Command(CM_SITELIST_SAVEAS);
        // The first answer led to the warning and was declined; the second was accepted.
        EXPECT_EQ(2u, dialog.runs);
    }
    ExpectBox(OnlyBox(planner.boxes), "The site list will be saved as new win format", "Information",
              kWarningOkCancel);
    EXPECT_EQ(0, ProbeSiteListFormat(old.c_str()));
    EXPECT_EQ("Tower", FirstSiteName(other));
    EXPECT_EQ(other, TheProject->fileName);
}

TEST(SiteListSave, FailedWritesKeepTheListModifiedAndItsName) {
    PlannerApp planner;
    planner.OpenSiteList();
    std::string unwritable = planner.folder + "no such folder\\quay.SPL";
    // Redirects the open list to a folder that does not exist, so the write fails without any
    // change to the real file.
    lstrcpyA(TheProject->fileName, unwritable.c_str());
    RenameCurrentSite("Harbour");
    planner.boxes.Clear();
    planner.Command(CM_SITELIST_SAVE);
    // Save's texts come from the program's own table, even beside a
    // language library that has its own.
    ExpectBox(OnlyBox(planner.boxes), "Write to disk failed !", "Error", MB_ICONWARNING);
    EXPECT_EQ(1, TheProject->modified);

    // Save As to a path longer than the list's name field: refused, not
    // written under a cut name.
    std::string longPath = planner.folder + std::string(300 - planner.folder.size(), 'x') + ".SPL";
    planner.boxes.Clear();
    {
        FileDialogScript dialog({longPath});
        planner.Command(CM_SITELIST_SAVEAS);
    }
    // Unlike Save above, Save As takes its text from the language library, hence the different
    // wording for the same failure.
    ExpectBox(OnlyBox(planner.boxes), "Write to disk failed ! (language library)", "Error", MB_ICONWARNING);
    EXPECT_EQ(unwritable, TheProject->fileName);
    EXPECT_EQ(1, TheProject->modified);
    // The longest name that fits the field beside its ending zero. If the path had been cut and
    // then written, the file would be found here.
    std::string cut = longPath.substr(0, sizeof TheProject->fileName - 1);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(cut.c_str()));
}

TEST(SiteListPrompt, NewAndOpenAskBeforeDroppingAModifiedList) {
    PlannerApp planner;
    std::string old = OpenOldLayoutList(planner, "prompt_old.SPL");
    RenameCurrentSite("Changed");
    planner.boxes.Clear();
    // One Cancel for each of the two commands, in the order in which they run.
    planner.boxes.QueueAnswers({IDCANCEL, IDCANCEL});
    {
        FileDialogScript dialog({planner.siteListPath});
        planner.Command(CM_SITELIST_NEW);
        planner.Command(CM_SITELIST_OPEN);
        EXPECT_EQ(0u, dialog.runs);  // Cancel stops Open before its dialog
    }
    auto boxes = planner.boxes.Calls();
    ASSERT_EQ(2u, boxes.size());
    // The last line of the question appears because this list came from an old-layout file. The
    // exit tests below show the same question without it.
    EXPECT_EQ("Do you want to save changes\n to file prompt_old.SPL?\nThe site list will be saved as new win format",
              boxes[0].text);
    EXPECT_EQ("Question", boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONQUESTION | MB_YESNOCANCEL), boxes[0].type);
    EXPECT_EQ(old, TheProject->fileName);
    EXPECT_STREQ("Changed", TheProject->sites.At(0)->name);

    // No drops the changes; the opened list replaces it.
    planner.boxes.QueueAnswers({IDNO});
    planner.OpenSiteList();
    EXPECT_EQ(planner.siteListPath, TheProject->fileName);
    // Still the old layout, so answering No did not save the list on the way out.
    EXPECT_EQ(0, ProbeSiteListFormat(old.c_str()));
}

// Exit with a modified list, each answer of the save prompt.
TEST(SiteListExit, CanCloseAnswers) {
    struct Case {
        const char* name;
        int answer;
        bool failingWrite;
        bool closes;
        const char* nameInFile;
        size_t boxes;
    } cases[] = {
        {"Yes", IDYES, false, true, "Harbour", 1},
        {"No", IDNO, false, true, "Quay", 1},
        {"Cancel", IDCANCEL, false, false, "Quay", 1},
        {"Yes, write fails", IDYES, true, false, "Quay", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new planner for each case also writes quay.SPL again, so each one starts with Quay on
        // disk whatever the case before saved.
        PlannerApp planner;
        planner.OpenSiteList();
        RenameCurrentSite("Harbour");
        // The changed path ends in the same file name, so the question reads alike in every case.
        // The file checked afterwards is the original one, which a failed write must leave with
        // Quay.
        if (c.failingWrite) lstrcpyA(TheProject->fileName, (planner.folder + "missing\\quay.SPL").c_str());
        planner.boxes.Clear();
        planner.boxes.QueueAnswers({c.answer});
        PostMessageA(planner.frame, WM_CLOSE, 0, 0);
        planner.Pump();
        // When the write fails the frame has to stay open, since closing it would lose the edits
        // that the user asked to keep.
        EXPECT_EQ(!c.closes, IsWindow(planner.frame) != FALSE);
        EXPECT_EQ(c.nameInFile, FirstSiteName(planner.siteListPath));
        auto boxes = planner.boxes.Calls();
        ASSERT_EQ(c.boxes, boxes.size());
        EXPECT_EQ("Do you want to save changes\n to file quay.SPL?", boxes[0].text);
        if (c.failingWrite) {
            EXPECT_EQ("Write to disk failed ! (language library)", boxes[1].text);
            EXPECT_EQ("Error", boxes[1].caption);
        }
    }
}

TEST(SiteListExit, UnmodifiedListClosesWithoutAskingAndHandsTheSettingsBack) {
    PlannerApp planner;
    planner.OpenSiteList();
    // Three bytes, so the ending zero is copied with the two digits.
    std::memcpy(planner.app->client->options.cutOff, "25", 3);  // as the Options dialog leaves it
    planner.boxes.Clear();
    PostMessageA(planner.frame, WM_CLOSE, 0, 0);
    planner.Pump();
    EXPECT_FALSE(IsWindow(planner.frame));
    EXPECT_TRUE(planner.boxes.Calls().empty());
    // The record the client writes when it goes.
    const SettingsRecord& stored = planner.app->client->settings.settings;
    EXPECT_EQ(planner.folder + "alm00.184", stored.almanacPath);
    EXPECT_EQ(25, stored.cutOff);
}

TEST(SiteEditor, DeletingEverySiteLeavesNoListReducedBarAndNoViews) {
    // Declared before the planner in these tests, so the dialogs outlive it.
    TestPlannerDialogs dialogs;
    PlannerApp planner;
    planner.OpenSiteList();
    ASSERT_EQ(1, dialogs.siteRuns);  // opened lists go to the editor
    planner.Command(CM_VIEW_VISIBILITY);
    ASSERT_NE(nullptr, planner.app->client->visibility);
    dialogs.sites = [] {
        TheProject->sites.Clear();
        return static_cast<INT_PTR>(IDOK);
    };
    planner.Command(CM_SITES);
    EXPECT_EQ(nullptr, TheProject);
    EXPECT_EQ(nullptr, planner.app->client->visibility);
    // Compared with the loaded resource and not with a fixed text, so the check holds with or
    // without a language library.
    EXPECT_EQ(std::string(LoadResourceText(IDS_APP_TITLE)), Caption(planner.frame));
    EXPECT_EQ(5, planner.app->controlBar->GadgetCount());
    EXPECT_EQ("", planner.app->client->statusBar->GetText(0));
    auto* frame = static_cast<owl::TDecoratedMDIFrame*>(planner.app->GetMainWindow());
    EXPECT_FALSE(frame->IsCommandEnabled(CM_SITELIST_SAVE));
    EXPECT_FALSE(frame->IsCommandEnabled(CM_VIEW_DOP));
}

TEST(SiteEditor, CancelRestoresTheListExactlyAndOkCollectsTheChanges) {
    TestPlannerDialogs dialogs;
    PlannerApp planner;
    planner.OpenSiteList();
    // The file as it was opened. Comparing whole files later also covers fields that the test does
    // not name.
    std::vector<unsigned char> before = FileBytes(planner.siteListPath);
    // Three kinds of edit at once: a renamed site that also sets the modified flag, a changed
    // latitude and an added site. Undoing the last one alone would not be enough to pass.
    dialogs.sites = [] {
        RenameCurrentSite("Scratched");
        TheProject->sites.At(0)->latitude = 1.0;
        TheProject->sites.Append(SiteInfo(2.0, 3.0, 4.0, "Extra", "", 0.0f));
        return static_cast<INT_PTR>(IDCANCEL);
    };
    planner.Command(CM_SITES);
    ASSERT_NE(nullptr, TheProject);
    EXPECT_EQ(1, TheProject->sites.Count());
    std::string check = planner.folder + "restored.SPL";
    // Written under another name, so the restored list is compared with the original and does not
    // overwrite it.
    ASSERT_TRUE(TheProject->WriteSiteList(check.c_str()));
    EXPECT_EQ(before, FileBytes(check));
    EXPECT_EQ(0, TheProject->modified);

    // Opening the list had marked everything as changed. Without this reset the two bits expected
    // below could not be told apart from the rest.
    ChangeFlags = 0;
    dialogs.sites = [] {
        SiteInfo* site = TheProject->sites.At(0);
        site->latitude = 12.25;
        site->timeOffset = 2.0f;
        return static_cast<INT_PTR>(IDOK);
    };
    planner.Command(CM_SITES);
    EXPECT_EQ(kChangedPosition | kChangedTimeOffset, ChangeFlags);  // no view open: still pending
    // 12.25 degrees is 12 degrees and 0.25 * 60 = 15 minutes, and the positive sign selects N.
    EXPECT_EQ(0u, planner.app->client->statusBar->GetText(0).find("Quay  Lat: 12\xB0" "15' 0\"N"));
}

TEST(SiteEditor, MemoryRunningOutEndsTheCommandWithTheListAsItWas) {
    TestPlannerDialogs dialogs;
    PlannerApp planner;
    planner.OpenSiteList();
    dialogs.sites = []() -> INT_PTR {
        // Empties the list before throwing, so the site can be found again only if the command
        // puts its undo copy back.
        TheProject->sites.Clear();
        throw std::bad_alloc();
    };
    planner.boxes.Clear();
    planner.Command(CM_SITES);
    wincore::MessageBoxCall box = OnlyBox(planner.boxes);
    ExpectBox(box, "Not enough memory", "Error", MB_OK);
    // This box is shown without an owner window, unlike the one for a damaged file, which belongs
    // to the client.
    EXPECT_EQ(nullptr, box.owner);
    ASSERT_NE(nullptr, TheProject);
    EXPECT_STREQ("Quay", TheProject->sites.At(0)->name);
}

TEST(SiteListObstructions, OkReplacesTheOutlinesCancelChangesNothing) {
    TestPlannerDialogs dialogs;
    PlannerApp planner;
    planner.OpenSiteList();
    ChangeFlags = 0;
    // Adds one outline of three points to the list it is given and then cancels. The site must
    // stay without outlines, so the editor works on a copy.
    dialogs.obstructions = [](AList<Obstruction>& outlines) {
        Obstruction wall;
        wall.Append(point<double>{0.0, 10.0});
        wall.Append(point<double>{40.0, 10.0});
        wall.Append(point<double>{40.0, 50.0});
        outlines.Append(wall);
        return static_cast<INT_PTR>(IDCANCEL);
    };
    planner.Command(CM_OBSTRUCTIONS);
    EXPECT_EQ(0, TheProject->sites.At(0)->obstructions.Count());
    EXPECT_EQ(0, TheProject->modified);
    EXPECT_EQ(0, ChangeFlags);

    // The capture copies the previous function before the assignment replaces it, so f is still
    // the version that cancels. Its outline is reused, its answer is dropped and OK is returned
    // instead. Calling dialogs.obstructions by name here would make the function call itself.
    dialogs.obstructions = [f = dialogs.obstructions](AList<Obstruction>& outlines) {
        f(outlines);
        return static_cast<INT_PTR>(IDOK);
    };
    planner.Command(CM_OBSTRUCTIONS);
    ASSERT_EQ(1, TheProject->sites.At(0)->obstructions.Count());
    // Checks the points as well as the outline, since an outline copied without its contents would
    // pass the count above.
    EXPECT_EQ(3, TheProject->sites.At(0)->obstructions.At(0)->Count());
    EXPECT_EQ(1, TheProject->modified);
    EXPECT_EQ(kChangedObstructions, ChangeFlags);
}

TEST(Views, CloseWhenTheAlmanacIsGone) {
    PlannerApp planner;
    planner.OpenSiteList();
    planner.Command(CM_VIEW_SKYPLOT);
    ASSERT_NE(nullptr, planner.app->client->skyPlot);
    // Makes a real load fail instead of setting the status by hand. Nothing closes yet: the view
    // goes when the recompute command finds no almanac loaded.
    TheCalculator.LoadAlmanac((planner.folder + "no such almanac").c_str());
    ASSERT_NE(kAlmanacLoaded, TheCalculator.loadStatus);
    planner.Command(CM_RECOMPUTE);
    EXPECT_EQ(nullptr, planner.app->client->skyPlot);
}

}  // namespace
