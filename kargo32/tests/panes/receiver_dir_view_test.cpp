// The receiver pane in a real window with the real engine (in-process) over
// the fake serial server on the simulated receiver: the listing and its
// percentages, pseudo entries that refuse deletion, entries the engine
// refused, the ephemeris question, the session sheet after a download, the
// receiver's setup, the memory dump, the error messages and the command
// states. The receiver is connected by opening the link and telling the
// engine its type, as the connection does.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "action_driver.h"
#include "bfile_reader.h"
#include "afx_command.h"
#include "busy_counter.h"
#include "current_application.h"
#include "downloader_app.h"
#include "efile_reader.h"
#include "fake_transport_servers.h"
#include "folder_files.h"
#include "kargo32_ids.h"
#include "loaded_engine.h"
#include "message_box.h"
#include "modal_driver.h"
#include "peer_solutions.h"
#include "program_messages.h"
#include "program_state.h"
#include "program_texts.h"
#include "progress_dlg.h"
#include "receiver_dir_view.h"
#include "recorded_texts.h"
#include "seams.h"
#include "session_info_sheet.h"
#include "sfile_reader.h"
#include "simulated_receiver_process.h"
#include "test_files.h"
#include "transfer_state.h"
#include "transport_link.h"
#include "wendel32.h"

namespace {
constexpr long kAnswerMs = 1500;

// The main window: keeps the status texts.
class StatusWindow : public CWnd {
public:
    std::vector<std::string> texts;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message != StatusTextMessage) return CWnd::OnMessage(message, wParam, lParam, result);
        if (lParam) texts.emplace_back(reinterpret_cast<const char*>(lParam));
        else if (wParam) texts.push_back("#" + std::to_string(wParam));
        *result = 0;
        return TRUE;
    }
};

// One command state as the frame asks for it.
class StateProbe : public CCmdUI {
public:
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    bool enabled = false;

protected:
    void ShowEnabled(BOOL on) override { enabled = on != 0; }
};

class ReceiverPane : public ::testing::Test {
protected:
    ReceiverPane() {
        char dir[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, dir);
        startDir_ = dir;
        RECT rect = {40, 40, 640, 440};
        host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "Download",
                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, 0);
        context.app.m_pMainWnd = &host;
        // The PC pane's folder, as the right pane keeps it.
        std::string pc = pcDir.Dir();
        pc.pop_back();
        context.app.settings.pcPane.currentDir = pc;
    }

    ~ReceiverPane() override {
        TransportLink& link = TheTransportLink();
        link.CloseLink();
        theProgramState.receiverType = kReceiverNone;
        host.DestroyWindow();
        link.ReleaseTransportLink();
        engine.reset();
        registration.reset();
        context.app.m_pMainWnd = nullptr;
        theTransferState.answerTimeoutMs = 3000;
        theProgramState.quitting = 0;
        // The scratch folders go after this: leave them.
        SetCurrentDirectoryA(startDir_.c_str());
    }

    // Closes the link and destroys the pane of an earlier Connect, if any,
    // so that a table of cases can connect again.
    void DropPane() {
        if (!pane) return;
        TheTransportLink().CloseLink();
        pane->DestroyWindow();
        TheTransportLink().ReleaseTransportLink();
        engine.reset();
        registration.reset();
    }

    // A receiver of `options` connected to a fresh receiver pane, listed.
    void Connect(const SimulatedReceiverOptions& options) {
        line = std::make_shared<SimulatedLine>(options);
        registration = std::make_unique<FakeServerRegistration>(line);
        TransportLink& link = TheTransportLink();
        ASSERT_EQ(link.SelectTransportServer(kLinkCable), 1);
        paneSettings.currentDir = "::\\";
        pane = new CHHDirView(&paneSettings);
        RECT client = {0, 0, 600, 380};
        ASSERT_TRUE(pane->Create(&host, 0xE900, client));
        pane->SendMessage(WM_INITIALUPDATE);
        ASSERT_EQ(link.OpenLink(2), 0);
        theTransferState.answerTimeoutMs = kAnswerMs;
        pane->answerTimeout = kAnswerMs;
        engine = std::make_unique<LoadedEngine>();
        ASSERT_EQ(SetReceiverType(options.type), 0);
        GetEnabledActions(pane->enabledActions);
        theProgramState.receiverType = options.type;
        pane->portLetter = options.portLetter;
        SetOutputDir(pcDir.Dir().c_str());
        ASSERT_EQ(RunActionQuiet(*pane, kActionConnect, nullptr, 0, nullptr), 0);
        pane->OpenPane();
        host.texts.clear();
        pane->Refresh(nullptr, nullptr);
    }

    static SimulatedReceiverOptions Receiver(int type) {
        SimulatedReceiverOptions options;
        options.type = type;
        return options;
    }

    // The entry-array index of the first listed entry of `kind`; -1.
    int IndexOfKind(int kind) const {
        const std::vector<PaneEntry>& entries = pane->Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].kind == kind && entries[i].name[0]) return static_cast<int>(i);
        return -1;
    }
    // The entry-array index of the first session whose engine information
    // is `info`; -1.
    int IndexOfSessionWithInfo(int info) const {
        const std::vector<PaneEntry>& entries = pane->Entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            FileEntry file = {};
            if (IsSessionKind(entries[i].kind) && GetFileInfo(1, entries[i].sourceIndex, &file) == info)
                return static_cast<int>(i);
        }
        return -1;
    }

    CurrentApplication<CDownloaderApp> context;
    wincore::MessageBoxRecorder boxes;
    wincore::BeepRecorder beeps;
    StatusWindow host;
    PaneSettings paneSettings;
    CHHDirView* pane = nullptr;
    ScratchDir pcDir;
    std::shared_ptr<SimulatedLine> line;
    std::unique_ptr<FakeServerRegistration> registration;
    std::unique_ptr<LoadedEngine> engine;

