// The PC file-system pane in real windows over temporary folders: two of
// them stand as the main frame's left and right panes, so that copies go
// from one to the other and the right pane's folder is the engine's.
#include <gtest/gtest.h>

#include <windows.h>

#include <direct.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "afx_command.h"
#include "busy_counter.h"
#include "current_application.h"
#include "downloader_app.h"
#include "engine_output_dir.h"
#include "kargo32_ids.h"
#include "message_box.h"
#include "modal_driver.h"
#include "pc_dir_view.h"
#include "program_state.h"
#include "program_panes.h"
#include "progress_dlg.h"
#include "temp_folders.h"
#include "test_files.h"
#include "seams.h"

namespace {

FILETIME FileTimeOf(int year, int month, int day) {
    SYSTEMTIME when = {};
    when.wYear = static_cast<WORD>(year);
    when.wMonth = static_cast<WORD>(month);
    when.wDay = static_cast<WORD>(day);
    when.wHour = 12;
    FILETIME time;
    SystemTimeToFileTime(&when, &time);
    return time;
}

struct FileTimes {
    FILETIME created, accessed, written;
};

FileTimes TimesOf(const std::string& path) {
    FileTimes times = {};
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return times;
    GetFileTime(file, &times.created, &times.accessed, &times.written);
    CloseHandle(file);
    return times;
}

void SetTimes(const std::string& path, const FileTimes& times) {
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    SetFileTime(file, &times.created, &times.accessed, &times.written);
    CloseHandle(file);
}

bool SameTime(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// Wine keeps the recycle bin in the XDG trash: $XDG_DATA_HOME/Trash, else
// ~/.local/share/Trash (Wine names the home in WINEHOMEDIR as \??\Z:\root).
// The tests' run points XDG_DATA_HOME at a folder of its own.
std::string TrashFolder() {
    char value[MAX_PATH] = {};
    std::string data;
    DWORD n = GetEnvironmentVariableA("XDG_DATA_HOME", value, MAX_PATH);
    if (n > 0 && n < MAX_PATH) {
        data = std::string("Z:") + value;
    } else {
        n = GetEnvironmentVariableA("WINEHOMEDIR", value, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) return "";
        data = value;
        if (data.rfind("\\??\\", 0) == 0) data.erase(0, 4);
        data += "\\.local\\share";
    }
    for (char& c : data) {
        if (c == '/') c = '\\';
    }
    return data + "\\Trash";
}

// Removes from the recycle bin what a test sent there from its temporary
// folder `rootName`, wherever the bin is.
void EmptyTestRecycleBin(const std::string& rootName) {
    const std::string trash = TrashFolder();
    if (trash.empty()) return;
    std::vector<std::string> infos;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((trash + "\\info\\*.trashinfo").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        infos.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    const std::string suffix = ".trashinfo";
    for (const std::string& info : infos) {
        const std::string infoPath = trash + "\\info\\" + info;
        if (ReadText(infoPath).find("/" + rootName + "/") == std::string::npos) continue;
        const std::string item = trash + "\\files\\" + info.substr(0, info.size() - suffix.size());
        const DWORD attributes = GetFileAttributesA(item.c_str());
        SetFileAttributesA(item.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) RemoveTree(item);
        else DeleteFileA(item.c_str());
        DeleteFileA(infoPath.c_str());
    }
}

// The progress dialog a timer closes, as the user's Cancel does.
HWND dialogToClose = nullptr;
void CALLBACK CloseDialogNow(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    DestroyWindow(dialogToClose);
}

// A free-space query of a drive that is not ready.
BOOL WINAPI DriveNotReady(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER) {
    SetLastError(ERROR_NOT_READY);
    return FALSE;
}

// A command's state as a menu item would show it.
class EnabledUI : public CCmdUI {
public:
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    BOOL enabled = TRUE;

protected:
    void ShowEnabled(BOOL on) override { enabled = on; }
};

class PcPanes : public ::testing::Test {
protected:
    void SetUp() override {
        _putenv("TZ=UTC0");
        _tzset();
        theProgramState.receiverType = kReceiverNone;
        root = MakeTempRoot("kargo32_pc");
        source = root + "\\SOURCE";
        destination = root + "\\DEST";
        CreateDirectoryA(source.c_str(), nullptr);
        CreateDirectoryA(destination.c_str(), nullptr);
        char cwd[MAX_PATH];
        savedDirectory = _getcwd(cwd, MAX_PATH) ? cwd : "";
        // The engine's calls leave the user's locale set, as in the program;
        // the other tests of this program read dates in the C locale.
        savedLocale = setlocale(LC_ALL, nullptr);

        RECT rect = {40, 40, 840, 480};
        host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "Download",
                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, 0);
        context.app.m_pMainWnd = &host;
        leftSettings.currentDir = source;
        rightSettings.currentDir = destination;
        left = new CPCDirView(&leftSettings);
        right = new CPCDirView(&rightSettings);
        RECT leftRect = {0, 0, 400, 400};
        RECT rightRect = {400, 0, 800, 400};
        ASSERT_TRUE(right->Create(&host, 0xE901, rightRect));
        ASSERT_TRUE(left->Create(&host, 0xE900, leftRect));
        SetProgramPane(kRightPaneSide, right);
        SetProgramPane(kLeftPaneSide, left);
        for (CPCDirView* pane : {left, right}) pane->SendMessage(WM_INITIALUPDATE);
        PumpFor(20);  // the refreshes the panes posted themselves
    }
    void TearDown() override {
        SetProgramPane(kLeftPaneSide, nullptr);
        SetProgramPane(kRightPaneSide, nullptr);
        host.DestroyWindow();
        context.app.m_pMainWnd = nullptr;
        _chdir(savedDirectory.c_str());
        setlocale(LC_ALL, savedLocale.c_str());
        RemoveTree(root);
        EmptyTestRecycleBin(root.substr(root.rfind('\\') + 1));
        theProgramState.receiverType = kReceiverNone;
        theProgramState.freeSpaceQuery = nullptr;
    }

    std::vector<std::string> Names(CPCDirView* pane) const {
        std::vector<std::string> names;
        for (int i = 0; i < pane->List().GetItemCount(); ++i) names.push_back(pane->List().GetItemText(i, 0).Str());
        return names;
    }
    const PaneEntry* EntryNamed(CPCDirView* pane, const char* name) const {
        const std::vector<std::string> names = Names(pane);
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return pane->EntryOfItem(static_cast<int>(i));
        }
        return nullptr;
    }
    int EntryIndex(CPCDirView* pane, const char* name) const {
        const PaneEntry* entry = EntryNamed(pane, name);
        return entry ? static_cast<int>(entry - pane->Entries().data()) : -1;
    }
    // Copies the left pane's `name`, as the copy command does (the name it
    // gets at the destination is `target`).
    int CopyOut(const char* name, const char* target, CProgressDlg* progress = nullptr, int startBytes = 0) {
        left->Refresh(nullptr, nullptr);
        left->itemName = name;
        left->targetName = target;
        PaneEntry item = {};
        std::snprintf(item.name, sizeof item.name, "%s", name);
        return left->CopyFileOut(EntryIndex(left, name), reinterpret_cast<const DragItem*>(&item), progress,
                                 startBytes);
    }

    CurrentApplication<CDownloaderApp> context;
    wincore::MessageBoxRecorder boxes;
    wincore::BeepRecorder beeps;
    CWnd host;
    PaneSettings leftSettings;
    PaneSettings rightSettings;
    CPCDirView* left = nullptr;
    CPCDirView* right = nullptr;
    std::string root;
    std::string source;
    std::string destination;
    std::string savedDirectory;
    std::string savedLocale;
};

}  // namespace

