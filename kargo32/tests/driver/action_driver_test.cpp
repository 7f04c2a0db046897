// Engine actions driven over the stand-in engine's scripts and a recording
// server that answers each command from a script: loops and their retries,
// time-outs, skipped epochs, output pieces and their failures, a cancelled
// transfer's hand-off, binary blocks.
#include "action_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "current_application.h"
#include "downloader_app.h"
#include "kargo32_ids.h"
#include "message_box.h"
#include "program_state.h"
#include "progress_dlg.h"
#include "recording_server.h"
#include "standin_engine.h"
#include "test_host.h"
#include "test_files.h"
#include "transfer_state.h"
#include "transport_link.h"
#include "transport_messages.h"
#include "transport_server_factory.h"
#include "wendel32.h"

namespace {
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class Driver : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(link.SelectTransportServer(kLinkCable), 1);
        theConnectionSettings.baud = 115200;
        ASSERT_EQ(link.OpenLink(40), 0);
        server = servers.made.back();
        theTransferState.answerTimeoutMs = 60;
        theProgramState.receiverType = 8;
    }
    void TearDown() override {
        link.CloseLink();
        link.ReleaseTransportLink();
        theProgramState.receiverType = kReceiverNone;
        theProgramState.progressDialog = nullptr;
        theTransferState.answerTimeoutMs = 3000;
    }
    int Sends() const { return static_cast<int>(std::count(server->calls.begin(), server->calls.end(), "WriteBytes")); }

    ScratchDir folder;
    CurrentApplication<CDownloaderApp> current;
    TestHost host{folder.Dir()};
    RecordingServers servers;
    wincore::MessageBoxRecorder boxes;
    TransportLink& link = TheTransportLink();
    RecordingServer* server = nullptr;
};

// Steps 0 (a loop marker) and 1 (a 4-byte answer) of a loop run until step
// 1's answer is analysed.
const char kLoop[] =
    "steps 2\n"
    "command 0 3 0 0 -\n"
    "analyze 0 1\n"
    "command 1 0 4 0 - $PBVNQ,BLK\n";

// Step 0 answers the loop marker; step 1 sends one byte and waits for
// nothing.
const char kEndsSendOnly[] =
    "steps 2\n"
    "command 0 3 0 0 -\n"
    "analyze 0 1\n"
    "command 1 0 0 1 - E\n";
}  // namespace

TEST_F(Driver, LoopsRetryWrongLengthsAndTimeOutsEndTheAction) {
    struct Case {
        const char* what;
        const char* script;
        bool quiet;
        std::deque<std::string> replies;
        int result;
        int sends;
        std::vector<std::string> boxes;  // the messages shown
        int stepZeroCommands;
    };
    const std::string wrong = "ab";
    const std::string right = "abcd";
    const Case cases[] = {
        {"five wrong lengths, then right", kLoop, false, {wrong, wrong, wrong, wrong, wrong, right}, 0, 6, {}, 6},
        {"a sixth wrong length", kLoop, false, {wrong, wrong, wrong, wrong, wrong, wrong}, IDS_NO_RESPONSE, 6, {}, 6},
        {"retries spent, then a time-out", kLoop, false, {wrong, wrong, wrong, wrong, wrong, "", ""},
         IDS_NO_RESPONSE, 7, {"Connection is unstable !\nTry another baud rate."}, 6},
        {"a time-out is not retried", kLoop, false, {"", ""}, IDS_NO_RESPONSE, 2, {}, 1},
        {"outside a loop a wrong length is analysed", "steps 1\ncommand 0 0 4 0 - $PBVNQ,BLK\nanalyze 0 0\n", false,
         {wrong}, 0, 1, {}, 1},
        {"quiet: a wrong length restarts at step 0", "steps 1\ncommand 0 0 4 0 - $PBVNQ,BLK\nanalyze 0 0\n", true,
         {wrong, right}, 0, 2, {}, 2},
        {"quiet: a time-out ends at once", kLoop, true, {"", ""}, IDS_NO_RESPONSE, 2, {}, 1},
        {"skipped epochs are counted", "steps 1\ncommand 0 3 0 0 -\nanalyze 0 8\nanalyze 0 8\nanalyze 0 8\nanalyze 0 0\n",
         false, {}, 0, 0, {"There is(are) 3 epoch(s) skipped due to bad checksum."}, 4},
        {"quiet: skipped epochs are not", "steps 1\ncommand 0 3 0 0 -\nanalyze 0 8\n", true, {}, 8, 0, {}, 1},
        {"an engine error ends the action", "steps 2\ncommand 0 3 0 0 -\nanalyze 0 19\ncommand 1 3 0 0 -\n", false, {},
         19, 0, {}, 1},
        {"a step the engine refuses", "steps 1\ncommand 0 13 0 0 -\n", false, {}, 13, 0, {}, 1},
        {"no steps", "steps 0 12\n", false, {}, 12, 0, {}, 0},
        {"send only", "steps 1\ncommand 0 0 0 0 - $PBVNQ,HOS\n", false, {}, 0, 1, {}, 1},
        // A block download ends with the send-only "E" after a step that
        // asked to go on: the markers between steps are no result.
        {"a send-only last step after a loop marker", kEndsSendOnly, false, {}, 0, 1, {}, 1},
        {"quiet: a send-only last step after a loop marker", kEndsSendOnly, true, {}, 0, 1, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->calls.clear();
        server->input.clear();
        server->replies = c.replies;
        boxes.Clear();
        StandInSetEngineScript(c.script);
        int count = 0;
        int result = c.quiet ? RunActionQuiet(host, kActionFileList, &count, 0, nullptr)
                             : RunAction(host, kActionMemoryDump, 0, nullptr, nullptr);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Sends(), c.sends);
        std::vector<wincore::MessageBoxCall> shown = boxes.Calls();
        ASSERT_EQ(shown.size(), c.boxes.size());
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].text, c.boxes[i]);
        std::string journal = StandInEngineJournal();
        EXPECT_EQ(Count(journal, "command " + std::to_string(c.quiet ? kActionFileList : kActionMemoryDump) + " 0\n"),
                  c.stepZeroCommands)
            << journal;
    }
}