private:
    std::string startDir_;
};

}  // namespace

TEST_F(ReceiverPane, ListingShowsEachCountedEntrysPercentage) {
    // Twelve entries: eleven sessions and the almanac. The count leaves two
    // entries out, as if both were pseudo entries.
    SimulatedReceiverOptions options = Receiver(5);
    options.sessions = 11;
    Connect(options);
    ASSERT_EQ(pane->List().GetItemCount(), 12);
    std::vector<std::string> percents;
    for (const std::string& text : host.texts)
        if (text.rfind("Listing directory: ", 0) == 0) percents.push_back(text);
    const std::vector<std::string> expected = {
        "Listing directory: 0% done",  "Listing directory: 10% done", "Listing directory: 20% done",
        "Listing directory: 30% done", "Listing directory: 40% done", "Listing directory: 50% done",
        "Listing directory: 60% done", "Listing directory: 70% done", "Listing directory: 80% done",
        "Listing directory: 90% done", "Listing directory: 100% done"};
    EXPECT_EQ(percents, expected);
    ASSERT_FALSE(host.texts.empty());
    EXPECT_EQ(host.texts.front(), "Preparing for listing...");
    EXPECT_EQ(host.texts.back(), "Directory has been listed");
    for (size_t i = 0; i < pane->Entries().size(); ++i) EXPECT_EQ(pane->Entries()[i].sourceIndex, static_cast<int>(i));
    EXPECT_TRUE(boxes.Calls().empty());
    // The engine ran in the PC pane's folder.
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    EXPECT_EQ(std::string(current) + "\\", pcDir.Dir());
    // The memory of a memory-read receiver.
    ASSERT_EQ(pane->DriveCount(), 1);
    EXPECT_EQ(pane->CaptionBar().Combo().GetCount(), 1);
}

TEST_F(ReceiverPane, PseudoEntriesAreNotDeleted) {
    Connect(Receiver(5));
    const int almanac = IndexOfKind(kEntryAlmanac);
    ASSERT_GE(almanac, 0);
    const int items = pane->List().GetItemCount();
    const std::string name = pane->Entries()[almanac].name;
    EXPECT_EQ(pane->DeleteFile(almanac, name.c_str(), 0), -1);
    EXPECT_EQ(BoxTexts(boxes), std::vector<std::string>{"Almanac file cannot be deleted from the receiver."});
    EXPECT_EQ(pane->List().GetItemCount(), items);
    EXPECT_EQ(theBusyCounter.Level(), 0);
}

