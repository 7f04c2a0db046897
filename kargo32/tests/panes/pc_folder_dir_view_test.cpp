// A PC folder as the data source, in real windows with the real engine:
// folders of receiver data (made by the engine tests' encoders) listed with
// the receiver type the engine infers, sessions converted into the right
// pane's folder as the engine's own local run converts them, files the
// engine asks to copy unchanged, deletes through the engine, the session
// sheet, cancelling a slow card scan, and entries the engine refuses.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "afx_app.h"
#include "bfile_reader.h"
#include "current_application.h"
#include "current_directory.h"
#include "downloader_app.h"
#include "efile_reader.h"
#include "kargo32_ids.h"
#include "loaded_engine.h"
#include "local_conversion_runner.h"
#include "local_folder_list.h"
#include "message_box.h"
#include "modal_driver.h"
#include "pane_test_formats.h"
#include "pc_folder_dir_view.h"
#include "pc_folder_fixtures.h"
#include "peer_solutions.h"
#include "program_messages.h"
#include "program_panes.h"
#include "program_state.h"
#include "progress_dlg.h"
#include "seams.h"
#include "sfile_reader.h"
#include "test_files.h"

namespace {

using Files = std::map<std::string, std::string>;

// The user's Escape while the engine works: the main frame sets the cancel
// flag.
constexpr UINT kEscapeMessage = WM_APP + 40;

// The main window as the panes see it: it keeps the status bar's texts.
class StatusWindow : public CWnd {
public:
    std::vector<std::string> texts;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == StatusTextMessage) {
            if (lParam) texts.push_back(reinterpret_cast<const char*>(lParam));
            *result = 0;
            return TRUE;
        }
        if (message == kEscapeMessage) {
            theProgramState.cancel = 1;
            *result = 0;
            return TRUE;
        }
        return CWnd::OnMessage(message, wParam, lParam, result);
    }
};

// The process leaves the test's folders, so that they can be removed.
void LeaveFolders() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    SetCurrentDirectoryA(temp);
}

