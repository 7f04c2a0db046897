// KARGO32.exe started as a person starts it, in a scratch folder with its
// engine and profile, on a scratch destination, and driven from outside by
// its window class, captions and control ids; the simulated receiver runs
// as its own program on a COM port of the prefix (COM44 and COM45 are
// these tests').
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "afx_command.h"
#include "bfile_reader.h"
#include "efile_reader.h"
#include "folder_files.h"
#include "download_window_remote.h"
#include "kargo32_ids.h"
#include "program_process.h"
#include "sfile_reader.h"
#include "simulated_receiver_process.h"
#include "test_files.h"
#include "window_driver.h"

namespace {
struct TextSearch {
    DWORD processId;
    const char* text;
    HWND found;
};

BOOL CALLBACK VisitChild(HWND child, LPARAM lParam) {
    auto* search = reinterpret_cast<TextSearch*>(lParam);
    if (TextOf(child).find(search->text) == std::string::npos) return TRUE;
    search->found = GetAncestor(child, GA_ROOT);
    return FALSE;
}

BOOL CALLBACK VisitTop(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<TextSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == search->processId && IsWindowVisible(hwnd)) EnumChildWindows(hwnd, VisitChild, lParam);
    return search->found ? FALSE : TRUE;
}

// The texts of the first visible dialog or message box of `processId`;
// empty when none shows.
std::string ShownDialogText(DWORD processId) {
    HWND dialog = WaitForWindow(nullptr, 0, processId, "#32770");
    if (!dialog) return std::string();
    std::string text = "[" + TextOf(dialog) + "]";
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        text += " " + TextOf(child);
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), ::toupper);
    return text;
}

// The visible top-level window of `processId` showing `text` in one of its
// controls (a message box, the wait box), waiting up to `timeoutMs`.
HWND WaitForText(DWORD processId, const char* text, DWORD timeoutMs) {
    TextSearch search = {processId, text, nullptr};
    WaitUntil(
        [&] {
            EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    return search.found;
}

// The program's folder (KARGO32.exe, wendel32.dll, KARGO32.INI) and the
// destination folder the command line names.
class ProgramRun : public ::testing::Test {
protected:
    ProgramRun() {
        CreateDirectoryA(programDir().c_str(), nullptr);
        CreateDirectoryA(destination().c_str(), nullptr);
    }
    std::string programDir() const { return scratch.Path("program\\"); }
    std::string destination() const { return scratch.Path("destination"); }
    // Starts the program with `port` offered first in the cable dialog, and
    // `more` profile lines.
    bool Start(ProgramProcess& program, int port, const std::string& more = "") {
        WriteText(programDir() + "KARGO32.INI",
                  "[General]\r\nCOM=" + std::to_string(port - 1) + "\r\nBaud rate=9600\r\n" + more);
        return Restart(program);
    }
    // Connects the program of `frame` by cable on `port` (its dialog
    // offering 9600 bits/s) and waits until the receiver pane lists
    // `entries` entries or more.
    void ConnectAndList(HWND frame, DWORD processId, int port, int entries = 1) {
        std::string why;
        ASSERT_TRUE(ConnectViaCable(frame, processId, port, 9600, &why)) << why;
        ASSERT_TRUE(WaitUntil([&] { return FileListCount(PaneFileList(frame, 0)) >= entries; }, 60000))
            << "nothing listed";
    }
    // Starts the program on the profile its last run left.
    bool Restart(ProgramProcess& program) {
        return program.Start(programDir(), KARGO32_EXE, WENDEL32_DLL, "\"" + destination() + "\"");
    }
    // The value of `key` in the program's profile, empty when missing.
    std::string ProfileValue(const char* section, const char* key) const {
        char text[256] = {};
        GetPrivateProfileStringA(section, key, "", text, sizeof text, (programDir() + "KARGO32.INI").c_str());
        return text;
    }
    std::vector<std::string> DestinationFiles() const { return FileNames(destination() + "\\"); }
    // The destination's file of `kind` ('B', 'E', 'S'): its full path, or
    // empty.
    std::string DestinationFileOf(char kind) const {
        for (const std::string& name : DestinationFiles())
            if (toupper(name[0]) == kind && name != "DOWNLOAD.LOG") return destination() + "\\" + name;
        return std::string();
    }
    // The session's B-, E- and S-Files pass the conversion library's
    // readers, and the sky's six epochs arrived whole.
    static void ExpectReadableSession(const std::string& b, const std::string& e, const std::string& s) {
        BFileReader reader(b.c_str());
        ASSERT_EQ(reader.Status(), 0) << b;
        int epochs = 0;
        while (reader.ReadNextEpoch()) ++epochs;
        EXPECT_EQ(epochs, 6);
        EXPECT_EQ(EFileReader(e.c_str()).Status(), 0) << e;
        EXPECT_EQ(SFileReader(s.c_str()).Status(), 0) << s;
    }
    void Close(ProgramProcess& program, HWND frame) {
        PostMessageA(frame, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(20000), 0);
    }

    ScratchDir scratch;
};

TEST_F(ProgramRun, ASecondStartBringsTheFirstWindowForwardAndEnds) {
    ProgramProcess first;
    ASSERT_TRUE(Start(first, 44));
    HWND frame = WaitForDownloadWindow(first.Id());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(FileExists(destination() + "\\DOWNLOAD.LOG"));
    ShowWindow(frame, SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(frame) != FALSE; }));

    ProgramProcess second;
    CreateDirectoryA(scratch.Path("second\\").c_str(), nullptr);
    ASSERT_TRUE(second.Start(scratch.Path("second\\"), KARGO32_EXE, WENDEL32_DLL));
    EXPECT_NE(second.WaitForExit(20000), -1);  // it ends by itself
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(frame); }));
    EXPECT_TRUE(IsWindow(frame));
    Close(first, frame);
}