TEST_F(ReceiverPane, AnEntryTheEngineRefusedShiftsNoLaterEngineCall) {
    // The first session's header cannot be read: the engine refuses entry
    // 0, and the sky's session is the pane's first entry under engine
    // index 1.
    SimulatedReceiverOptions options = Receiver(kReceiverNanoJ);
    options.unreadableSession = true;
    Connect(options);
    const int session = IndexOfKind(kEntryGeodetic) >= 0 ? IndexOfKind(kEntryGeodetic) : 0;
    ASSERT_LT(session, static_cast<int>(pane->Entries().size()));
    const PaneEntry entry = pane->Entries()[session];
    EXPECT_NE(entry.sourceIndex, session) << "the refused entry leaves a gap";
    const size_t before = line->Transcript().size();
    EXPECT_EQ(pane->DeleteFile(session, entry.name, 0), 0);
    const std::vector<std::string> transcript = line->Transcript();
    const std::vector<std::string> deleting(transcript.begin() + static_cast<long>(before), transcript.end());
    EXPECT_TRUE(Contains(deleting, "SITEA16.089")) << "the listed session is deleted";
    EXPECT_FALSE(Contains(deleting, "SITEX16.089")) << "not the refused one";
}

TEST_F(ReceiverPane, NoToTheEphemerisQuestionLeavesTheReceiverAlone) {
    SimulatedReceiverOptions options = Receiver(kReceiverNanoJ);
    options.sessionWithoutEphemeris = true;
    Connect(options);
    const int session = IndexOfSessionWithInfo(kFileInfoNoEphemeris);
    ASSERT_GE(session, 0);
    const size_t before = line->Transcript().size();
    boxes.QueueAnswers({IDNO});
    const PaneEntry entry = pane->Entries()[session];
    EXPECT_EQ(pane->CopyFileOut(session, nullptr, nullptr, 0), -1);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Session '" + std::string(entry.name) +
                                         "' does not contain e-file.\nAzimuths and Elevations of satellites will be "
                                         "replaced with zeros.\nWould you like to continue?");
    EXPECT_EQ(boxes.Calls()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(line->Transcript().size(), before) << "nothing was sent";
    EXPECT_TRUE(FileNames(pcDir.Dir()).empty());
}

TEST_F(ReceiverPane, TheSheetAfterADownloadWritesItsSessionPiece) {
    // The file-system receiver's session converts while its 'U' file
    // arrives: its details are known only after the download.
    Connect(Receiver(kReceiverNanoJ));
    const int session = IndexOfSessionWithInfo(kFileInfoNotApplicable);
    ASSERT_GE(session, 0);
    const PaneEntry entry = pane->Entries()[session];
    FileEntry info = {};
    GetFileInfo(1, entry.sourceIndex, &info);
    const CString caption = SessionInfoCaption(info);
    context.app.settings.viewSessionInfo = 1;
    CProgressDlg progress(IDS_COPYING_FILE, pane);
    ASSERT_TRUE(progress.Create());
    progress.ShowWindow(SW_SHOW);
    pane->itemName = pane->targetName = entry.name;
    int result = -2;
    DriveModal(caption.Str().c_str(), [&] { return static_cast<INT_PTR>(result = pane->CopyFileOut(session, nullptr, &progress, 0)); },
               [](HWND sheet) {
                   SendMessageA(sheet, PSM_SETCURSEL, 2, 0);
                   HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
                   SetDlgItemTextA(page, IDC_COMMENT, "BENCHMARK12");
                   ClickButton(sheet, IDOK);
               });
    EXPECT_EQ(result, 0);
    std::string sFile;
    for (const std::string& name : FileNames(pcDir.Dir()))
        if (name[0] == 'S') sFile = name;
    ASSERT_FALSE(sFile.empty());
    EXPECT_NE(ReadText(pcDir.Path(sFile)).find("BENCHMARK12"), std::string::npos)
        << "the sheet's comment is in the S-File";
    EXPECT_EQ(theBusyCounter.Level(), 0);
}

// Closes the progress window of a renamed session's download, as the
// user's Cancel does, once its measurement file is arriving (after the
// ephemeris file has arrived whole).
bool cancelDuringMeasurements = false;