TEST_F(PcPanes, ListsNamesKindsAndTheWayUp) {
    // Names differing in case only are one file: Alm03.123 lies beside.
    for (const char* name : {"ALM03.123", "BSITEA03.123", "bsitea03.txt", "ION03.123", "PHOTO.DAT"})
        MakeFile(source + "\\" + name, 4);
    MakeFile(destination + "\\Alm03.123", 4);
    CreateDirectoryA((source + "\\SUB").c_str(), nullptr);
    left->Refresh(nullptr, nullptr);
    right->Refresh(nullptr, nullptr);

    struct Case {
        CPCDirView* pane;
        const char* shown;
        int kind;
        int size;
    };
    const Case cases[] = {
        {left, "..", kEntryUpDirectory, kUpDirectorySize},
        {left, "SUB", kEntryDirectory, kDirectorySize},  // folders keep their capitals
        {left, "alm03.123", kEntryAlmanac, 4},
        {left, "bsitea03.123", kEntryRawB, 4},
        {left, "bsitea03.txt", kEntryFile, 4},
        {left, "ion03.123", kEntryIonosphere, 4},
        {left, "photo.dat", kEntryPhoto, 4},
        {right, "..", kEntryUpDirectory, kUpDirectorySize},
        {right, "Alm03.123", kEntryRawA, 4},  // mixed case: shown as it is, kind by its A
    };
    EXPECT_EQ(Names(left).size(), 7u);
    EXPECT_EQ(Names(right).size(), 2u);
    for (const Case& c : cases) {
        const PaneEntry* entry = EntryNamed(c.pane, c.shown);
        ASSERT_NE(entry, nullptr) << c.shown;
        EXPECT_EQ(entry->kind, c.kind) << c.shown;
        EXPECT_EQ(entry->size, c.size) << c.shown;
        if (c.kind != kEntryUpDirectory) {
            EXPECT_GT(entry->date, 0) << c.shown;
            EXPECT_NE(entry->dateText[0], '\0') << c.shown;
        }
    }
    EXPECT_STREQ(EntryNamed(left, "..")->sizeText, "->UP-DIR*");
    EXPECT_STREQ(EntryNamed(left, "SUB")->sizeText, "*SUB-DIR*");
    EXPECT_EQ(left->upSeen, 1) << "the folder's own \"..\" is taken, not made up twice";

    // A drive's root has no way up.
    left->Refresh("C:\\", nullptr);
    EXPECT_EQ(leftSettings.currentDir, "C:\\");
    ASSERT_FALSE(Names(left).empty());
    EXPECT_EQ(EntryNamed(left, ".."), nullptr);
    EXPECT_EQ(left->upSeen, 0);
}