// A receiver of each family: a file-system receiver sends its session's
// files by XMODEM and they are converted while they arrive; a memory-read
// receiver's session is read out of its memory; a block-protocol
// receiver's session comes in blocks and ends with the download's own "E".
// Each copy ends without a word, and the receiver hears no end of session
// after it.
struct CopiedSessionCase {
    const char* name;
    const char* type;
    const char* pattern;   // selects the session in the receiver pane
    const char* logOrder;  // the kinds as the log names them: the file made last first
    int ends;              // the "E" bytes the receiver hears after the download's
                           // start: its own
};

class SessionCopiedByCable : public ProgramRun, public ::testing::WithParamInterface<CopiedSessionCase> {};

TEST_P(SessionCopiedByCable, ConnectsListsAndCopiesItsCheckedFilesWithTheLog) {
    // The receiver answers at 19200 bits/s; the dialog offers 9600 and the
    // program probes its way there.
    SimulatedReceiverProcess receiver(45);
    ASSERT_TRUE(receiver.Start({"--type", GetParam().type, "--sessions", "1", "--baud", "19200"}));
    ProgramProcess program;
    ASSERT_TRUE(Start(program, 45));
    HWND frame = WaitForDownloadWindow(program.Id());
    ASSERT_NE(frame, nullptr);

    ASSERT_NO_FATAL_FAILURE(ConnectAndList(frame, program.Id(), 45));

    ASSERT_TRUE(SelectFiles(frame, program.Id(), GetParam().pattern));
    PostDownloadCommand(frame, ID_COPY_TO);
    const std::string log = destination() + "\\DOWNLOAD.LOG";
    ASSERT_TRUE(WaitUntil([&] { return FileExists(log) && !ReadText(log).empty(); }, 120000)) << "no log line";
    Sleep(500);
    // The session's B-, E- and S-Files, each listed in the log.
    const std::string logText = Upper(ReadText(log));
    std::string path[3];
    size_t logged[3] = {};
    const char kinds[3] = {'B', 'E', 'S'};
    for (int k = 0; k < 3; ++k) {
        path[k] = DestinationFileOf(kinds[k]);
        ASSERT_FALSE(path[k].empty()) << kinds[k] << "-File missing";
        logged[k] = logText.find(Upper(path[k]) + "\r\n");
        EXPECT_NE(logged[k], std::string::npos) << path[k] << " not in the log:\n" << logText;
    }
    const std::string order = GetParam().logOrder;
    auto at = [&](char kind) { return logged[std::string("BES").find(kind)]; };
    EXPECT_TRUE(at(order[0]) < at(order[1]) && at(order[1]) < at(order[2])) << "not newest first:\n" << logText;
    ExpectReadableSession(path[0], path[1], path[2]);
    EXPECT_EQ(ShownDialogText(program.Id()), "");
    // The listing reads each block session's header between its own
    // "DWL" and "E"; the download's "DWL" is the last one.
    const std::vector<std::string> transcript = receiver.Transcript();
    auto download = transcript.begin();
    for (auto line = transcript.begin(); line != transcript.end(); ++line)
        if (line->rfind("PBVNS,DWL", 0) == 0) download = line;
    EXPECT_EQ(std::count(download, transcript.end(), "E -> nothing"), GetParam().ends);
    Close(program, frame);
}

