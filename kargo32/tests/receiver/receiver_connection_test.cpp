// The receiver pane's connection with the real engine and the fake servers
// on the simulated receiver: the speed search, the answer time-out, the
// port letter, identification, the J-Top's storage card, the Morva Q/T's
// speed limit and a USB device pulled out during a transfer.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "action_driver.h"
#include "afx_wnd.h"
#include "busy_counter.h"
#include "current_application.h"
#include "downloader_app.h"
#include "fake_transport_servers.h"
#include "kargo32_ids.h"
#include "loaded_engine.h"
#include "message_box.h"
#include "modal_driver.h"
#include "program_messages.h"
#include "program_state.h"
#include "receiver_dir_view.h"
#include "recorded_texts.h"
#include "seams.h"
#include "test_files.h"
#include "test_host.h"
#include "transfer_state.h"
#include "transfer_worker.h"
#include "transport_codes.h"
#include "transport_link.h"
#include "transport_messages.h"
#include "wendel32.h"

namespace {

// COM3: the one port the simulated line opens.
constexpr int kPort = 2;

// The main window: keeps the status texts and hands a USB removal to the
// receiver pane, as the main frame does.
class MainWindow : public CWnd {
public:
    MainWindow() {
        RECT rect = {40, 40, 640, 440};
        CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "Download",
                 WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, 0);
    }

    std::vector<std::string> texts;
    CHHDirView* pane = nullptr;
    bool atomAfterRemoval = false;
    bool waitBoxAfterRemoval = false;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == StatusTextMessage) {
            if (lParam) texts.push_back(reinterpret_cast<const char*>(lParam));
            *result = 0;
            return TRUE;
        }
        if (message == UsbDeviceRemovedMessage && pane) {
            pane->OnUsbDeviceRemoved();
            // What the removal left while the operation still runs.
            atomAfterRemoval = GlobalFindAtomA(AbortTransferAtom) != 0;
            waitBoxAfterRemoval = theProgramState.waitBox != nullptr;
            *result = 0;
            return TRUE;
        }
        return FALSE;
    }
};

// The speeds the PC set the line to, in order, repeats dropped: "open COM3
// 19200 8N1" and "line 9600 8N1" give 19200, 9600.
std::vector<long> SpeedsSet(const std::vector<std::string>& calls) {
    std::vector<long> speeds;
    for (const std::string& call : calls) {
        std::istringstream words(call);
        std::string verb, word;
        words >> verb;
        if (verb == "open") words >> word;
        else if (verb != "line") continue;
        long baud = 0;
        words >> baud;
        if (speeds.empty() || speeds.back() != baud) speeds.push_back(baud);
    }
    return speeds;
}

SimulatedReceiverOptions Receiver(int type, long baud = 9600) {
    SimulatedReceiverOptions options;
    options.type = type;
    options.baud = baud;
    return options;
}

class ReceiverConnection : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.Loaded());
        SetOutputDir(outputs.Dir().c_str());
        current.app.m_pMainWnd = &main;
        current.app.settings.lastBaud = 19200;
        current.app.settings.lastPort = -1;
        pane = new CHHDirView(&paneSettings);
        RECT client = {0, 0, 600, 380};
        ASSERT_TRUE(pane->Create(&main, 0xE900, client));
        main.pane = pane;
    }
    void TearDown() override {
        EndLink();
        main.pane = nullptr;
        main.DestroyWindow();
        current.app.m_pMainWnd = nullptr;
        theProgramState.cancel = 0;
        theProgramState.quitting = 0;
    }

    // The fake servers on a line to a receiver of `options`, the server of
    // `kind` selected, the connection settings fresh.
    void StartLine(const SimulatedReceiverOptions& options, int kind = kLinkCable, bool clearToSend = true) {
        line = std::make_shared<SimulatedLine>(options);
        line->clearToSend = clearToSend;
        registration = std::make_unique<FakeServerRegistration>(line);
        ASSERT_EQ(TheTransportLink().SelectTransportServer(kind), 1);
        TheTransportLink().ResetConnectionSettings();
    }
    // Disconnected, the servers released, the program's state as at start.
    void EndLink() {
        if (!registration) return;
        if (pane && pane->m_hWnd) pane->Disconnect();
        TransportLink& link = TheTransportLink();
        link.CloseLink();
        link.ReleaseTransportLink();
        registration.reset();
        theProgramState.receiverType = kReceiverNone;
        theProgramState.abortAndDisconnect = 0;
        theTransferState.answerTimeoutMs = 3000;
    }

    CurrentApplication<CDownloaderApp> current;
    LoadedEngine engine;
    ScratchDir outputs;
    MainWindow main;
    PaneSettings paneSettings;
    CHHDirView* pane = nullptr;  // the main window's child; destroyed with it
    wincore::MessageBoxRecorder boxes;
    wincore::BeepRecorder beeps;
    std::shared_ptr<SimulatedLine> line;
    std::unique_ptr<FakeServerRegistration> registration;
};