TEST_F(PcPanes, DrivesAndTheirLabels) {
    const int count = left->DriveCount();
    ASSERT_GT(count, 0);
    const DWORD mask = GetLogicalDrives();
    int expected = 0;
    for (int bit = 0; bit < 26; ++bit) expected += (mask >> bit) & 1;
    EXPECT_EQ(count, expected);
    // C: is the prefix's fixed disk: the disk icon. The combo shows the
    // drive of the pane's folder.
    EXPECT_EQ(left->CaptionBar().Combo().GetCurSel() >= 0, true);
    EXPECT_EQ(_getdrive(), 3) << "listing the drives leaves the current drive";
}

TEST_F(PcPanes, EngineOutputDirectoryFollowsTheRightPaneOnly) {
    EngineOutputDirRecorder engine;
    const std::string sub = destination + "\\OUT";
    CreateDirectoryA(sub.c_str(), nullptr);
    right->Refresh(sub.c_str(), nullptr);
    left->Refresh(destination.c_str(), nullptr);
    left->Refresh(source.c_str(), nullptr);
    EXPECT_EQ(engine.Dirs(), std::vector<std::string>{sub});
    EXPECT_EQ(rightSettings.currentDir, sub);

    // A drive change takes the drive's current folder: the engine goes
    // there with the right pane, and stays for the left one.
    engine.Clear();
    EXPECT_EQ(left->ChangeDrive('Z'), 0);
    EXPECT_TRUE(engine.Dirs().empty());
    EXPECT_EQ(right->ChangeDrive('C'), 0);
    char cwd[MAX_PATH];
    ASSERT_NE(_getcwd(cwd, MAX_PATH), nullptr);
    EXPECT_EQ(engine.Dirs(), std::vector<std::string>{cwd});

    // A folder that is not there: the right pane stays, the engine too.
    engine.Clear();
    right->Refresh((destination + "\\GONE").c_str(), nullptr);
    EXPECT_EQ(rightSettings.currentDir, sub);
    EXPECT_TRUE(engine.Dirs().empty());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Path '" + destination + "\\GONE' is invalid.");
}