TEST_F(Driver, PiecesGoToTheirFilesByTheEnginesModesAndFailuresEndTheAction) {
    StandInSetEngineScript(
        "steps 1\n"
        "command 0 3 0 0 -\n"
        "analyze 0 2 BSITEA03.123 0 abc\n"
        "analyze 0 2 BSITEA03.123 1 def\n"
        "analyze 0 0 BSITEA03.123 2 XY\n"
        "percent 50\n");
    EXPECT_EQ(RunAction(host, kActionDownload, 0, nullptr, nullptr), 0);
    EXPECT_EQ(ReadText(folder.Path("BSITEA03.123")), "XYcdef");
    EXPECT_TRUE(host.errors.empty());

    // A name that is no plain file name cannot be opened: 1010. A full disk
    // (Linux's /dev/full: every write fails with "no space left") takes a
    // piece only in part: 1009. That piece is longer than the stream's
    // buffer, so that the write itself reaches the disk. Nothing here
    // deletes what the registry opened.
    struct Case {
        const char* what;
        std::string destination;
        std::string piece;
        int error;
        const char* name;
    };
    const Case cases[] = {
        {"a name that is not plain", folder.Dir(), "..\\OUT.B 0 abc", IDS_CANNOT_OPEN_FILE, "..\\OUT.B"},
        {"a full disk", "Z:\\dev\\", "full 0 " + std::string(10000, 'p'), IDS_DISK_FULL, "full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestHost failing(c.destination);
        StandInSetEngineScript(("steps 2\ncommand 0 3 0 0 -\nanalyze 0 0 " + c.piece + "\ncommand 1 3 0 0 -\n").c_str());
        EXPECT_EQ(RunAction(failing, kActionDownload, 0, nullptr, nullptr), -1);
        ASSERT_EQ(failing.errors.size(), 1u);
        EXPECT_EQ(failing.errors[0].first, c.error);
        EXPECT_EQ(failing.errors[0].second, c.name);
        // The action ended at the failed piece: step 1 was never asked for.
        EXPECT_EQ(Count(StandInEngineJournal(), "command 5 1\n"), 0);
        failing.registry.CloseAll();
    }

    // A piece shorter than the stream's buffer is taken whole and fails only
    // when its file is closed at the action's end: still 1009, with the
    // file's path, and the action fails, so that its files go.
    TestHost failing("Z:\\dev\\");
    StandInSetEngineScript("steps 2\ncommand 0 3 0 0 -\nanalyze 0 0 full 0 abc\ncommand 1 3 0 0 -\n");
    EXPECT_EQ(RunAction(failing, kActionDownload, 0, nullptr, nullptr), -1);
    ASSERT_EQ(failing.errors.size(), 1u);
    EXPECT_EQ(failing.errors[0].first, IDS_DISK_FULL);
    EXPECT_EQ(failing.errors[0].second, "Z:\\dev\\full");
}

TEST_F(Driver, OverUsbTheJTopsFileCommandNamesUsbAndOldWindowsPausesAfterEachSend) {
    // The J-Top takes files over USB by "USB" in place of "XMODEM", the
    // rest of the command cut; other receivers and links keep the command.
    // On the old Windows each send over USB is followed by 100 ms.
    struct Case {
        const char* what;
        int type;
        bool usb;
        bool quiet;
        int oldWindows;
        const char* sent;
        long atLeastMs;  // the action takes at least this long
    };
    const Case cases[] = {
        {"J-Top on USB", kReceiverJTop, true, false, 0, "$PBVNS,FIL,DOWNLOAD,U0412A06.006,USB*", 0},
        {"J-Top on USB, quietly, old Windows", kReceiverJTop, true, true, 1, "$PBVNS,FIL,DOWNLOAD,U0412A06.006,USB*",
         100},
        {"J-Top on the cable, old Windows", kReceiverJTop, false, false, 1,
         "$PBVNS,FIL,DOWNLOAD,U0412A06.006,XMODEM,1K*", 0},
        {"J Mapper on USB", kReceiverNanoJ, true, false, 0, "$PBVNS,FIL,DOWNLOAD,U0412A06.006,XMODEM,1K*", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.CloseLink();
        if (c.usb) {
            ASSERT_EQ(link.SelectTransportServer(kLinkUsb), 1);
            ASSERT_EQ(link.OpenUsbDevice(0), 1);
        } else {
            ASSERT_EQ(link.SelectTransportServer(kLinkCable), 1);
            ASSERT_EQ(link.OpenLink(40), 0);
        }
        // The USB server is made once and kept; a cable server each time.
        const std::string id = c.usb ? UsbServerId : CableServerId;
        for (size_t i = servers.made.size(); i-- > 0;) {
            if (servers.madeFor[i] == id) {
                server = servers.made[i];
                break;
            }
        }
        server->written.clear();
        server->replies = {"$PBVNR,ACK*3D\r\n"};
        theProgramState.receiverType = c.type;
        theProgramState.oldWindows = c.oldWindows;
        StandInSetEngineScript(
            "steps 1\ncommand 0 0 -2 0 $PBVNR, $PBVNS,FIL,DOWNLOAD,U0412A06.006,XMODEM,1K\nanalyze 0 0\n");
        const auto start = std::chrono::steady_clock::now();
        int result = c.quiet ? RunActionQuiet(host, kActionFileEntry, nullptr, 0, nullptr)
                             : RunAction(host, kActionDownload, 0, nullptr, nullptr);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        theProgramState.oldWindows = 0;
        EXPECT_EQ(result, 0);
        EXPECT_EQ(server->written.rfind(c.sent, 0), 0u) << server->written;
        EXPECT_GE(took, c.atLeastMs);
    }
}

TEST_F(Driver, AFileTheServerReceivesForARenamedItemLandsUnderTheNewName) {
    // SITEA03.123 renamed SITEY03.123 at the overwrite prompt: the files the
    // server receives whole into the destination take the new name too,
    // letter case of the receiver's names aside; the ephemeris file is
    // listed under the name it has there.
    host.targetName = "SITEY03.123";
    struct Case {
        const char* file;      // the engine's name of the file to receive
        const char* received;  // its name in the destination
        bool listed;
    };
    const Case cases[] = {
        {"ESITEA03.123", "ESITEY03.123", true},
        {"USITEA03.123", "USITEY03.123", false},
        {"esitea03.123", "eSITEY03.123", true},
        {"NOTES.TXT", "NOTES.TXT", false},  // no file of the renamed item
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        host.registry.Clear();
        server->target.clear();
        StandInSetEngineScript((std::string("steps 1\ncommand 0 5 100 100 - ") + c.file + "\nanalyze 0 0\n").c_str());
        // The server's word that the file is there.
        PostMessageA(host.TransferWindow(), TransferProgressMessage, 0, 100);
        EXPECT_EQ(RunAction(host, kActionDownload, 0, nullptr, nullptr), 0);
        EXPECT_EQ(server->target, folder.Dir() + c.received);
        const std::vector<std::string> listed = {folder.Dir() + c.received};
        EXPECT_EQ(host.registry.Names(), c.listed ? listed : std::vector<std::string>{});
        EXPECT_TRUE(host.errors.empty());
    }
}

TEST_F(Driver, AFileThatCannotBeWrittenIsReportedByItsOwnName) {
    // Not by the item's name, which its caller would report the error with:
    // the action reports it and ends with -1.
    struct Case {
        const char* what;
        const char* script;
        const char* named;
    };
    const Case cases[] = {
        {"a piece written while its file arrives",
         "steps 1\ncommand 0 5 100 100 - USITEA03.123\nanalyze 0 0 ..\\BAD.B 0 abc\n", "..\\BAD.B"},
        {"a file named outside the folder, never received",
         "steps 1\ncommand 0 5 100 100 - ..\\ESITEA03.123\nanalyze 0 0\n", "..\\ESITEA03.123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.errors.clear();
        host.registry.Clear();
        server->target.clear();
        StandInSetEngineScript(c.script);
        PostMessageA(host.TransferWindow(), TransferProgressMessage, 0, 100);
        EXPECT_EQ(RunAction(host, kActionDownload, 0, nullptr, nullptr), -1);
        EXPECT_EQ(host.errors, (std::vector<std::pair<int, std::string>>{{IDS_CANNOT_OPEN_FILE, c.named}}));
        EXPECT_EQ(server->target.find(".."), std::string::npos) << server->target;
        // A progress message the refused transfer left goes nowhere.
        MSG late;
        while (PeekMessageA(&late, host.TransferWindow(), 0, 0, PM_REMOVE)) {
        }
    }
}

TEST_F(Driver, AClosedProgressWindowEndsTheActionAtItsNextPiece) {
    CProgressDlg closed(IDS_DUMPING_MEMORY, nullptr);  // never the current one: closed
    StandInSetEngineScript("steps 1\ncommand 0 3 0 0 -\nanalyze 0 0 BSITEA03.123 0 abc\n");
    EXPECT_EQ(RunAction(host, kActionDownload, 0, nullptr, &closed), -1);
    EXPECT_FALSE(FileExists(folder.Path("BSITEA03.123")));
}

TEST_F(Driver, ATransferCancelledOnTheHandOffReceiverHandsItBackToCommands) {
    struct Case {
        std::deque<std::string> replies;
        int handOffs;
    };
    const Case cases[] = {
        {{"$PSNKCSM,OK\r\n"}, 1},
        {{"", "", "", ""}, 4},  // unanswered: sent once more, each with its re-send
    };
    theProgramState.receiverType = kReceiverRov250;
    for (const Case& c : cases) {
        server->written.clear();
        server->replies = c.replies;
        CProgressDlg closed(IDS_DUMPING_MEMORY, nullptr);
        StandInSetEngineScript("steps 1\ncommand 0 5 100 50 - R0001.BIN\n");
        // The server's last word on the stopped transfer.
        PostMessageA(host.TransferWindow(), TransferProgressMessage, static_cast<WPARAM>(-610), 0);
        EXPECT_EQ(RunAction(host, kActionMemoryDump, 0, nullptr, &closed), -1);
        EXPECT_EQ(Count(server->written, "$PSNKCMD,HANDOFF*"), c.handOffs);
        EXPECT_EQ(Count(StandInEngineJournal(), "remove\n"), 1);
        EXPECT_EQ(server->target, folder.Dir() + "R0001.BIN");
    }
}

TEST_F(Driver, ABlockKeepsWholeRecordsUntilSilence) {
    struct Case {
        int type;
        int size;
        std::string input;
        int kept;
    };
    const Case cases[] = {
        {8, 2240, std::string(83 * 3, 'a') + std::string(50, 'b'), 83 * 3},    // a short record dropped
        {8, 500, std::string(57 * 2, 'a'), 57 * 2},
        {kReceiverRov250, 2240, std::string(95 * 2, 'a') + std::string(50, 'b'), 95 * 2 + 50},  // kept, and the end
    };
    for (const Case& c : cases) {
        theProgramState.receiverType = c.type;
        theTransferState.receivedLength = 0;
        server->input = c.input;
        EXPECT_EQ(ReceiveBlock(c.size, nullptr), 0);
        EXPECT_EQ(theTransferState.receivedLength, c.kept) << c.type << " " << c.size;
    }
}