TEST_F(ReceiverConnection, SpeedsAreTriedFromTheListsEndSkippingTheOpeningSpeed) {
    StartLine(Receiver(kReceiverNanoJ, 57600));
    ASSERT_EQ(pane->ConnectAndIdentify(kPort), 1) << BoxTexts(boxes).size();
    // Opened at the profile's 19,200, then 9,600, 115,200 and 57,600.
    EXPECT_EQ(SpeedsSet(line->LineCalls()), (std::vector<long>{19200, 9600, 115200, 57600}));
    EXPECT_TRUE(Contains(main.texts, "Looking for remote on COM3 at 115200 baud"));
    EXPECT_EQ(pane->connectBaud, 57600);
    EXPECT_EQ(pane->portLetter, 'A');
    EXPECT_EQ(theProgramState.receiverType, kReceiverNanoJ);
    EXPECT_EQ(current.app.settings.lastBaud, 57600);
    EXPECT_EQ(current.app.settings.lastPort, kPort);
    EXPECT_EQ(pane->titleSuffix, " -> J Mapper");
    EXPECT_EQ(paneSettings.currentDir, "::\\");
    EXPECT_TRUE(BoxTexts(boxes).empty());
    // Disconnecting ends the session and forgets the receiver.
    pane->Disconnect();
    EXPECT_EQ(theProgramState.receiverType, kReceiverNone);
    EXPECT_TRUE(pane->titleSuffix.empty());
    EXPECT_FALSE(TheTransportLink().SerialLinkOpen());
}

TEST_F(ReceiverConnection, ConnectViaCableFindsTheReceiverThenSetsTheChosenSpeed) {
    current.app.settings.lastPort = kPort;
    StartLine(Receiver(kReceiverNanoJ, 9600));
    // The dialog offers COM3 at the profile's 19,200; OK.
    DriveModal(
        "Connect via Cable",
        [&] {
            pane->ConnectViaCable();
            return INT_PTR(0);
        },
        [](HWND dialog) { ClickButton(dialog, IDOK); });
    // Opened at 19,200, found at 9,600, then both ends at 19,200.
    EXPECT_EQ(SpeedsSet(line->LineCalls()), (std::vector<long>{19200, 9600, 19200}));
    EXPECT_TRUE(Contains(line->Transcript(), "PBVNS,SPD,A,6"));
    EXPECT_EQ(theProgramState.receiverType, kReceiverNanoJ);
    EXPECT_EQ(pane->connectBaud, 9600);
    EXPECT_EQ(TheTransportLink().Settings().baud, 19200);
    EXPECT_EQ(current.app.settings.lastBaud, 19200);
    EXPECT_TRUE(Contains(main.texts, "Setting Baud rate..."));
    EXPECT_TRUE(BoxTexts(boxes).empty());
    EXPECT_EQ(theProgramState.waitBox, nullptr);
    EXPECT_EQ(theBusyCounter.Level(), 0);
    // The disconnection puts the receiver back at the speed it was found at.
    pane->Disconnect();
    EXPECT_TRUE(Contains(line->Transcript(), "PBVNS,SPD,A,5"));
    EXPECT_EQ(current.app.settings.lastBaud, 19200);
    EXPECT_EQ(theProgramState.receiverType, kReceiverNone);
}