void CALLBACK CancelDuringMeasurements(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = FindWindowA(MAKEINTATOM(32770), "Copying file");
    if (!cancelDuringMeasurements || !dialog || !IsWindowVisible(dialog)) return;
    TransferState& t = theTransferState;
    bool arriving;
    {
        TransferLock hold(t);
        arriving = t.transferState == 1 && t.receivedBytes > 0;
    }
    if (arriving && t.stepCode == kStepXmodem && t.step == 9) {
        cancelDuringMeasurements = false;
        ClickButton(dialog, IDCANCEL);
    }
}

TEST_F(ReceiverPane, ARenamedSessionLeavesTheSessionOfItsOldNameAsItWas) {
    // The destination holds session SITEA16.089; the receiver's session of
    // that name, which sends its ephemeris file whole, is copied as
    // SITEY16.089: downloaded to its end, or cancelled while its
    // measurements arrive.
    SimulatedReceiverOptions options = Receiver(kReceiverJTop);
    options.epochs = 300;
    Connect(options);
    int session = -1;
    for (size_t i = 0; i < pane->Entries().size(); ++i)
        if (std::string(pane->Entries()[i].name) == "sitea16.089") session = static_cast<int>(i);
    ASSERT_GE(session, 0);
    const std::vector<std::string> others = {"BSITEA16.089", "ESITEA16.089", "SSITEA16.089"};
    context.app.logPath = pcDir.Path("DOWNLOAD.LOG");
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "whole");
        for (const std::string& name : FileNames(pcDir.Dir())) DeleteFileA(pcDir.Path(name).c_str());
        for (const std::string& name : others) WriteText(pcDir.Path(name), "the other session's " + name);
        WriteText(context.app.logPath, "");
        pane->itemName = "SITEA16.089";
        pane->targetName = "SITEY16.089";
        CProgressDlg progress(IDS_COPYING_FILE, pane);
        ASSERT_TRUE(progress.Create());
        progress.ShowWindow(SW_SHOW);
        cancelDuringMeasurements = cancel;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, CancelDuringMeasurements);
        const int result = pane->CopyFileOut(session, nullptr, &progress, 0);
        KillTimer(nullptr, timer);
        if (progress.m_hWnd) progress.DestroyWindow();
        EXPECT_TRUE(boxes.Calls().empty()) << (boxes.Calls().empty() ? "" : boxes.Calls()[0].text);

        for (const std::string& name : others)
            EXPECT_TRUE(ReadText(pcDir.Path(name)) == "the other session's " + name) << name << " was written over";
        std::vector<std::string> renamed;
        for (const std::string& name : FileNames(pcDir.Dir()))
            if (name != "DOWNLOAD.LOG" && std::find(others.begin(), others.end(), name) == others.end())
                renamed.push_back(name);
        std::sort(renamed.begin(), renamed.end());
        if (cancel) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(renamed, std::vector<std::string>{});
            EXPECT_EQ(ReadText(context.app.logPath), "");
            continue;
        }
        EXPECT_EQ(result, 0);
        // Each of the session's files under the new name, beside the
        // almanac and ionosphere files of its days.
        for (const char* kind : {"B", "E", "S"})
            EXPECT_NE(std::find(renamed.begin(), renamed.end(), kind + std::string("SITEY16.089")), renamed.end())
                << kind;
        for (const std::string& name : renamed) {
            const bool ofTheDays = name.rfind("alm", 0) == 0 || name.rfind("ION", 0) == 0;
            EXPECT_TRUE(name.find("SITEY16.089") == 1 || ofTheDays) << name;
        }
        // The log names the files that are there, and only those.
        std::vector<std::string> logged;
        for (const std::string& line : CrLfLines(ReadText(context.app.logPath))) {
            EXPECT_TRUE(FileExists(line)) << line;
            logged.push_back(line.substr(line.find_last_of('\\') + 1));
        }
        std::sort(logged.begin(), logged.end());
        EXPECT_EQ(logged, renamed);
    }
    // A memory dump afterwards receives the session's measurement file under
    // the receiver's own name.
    pane->OnMemoryDump();
    EXPECT_TRUE(FileExists(pcDir.Path("USITEA16.089")));
    EXPECT_FALSE(FileExists(pcDir.Path("USITEY16.089")));
    EXPECT_EQ(theBusyCounter.Level(), 0);
}

