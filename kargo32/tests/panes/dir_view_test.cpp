// The pane base in a real window over a temporary folder: listing, counts,
// sorting, selection (by hand and by wildcard), the walk up and down the
// folders, drive changes, the busy state and the error messages.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "afx_app.h"
#include "busy_counter.h"
#include "current_application.h"
#include "dir_view.h"
#include "kargo32_ids.h"
#include "message_box.h"
#include "modal_driver.h"
#include "pane_test_formats.h"
#include "program_messages.h"
#include "program_state.h"
#include "seams.h"
#include "short_name.h"
#include "temp_folders.h"

namespace {

// A pane over the PC file system, as plain as the tests need: drives C: and
// D: (D: changes but cannot tell its folder), listings of real folders.
class TestPane : public CDirView {
public:
    // The pane works on the caller's settings themselves: commands change sortBy and currentDir
    // there and the tests read them back, so the settings must outlive the pane.
    explicit TestPane(PaneSettings* settings) : CDirView(settings) {}

    // The order fixes the indexes in the drive box: C: is 0 and D: is 1, the numbers sent with
    // SourceChosenMessage.
    void ListDrives() override {
        for (const char* drive : {"C:", "D:"}) {
            DriveRecord record;
            std::strcpy(record.drive, drive);
            AppendDrive(record);
        }
    }
    void ListDirectory() override {
        ++listings;
        // Destroying the window ends the pane too, so the function returns at once without
        // touching another member.
        if (destroyWhileListing) {
            DestroyWindow();
            return;
        }
        // The star is appended directly, so the path must already end in a backslash.
        std::string dir = ::DirectoryPath(listedDir);
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((dir + "*").c_str(), &found);
        // A folder that cannot be searched lists nothing, and there is no handle to close.
        if (find == INVALID_HANDLE_VALUE) return;
        do {
            const std::string name = found.cFileName;
            // Only the folder itself is skipped; ".." stays and becomes the entry for the way up.
            if (name == ".") continue;
            const bool directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            // Zeroed, so that the texts not filled below are empty strings.
            FileEntry file = {};
            // A folder fills only receiverFileName, a file outputBaseName with its size and date.
            // Nothing else passed on tells the pane which of the two it has.
            if (directory) {
                std::strcpy(file.receiverFileName, name.c_str());
            } else {
                std::strcpy(file.outputBaseName, name.c_str());
                // The low half of the size is enough for files below 4 GB.
                std::snprintf(file.sizeText, sizeof file.sizeText, "%lu", found.nFileSizeLow);
                std::strcpy(file.dateText, "01/15/03");
                std::strcpy(file.timeText, "14/30/00");
            }
            // The index carries the listing's number: entries of the first listing have 101, those
            // of the second 102.
            AddFileEntry(&file, 100 + listings);
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    int GetCurrentDirectory(CString* out) override {
        // Any result but 0 is a failure, and the output is left alone. D: thus fails only after
        // the change to it has succeeded.
        if (drive == 'D') return 1;
        *out = listedDir.c_str();
        return 0;
    }
    int ChangeDirectory(const char* path) override {
        const DWORD attributes = GetFileAttributesA(path);
        // A missing path and a plain file are both refused with a message id, before listedDir is
        // touched, so the old folder stays current.
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return IDS_CANNOT_OPEN_FILE;
        listedDir = path;
        return 0;
    }
    int ChangeDrive(int letter) override {
        // The letters are kept in order, so a test can see the pane going back to the old drive.
        drives.push_back(static_cast<char>(letter));
        drive = static_cast<char>(letter);
        return 0;
    }
    int GetFreeSpace(double* bytes) override {
        *bytes = 1536;
        return 0;
    }

    std::string listedDir;
    char drive = 'C';
    std::vector<char> drives;
    int listings = 0;
    bool destroyWhileListing = false;
};

// Gives each test a visible host window with one pane on a small folder tree, and recorders for
// message boxes and beeps. SetUp ends with the DATA folder listed and no status message waiting;
// TearDown removes the windows before the tree.
class Panes : public ::testing::Test {
protected:
    void SetUp() override {
        // Done before anything is listed, since tests compare formatted texts such as "1,234,567"
        // and "01/15/03 14:30".
        UsePaneTestFormats();
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps test programs running at the same time out of each other's folders.
        root = std::string(temp) + "kargo32_panes_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(root.c_str(), nullptr);
        data = root + "\\DATA";
        CreateDirectoryA(data.c_str(), nullptr);
        CreateDirectoryA((data + "\\X").c_str(), nullptr);
        CreateDirectoryA((data + "\\sub").c_str(), nullptr);
        // b1.dat and c.txt share the size 300 on purpose, so that sorting by size has a tie to
        // settle.
        MakeFile(data + "\\b1.dat", 300);
        MakeFile(data + "\\a.dat", 1234567);
        MakeFile(data + "\\c.txt", 300);
        MakeFile(data + "\\b2", 10);
        MakeFile(data + "\\x.log", 20);

        RECT rect = {40, 40, 640, 440};
        host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "Download",
                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, 0);
        context.app.m_pMainWnd = &host;
        settings.currentDir = data;
        // No delete matches this: the pane goes with its window, at the latest when TearDown
        // destroys the host.
        pane = new TestPane(&settings);
        RECT client = {0, 0, 600, 380};
        ASSERT_TRUE(pane->Create(&host, 0xE900, client));
        pane->SendMessage(WM_INITIALUPDATE);
        pane->OpenPane();
        // This makes the first listing, which is why the entries carry index 101 when a test
        // begins.
        pane->Refresh(nullptr, nullptr);
        // A status message left over from the set-up would be counted by the selection test, which
        // expects exactly one.
        DrainSelectionStatus();
    }
    void TearDown() override {
        host.DestroyWindow();
        context.app.m_pMainWnd = nullptr;
        RemoveTree(root);
        // The flag is global and would carry over into the next test.
        theProgramState.quitting = 0;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < pane->List().GetItemCount(); ++i) names.push_back(pane->List().GetItemText(i, 0).Str());
        return names;
    }
    // A space follows each name, the last one included, so expected texts end in a space.
    std::string Joined() const {
        std::string joined;
        for (const std::string& name : Names()) joined += name + " ";
        return joined;
    }
    std::string Selected() const {
        std::string joined;
        for (int i = 0; i < pane->List().GetItemCount(); ++i) {
            if (pane->List().GetItemState(i, LVIS_SELECTED)) joined += pane->List().GetItemText(i, 0).Str() + " ";
        }
        return joined;
    }
    std::string Focused() const {
        const int item = pane->List().GetNextItem(-1, LVNI_FOCUSED);
        return item < 0 ? "" : pane->List().GetItemText(item, 0).Str();
    }
    // Sorting moves the items, so tests look them up by name; -1 means that the name is not
    // listed.
    int ItemNamed(const char* name) const {
        const std::vector<std::string> names = Names();
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return static_cast<int>(i);
        }
        return -1;
    }
    // Counts the waiting status messages and removes them, so a second call starts from zero. They
    // are looked for at the host window, not at the pane.
    int DrainSelectionStatus() {
        int count = 0;
        MSG message;
        while (PeekMessageA(&message, host.m_hWnd, SelectionStatusMessage, SelectionStatusMessage, PM_REMOVE)) ++count;
        return count;
    }
    // Sent, not posted: the command has run when this returns, and its effects can be checked on
    // the next line.
    void Command(UINT id) { pane->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // Declared before the windows, so the application exists before they are built and is
    // destroyed after them.
    CurrentApplication<CWinApp> context{"Download"};
    wincore::MessageBoxRecorder boxes;
    wincore::BeepRecorder beeps;
    CWnd host;
    PaneSettings settings;
    TestPane* pane = nullptr;
    std::string root;
    std::string data;
};

}  // namespace