INSTANTIATE_TEST_SUITE_P(
    Receivers, SessionCopiedByCable,
    // The file-system receiver's orbit file arrives before its observations,
    // which give the site's file and the epochs; the memory is read from the
    // site's header through the orbits to the epochs.
    ::testing::Values(CopiedSessionCase{"FileSystem", "12", "*.0??", "BSE", 0},
                      CopiedSessionCase{"MemoryRead", "0", "site*.*", "BES", 0},
                      CopiedSessionCase{"BlockProtocol", "11", "site*.*", "BES", 1}),
    [](const ::testing::TestParamInfo<CopiedSessionCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(ProgramRun, PcDriveConvertsASessionOfAMemoryImage) {
    // The demo folder, written by the demo's own builder: its SOURCE holds
    // a memory-read receiver's memory image, and a file-system receiver's
    // session files in a folder of their own; the PC-folder pane opens on
    // SOURCE.
    const std::string builderDir = scratch.Path("builder\\");
    CreateDirectoryA(builderDir.c_str(), nullptr);
    ProgramProcess builder;
    ASSERT_TRUE(builder.Start(builderDir, KARGO32_DEMO_DATA_EXE, WENDEL32_DLL, "\"" + scratch.Path("demo") + "\""));
    ASSERT_EQ(builder.WaitForExit(60000), 0);
    const std::string source = scratch.Path("demo\\SOURCE");
    ASSERT_TRUE(FileExists(source + "\\ramdump.hos"));
    WriteText(programDir() + "KARGO32.INI", "[General]\r\nCOM=43\r\nBaud rate=9600\r\n[PCLeft]\r\nCurrentDir=" +
                                                source + "\r\n");
    ProgramProcess program;
    ASSERT_TRUE(program.Start(programDir(), KARGO32_EXE, WENDEL32_DLL, "\"" + destination() + "\""));
    HWND frame = WaitForDownloadWindow(program.Id());
    ASSERT_NE(frame, nullptr);

    PostDownloadCommand(frame, ID_PC_DRIVE);
    // The image's receiver names the source; "..", the session folder, the
    // session and the almanac are listed.
    ASSERT_TRUE(WaitUntil([&] { return TextOf(frame).find("PC as K16") != std::string::npos; }, 60000))
        << TextOf(frame);
    ASSERT_TRUE(WaitUntil([&] { return FileListCount(PaneFileList(frame, 0)) >= 4; }, 60000)) << "nothing listed";
    ASSERT_TRUE(SelectFiles(frame, program.Id(), "site*.*"));
    PostDownloadCommand(frame, ID_COPY_TO);
    const std::string log = destination() + "\\DOWNLOAD.LOG";
    ASSERT_TRUE(WaitUntil([&] { return FileExists(log) && !ReadText(log).empty(); }, 120000)) << "no log line";
    Sleep(500);
    ExpectReadableSession(DestinationFileOf('B'), DestinationFileOf('E'), DestinationFileOf('S'));
    // The image's almanac, copied by itself: its file, logged, and no word.
    const std::string sessionLog = ReadText(log);
    ASSERT_TRUE(SelectFiles(frame, program.Id(), "alm*.*"));
    PostDownloadCommand(frame, ID_COPY_TO);
    ASSERT_TRUE(WaitUntil([&] { return ReadText(log).size() > sessionLog.size(); }, 60000))
        << "no log line: " << ShownDialogText(program.Id());
    Sleep(500);
    const std::string almanac = DestinationFileOf('A');
    ASSERT_FALSE(almanac.empty());
    EXPECT_EQ(ReadBytes(almanac).size(), 2240u);
    EXPECT_NE(Upper(ReadText(log)).find(Upper(almanac)), std::string::npos) << ReadText(log);
    EXPECT_EQ(ShownDialogText(program.Id()), "");
    // The image stays where it was.
    EXPECT_TRUE(FileExists(source + "\\ramdump.hos"));
    Close(program, frame);
}

// The text of the main window's status bar (its first part).
std::string StatusBarText(HWND frame) {
    HWND bar = FindWindowExA(frame, nullptr, "msctls_statusbar32", nullptr);
    char text[256] = {};
    if (bar) SendMessageA(bar, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// Ctrl+Alt+R on a connected J-XVI writes its memory into "ramdump.hos" of
// the destination. One there already, from another receiver, is replaced
// only after the program's overwrite question: No keeps its bytes; Yes
// dumps, and the status bar says the dump is complete.
TEST_F(ProgramRun, AMemoryDumpAsksBeforeReplacingAnEarlierDump) {
    SimulatedReceiverProcess receiver(45);
    ASSERT_TRUE(receiver.Start({"--type", "7", "--sessions", "1"}));
    ProgramProcess program;
    ASSERT_TRUE(Start(program, 45));
    HWND frame = WaitForDownloadWindow(program.Id());
    ASSERT_NE(frame, nullptr);
    ASSERT_NO_FATAL_FAILURE(ConnectAndList(frame, program.Id(), 45));
    const std::string dump = destination() + "\\ramdump.hos";
    const std::string earlier = "another receiver's memory";
    WriteText(dump, earlier);

    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDNO ? "No" : "Yes");
        PostDownloadCommand(frame, ID_MEMORY_DUMP);
        HWND box = WaitForText(program.Id(), "File 'ramdump.hos' already exists.", 30000);
        ASSERT_NE(box, nullptr) << "no question: " << ShownDialogText(program.Id());
        PostClick(box, answer);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 20000));
        // The dump's progress window goes when it ends.
        ASSERT_TRUE(WaitUntil([&] { return FindWindowA(nullptr, "Dumping memory") == nullptr; }, 120000));
        Sleep(500);
        EXPECT_EQ(ShownDialogText(program.Id()), "");
        if (answer == IDNO) {
            EXPECT_EQ(ReadText(dump), earlier);
            EXPECT_EQ(ReadText(destination() + "\\DOWNLOAD.LOG"), "");
            EXPECT_NE(StatusBarText(frame), "Memory dump is complete");
        } else {
            EXPECT_GT(ReadBytes(dump).size(), 150u);
            EXPECT_NE(ReadText(dump).substr(0, earlier.size()), earlier);
            EXPECT_EQ(Upper(ReadText(destination() + "\\DOWNLOAD.LOG")), Upper(dump + "\r\n"));
            EXPECT_EQ(StatusBarText(frame), "Memory dump is complete");
        }
    }
    Close(program, frame);
}