TEST_F(ReceiverConnection, ConnectViaIrUsesTheDialogsParityAndPutsTheOldOneBack) {
    const struct {
        char portLetter;
        int type;
        std::vector<std::string> boxes;
    } cases[] = {
        {'A', kReceiverNanoJ, {}},
        {'E', kReceiverNone, {"Cannot determinate receiver port !", "Data Source has not been connected !"}},
    };
    current.app.settings.lastPort = kPort;
    current.app.settings.lastBaud = 2400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portLetter);
        SimulatedReceiverOptions options = Receiver(kReceiverNanoJ, 2400);
        options.portLetter = c.portLetter;
        StartLine(options, kLinkInfrared);
        TheTransportLink().Settings().parity = 'E';
        boxes.Clear();
        // The dialog offers no parity ('N'); OK.
        DriveModal(
            "Connect via IR",
            [&] {
                pane->ConnectViaIR();
                return INT_PTR(0);
            },
            [](HWND dialog) { ClickButton(dialog, IDOK); });
        EXPECT_TRUE(Contains(line->LineCalls(), "open COM3 2400 8N1"));
        EXPECT_EQ(theProgramState.receiverType, c.type);
        EXPECT_EQ(BoxTexts(boxes), c.boxes);
        EXPECT_EQ(TheTransportLink().Settings().parity, 'E');
        EndLink();
    }
}

TEST_F(ReceiverConnection, SwitchDataSourceDisconnectsAsksAndConnectsAgain) {
    current.app.settings.lastBaud = 9600;
    StartLine(Receiver(kReceiverNanoJ));
    ASSERT_EQ(pane->ConnectAndIdentify(kPort), 1);
    std::string prompt;
    DriveModal(
        "Switch Data Source",
        [&] {
            pane->SwitchDataSource();
            return INT_PTR(0);
        },
        [&](HWND dialog) {
            prompt = ItemText(dialog, IDC_SWITCH_PROMPT);
            EXPECT_EQ(CheckState(dialog, IDC_CABLE), UINT(BST_CHECKED));
            // The first receiver is gone while the user plugs in the next.
            EXPECT_EQ(theProgramState.receiverType, kReceiverNone);
            ClickButton(dialog, IDOK);
        });
    EXPECT_EQ(prompt, "Please remove current device and connect another device to COM3\nWhen it is ready, press OK.");
    const std::vector<std::string> calls = line->LineCalls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.compare(0, 9, "open COM3") == 0; }),
              2);
    EXPECT_EQ(theProgramState.receiverType, kReceiverNanoJ);
    EXPECT_TRUE(BoxTexts(boxes).empty());
}