TEST_F(PcPanes, RightPaneRefusesAFolderTheEngineCannotKeep) {
    // A folder of 256 characters: the engine keeps 255 with its backslash.
    std::string deep = destination;
    while (deep.size() < 256) {
        const size_t room = 256 - deep.size() - 1;
        deep += "\\" + std::string(room < 60 ? room : 60, 'd');
        if (!CreateDirectoryA(deep.c_str(), nullptr)) GTEST_SKIP() << "the platform does not make " << deep.size();
    }
    ASSERT_EQ(deep.size(), 256u);
    EngineOutputDirRecorder engine;
    char before[MAX_PATH];
    ASSERT_NE(_getcwd(before, MAX_PATH), nullptr);
    EXPECT_EQ(right->ChangeDirectory(deep.c_str()), IDS_INVALID_PATH);
    char after[MAX_PATH];
    ASSERT_NE(_getcwd(after, MAX_PATH), nullptr);
    EXPECT_STREQ(after, before) << "refused before anything changed";
    EXPECT_TRUE(engine.Dirs().empty());
    // The left pane is no destination: it may go there.
    EXPECT_EQ(left->ChangeDirectory(deep.c_str()), 0);
    // The right pane's change to drive C:, whose current folder is now that
    // one, is refused too.
    EXPECT_EQ(right->ChangeDrive('C'), IDS_INVALID_PATH);
    EXPECT_TRUE(engine.Dirs().empty());
    // Two characters less (254 and the backslash) fits.
    const size_t last = deep.rfind('\\');
    const std::string fits = deep.substr(0, last) + "\\" + std::string(deep.size() - last - 3, 'e');
    ASSERT_EQ(fits.size(), 254u);
    ASSERT_TRUE(CreateDirectoryA(fits.c_str(), nullptr));
    EXPECT_EQ(right->ChangeDirectory(fits.c_str()), 0);
    EXPECT_EQ(engine.Dirs(), std::vector<std::string>{fits});
}

TEST_F(PcPanes, FailedChangeGivesTheDriveBack) {
    ASSERT_EQ(_chdrive(26), 0);  // Z:, Wine's view of the whole file system
    EXPECT_EQ(right->ChangeDirectory("C:\\kargo32-no-such-folder"), IDS_INVALID_PATH);
    EXPECT_EQ(_getdrive(), 26);
    EXPECT_EQ(right->ChangeDirectory(""), IDS_DRIVE_ACCESS_ERROR);
    EXPECT_EQ(right->ChangeDrive('C'), 0);
    EXPECT_EQ(_getdrive(), 3);
    EXPECT_EQ(right->ChangeDrive('Q'), IDS_DRIVE_ACCESS_ERROR) << "no drive Q in the prefix";
    EXPECT_EQ(_getdrive(), 3);
}

TEST_F(PcPanes, ReadOnlyFileIsAskedAboutBeforeDeletion) {
    const std::string path = destination + "\\ro.txt";
    MakeFile(path, 4, 'k');
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);

    boxes.QueueAnswers({IDCANCEL});
    EXPECT_EQ(right->DeleteFile(-1, "ro.txt", 0), -1) << "Cancel stops quietly";
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Are you sure you want to delete read-only 'ro.txt' ?");
    EXPECT_EQ(boxes.Calls()[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(ReadText(path), "kkkk");
    EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY);

    boxes.Clear();
    EXPECT_EQ(right->DeleteFile(-1, "ro.txt", 0), 0);
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_FALSE(FileExists(path));

    // A plain file goes without a question; a missing one is reported.
    MakeFile(destination + "\\plain.txt", 1);
    CreateDirectoryA((destination + "\\FOLDER").c_str(), nullptr);
    MakeFile(destination + "\\FOLDER\\inside.txt", 1);
    boxes.Clear();
    EXPECT_EQ(right->DeleteFile(-1, "plain.txt", 0), 0);
    EXPECT_EQ(right->DeleteFile(-1, "FOLDER", 1), 0);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_FALSE(FileExists(destination + "\\plain.txt"));
    EXPECT_FALSE(FileExists(destination + "\\FOLDER"));
    EXPECT_EQ(right->DeleteFile(-1, "plain.txt", 0), IDS_FILE_NOT_FOUND);
}