// Starts a download of the receiver's session that will not end by itself.
class StalledDownload : public ProgramRun {
protected:
    void StartDownload(const std::vector<std::string>& receiverFaults) {
        std::vector<std::string> options = {"--type", "12", "--sessions", "1", "--epochs", "600"};
        options.insert(options.end(), receiverFaults.begin(), receiverFaults.end());
        ASSERT_TRUE(receiver.Start(options));
        ASSERT_TRUE(Start(program, 44));
        frame = WaitForDownloadWindow(program.Id());
        ASSERT_NE(frame, nullptr);
        ASSERT_NO_FATAL_FAILURE(ConnectAndList(frame, program.Id(), 44));
        ASSERT_TRUE(SelectFiles(frame, program.Id(), "*.0??"));
        PostDownloadCommand(frame, ID_COPY_TO);
    }
    // Nothing of the session is left, and the log names nothing.
    void ExpectNoOutput() {
        for (const std::string& name : DestinationFiles()) EXPECT_EQ(name, "DOWNLOAD.LOG");
        EXPECT_EQ(ReadText(destination() + "\\DOWNLOAD.LOG"), "");
    }

    SimulatedReceiverProcess receiver{44};
    ProgramProcess program;
    HWND frame = nullptr;
};

TEST_F(StalledDownload, ClosingWaitsForTheCancelledTransfer) {
    StartDownload({"--transfer-silent-after", "2"});
    ASSERT_TRUE(WaitUntil([&] { return receiver.Transcript().size() > 4 && !DestinationFiles().empty(); }, 60000));
    Sleep(1000);
    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_NE(WaitForText(program.Id(), "Please wait. Channel is busy...", 20000), nullptr);
    EXPECT_EQ(program.WaitForExit(120000), 0);
    ExpectNoOutput();
    // The settings were written all the same.
    EXPECT_NE(ProfileValue("General", "MainFrame"), "");
    EXPECT_NE(ProfileValue("General", "PaneWidth"), "");
    EXPECT_EQ(ProfileValue("Receiver", "ViewType"), "0");
}