TEST_F(ReceiverPane, SetupSendsOnlyWhatChanged) {
    struct Case {
        const char* what;
        int type;
        const char* typed;       // the interval typed in the dialog; null: left as read
        const char* sent;        // the interval setting the receiver hears; null: none
    };
    const Case cases[] = {
        {"memory read, one decimal", 5, "2.5", "PBVNS,RCI,2.5"},
        {"handheld, whole seconds", kReceiverArvena, "3", "PBVNS,RCI,3"},
        {"nothing changed", 5, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DropPane();
        Connect(Receiver(c.type));
        const size_t before = line->Transcript().size();
        DriveModal("Receiver Setup", [&] { pane->OnReceiverSetup(); return static_cast<INT_PTR>(IDOK); },
                   [&](HWND dialog) {
                       if (c.typed) SetDlgItemTextA(dialog, IDC_RECORDING_INTERVAL, c.typed);
                       ClickButton(dialog, IDOK);
                       // A refused interval keeps the dialog open with a message.
                       if (boxes.Calls().empty()) return;
                       ADD_FAILURE() << boxes.Calls()[0].text;
                       ClickButton(dialog, IDCANCEL);
                   });
        const std::vector<std::string> transcript = line->Transcript();
        const std::vector<std::string> setup(transcript.begin() + static_cast<long>(before), transcript.end());
        EXPECT_EQ(Contains(setup, "PBVNS,RCI"), c.sent != nullptr);
        if (c.sent) {
            EXPECT_TRUE(Contains(setup, c.sent));
        }
        EXPECT_FALSE(Contains(setup, "PBVNS,KNW")) << "the warning was left as it was";
        // The memory-read receivers go back to their binary mode.
        EXPECT_EQ(Contains(setup, "PBVNS,HOS"), c.type == 5);
        EXPECT_TRUE(boxes.Calls().empty()) << (boxes.Calls().empty() ? "" : boxes.Calls()[0].text);
        EXPECT_EQ(theBusyCounter.Level(), 0);
    }
}

// What the memory dump's progress window shows, sampled from a timer:
// the percent and the share of the session being dumped.
struct DumpSample {
    int percent;
    int lowerBound;
    int scale;
};
std::vector<DumpSample> dumpSamples;
bool cancelDump = false;

void CALLBACK SampleDump(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = FindWindowA(MAKEINTATOM(32770), "Dumping memory");
    if (!dialog || !IsWindowVisible(dialog)) return;
    if (cancelDump) {
        ClickButton(dialog, IDCANCEL);
        return;
    }
    dumpSamples.push_back({std::atoi(ItemText(dialog, IDC_PROGRESS_PERCENT).c_str()), theTransferState.lowerBound,
                           theTransferState.scale});
}

TEST_F(ReceiverPane, MemoryDumpWeighsSessionsBySizeAndACancelDeletesItsFiles) {
    // Sessions of 2,706, 1,400 and 1,400 bytes.
    SimulatedReceiverOptions options = Receiver(5);
    options.sessions = 3;
    options.latencyMs = 30;
    Connect(options);
    dumpSamples.clear();
    cancelDump = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, SampleDump);
    pane->OnMemoryDump();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(boxes.Calls().empty()) << (boxes.Calls().empty() ? "" : boxes.Calls()[0].text);
    EXPECT_FALSE(FileNames(pcDir.Dir()).empty());
    EXPECT_EQ(theBusyCounter.Level(), 0);
    EXPECT_EQ(theProgramState.progressDialog, nullptr);
    EXPECT_EQ(host.texts.back(), "Memory dump is complete");
    // In list order (by name): 1,400 bytes of 5,506 end at 25 %, the next
    // 1,400 at 51 %, the last session at 100 %; each session's progress
    // stays within its share.
    std::vector<int> scales;
    int lower = 0;
    for (const DumpSample& sample : dumpSamples) {
        if (sample.scale == 0) continue;
        if (scales.empty() || scales.back() != sample.scale) {
            if (!scales.empty()) lower = scales.back();
            scales.push_back(sample.scale);
        }
        EXPECT_GE(sample.percent, lower) << "share ending at " << sample.scale;
        EXPECT_LE(sample.percent, sample.scale) << "share ending at " << sample.scale;
    }
    EXPECT_EQ(scales, (std::vector<int>{25, 51, 100}));

    // Cancelled: what it had written goes.
    for (const std::string& name : FileNames(pcDir.Dir())) DeleteFileA(pcDir.Path(name).c_str());
    cancelDump = true;
    const UINT_PTR canceller = SetTimer(nullptr, 0, 200, SampleDump);
    pane->OnMemoryDump();
    KillTimer(nullptr, canceller);
    EXPECT_TRUE(FileNames(pcDir.Dir()).empty());
    EXPECT_EQ(theBusyCounter.Level(), 0);
}