TEST_F(Panes, ListingCountsAndShowsEveryEntry) {
    // Folders come first after the way up, and "sub" stands before "X", so upper and lower case
    // are compared alike.
    EXPECT_EQ(Joined(), ".. sub X a.dat b1.dat b2 c.txt x.log ");
    // Eight rows are shown but ".." is not counted: two folders and five files. Folders add
    // nothing to the bytes.
    EXPECT_EQ(pane->itemCount, 7u);
    EXPECT_EQ(pane->totalBytes, 300u + 1234567u + 300u + 10u + 20u);
    const int a = ItemNamed("a.dat");
    EXPECT_EQ(pane->List().GetItemText(a, 1).Str(), "1,234,567");
    EXPECT_EQ(pane->List().GetItemText(a, 2).Str(), "01/15/03 14:30");
    EXPECT_EQ(pane->List().GetItemText(0, 1).Str(), "->UP-DIR*");
    EXPECT_EQ(pane->List().GetItemText(ItemNamed("sub"), 1).Str(), "*SUB-DIR*");
    EXPECT_EQ(pane->EntryOfItem(a)->sourceIndex, 101) << "the source's own index stays with the entry";
    EXPECT_EQ(pane->CaptionBar().Combo().GetCurSel(), 0);
}

TEST_F(Panes, SortCommandsAndColumnClicks) {
    Command(ID_SORT_SIZE);
    // Largest first, with the tie at 300 bytes settled by name; the folders keep their place.
    EXPECT_EQ(Joined(), ".. sub X a.dat b1.dat c.txt x.log b2 ");
    Command(ID_SORT_TYPE);
    // b2 has no extension and comes first, then DAT, LOG and TXT, by name within each.
    EXPECT_EQ(Joined(), ".. sub X b2 a.dat b1.dat x.log c.txt ");
    Command(ID_SORT_NAME);
    EXPECT_EQ(Joined(), ".. sub X a.dat b1.dat b2 c.txt x.log ");
    EXPECT_EQ(settings.sortBy, 0);

    // The name column toggles between name and type.
    NMLISTVIEW click = {};
    // iSubItem stays 0 from the initialiser, which is the name column.
    click.hdr.hwndFrom = pane->List().m_hWnd;
    click.hdr.idFrom = IDC_DIR_LIST;
    click.hdr.code = LVN_COLUMNCLICK;
    pane->SendMessage(WM_NOTIFY, IDC_DIR_LIST, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(settings.sortBy, 1);
    pane->SendMessage(WM_NOTIFY, IDC_DIR_LIST, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(settings.sortBy, 0);
    // Column 2 shows date and time; its click stores 3, so the sort number is not the column's
    // index.
    click.iSubItem = 2;
    pane->SendMessage(WM_NOTIFY, IDC_DIR_LIST, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(settings.sortBy, 3);
}

TEST_F(Panes, SelectionCountsAndRefusesTheWayUp) {
    CListCtrl& list = pane->List();
    // The way up takes the focus but its selection is undone at once, so it never enters the
    // counts.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED), 0u);
    EXPECT_EQ(Focused(), "..");
    list.SetItemState(ItemNamed("a.dat"), LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(ItemNamed("c.txt"), LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(pane->selectedCount, 2u);
    EXPECT_EQ(pane->selectedBytes, 1234567u + 300u);
    EXPECT_EQ(DrainSelectionStatus(), 1) << "one status message waits at a time";
    // Unselecting subtracts the entry's own size, which leaves the 300 bytes of c.txt.
    list.SetItemState(ItemNamed("a.dat"), 0, LVIS_SELECTED);
    EXPECT_EQ(pane->selectedCount, 1u);
    EXPECT_EQ(pane->selectedBytes, 300u);
}

TEST_F(Panes, SelectionByWildcard) {
    struct Step {
        const char* patterns;
        BOOL select;
        const char* selected;
    };
    const Step steps[] = {
        {"*.dat b*.*", TRUE, "a.dat b1.dat b2 "},
        {"b*", TRUE, "b2 "},               // no point: names without one
        {"x.* *.*", TRUE, "a.dat b1.dat b2 c.txt x.log "},  // "*.*" takes everything
        {"*.dat", FALSE, "b2 c.txt x.log "},  // unselecting keeps the others
        {"c*.*", TRUE, "c.txt "},
    };
    // The steps build on one another. Selecting replaces the earlier selection, as "b*" leaves
    // only b2, whereas unselecting *.dat removes two files from the five chosen before it. Folders
    // are not taken even by "*.*".
    for (const Step& step : steps) {
        EXPECT_TRUE(pane->SelectMatching(step.patterns, step.select)) << step.patterns;
        EXPECT_EQ(Selected(), step.selected) << step.patterns;
    }
    EXPECT_TRUE(boxes.Calls().empty());
    // A pattern without a match answers FALSE and shows a message, yet it is still remembered and
    // is what the prompt offers next.
    EXPECT_FALSE(pane->SelectMatching("*.zip", TRUE));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "No matches found!");
    EXPECT_EQ(settings.wildcardToSelect, "*.zip");

    // Through the prompt: its text is the last pattern; Cancel changes nothing.
    std::string shown;
    // The prompt holds up SelectByWildcard until it is closed, so the second function works the
    // dialog from inside that call and copies its text out for checking afterwards.
    DriveModal(
        "Select files", [&] { pane->SelectByWildcard(TRUE); return 0; },
        [&](HWND dialog) {
            shown = ItemText(dialog, IDC_WILDCARD);
            SetDlgItemTextA(dialog, IDC_WILDCARD, "*.log");
            ClickButton(dialog, IDOK);
        });
    EXPECT_EQ(shown, "*.zip");
    EXPECT_EQ(Selected(), "x.log ");
}

TEST_F(Panes, DoubleClicksWalkTheFolders) {
    pane->OpenEntry(ItemNamed("X"));
    EXPECT_EQ(settings.currentDir, data + "\\X");
    EXPECT_EQ(Joined(), ".. ");
    pane->OpenEntry(0);
    EXPECT_EQ(settings.currentDir, data);
    // Going up puts the focus on the folder just left, first X and then DATA.
    EXPECT_EQ(Focused(), "X");
    pane->OpenEntry(0);
    EXPECT_EQ(settings.currentDir, root);
    EXPECT_EQ(Focused(), "DATA");
    EXPECT_EQ(pane->CaptionBar().ShownPath().empty(), false);

    // A folder that went away is reported and nothing is listed.
    const int listings = pane->listings;
    RemoveTree(data);
    // The folder is changed before anything is listed. The change fails, so currentDir stays at
    // the root and the list is not read again.
    pane->Refresh(data.c_str(), nullptr);
    EXPECT_EQ(settings.currentDir, root);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.find(data), std::string::npos);
    EXPECT_EQ(pane->listings, listings) << "nothing listed after a failed change";
}

TEST_F(Panes, FailedDriveChangeRestoresTheDrive) {
    pane->SendMessage(SourceChosenMessage, 1);
    // The change to D: succeeds but asking for its folder fails, so the pane changes back to C:.
    EXPECT_EQ(pane->drives, (std::vector<char>{'D', 'C'}));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Drive D: access error.");
    EXPECT_EQ(settings.currentDir, data);
    EXPECT_EQ(pane->CaptionBar().Combo().GetCurSel(), 0);
    // The failure path must leave the busy state as well, or later commands would be refused.
    EXPECT_EQ(theBusyCounter.Level(), 0);
    // The current drive again: nothing to change.
    pane->SendMessage(SourceChosenMessage, 0);
    EXPECT_EQ(pane->drives.size(), 2u);
}

TEST_F(Panes, BusyRefusesCommandsAndQuitsAtTheEnd) {
    const int listings = pane->listings;
    // Stands for an operation in progress: while the level is above 0, each of the four commands
    // below gives a beep and does nothing else.
    theBusyCounter.Enter();
    for (UINT id : {ID_REFRESH, ID_SORT_SIZE, ID_VIEW_FULL, ID_FREE_SPACE}) Command(id);
    EXPECT_EQ(beeps.Beeps(), std::vector<UINT>(4, MB_ICONEXCLAMATION));
    EXPECT_EQ(pane->listings, listings);
    EXPECT_EQ(settings.sortBy, 0);
    EXPECT_EQ(settings.viewType, 0);
    EXPECT_TRUE(boxes.Calls().empty());

    theProgramState.quitting = 1;
    // Two levels deep, so the first Leave only goes from 2 to 1. The request to close is posted
    // when the level reaches 0 with quitting set.
    theBusyCounter.Enter();
    theBusyCounter.Leave();
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, host.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "still busy";
    theBusyCounter.Leave();
    // Taking the message out of the queue keeps the host open for the rest of the test.
    EXPECT_TRUE(PeekMessageA(&message, host.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    theProgramState.quitting = 0;

    // The same command that was refused above works once the level is 0.
    Command(ID_FREE_SPACE);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Available disk space is 1.50 KB");
    EXPECT_TRUE(boxes.Calls()[0].type & MB_ICONINFORMATION);
}

TEST_F(Panes, ListingThatDestroysThePaneTouchesNothing) {
    pane->destroyWhileListing = true;
    pane->Refresh(nullptr, nullptr);  // the pane is gone after this
    // The pointer is stale now; TearDown gets by with the host alone.
    pane = nullptr;
    // The level has to come back to 0 even though the pane that raised it no longer exists.
    EXPECT_EQ(theBusyCounter.Level(), 0);
}

TEST_F(Panes, ErrorReports) {
    struct Case {
        int id;
        const char* arg;
        const char* text;  // null: nothing shown
        UINT icon;
    };
    // The icon decides what is expected: 0 means neither box nor beep. The last row has an icon
    // but no text, so a box must appear and its wording is not compared.
    const Case cases[] = {
        {-1, nullptr, nullptr, 0},
        {1000, nullptr, nullptr, 0},
        {IDS_DRIVE_ACCESS_ERROR, "E:", "Drive E: access error.", MB_ICONERROR},
        {30, nullptr, nullptr, MB_ICONINFORMATION},  // an engine code: its own text
    };
    for (const Case& c : cases) {
        // The recorders gather calls, so each case starts with empty ones to make the count of one
        // meaningful.
        boxes.Clear();
        beeps.Clear();
        pane->ReportError(c.id, c.arg);
        if (c.icon == 0) {
            EXPECT_TRUE(boxes.Calls().empty()) << c.id;
            EXPECT_TRUE(beeps.Beeps().empty()) << c.id;
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u) << c.id;
        if (c.text) {
            EXPECT_EQ(boxes.Calls()[0].text, c.text);
        }
        // The mask drops the button bits and leaves only the icon to compare.
        EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, c.icon) << c.id;
        EXPECT_EQ(beeps.Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION}) << c.id;
    }
}