// Whether a window of `processId` shows `text` now.
bool Showing(DWORD processId, const char* text) {
    TextSearch search = {processId, text, nullptr};
    EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
}

// A receiver that stops during a file transfer: one that leaves the line
// (its end of the link closes) is reported by the link's own text at once;
// one that only falls silent fails the transfer once the NAKs ran out
// (about 100 s), with the program's text for a failed transfer. Either way
// the test answers the message, and nothing of the session is kept or
// logged.
struct StoppedReceiverCase {
    const char* fault;
    const char* message;
};

class ReceiverStoppingMidTransfer : public StalledDownload,
                                    public ::testing::WithParamInterface<StoppedReceiverCase> {};

TEST_P(ReceiverStoppingMidTransfer, EndsWithItsMessageAndNoOutput) {
    StartDownload({GetParam().fault, "2"});
    HWND box = WaitForText(program.Id(), GetParam().message, 150000);
    ASSERT_NE(box, nullptr) << "no message";
    PostClick(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 20000));
    // The download ends there: the progress dialog goes, and no second
    // message follows.
    EXPECT_TRUE(WaitUntil([&] { return FindWindowA(nullptr, "Copying file") == nullptr; }, 20000));
    Sleep(2000);
    EXPECT_FALSE(Showing(program.Id(), "The receiver does not respond as expected"));
    EXPECT_FALSE(Showing(program.Id(), GetParam().message));
    ExpectNoOutput();
    Close(program, frame);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReceiverStoppingMidTransfer,
                         ::testing::Values(StoppedReceiverCase{"--transfer-exit-after", "The link to the receiver was lost."},
                                           StoppedReceiverCase{"--transfer-silent-after",
                                                               "A problem has occurred with the data transfer."}));

// The destination already holds session SITEA16.089 (files of another
// receiver, made here by hand). The receiver's session of that name, whose
// ephemeris file the server receives whole, is copied again: Rename... at
// the overwrite prompt, SITEY16.089.
class RenamedAtThePrompt : public ProgramRun {
protected:
    // With `unusableFirst` the prompt is first given a name no file can
    // take: it refuses it with a message and stays.
    void CopyRenamed(int port, const std::vector<std::string>& receiverOptions, bool unusableFirst) {
        for (const std::string& name : others) WriteText(destination() + "\\" + name, OtherContent(name));
        receiver = std::make_unique<SimulatedReceiverProcess>(port);
        std::vector<std::string> options = {"--type", "12", "--baud", "19200"};
        options.insert(options.end(), receiverOptions.begin(), receiverOptions.end());
        ASSERT_TRUE(receiver->Start(options));
        ASSERT_TRUE(Start(program, port));
        frame = WaitForDownloadWindow(program.Id());
        ASSERT_NE(frame, nullptr);
        ASSERT_NO_FATAL_FAILURE(ConnectAndList(frame, program.Id(), port));
        ASSERT_TRUE(SelectFiles(frame, program.Id(), "*.0??"));
        PostDownloadCommand(frame, ID_COPY_TO);

        HWND confirmation = WaitForWindow("Confirmation", 60000, program.Id());
        ASSERT_NE(confirmation, nullptr) << "no overwrite prompt";
        PostClick(confirmation, IDC_OVERWRITE_RENAME);
        HWND prompt = WaitForWindow("Enter a new name", 20000, program.Id());
        ASSERT_NE(prompt, nullptr) << "no rename prompt";
        if (unusableFirst) {
            SetDlgItemTextA(prompt, IDC_NEW_NAME, "..tea16.089");
            PostClick(prompt, IDOK);
            HWND refusal = WaitForText(program.Id(), "'..tea16.089' cannot be used as a name", 20000);
            ASSERT_NE(refusal, nullptr) << "the name was taken";
            PostClick(refusal, IDOK);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(refusal); }, 20000));
            ASSERT_TRUE(IsWindowVisible(prompt)) << "the prompt went";
        }
        SetDlgItemTextA(prompt, IDC_NEW_NAME, "sitey16.089");
        PostClick(prompt, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(prompt); }, 20000));
    }
    static std::string OtherContent(const std::string& name) { return "the other session's " + name; }
    static std::string Joined(const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names) text += name + " ";
        return text;
    }
    // The other session's files are as they were.
    void ExpectOtherSessionUnchanged() {
        for (const std::string& name : others)
            EXPECT_TRUE(ReadText(destination() + "\\" + name) == OtherContent(name)) << name << " was written over";
    }
    // The files beside the other session's and the log.
    std::vector<std::string> NewFiles() const {
        std::vector<std::string> added;
        for (const std::string& name : DestinationFiles())
            if (name != "DOWNLOAD.LOG" && std::find(others.begin(), others.end(), name) == others.end())
                added.push_back(name);
        return added;
    }

    const std::vector<std::string> others = {"BSITEA16.089", "ESITEA16.089", "SSITEA16.089"};
    std::unique_ptr<SimulatedReceiverProcess> receiver;
    ProgramProcess program;
    HWND frame = nullptr;
};