TEST_F(ReceiverPane, ErrorMessages) {
    Connect(Receiver(5));
    struct Case {
        int id;
        bool quitting;
        const char* text;  // null: nothing shown
    };
    const Case cases[] = {
        {-1, false, nullptr},
        {kAnswerEntryUnreadable, false, nullptr},
        {IDS_NO_RESPONSE, true, nullptr},
        {-610, false, "A problem has occurred with the data transfer.\nTry downloading this file again."},
        {IDS_CANNOT_DELETE_SESSION, false, "Cannot  delete session 'SITE'"},
        {-601, false, ""},  // the server's own text
    };
    for (const Case& c : cases) {
        boxes.Clear();
        theProgramState.quitting = c.quitting ? 1 : 0;
        pane->ReportError(c.id, "SITE");
        theProgramState.quitting = 0;
        if (!c.text) {
            EXPECT_TRUE(boxes.Calls().empty()) << c.id;
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u) << c.id;
        const std::string expected =
            *c.text ? std::string(c.text) : TheTransportLink().GetServerErrorText(static_cast<short>(c.id));
        EXPECT_FALSE(expected.empty()) << c.id;
        EXPECT_EQ(boxes.Calls()[0].text, expected) << c.id;
        EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR)) << c.id;
    }
}

TEST_F(ReceiverPane, CommandStates) {
    Connect(Receiver(5));
    struct Case {
        UINT id;
        int type;
        bool busy;
        bool enabled;
    };
    const Case cases[] = {
        {ID_COPY_TO, 5, false, true},          {ID_COPY_TO, kReceiverNone, false, false},
        {ID_MOVE_TO, 5, true, false},          {ID_REFRESH, 5, false, true},
        {ID_DELETE, 5, false, true},           {ID_DELETE, kReceiverEv36, false, false},
        {ID_FREE_SPACE, kReceiverWristPc, false, false}, {ID_FREE_SPACE, 5, true, false},
        {ID_RECEIVER_INFO, 5, false, true},    {ID_RECEIVER_INFO, kReceiverNone, false, false},
        {ID_RENAME, 5, false, false},          {ID_NEW_DIRECTORY, 5, false, false},
    };
    for (const Case& c : cases) {
        theProgramState.receiverType = c.type;
        if (c.busy) theBusyCounter.Enter();
        StateProbe probe;
        EXPECT_TRUE(pane->OnCmdMsg(c.id, &probe)) << c.id;
        EXPECT_EQ(probe.enabled, c.enabled) << c.id << " type " << c.type << (c.busy ? " busy" : "");
        if (c.busy) theBusyCounter.Leave();
    }
    theProgramState.receiverType = 5;
    // Session information follows what the engine said at the listing.
    pane->sessionInfoAvailable = 1;
    StateProbe probe;
    EXPECT_TRUE(pane->OnCmdMsg(ID_SESSION_INFORMATION, &probe));
    EXPECT_TRUE(probe.enabled);
    pane->sessionInfoAvailable = 0;
    EXPECT_TRUE(pane->OnCmdMsg(ID_SESSION_INFORMATION, &probe));
    EXPECT_FALSE(probe.enabled);
    // The setup and the dump are the main frame's to enable.
    EXPECT_FALSE(pane->OnCmdMsg(ID_RECEIVER_SETUP, &probe));
    EXPECT_FALSE(pane->OnCmdMsg(ID_MEMORY_DUMP, &probe));
}