TEST_F(PcPanes, CopyKeepsTimesAndAttributesOverAReadOnlyDestination) {
    const std::string data(5000, 'd');
    const std::string from = source + "\\bsitea03.123";
    MakeFile(from, data.size(), 'd');
    const FileTimes times = {FileTimeOf(2003, 1, 15), FileTimeOf(2003, 2, 20), FileTimeOf(2003, 3, 25)};
    SetTimes(from, times);
    SetFileAttributesA(from.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    const std::string to = destination + "\\bsitea03.123";
    MakeFile(to, 41, 'o');
    SetFileAttributesA(to.c_str(), FILE_ATTRIBUTE_READONLY);

    // Where the file system keeps no creation time of its own (Linux under
    // Wine), the source's is not what was set either.
    const bool keepsCreation = SameTime(TimesOf(from).created, times.created);
    EXPECT_EQ(CopyOut("bsitea03.123", "bsitea03.123"), 0);
    const FileTimes copied = TimesOf(to);  // before reading it changes the access time
    if (keepsCreation) {
        EXPECT_TRUE(SameTime(copied.created, times.created));
    }
    // The copy read the source, which may have moved its access time.
    EXPECT_TRUE(SameTime(copied.accessed, TimesOf(from).accessed));
    EXPECT_TRUE(SameTime(copied.written, times.written));
    EXPECT_EQ(ReadText(to), data);
    EXPECT_EQ(GetFileAttributesA(to.c_str()), GetFileAttributesA(from.c_str())) << "a read-only source, a read-only copy";
    EXPECT_TRUE(GetFileAttributesA(to.c_str()) & FILE_ATTRIBUTE_READONLY);

    // A name given at the overwrite prompt names the copy.
    EXPECT_EQ(CopyOut("bsitea03.123", "BROOFB03.123"), 0);
    EXPECT_EQ(ReadText(destination + "\\BROOFB03.123"), data);
    EXPECT_EQ(ReadText(from), data);
}

TEST_F(PcPanes, CopyErrorsLeaveNothingBehind) {
    MakeFile(source + "\\a.dat", 11, 's');
    MakeFile(destination + "\\a.dat", 16, 'd');
    struct Case {
        const char* what;
        std::string rightFolder;  // the right pane's folder during the copy
        const char* name;
        int error;
    };
    const Case cases[] = {
        // Both panes in one folder: opening the copy would empty the source.
        {"onto itself", source, "a.dat", IDS_COPY_TO_ITSELF},
        {"onto itself, another spelling", root + "\\source", "A.DAT", IDS_COPY_TO_ITSELF},
        {"no source", destination, "missing.dat", IDS_CANNOT_OPEN_FILE},
        {"no destination folder", destination + "\\GONE", "a.dat", IDS_CANNOT_OPEN_FILE},
    };
    for (const Case& c : cases) {
        rightSettings.currentDir = c.rightFolder;
        EXPECT_EQ(CopyOut(c.name, c.name), c.error) << c.what;
        EXPECT_EQ(ReadText(source + "\\a.dat"), std::string(11, 's')) << c.what;
    }
    EXPECT_EQ(ReadText(destination + "\\a.dat"), std::string(16, 'd'));
    EXPECT_FALSE(FileExists(destination + "\\missing.dat"));
    EXPECT_EQ(theBusyCounter.Level(), 0);
}

TEST_F(PcPanes, CopyShowsProgressAndACancelDeletesThePart) {
    const std::string data(300 * 1024 + 17, 'p');
    MakeFile(source + "\\big.dat", data.size(), 'p');

    CProgressDlg progress(IDS_COPYING_FILE, &host);
    ASSERT_TRUE(progress.Create());
    EXPECT_EQ(CopyOut("big.dat", "big.dat", &progress, 1000), 0);
    EXPECT_EQ(ItemText(progress.m_hWnd, IDC_PROGRESS_PERCENT), "100");
    EXPECT_EQ(ItemText(progress.m_hWnd, IDC_PROGRESS_BYTES), std::to_string(data.size() + 1000));
    EXPECT_EQ(ReadText(destination + "\\big.dat"), data);

    // Cancel: the dialog closes while the copy runs (the copy pumps messages
    // between pieces, so the timer comes).
    CProgressDlg cancelled(IDS_COPYING_FILE, &host);
    ASSERT_TRUE(cancelled.Create());
    dialogToClose = cancelled.m_hWnd;
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, CloseDialogNow);
    Sleep(20);
    DeleteFileA((destination + "\\big.dat").c_str());
    EXPECT_EQ(CopyOut("big.dat", "big.dat", &cancelled), -1);
    KillTimer(nullptr, timer);
    EXPECT_FALSE(FileExists(destination + "\\big.dat")) << "the part copied is deleted";
    EXPECT_EQ(theProgramState.progressDialog, nullptr);
}