TEST_F(RenamedAtThePrompt, AnUnusableNameIsRefusedAndEveryFileArrivesUnderTheNewOne) {
    CopyRenamed(45, {}, true);
    if (HasFatalFailure()) return;
    const std::string log = destination() + "\\DOWNLOAD.LOG";
    ASSERT_TRUE(WaitUntil([&] { return !ReadText(log).empty(); }, 120000)) << "no log line";
    Sleep(500);
    EXPECT_FALSE(Showing(program.Id(), "cannot be opened")) << "an error was shown";
    ExpectOtherSessionUnchanged();
    std::vector<std::string> added = NewFiles();
    std::sort(added.begin(), added.end());
    // Each of the session's files under the new name, beside the almanac
    // and ionosphere files of its days.
    for (const char* kind : {"B", "E", "S"})
        EXPECT_NE(std::find(added.begin(), added.end(), kind + std::string("SITEY16.089")), added.end()) << kind;
    for (const std::string& name : added) {
        const bool ofTheDays = name.rfind("alm", 0) == 0 || name.rfind("ION", 0) == 0;
        EXPECT_TRUE(name.find("SITEY16.089") == 1 || ofTheDays) << name;
    }
    std::vector<std::string> logged;
    for (const std::string& line : CrLfLines(ReadText(log))) {
        EXPECT_TRUE(FileExists(line)) << line << " is logged but not there";
        logged.push_back(line.substr(line.find_last_of('\\') + 1));
    }
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(logged, added);
    const std::string renamed = destination() + "\\";
    ExpectReadableSession(renamed + "BSITEY16.089", renamed + "ESITEY16.089", renamed + "SSITEY16.089");
    Close(program, frame);
}

TEST_F(RenamedAtThePrompt, ACancelLeavesTheDestinationAsItWas) {
    // A long session whose measurements stop coming after 25 kB (the
    // ephemeris file, a few kB, comes whole), cancelled while they arrive.
    CopyRenamed(44, {"--epochs", "600", "--transfer-silent-after", "200"}, false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const std::string& line : receiver->Transcript())
                if (line.find("USITEA16.089") != std::string::npos) return true;
            return false;
        },
        120000))
        << "the measurements were never asked for";
    Sleep(1000);
    HWND progress = WaitForWindow("Copying file", 20000, program.Id());
    ASSERT_NE(progress, nullptr);
    PostClick(progress, IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(progress); }, 60000)) << "the copy did not end";
    // The cancelled transfer's end, and the deletion of what it wrote.
    EXPECT_TRUE(WaitUntil([&] { return NewFiles().empty(); }, 30000)) << "left: " << Joined(NewFiles());
    ExpectOtherSessionUnchanged();
    EXPECT_EQ(ReadText(destination() + "\\DOWNLOAD.LOG"), "");
    Close(program, frame);
}

// Closing the window as a person does, each way: the program writes its
// settings beside itself, and the next start finds the window's place, the
// bar between the panes, each pane's view and the port and speed of the
// last connection as they were.
struct ClosingWay {
    const char* name;
    UINT message;
    WPARAM wParam;
};

class SettingsAtExit : public ProgramRun, public ::testing::WithParamInterface<ClosingWay> {};