TEST_F(ReceiverPane, ConnectsListsAndDownloadsOverTheSerialServer) {
    // The simulated receiver's program on COM56, reached through the real
    // serial server: connected at the profile's speed, listed, and its sky
    // session copied into B-, E- and S-Files that convert to RINEX.
    constexpr int kPort = 56;
    SimulatedReceiverProcess receiver(kPort);
    ASSERT_TRUE(receiver.Start({"--type", "0", "--baud", "9600"}));
    TransportLink& link = TheTransportLink();
    ASSERT_EQ(link.SelectTransportServer(kLinkCable), 1);
    context.app.settings.lastBaud = 9600;
    paneSettings.currentDir = "::\\";
    pane = new CHHDirView(&paneSettings);
    RECT client = {0, 0, 600, 380};
    ASSERT_TRUE(pane->Create(&host, 0xE900, client));
    pane->SendMessage(WM_INITIALUPDATE);
    engine = std::make_unique<LoadedEngine>();
    SetOutputDir(pcDir.Dir().c_str());
    ASSERT_EQ(pane->ConnectAndIdentify(kPort - 1), 1) << (boxes.Calls().empty() ? "" : boxes.Calls()[0].text);
    EXPECT_EQ(theProgramState.receiverType, kReceiverYkXvi);
    pane->OpenPane();
    pane->Refresh(nullptr, nullptr);
    ASSERT_GE(pane->List().GetItemCount(), 2);

    int session = -1;
    for (size_t i = 0; i < pane->Entries().size(); ++i)
        if (std::string(pane->Entries()[i].name).rfind("site", 0) == 0) session = static_cast<int>(i);
    ASSERT_GE(session, 0);
    pane->itemName = pane->targetName = pane->Entries()[session].name;
    CProgressDlg progress(IDS_COPYING_FILE, pane);
    ASSERT_TRUE(progress.Create());
    progress.ShowWindow(SW_SHOW);
    EXPECT_EQ(pane->CopyFileOut(session, nullptr, &progress, 0), 0);
    progress.DestroyWindow();
    EXPECT_TRUE(boxes.Calls().empty()) << (boxes.Calls().empty() ? "" : boxes.Calls()[0].text);
    pane->Disconnect();
    EXPECT_EQ(theProgramState.receiverType, kReceiverNone);
    receiver.Stop();

    std::string b, e, sFile;
    for (const std::string& name : FileNames(pcDir.Dir())) {
        if (name.size() != 12) continue;
        if (name[0] == 'B') b = pcDir.Path(name);
        if (name[0] == 'E') e = pcDir.Path(name);
        if (name[0] == 'S') sFile = pcDir.Path(name);
    }
    ASSERT_FALSE(b.empty());
    ASSERT_FALSE(e.empty());
    ASSERT_FALSE(sFile.empty());
    BFileReader epochs(b.c_str());
    ASSERT_EQ(epochs.Status(), 0);
    int count = 0;
    while (epochs.ReadNextEpoch()) ++count;
    EXPECT_EQ(count, 6);
    EXPECT_EQ(EFileReader(e.c_str()).Status(), 0);
    EXPECT_EQ(SFileReader(sFile.c_str()).Status(), 0);
    ScratchDir rinex;
    PeerSolutions peer;
    EXPECT_TRUE(SolveRawFilesWithPeer(b, e, sFile, rinex.Dir(), peer));
    EXPECT_TRUE(FileExists(rinex.Path("SITE.16O")));
    EXPECT_TRUE(FileExists(rinex.Path("SITE.16N")));
}

// The lines of the receiver's transcript from `from` on that are `line`.
int CountLines(const std::vector<std::string>& transcript, size_t from, const std::string& line) {
    int n = 0;
    for (size_t i = from; i < transcript.size(); ++i) n += transcript[i] == line ? 1 : 0;
    return n;
}