TEST_F(PcPanes, SessionsAtTheDestination) {
    MakeFile(destination + "\\DSITEA03.123", 1);
    CreateDirectoryA((destination + "\\XSITEA03.123").c_str(), nullptr);  // a folder is no output
    struct Case {
        int receiverType;
        int kind;
        const char* name;
        int exists;
    };
    const Case cases[] = {
        {kReceiverNone, kEntryGeodetic, "SITEA03.123", 1},
        {kReceiverArvena, kEntryGeodetic, "SITEA03.123", 0},  // its D files are not the session's
        {kReceiverArvena, kEntryTolvar4, "SITEA03.123", 0},
        {kReceiverNone, kEntryFile, "SITEA03.123", 0},  // a plain file is looked for by its own name
        {kReceiverNone, kEntryFile, "DSITEA03.123", 1},
        {kReceiverNone, kEntryRawD, "dsitea03.123", 1},
    };
    for (const Case& c : cases) {
        theProgramState.receiverType = c.receiverType;
        EXPECT_EQ(right->NameExists(c.name, c.kind), c.exists) << c.name << " " << c.receiverType << " " << c.kind;
    }

    // With an Arvena connected, the session's other files go and its D file
    // stays.
    MakeFile(destination + "\\BSITEA03.123", 1);
    MakeFile(destination + "\\SSITEA03.123", 1);
    theProgramState.receiverType = kReceiverArvena;
    EXPECT_EQ(right->NameExists("SITEA03.123", kEntryGeodetic), 1);
    EXPECT_EQ(right->DeleteExisting("SITEA03.123", kEntryGeodetic), 0);
    EXPECT_FALSE(FileExists(destination + "\\BSITEA03.123"));
    EXPECT_FALSE(FileExists(destination + "\\SSITEA03.123"));
    EXPECT_TRUE(FileExists(destination + "\\DSITEA03.123"));
    EXPECT_TRUE(FileExists(destination + "\\XSITEA03.123"));
    theProgramState.receiverType = kReceiverNone;
    EXPECT_EQ(right->DeleteExisting("DSITEA03.123", kEntryRawD), 0);
    EXPECT_FALSE(FileExists(destination + "\\DSITEA03.123"));
    EXPECT_EQ(right->DeleteExisting("DSITEA03.123", kEntryRawD), 0) << "nothing there: nothing to do";
}