std::string WithoutSeparator(std::string dir) {
    while (dir.size() > 3 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
    return dir;
}

Files FilesOf(const std::string& dir) {
    Files files;
    for (const auto& f : std::filesystem::directory_iterator(dir))
        if (f.is_regular_file()) files[f.path().filename().string()] = ReadText(f.path().string());
    return files;
}

// The position file's three-line head shows the PC clock's time when it
// was written: two runs differ there.
Files WithoutClock(Files files) {
    for (auto& f : files) {
        if (f.first[0] != 'C') continue;
        size_t end = 0;
        for (int line = 0; line < 3 && end != std::string::npos; ++line) {
            end = f.second.find('\n', end);
            if (end != std::string::npos) ++end;
        }
        f.second.erase(0, end == std::string::npos ? f.second.size() : end);
    }
    return files;
}

std::string NamesOf(const Files& files) {
    std::string names;
    for (const auto& f : files) names += f.first + " ";
    return names;
}

class PcFolderPane : public ::testing::Test {
protected:
    void SetUp() override {
        UsePaneTestFormats();
        ASSERT_TRUE(engine.Loaded());
        SetCallbacks(&CDownloaderApp::EngineProgressCallback);
        RECT rect = {40, 40, 840, 540};
        host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "Download",
                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, 0);
        app().m_pMainWnd = &host;
        app().settings.pcPane.currentDir = WithoutSeparator(out.Dir());
        app().settings.pcLeftPane.currentDir = WithoutSeparator(source.Dir());
        left = new CPCLDirView(&app().settings.pcLeftPane);
        right = new CPCDirView(&app().settings.pcPane);
        app().leftPane = left;
        app().rightPane = right;
        SetProgramPane(kRightPaneSide, right);
        SetProgramPane(kLeftPaneSide, left);
        RECT leftRect = {0, 0, 400, 480}, rightRect = {400, 0, 800, 480};
        ASSERT_TRUE(left->Create(&host, 0xE900, leftRect));
        ASSERT_TRUE(right->Create(&host, 0xE901, rightRect));
        right->SendMessage(WM_INITIALUPDATE);
        left->SendMessage(WM_INITIALUPDATE);
        PumpFor(50);  // the panes' own first refreshes
        // The right pane's folder is the engine's output directory.
        ASSERT_EQ(right->ChangeDirectory(app().settings.pcPane.currentDir.c_str()), 0);
        boxes.Clear();
        beeps.Clear();
    }
    void TearDown() override {
        host.DestroyWindow();
        LeaveFolders();
        app().m_pMainWnd = nullptr;
        app().leftPane = app().rightPane = nullptr;
        SetProgramPane(kLeftPaneSide, nullptr);
        SetProgramPane(kRightPaneSide, nullptr);
        theProgramState.quitting = 0;
        theProgramState.cancel = 0;
        SetCallbacks(nullptr);
        // The engine's exports leave the user's locale set; the other panes'
        // tests read dates in the C library's own.
        std::setlocale(LC_ALL, "C");
    }

    CDownloaderApp& app() { return context.app; }

    // Lists `dir` in the left pane.
    void Show(const std::string& dir) {
        host.texts.clear();
        left->Refresh(WithoutSeparator(dir).c_str(), nullptr);
    }
    // "name:kind" of every entry, in the engine's order.
    std::string Listed() const {
        std::string listed;
        for (const PaneEntry& e : left->Entries()) listed += std::string(e.name) + ":" + std::to_string(e.kind) + " ";
        return listed;
    }
    int IndexOf(const std::string& name) const {
        const std::vector<PaneEntry>& entries = left->Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (name == entries[i].name) return static_cast<int>(i);
        return -1;
    }
    // Copy to: the entry `name` converted into the right pane's folder, as
    // the copy command's worker runs it.
    int CopyOut(const std::string& name) {
        const int index = IndexOf(name);
        EXPECT_GE(index, 0) << name << " in " << Listed();
        if (index < 0) return -2;
        left->itemName = left->targetName = name;
        CProgressDlg progress(IDS_COPYING_FILE, &host);
        progress.Create();
        const int rc = left->CopyFileOut(index, reinterpret_cast<const DragItem*>(&left->Entries()[index]), &progress, 0);
        if (::IsWindow(progress.m_hWnd)) progress.DestroyWindow();
        return rc;
    }
    bool StatusShown(const std::string& text) const {
        for (const std::string& t : host.texts)
            if (t == text) return true;
        return false;
    }
    std::string BoxTexts() const {
        std::string texts;
        for (const wincore::MessageBoxCall& call : boxes.Calls()) texts += call.text + "|";
        return texts;
    }

    CurrentApplication<CDownloaderApp> context;
    LoadedEngine engine;
    wincore::MessageBoxRecorder boxes;
    wincore::BeepRecorder beeps;
    StatusWindow host;
    ScratchDir source, out;
    CPCLDirView* left = nullptr;
    CPCDirView* right = nullptr;
};

// The engine's own local run of the entry named `entry` (case aside) of
// `folder` into `dir`: the folder listed with its files' lines, the entry
// converted.
LocalConversion EngineLocalRun(const std::string& folder, const std::string& entry, const std::string& dir) {
    InDirectory inFolder(folder);
    std::vector<std::string> lines;
    for (const auto& f : std::filesystem::directory_iterator(folder)) {
        std::string name = f.path().filename().string();
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        lines.push_back(LocalListLine(name, static_cast<long>(f.file_size())));
    }
    const int count = ListLocalFolder(lines).count;
    int index = 0;
    while (index < count && _stricmp(TableEntryOf(index).outputBaseName, entry.c_str()) != 0) ++index;
    SetOutputDir(dir.c_str());
    return RunLocalConversion(index, dir);
}

}  // namespace