TEST_F(ReceiverConnection, AnswerTimeoutIsThreeTimesTheFirstAnswersWait) {
    const struct {
        const char* what;
        int kind;
        long baud;
        int latencyMs;
        unsigned lowest, highest;
    } cases[] = {
        {"cable answer after 400 ms", kLinkCable, 19200, 400, 3000, 3000},
        {"infrared answer after 2,300 ms", kLinkInfrared, 2400, 2300, 6900, 7400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedReceiverOptions options = Receiver(kReceiverNanoJ, c.baud);
        options.latencyMs = c.latencyMs;
        StartLine(options, c.kind);
        ASSERT_EQ(pane->ConnectAndIdentify(kPort), 1);
        EXPECT_GE(pane->answerTimeout, c.lowest);
        EXPECT_LE(pane->answerTimeout, c.highest);
        EXPECT_EQ(theTransferState.answerTimeoutMs, pane->answerTimeout);
        EndLink();
    }
}

TEST_F(ReceiverConnection, PortLetterOutsideAToDFailsTheConnection) {
    SimulatedReceiverOptions options = Receiver(kReceiverNanoJ, 19200);
    options.portLetter = 'E';
    StartLine(options);
    EXPECT_EQ(pane->ConnectAndIdentify(kPort), 0);
    EXPECT_EQ(BoxTexts(boxes), std::vector<std::string>{"Cannot determinate receiver port !"});
    // No identification asked, nothing told to the engine, the link closed.
    EXPECT_FALSE(Contains(line->Transcript(), "PBVNQ,RID"));
    EXPECT_EQ(theProgramState.receiverType, kReceiverNone);
    EXPECT_FALSE(TheTransportLink().SerialLinkOpen());
}

TEST_F(ReceiverConnection, IdentificationGivesTheReceiverType) {
    const struct {
        const char* what;
        int simulated;
        bool clearToSend;
        const char* identity;
        int type;
    } cases[] = {
        {"handheld version 30", kReceiverRov250, false, "30", kReceiverRov250},
        {"handheld version 31", kReceiverRov250, false, "31", kReceiverNone},
        {"K and X", kReceiverKXvi, true, "KX", kReceiverKXvi},
        {"KW in lower case", kReceiverKwXvi, true, "kw", kReceiverNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        current.app.settings.lastBaud = 9600;
        SimulatedReceiverOptions options = Receiver(c.simulated);
        options.identity = c.identity;
        StartLine(options, kLinkCable, c.clearToSend);
        EXPECT_EQ(pane->ConnectAndIdentify(kPort), c.type == kReceiverNone ? 0 : 1);
        EXPECT_EQ(theProgramState.receiverType, c.type);
        const std::vector<std::string> transcript = line->Transcript();
        // The handheld path asks for the version and never for the port.
        EXPECT_EQ(Contains(transcript, "PSNKCMD,VERSION"), !c.clearToSend);
        EXPECT_EQ(Contains(transcript, "PBVNQ,PRT"), c.clearToSend);
        EndLink();
    }
}

TEST_F(ReceiverConnection, JTopWaitsForItsCardToMount) {
    const struct {
        CardState card;
        int result;
        std::vector<std::string> percents;
        std::vector<std::string> boxes;
    } cases[] = {
        {CardState::Mounting, 1, {"25", "50", "75", "100"}, {}},
        {CardState::Missing, 0, {}, {"There is no SD Memory Card in the receiver!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        SimulatedReceiverOptions options = Receiver(kReceiverJTop, 19200);
        options.card = c.card;
        StartLine(options);
        main.texts.clear();
        boxes.Clear();
        EXPECT_EQ(pane->ConnectAndIdentify(kPort), c.result);
        std::vector<std::string> shown;
        const std::string head = "Receiver is mounting File System - ";
        for (const std::string& text : main.texts)
            if (text.compare(0, head.size(), head) == 0) shown.push_back(text.substr(head.size()));
        std::vector<std::string> expected;
        for (const std::string& p : c.percents) expected.push_back(p + "% done");
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(BoxTexts(boxes), c.boxes);
        EXPECT_EQ(theProgramState.receiverType, c.result ? kReceiverJTop : kReceiverNone);
        EndLink();
    }
}

TEST_F(ReceiverConnection, MorvaQtIsSetTo38400WhenAskedFor57600) {
    current.app.settings.lastBaud = 9600;
    StartLine(Receiver(kReceiverMorvaQt));
    ASSERT_EQ(pane->ConnectAndIdentify(kPort), 1);
    boxes.Clear();
    // Just connected, the receiver still speaks sentences: the connection
    // commands hold the memory-read family's flag off for this change.
    ASSERT_EQ(pane->enabledActions[4], 1);
    pane->enabledActions[4] = 0;
    pane->ChangeLinkSpeed(57600, 1);
    pane->enabledActions[4] = 1;
    const std::vector<std::string> shown = BoxTexts(boxes);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "'Morva QT' does not support baud rates over 38400 !\nAssumed 38400 baud.");
    EXPECT_EQ(TheTransportLink().Settings().baud, 38400) << ::testing::PrintToString(line->Transcript());
    EXPECT_EQ(SpeedsSet(line->LineCalls()).back(), 38400);
    // The speed sentence with 38,400's code, heard at the first try.
    EXPECT_TRUE(Contains(line->Transcript(), "PBVNS,SPD,A,7")) << ::testing::PrintToString(line->Transcript());
    EXPECT_EQ(shown.size(), 1u);
    // The capped speed is not the user's choice.
    EXPECT_EQ(current.app.settings.lastBaud, 9600);
    // The disconnection leaves it at this speed.
    pane->connectBaud = 38400;
}

// The line of the running test, for the timer that pulls the device out.
SimulatedLine* removalLine = nullptr;
bool removed = false;

void CALLBACK PullOutDuringTransfer(HWND, UINT, UINT_PTR timer, DWORD) {
    int running, bytes;
    {
        TransferLock hold(theTransferState);
        running = theTransferState.transferState;
        bytes = theTransferState.receivedBytes;
    }
    if (removed || running != 1 || bytes <= 0) return;
    removed = removalLine->RemoveUsbDevice();
    KillTimer(nullptr, timer);
}

TEST_F(ReceiverConnection, UsbRemovalAbortsTheTransferAndTheDisconnectionFollows) {
    SimulatedReceiverOptions options = Receiver(kReceiverNanoJ);
    options.epochs = 60;
    options.transferSilentAfterBlock = 2;
    StartLine(options, kLinkUsb);
    TransportLink& link = TheTransportLink();
    ASSERT_EQ(link.OpenUsbDevice(0), 1);
    link.SetUsbNotifyWindow(main.m_hWnd);
    ASSERT_EQ(pane->ConnectAndIdentifyUsb(), 1);
    SetEvent(TransferDoneEvent());

    // Not busy: the Disconnect command is posted and the user told.
    pane->OnUsbDeviceRemoved();
    EXPECT_EQ(BoxTexts(boxes), std::vector<std::string>{"USB Device has been removed."});
    bool disconnectPosted = false;
    MSG posted;
    while (PeekMessageA(&posted, pane->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        disconnectPosted = disconnectPosted || LOWORD(posted.wParam) == ID_DISCONNECT;
    EXPECT_TRUE(disconnectPosted);
    theProgramState.abortAndDisconnect = 0;
    theProgramState.cancel = 0;
    boxes.Clear();

    // During a transfer: the atom stops it, the action asks for the
    // disconnection when it ends.
    TestHost host(outputs.Dir());
    int count = 0;
    ASSERT_EQ(RunActionQuiet(host, kActionFileList, &count, 0, nullptr), 0);
    for (int i = 0; i < static_cast<int16_t>(count & 0xFFFF); ++i) {
        FileEntry entry = {};
        ASSERT_EQ(RunActionQuiet(host, kActionFileEntry, &entry, i, nullptr), 0);
    }
    removalLine = line.get();
    removed = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, PullOutDuringTransfer);
    theBusyCounter.Enter();
    const int result = RunAction(host, kActionDownload, 0, nullptr, nullptr);
    theBusyCounter.Leave();
    KillTimer(nullptr, timer);
    link.DeleteAbortAtom();
    EXPECT_TRUE(removed);
    EXPECT_TRUE(main.atomAfterRemoval);
    EXPECT_TRUE(main.waitBoxAfterRemoval);
    EXPECT_EQ(result, TransferAborted);
    EXPECT_EQ(host.disconnects, 1);
    EXPECT_TRUE(BoxTexts(boxes).empty());

    // The posted Disconnect: the receiver forgotten, the link and the wait
    // box closed.
    pane->Disconnect();
    EXPECT_EQ(theProgramState.receiverType, kReceiverNone);
    EXPECT_FALSE(link.UsbLinkOpen());
    EXPECT_EQ(theProgramState.waitBox, nullptr);
    removalLine = nullptr;
}

}  // namespace