TEST_F(PcPanes, RenameAndNewFolders) {
    MakeFile(destination + "\\a.txt", 1, 'a');
    MakeFile(destination + "\\b.txt", 1, 'b');
    SetFileAttributesA((destination + "\\b.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    CreateDirectoryA((destination + "\\FULL").c_str(), nullptr);
    MakeFile(destination + "\\FULL\\x", 1);
    const std::string d = destination + "\\";
    struct Case {
        const char* from;
        const char* to;
        int error;
    };
    const Case cases[] = {
        {"a.txt", "A.TXT", 0},               // a new spelling keeps the file
        {"A.TXT", "b.txt", 0},               // a read-only target in the way goes
        {"missing", "c.txt", IDS_CANNOT_CREATE},
        {"b.txt", "FULL", IDS_CANNOT_REMOVE_DIRECTORY},  // a folder in the way must be empty
    };
    for (const Case& c : cases) EXPECT_EQ(right->RenameFile((d + c.from).c_str(), (d + c.to).c_str()), c.error) << c.from;
    EXPECT_EQ(ReadText(d + "b.txt"), "a");
    EXPECT_FALSE(FileExists(d + "a.txt"));
    EXPECT_EQ(ReadText(d + "FULL\\x"), "x");

    EXPECT_EQ(right->MakeDirectory("NewDir"), 0);
    EXPECT_TRUE(GetFileAttributesA((d + "NewDir").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(right->MakeDirectory("NewDir"), IDS_ALREADY_EXISTS);
    EXPECT_EQ(right->MakeDirectory("no\\NewDir"), IDS_INVALID_PATH);
}

TEST_F(PcPanes, FreeSpaceByEitherQueryAndTheSystemsError) {
    for (FreeSpaceQuery query : {static_cast<FreeSpaceQuery>(GetDiskFreeSpaceExA), FreeSpaceQuery{}}) {
        theProgramState.freeSpaceQuery = query;
        double bytes = -1;
        EXPECT_EQ(right->GetFreeSpace(&bytes), 0);
        EXPECT_GT(bytes, 0);
    }
    theProgramState.freeSpaceQuery = DriveNotReady;
    double bytes = 0;
    EXPECT_EQ(right->GetFreeSpace(&bytes), -1);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text.rfind("System error 21:\n", 0), 0u) << boxes.Calls()[0].text;
    EXPECT_GT(boxes.Calls()[0].text.size(), std::strlen("System error 21:\n")) << "with the system's text";
    EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, 0u);

    // The pane's folder gone: its change's error.
    rightSettings.currentDir = destination + "\\GONE";
    EXPECT_EQ(right->GetFreeSpace(&bytes), IDS_INVALID_PATH);
}

TEST_F(PcPanes, MadeByClassItTakesTheProgramsPcSettings) {
    context.app.settings.pcPane.currentDir = destination;
    CObject* made = RuntimeClassOf<CPCDirView>()->CreateObject();
    CPCDirView* pane = dynamic_cast<CPCDirView*>(made);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->settings, &context.app.settings.pcPane);
    delete made;
}

TEST_F(PcPanes, RefreshPostedOnActivationShowsNewFiles) {
    MakeFile(destination + "\\NEW.TXT", 1);
    EXPECT_EQ(EntryNamed(right, "new.txt"), nullptr);
    right->PostMessage(WM_COMMAND, MAKEWPARAM(ID_REFRESH, 0), 0);
    PumpFor(20);
    EXPECT_NE(EntryNamed(right, "new.txt"), nullptr);
    // A later initial update does not open the pane again (nor refresh it).
    DeleteFileA((destination + "\\NEW.TXT").c_str());
    right->SendMessage(WM_INITIALUPDATE);
    PumpFor(20);
    EXPECT_NE(EntryNamed(right, "new.txt"), nullptr);
}

TEST_F(PcPanes, OnlyTheLeftPaneCopiesAndTheTitleNamesThePc) {
    EnabledUI ui;
    right->OnCmdMsg(ID_COPY_TO, &ui);
    EXPECT_FALSE(ui.enabled);
    left->OnCmdMsg(ID_MOVE_TO, &ui);
    EXPECT_TRUE(ui.enabled);
    theBusyCounter.Enter();
    left->OnCmdMsg(ID_COPY_TO, &ui);
    EXPECT_FALSE(ui.enabled);
    theBusyCounter.Leave();
    right->SendMessage(WM_COMMAND, MAKEWPARAM(ID_COPY_TO, 0), 0);
    EXPECT_EQ(beeps.Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(right->titleSuffix, " -> PC");
    EXPECT_EQ(right->firstUpdate, 0);
}