TEST_F(PcFolderPane, FixtureFoldersListTheirSessionsUnderTheTypeTheEngineInfers) {
    struct Case {
        const char* what;
        std::vector<std::string> (*write)(const std::string& dir);
        const char* title;
        const char* listed;
    };
    const Case cases[] = {
        {"session files", WriteSessionFiles, " -> PC as J Mapper", "..:0 sitea16.089:5 "},
        {"card image", WriteCardImage, " -> PC as J Mapper", "..:0 sitea16.089:5 "},
        {"memory dump", WriteMemoryDump, " -> PC as K16", "..:0 sitea16.089:5 alm16.089:3 "},
        {"block-protocol session file", [](const std::string& d) { return WriteBlockSessions(d, {"0.gxx"}); },
         " -> PC as QQ28", "..:0 0.gxx:5 "},
        {"handheld raw file", WriteHandheldRawFile, " -> PC as Arvena", "..:0 0412a06.006:5 "},
        // The engine reads no ordinary file: none is listed.
        {"ordinary files", WriteOrdinaryFiles, " -> PC as Receiver", "..:0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir root;
        const std::string folder = root.Path("DATA");
        std::filesystem::create_directory(folder);
        c.write(folder + "\\");
        Show(folder);
        EXPECT_EQ(left->titleSuffix, c.title);
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_EQ(boxes.Calls().size(), 0u) << BoxTexts();
        LeaveFolders();
    }
}

TEST_F(PcFolderPane, UpDirectoryIsFedBelowARootOnly) {
    std::filesystem::create_directory(source.Path("SUB"));
    Show(source.Path("SUB"));
    EXPECT_EQ(Listed(), "..:0 ") << "made up where the enumeration reports none";
    Show("C:\\");
    EXPECT_EQ(left->Entries().empty() ? -1 : left->Entries()[0].kind == kEntryUpDirectory, 0) << Listed();
    for (const PaneEntry& e : left->Entries()) EXPECT_NE(e.kind, kEntryUpDirectory) << Listed();
}

// Copy to: the session converted into the right pane's folder is what the
// engine's own local run writes, B-, E- and S-Files that the conversion
// library reads and converts to RINEX.
TEST_F(PcFolderPane, CopyConvertsASessionAsTheEnginesOwnLocalRun) {
    struct Case {
        const char* what;
        std::vector<std::string> (*write)(const std::string& dir);
        const char* entry;
    };
    const Case cases[] = {
        {"session files", WriteSessionFiles, "sitea16.089"},
        {"card image", WriteCardImage, "sitea16.089"},
        {"memory dump", WriteMemoryDump, "sitea16.089"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir folder, converted, reference, rinex;
        c.write(folder.Dir());
        ASSERT_EQ(right->ChangeDirectory(WithoutSeparator(converted.Dir()).c_str()), 0);
        app().settings.pcPane.currentDir = WithoutSeparator(converted.Dir());
        Show(folder.Dir());
        ASSERT_EQ(CopyOut(c.entry), 0) << BoxTexts();
        LeaveFolders();
        const LocalConversion run = EngineLocalRun(folder.Dir(), c.entry, reference.Dir());
        ASSERT_EQ(run.result, 0) << run.steps;
        Files ours = FilesOf(converted.Dir()), theirs = FilesOf(reference.Dir());
        EXPECT_EQ(NamesOf(ours), NamesOf(theirs));
        EXPECT_TRUE(WithoutClock(ours) == WithoutClock(theirs));
        std::string b, e, s;
        for (const auto& f : ours) {
            if (f.first[0] == 'B') b = converted.Path(f.first);
            if (f.first[0] == 'E') e = converted.Path(f.first);
            if (f.first[0] == 'S') s = converted.Path(f.first);
        }
        EXPECT_EQ(BFileReader(b.c_str()).Status(), 0) << b;
        EXPECT_EQ(EFileReader(e.c_str()).Status(), 0) << e;
        EXPECT_EQ(SFileReader(s.c_str()).Status(), 0) << s;
        PeerSolutions peer;
        EXPECT_TRUE(SolveRawFilesWithPeer(b, e, s, rinex.Dir(), peer));
        EXPECT_TRUE(FileExists(rinex.Path("SITE.16O")));
        EXPECT_TRUE(boxes.Calls().empty()) << BoxTexts();
    }
}

TEST_F(PcFolderPane, TheEnginesErrorLogGoesToTheRightPanesFolder) {
    WriteSessionFilesWithRefusedEpoch(source.Dir());
    Show(source.Dir());
    const int rc = CopyOut("sitea16.089");
    EXPECT_TRUE(rc == 0 || rc == kAnswerRepeat) << rc << " " << BoxTexts();
    EXPECT_TRUE(FileExists(out.Path("error.log"))) << NamesOf(FilesOf(out.Dir()));
    EXPECT_FALSE(FileExists(source.Path("error.log")));
    EXPECT_TRUE(FileExists(out.Path("BSITEA16.089")));
}

// Answer 7: the engine's ephemeris file is copied unchanged through the PC
// pane's copy and listed in the download log; when the conversion fails
// later the copy goes with the other outputs and nothing is logged.
TEST_F(PcFolderPane, AFileCopiedUnchangedIsLoggedAndGoesWithAFailedConversion) {
    const std::string e = "ESITEA16.089";
    app().logPath = out.Path("DOWNLOAD.LOG");
    WriteText(app().logPath, "");
    WriteSessionFiles(source.Dir());
    Show(source.Dir());
    ASSERT_EQ(CopyOut("sitea16.089"), 0) << BoxTexts();
    EXPECT_EQ(ReadText(out.Path(e)), ReadText(source.Path(e)));
    const std::string log = ReadText(app().logPath);
    EXPECT_NE(log.find(WithoutSeparator(out.Dir()) + "\\" + e), std::string::npos) << log;

    // The measurement file has gone since the folder was listed.
    ScratchDir later;
    app().settings.pcPane.currentDir = WithoutSeparator(later.Dir());
    ASSERT_EQ(right->ChangeDirectory(app().settings.pcPane.currentDir.c_str()), 0);
    std::filesystem::remove(source.Path("USITEA16.089"));
    const int rc = CopyOut("sitea16.089");
    EXPECT_TRUE(rc < 0 || rc > 11) << rc;
    LeaveFolders();
    EXPECT_EQ(NamesOf(FilesOf(later.Dir())), "");
    EXPECT_EQ(ReadText(app().logPath), log);
}

// Both panes on one folder: the file the engine asks to copy unchanged
// would be its own destination. The copy is refused and the file kept.
TEST_F(PcFolderPane, AFileIsNeverCopiedOntoItself) {
    WriteSessionFiles(source.Dir());
    const std::string before = ReadText(source.Path("ESITEA16.089"));
    app().settings.pcPane.currentDir = app().settings.pcLeftPane.currentDir;
    ASSERT_EQ(right->ChangeDirectory(app().settings.pcPane.currentDir.c_str()), 0);
    Show(source.Dir());
    EXPECT_EQ(CopyOut("sitea16.089"), IDS_COPY_TO_ITSELF);
    LeaveFolders();
    EXPECT_EQ(ReadText(source.Path("ESITEA16.089")), before);
    EXPECT_EQ(NamesOf(FilesOf(source.Dir())), "ESITEA16.089 USITEA16.089 YSITEA16.089 ")
        << "the outputs of the refused conversion are deleted";
}

// Deleting a listed session (the second half of a move): the engine removes
// the session's files, or marks the session deleted inside a card image; a
// memory dump cannot lose a session (1014).
TEST_F(PcFolderPane, SessionsAreDeletedThroughTheEngine) {
    struct Case {
        const char* what;
        std::vector<std::string> (*write)(const std::string& dir);
        int result;
        const char* filesLeft;
    };
    const Case cases[] = {
        {"session files", WriteSessionFiles, 0, ""},
        {"card image", WriteCardImage, 0, "nano_j.bin "},
        {"memory dump", WriteMemoryDump, IDS_CANNOT_DELETE_SESSION, "ramdump.hos "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir folder;
        c.write(folder.Dir());
        const Files before = FilesOf(folder.Dir());
        Show(folder.Dir());
        const int index = IndexOf("sitea16.089");
        ASSERT_GE(index, 0) << Listed();
        EXPECT_EQ(left->DeleteFile(index, "sitea16.089", 0), c.result);
        Show(folder.Dir());
        EXPECT_EQ(IndexOf("sitea16.089") >= 0, c.result != 0) << Listed();
        LeaveFolders();
        const Files after = FilesOf(folder.Dir());
        EXPECT_EQ(NamesOf(after), c.filesLeft);
        if (c.result != 0) EXPECT_TRUE(after == before);
        else if (!after.empty()) EXPECT_FALSE(after == before) << "the image is edited in place";
    }
}

TEST_F(PcFolderPane, NoToASessionWithoutEphemerisLeavesTheDestinationUntouched) {
    WriteSessionWithoutEphemeris(source.Dir());
    Show(source.Dir());
    boxes.QueueAnswers({IDNO});
    EXPECT_EQ(CopyOut("sitea16.089"), -1);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text.find("Session 'sitea16.089' does not contain e-file."), 0u) << BoxTexts();
    EXPECT_EQ(boxes.Calls()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    LeaveFolders();
    EXPECT_EQ(NamesOf(FilesOf(out.Dir())), "");
}

// Session on Downloading with a session whose information exists only once
// it is converted: the sheet comes after the conversion and its text goes
// into the S-File.
TEST_F(PcFolderPane, TheSheetAfterAConversionWritesItsSessionText) {
    app().settings.viewSessionInfo = 1;
    WriteSessionFiles(source.Dir());
    Show(source.Dir());
    EXPECT_EQ(left->sessionInfoAvailable, 0);
    bool converted = false;
    const INT_PTR rc = DriveModal(
        "Site: SITE    Session: A", [&] { return CopyOut("sitea16.089"); },
        [&](HWND sheet) {
            converted = FileExists(out.Path("BSITEA16.089"));
            SendMessageA(sheet, PSM_SETCURSEL, 2, 0);
            HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            SetDlgItemTextA(page, IDC_COMMENT, "ROOF PILLAR");
            ClickButton(sheet, IDOK);
        });
    EXPECT_EQ(rc, 0) << BoxTexts();
    EXPECT_TRUE(converted) << "the sheet comes after the conversion";
    EXPECT_NE(ReadText(out.Path("SSITEA16.089")).find("ROOF PILLAR"), std::string::npos);
    EXPECT_EQ(SFileReader(out.Path("SSITEA16.089").c_str()).Status(), 0);
}

// A card to be mounted shows the mounting progress; Escape while the
// engine scans it leaves an empty list and says so.
TEST_F(PcFolderPane, EscapeDuringACardScanEmptiesTheList) {
    WriteCardImage(source.Dir());
    Show(source.Dir());
    EXPECT_EQ(Listed(), "..:0 sitea16.089:5 ");
    EXPECT_TRUE(StatusShown("Mounting File System - 0.0% done"));
    EXPECT_TRUE(StatusShown("Directory has been listed"));
    EXPECT_FALSE(StatusShown("Canceled by user."));

    host.PostMessage(kEscapeMessage);
    Show(source.Dir());
    EXPECT_EQ(Listed(), "");
    EXPECT_TRUE(StatusShown("Canceled by user."));
    EXPECT_EQ(theProgramState.cancel, 0);
    EXPECT_EQ(left->List().GetItemCount(), 0);
}

// An entry the engine refuses is reported and left out; the later entries
// keep the engine's own numbers, so each converts its own file.
TEST_F(PcFolderPane, AnEntryTheEngineRefusesDoesNotShiftTheLaterOnes) {
    WriteBlockSessions(source.Dir(), {"0.gxx", "1.gxx", "2.gxx", "3.gxx"}, {"1.gxx"});
    Show(source.Dir());
    EXPECT_EQ(boxes.Calls().size(), 1u) << BoxTexts();
    EXPECT_EQ(IndexOf("1.gxx"), -1) << Listed();
    for (const char* name : {"0.gxx", "2.gxx", "3.gxx"}) {
        SCOPED_TRACE(name);
        const int index = IndexOf(name);
        ASSERT_GE(index, 0) << Listed();
        EXPECT_EQ(_stricmp(TableEntryOf(left->Entries()[index].sourceIndex).receiverFileName, name), 0);
    }
    for (const char* name : {"0.gxx", "2.gxx", "3.gxx"}) {
        SCOPED_TRACE(name);
        ScratchDir converted;
        app().settings.pcPane.currentDir = WithoutSeparator(converted.Dir());
        ASSERT_EQ(right->ChangeDirectory(app().settings.pcPane.currentDir.c_str()), 0);
        const int rc = CopyOut(name);
        EXPECT_TRUE(rc >= 0 && rc <= 11) << rc << " " << BoxTexts();
        LeaveFolders();
        EXPECT_NE(NamesOf(FilesOf(converted.Dir())).find("B"), std::string::npos);
    }
}

// A memory dump's session carries its information before conversion: the
// command "Session info..." edits it in the engine, and with Session on
// Downloading the sheet comes before the conversion.
TEST_F(PcFolderPane, SessionInformationBeforeAConversion) {
    WriteMemoryDump(source.Dir());
    Show(source.Dir());
    EXPECT_EQ(left->sessionInfoAvailable, 1);
    const int index = IndexOf("sitea16.089");
    ASSERT_GE(index, 0) << Listed();
    auto comment = [](const char* text) {
        return [text](HWND sheet) {
            SendMessageA(sheet, PSM_SETCURSEL, 2, 0);
            HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            SetDlgItemTextA(page, IDC_COMMENT, text);
            ClickButton(sheet, IDOK);
        };
    };

    left->SendMessage(WM_COMMAND, ID_SESSION_INFORMATION);
    EXPECT_EQ(beeps.Beeps().size(), 1u) << "nothing selected";
    int item = 0;
    while (left->EntryOfItem(item) != &left->Entries()[index]) ++item;
    left->List().SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    DriveModal(
        "Site: SITE    Session: A",
        [&] {
            left->SendMessage(WM_COMMAND, ID_SESSION_INFORMATION);
            return INT_PTR(0);
        },
        comment("NORTH WALL"));
    EXPECT_STREQ(TableEntryOf(left->Entries()[index].sourceIndex).comment, "NORTH WALL");

    app().settings.viewSessionInfo = 1;
    bool convertedBefore = true;
    const INT_PTR rc = DriveModal(
        "Site: SITE    Session: A", [&] { return CopyOut("sitea16.089"); },
        [&](HWND sheet) {
            convertedBefore = !FilesOf(out.Dir()).empty();
            comment("ROOF PILLAR")(sheet);
        });
    EXPECT_EQ(rc, 0) << BoxTexts();
    EXPECT_FALSE(convertedBefore) << "the sheet comes before the conversion";
    EXPECT_TRUE(FileExists(out.Path("BSITEA16.089")));
}

// Closing the main window while a conversion runs: its files stay, the copy
// command is told to stop.
TEST_F(PcFolderPane, AConversionEndsWithMinusOneWhileTheProgramQuits) {
    WriteSessionFiles(source.Dir());
    Show(source.Dir());
    theProgramState.quitting = 1;
    EXPECT_EQ(CopyOut("sitea16.089"), -1);
    theProgramState.quitting = 0;
    EXPECT_TRUE(FileExists(out.Path("BSITEA16.089")));
}

// Move to: the session is converted, then deleted through the engine; a
// dump's session cannot be deleted, which is said (1014) and keeps it.
TEST_F(PcFolderPane, MoveConvertsThenDeletesThroughTheEngine) {
    struct Case {
        const char* what;
        std::vector<std::string> (*write)(const std::string& dir);
        const char* box;  // the one message shown, or empty
        const char* listedAfter;
    };
    const Case cases[] = {
        {"session files", WriteSessionFiles, "", "..:0 "},
        {"card image", WriteCardImage, "", "..:0 "},
        {"memory dump", WriteMemoryDump, "Cannot  delete session 'sitea16.089'|", "..:0 sitea16.089:5 alm16.089:3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir folder, converted;
        c.write(folder.Dir());
        app().settings.pcPane.currentDir = WithoutSeparator(converted.Dir());
        ASSERT_EQ(right->ChangeDirectory(app().settings.pcPane.currentDir.c_str()), 0);
        Show(folder.Dir());
        boxes.Clear();
        int item = 0;
        while (item < left->List().GetItemCount() && std::string(left->EntryOfItem(item)->name) != "sitea16.089") ++item;
        left->List().SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
        left->SendMessage(WM_COMMAND, ID_MOVE_TO);
        EXPECT_EQ(BoxTexts(), c.box);
        EXPECT_TRUE(FileExists(converted.Path("BSITEA16.089")));
        Show(folder.Dir());
        EXPECT_EQ(Listed(), c.listedAfter);
        LeaveFolders();
    }
}

// The almanac of a memory image, copied or moved alone or with the image's
// session: its file in the right pane's folder holds the almanac the
// engine's own local run hands out. A move keeps it in the image, which
// loses nothing: 1014 for the first entry, which ends the move.
TEST_F(PcFolderPane, TheAlmanacOfAMemoryImageIsCopiedAndMoved) {
    struct Case {
        const char* what;
        UINT command;
        std::vector<int> kinds;  // the entries selected
        bool refused;            // the move's delete is refused
    };
    const Case cases[] = {
        {"copied alone", ID_COPY_TO, {kEntryAlmanac}, false},
        {"moved alone", ID_MOVE_TO, {kEntryAlmanac}, true},
        {"copied with the session", ID_COPY_TO, {kEntryAlmanac, kEntryGeodetic}, false},
        {"moved with the session", ID_MOVE_TO, {kEntryAlmanac, kEntryGeodetic}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir folder, converted, reference;
        WriteMemoryDump(folder.Dir());
        app().settings.pcPane.currentDir = WithoutSeparator(converted.Dir());
        ASSERT_EQ(right->ChangeDirectory(app().settings.pcPane.currentDir.c_str()), 0);
        Show(folder.Dir());
        boxes.Clear();
        std::string almanac, first;
        for (int item = 0; item < left->List().GetItemCount(); ++item) {
            const PaneEntry* entry = left->EntryOfItem(item);
            if (std::find(c.kinds.begin(), c.kinds.end(), entry->kind) == c.kinds.end()) continue;
            left->List().SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
            if (entry->kind == kEntryAlmanac) almanac = entry->name;
            if (first.empty()) first = entry->name;
        }
        ASSERT_EQ(left->List().GetSelectedCount(), c.kinds.size()) << Listed();
        left->SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(BoxTexts(), c.refused ? "Cannot  delete session '" + first + "'|" : std::string());
        LeaveFolders();
        const LocalConversion run = EngineLocalRun(folder.Dir(), almanac, reference.Dir());
        ASSERT_EQ(run.result, 0) << run.steps;
        const Files expected = FilesOf(reference.Dir());
        ASSERT_EQ(expected.size(), 1u) << NamesOf(expected);
        const std::string name = expected.begin()->first;
        EXPECT_EQ(name, almanac);
        EXPECT_EQ(expected.begin()->second.size(), 2240u);
        const Files ours = FilesOf(converted.Dir());
        ASSERT_EQ(ours.count(name), 1u) << NamesOf(ours);
        EXPECT_EQ(ours.at(name), expected.begin()->second);
        // The almanac comes first by name; a refused delete ends the move there.
        EXPECT_EQ(first, almanac);
        const bool sessionToo = c.kinds.size() > 1 && !c.refused;
        EXPECT_EQ(ours.count("BSITEA16.089"), sessionToo ? 1u : 0u) << NamesOf(ours);
    }
}