// A block-protocol receiver's download and dump end with their own send-only
// "E": each ends well, says nothing, keeps and logs its files, and the
// receiver hears no end of session after it.
TEST_F(ReceiverPane, ABlockProtocolSessionEndsWithItsOwnEndAndNoMessage) {
    for (int type : {kReceiverQXvi, kReceiverQXxviii}) {
        SCOPED_TRACE("receiver type " + std::to_string(type));
        DropPane();
        for (const std::string& name : FileNames(pcDir.Dir())) DeleteFileA(pcDir.Path(name).c_str());
        context.app.logPath = pcDir.Path("DOWNLOAD.LOG");
        WriteText(context.app.logPath, "");
        SimulatedReceiverOptions options = Receiver(type);
        options.sessions = 1;
        Connect(options);
        const int session = IndexOfKind(kEntryGeodetic);
        ASSERT_GE(session, 0);
        const PaneEntry entry = pane->Entries()[session];

        size_t before = line->Transcript().size();
        pane->itemName = pane->targetName = entry.name;
        CProgressDlg progress(IDS_COPYING_FILE, pane);
        ASSERT_TRUE(progress.Create());
        EXPECT_EQ(pane->CopyFileOut(session, nullptr, &progress, 0), 0);
        progress.DestroyWindow();
        EXPECT_TRUE(boxes.Calls().empty()) << BoxTexts(boxes).front();
        EXPECT_EQ(CountLines(line->Transcript(), before, "E -> nothing"), 1) << "no end of session after the download";
        std::string b;
        for (const std::string& name : FileNames(pcDir.Dir()))
            if (name[0] == 'B') b = pcDir.Path(name);
        ASSERT_FALSE(b.empty()) << "the B-File is kept";
        EXPECT_NE(ReadText(context.app.logPath).find(b), std::string::npos) << ReadText(context.app.logPath);

        before = line->Transcript().size();
        pane->OnMemoryDump();
        EXPECT_TRUE(boxes.Calls().empty()) << BoxTexts(boxes).front();
        EXPECT_EQ(CountLines(line->Transcript(), before, "E -> nothing"), 1) << "no end of session after the dump";
        const std::string dump = pcDir.Path(std::to_string(entry.sourceIndex) + ".gxx");
        EXPECT_TRUE(FileExists(dump));
        EXPECT_NE(ReadText(context.app.logPath).find(dump), std::string::npos) << ReadText(context.app.logPath);
        context.app.logPath.clear();
    }
}

// A J-XVI's memory goes into "ramdump.hos". One there already, from an
// earlier dump or another receiver, is replaced only after the program's
// overwrite question: No keeps its bytes, reads nothing from the receiver
// and logs nothing; Yes dumps, logs it, and the status bar says the dump is
// complete.
TEST_F(ReceiverPane, AMemoryDumpAsksBeforeReplacingAnEarlierDump) {
    Connect(Receiver(kReceiverJXvi));
    const std::string dump = pcDir.Path("ramdump.hos");
    const std::string earlier = "an earlier receiver's dump";
    WriteText(dump, earlier);
    context.app.logPath = pcDir.Path("DOWNLOAD.LOG");
    WriteText(context.app.logPath, "");
    const std::string question = "File 'ramdump.hos' already exists.\nWould you like to overwrite it ?";

    size_t before = line->Transcript().size();
    boxes.QueueAnswers({IDNO});
    pane->OnMemoryDump();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, question);
    EXPECT_EQ(boxes.Calls()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(ReadText(dump), earlier);
    EXPECT_EQ(ReadText(context.app.logPath), "");
    EXPECT_EQ(line->Transcript().size(), before) << "the receiver's memory was not read";
    EXPECT_NE(host.texts.back(), "Memory dump is complete");
    EXPECT_EQ(theBusyCounter.Level(), 0);

    boxes.Clear();
    boxes.QueueAnswers({IDYES});
    pane->OnMemoryDump();
    ASSERT_EQ(boxes.Calls().size(), 1u) << "asked once, not for each piece";
    EXPECT_EQ(boxes.Calls()[0].text, question);
    EXPECT_GT(ReadText(dump).size(), 150u);
    EXPECT_NE(ReadText(dump), earlier);
    EXPECT_EQ(ReadText(context.app.logPath), dump + "\r\n");
    EXPECT_EQ(host.texts.back(), "Memory dump is complete");

    // Its own file again: the same question.
    boxes.Clear();
    boxes.QueueAnswers({IDNO});
    const std::string first = ReadText(dump);
    pane->OnMemoryDump();
    EXPECT_EQ(BoxTexts(boxes), std::vector<std::string>{question});
    EXPECT_EQ(ReadText(dump), first);
    context.app.logPath.clear();
}