bool ShowsFullView(HWND list) { return (GetWindowLongPtrA(list, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT; }

int Width(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect.right - rect.left;
}

TEST_P(SettingsAtExit, ComeBackAtTheNextStart) {
    SimulatedReceiverProcess receiver(45);
    ASSERT_TRUE(receiver.Start({"--type", "12", "--baud", "19200"}));
    ProgramProcess first;
    // A first start's profile: another port, another speed.
    ASSERT_TRUE(Start(first, 41));
    HWND frame = WaitForDownloadWindow(first.Id());
    ASSERT_NE(frame, nullptr);
    const RECT place = {30, 40, 930, 680};
    SetWindowPos(frame, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    DragPaneBar(frame, 300);
    EXPECT_TRUE(WaitUntil([&] { return Width(PaneWindow(frame, 0)) == 300; }));
    std::string why;
    ASSERT_TRUE(ConnectViaCable(frame, first.Id(), 45, 19200, &why)) << why;
    ASSERT_TRUE(WaitUntil([&] { return FileListCount(PaneFileList(frame, 0)) >= 2; }, 60000)) << "nothing listed";
    // The receiver pane is the active one.
    SendDownloadCommand(frame, ID_VIEW_FULL);
    ASSERT_TRUE(ShowsFullView(PaneFileList(frame, 0)));
    PostMessageA(frame, GetParam().message, GetParam().wParam, 0);
    ASSERT_EQ(first.WaitForExit(20000), 0);

    EXPECT_EQ(ProfileValue("General", "COM"), "44");
    EXPECT_EQ(ProfileValue("General", "Baud rate"), "19200");
    EXPECT_EQ(ProfileValue("General", "PaneWidth"), "300");
    EXPECT_EQ(ProfileValue("General", "MainFrame"), "30,40,930,680,1");
    EXPECT_EQ(ProfileValue("Receiver", "ViewType"), "1");
    EXPECT_EQ(ProfileValue("PC", "ViewType"), "0");

    ProgramProcess second;
    ASSERT_TRUE(Restart(second));
    frame = WaitForDownloadWindow(second.Id());
    ASSERT_NE(frame, nullptr);
    RECT placed = {};
    GetWindowRect(frame, &placed);
    EXPECT_TRUE(EqualRect(&placed, &place))
        << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
    EXPECT_EQ(Width(PaneWindow(frame, 0)), 300);
    EXPECT_TRUE(ShowsFullView(PaneFileList(frame, 0)));
    EXPECT_FALSE(ShowsFullView(PaneFileList(frame, 1)));
    std::string port, baud;
    ASSERT_TRUE(OfferedConnection(frame, second.Id(), &port, &baud));
    EXPECT_EQ(port, "COM45");
    EXPECT_EQ(baud, "19200");
    Close(second, frame);
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsAtExit,
                         ::testing::Values(ClosingWay{"Exit", WM_COMMAND, ID_APP_EXIT},
                                           ClosingWay{"CloseBox", WM_SYSCOMMAND, SC_CLOSE}),
                         [](const ::testing::TestParamInfo<ClosingWay>& info) { return std::string(info.param.name); });

// The name, size and modified texts of each row of a file list.
using ListTexts = std::vector<std::vector<std::string>>;

// A column shows its whole text when it is wider than the text by the
// list view's padding beside a label (pixels).
constexpr int kLabelPadding = 12;

// A file list as a person must see it: each row one under the other with
// the texts `expected`; in the full view every row below the header, each
// text drawn on the screen, and the size and date columns wide enough for
// their texts; in the brief view every name drawn. Empty when it is so,
// else what is wrong.
std::string ListFaults(HWND list, DWORD processId, bool full, const ListTexts& expected) {
    FileListView view;
    if (!ReadFileList(list, processId, &view)) return "the list cannot be read";
    if (view.fullView != full) return full ? "not in the full view" : "not in the brief view";
    if (view.rows.size() != expected.size())
        return std::to_string(view.rows.size()) + " rows for " + std::to_string(expected.size());
    std::string faults;
    const int columns = full ? 3 : 1;
    for (size_t i = 0; i < view.rows.size(); ++i) {
        const FileListRow& row = view.rows[i];
        const std::string name = expected[i][0];
        for (int c = 0; c < 3; ++c) {
            if (row.texts[c] != expected[i][static_cast<size_t>(c)])
                faults += name + ": column " + std::to_string(c) + " holds '" + row.texts[c] + "'; ";
        }
        if (full && row.bounds.top < view.header.bottom) faults += name + " lies under the header; ";
        if (i > 0) {
            RECT overlap = {};
            if (IntersectRect(&overlap, &row.bounds, &view.rows[i - 1].bounds)) faults += name + " overlaps the row before; ";
        }
        for (int c = 0; c < columns; ++c) {
            if (row.texts[c].empty()) continue;
            RECT cell = {};
            IntersectRect(&cell, &row.cells[c], &view.client);
            if (!ScreenShowsText(list, cell)) faults += name + ": column " + std::to_string(c) + " is not drawn; ";
        }
        for (int c = 1; full && c < 3; ++c) {
            if (view.columnWidths[c] < row.textWidths[c] + kLabelPadding)
                faults += name + ": column " + std::to_string(c) + " (" + std::to_string(view.columnWidths[c]) +
                          " pixels) cuts '" + row.texts[c] + "'; ";
        }
    }
    return faults;
}

// The rows a list holds now, with all their texts.
ListTexts ListedTexts(HWND list, DWORD processId) {
    FileListView view;
    ReadFileList(list, processId, &view);
    ListTexts texts;
    for (const FileListRow& row : view.rows) texts.push_back({row.texts[0], row.texts[1], row.texts[2]});
    return texts;
}

TEST_F(ProgramRun, BothViewsOfBothPanesShowEveryEntryWithEveryColumn) {
    // A large file in the destination, whose size a narrow size column left
    // by the user would cut.
    {
        const std::string big = destination() + "\\big.dat";
        HANDLE file = CreateFileA(big.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        SetFilePointer(file, 6775125, nullptr, FILE_BEGIN);
        SetEndOfFile(file);
        CloseHandle(file);
    }
    SimulatedReceiverProcess receiver(45);
    ASSERT_TRUE(receiver.Start({"--type", "12"}));
    ProgramProcess program;
    ASSERT_TRUE(Start(program, 45, "[PC]\r\nCol1=40\r\n"));
    HWND frame = WaitForDownloadWindow(program.Id());
    ASSERT_NE(frame, nullptr);
    SetWindowPos(frame, HWND_TOP, 0, 0, 1100, 700, SWP_NOACTIVATE);
    ASSERT_NO_FATAL_FAILURE(ConnectAndList(frame, program.Id(), 45, 2));
    const HWND left = PaneFileList(frame, 0), right = PaneFileList(frame, 1);

    // The receiver's file and session, and the destination's files.
    const ListTexts receiverRows = ListedTexts(left, program.Id());
    ASSERT_EQ(receiverRows.size(), 2u);
    EXPECT_EQ(receiverRows[0][0], "notes.txt");
    EXPECT_EQ(receiverRows[1][0], "sitea16.089");
    for (const auto& row : receiverRows) EXPECT_TRUE(!row[1].empty() && !row[2].empty()) << row[0];
    const ListTexts pcRows = ListedTexts(right, program.Id());
    ASSERT_EQ(pcRows.size(), 3u);
    EXPECT_EQ(pcRows[1][0], "big.dat");
    EXPECT_EQ(pcRows[1][1], "6,775,125");

    // Each step's command, then the list that must show its rows.
    struct Step {
        UINT command;  // 0: none
        HWND list;
        bool full;
        const ListTexts& rows;
        const char* when;
    };
    const Step steps[] = {
        {0, left, false, receiverRows, "after connecting"},
        // The receiver pane is the active one.
        {ID_VIEW_FULL, left, true, receiverRows, "after View, Full"},
        {ID_REFRESH, left, true, receiverRows, "after Refresh"},
        {ID_CHANGE_PANE, left, true, receiverRows, "after Tab"},
        {ID_VIEW_FULL, right, true, pcRows, "after View, Full"},
        {ID_REFRESH, right, true, pcRows, "after Refresh"},
        {ID_CHANGE_PANE, left, true, receiverRows, "after Tab back"},
        {0, right, true, pcRows, "after Tab back"},
        {ID_VIEW_BRIEF, left, false, receiverRows, "after View, Brief"},
        {ID_CHANGE_PANE, right, true, pcRows, "after Tab"},
        {ID_VIEW_BRIEF, right, false, pcRows, "after View, Brief"},
    };
    for (const Step& step : steps) {
        if (step.command) SendDownloadCommand(frame, step.command);
        std::string faults;
        EXPECT_TRUE(
            WaitUntil([&] { return (faults = ListFaults(step.list, program.Id(), step.full, step.rows)).empty(); }, 10000))
            << (step.list == left ? "receiver pane " : "PC pane ") << step.when << ": " << faults;
    }
    Close(program, frame);
}

}  // namespace
