// Whole-file transfers with the converting worker, over the stand-in
// engine: a feeder thread plays the server, appending to the arriving file
// and posting its progress messages, while the transfer waits.
#include "transfer_worker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "current_application.h"
#include "downloader_app.h"
#include "kargo32_ids.h"
#include "program_state.h"
#include "progress_dlg.h"
#include "recording_server.h"
#include "standin_engine.h"
#include "test_host.h"
#include "test_files.h"
#include "transfer_state.h"
#include "transport_link.h"
#include "transport_codes.h"
#include "transport_messages.h"
#include "wendel32.h"

namespace {
// One move of the server: append bytes, then post a state (or the close of
// the progress window), then pause.
struct Feed {
    // Zero leaves the file untouched, but the message is still posted with the running total.
    int append;
    int state;
    int pauseMs;
    // When true, the close message is posted instead and `state` is ignored.
    bool closeProgress = false;
};

// Plays the feeds on a thread; notes after each whether the abort atom was
// up.
class Feeder {
public:
    // The thread starts inside the initializer and fills atomSeen without a lock. So atomSeen must
    // stay declared before thread_, to be constructed first, and may be read only after Join().
    Feeder(std::string path, HWND window, std::vector<Feed> feeds)
        : thread_([this, path, window, feeds] {
              int total = 0;
              for (const Feed& f : feeds) {
                  if (f.append > 0) {
                      // Opened and closed for each feed, so the bytes have left the stream's
                      // buffer before the message that announces them is posted.
                      FILE* file = std::fopen(path.c_str(), "ab");
                      std::fwrite(std::string(f.append, 'r').data(), 1, f.append, file);
                      std::fclose(file);
                      total += f.append;
                  }
                  if (f.closeProgress) {
                      PostMessageA(window, kCloseProgressMessage, 0, 0);
                  } else {
                      PostMessageA(window, TransferProgressMessage, static_cast<WPARAM>(f.state), total);
                  }
                  Sleep(f.pauseMs);
                  // Looked up after the pause, so the pause is the time the transfer has to raise
                  // the atom in answer to this feed.
                  atomSeen.push_back(GlobalFindAtomA("ABORTXFER") != 0);
              }
          }) {}
    ~Feeder() { Join(); }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    std::vector<bool> atomSeen;

private:
    std::thread thread_;
};

// The bytes consumed at each of the worker's analyses, in order.
std::vector<int> ConsumedAtAnalyses() {
    std::istringstream lines(StandInEngineJournal());
    std::vector<int> consumed;
    std::string line;
    while (std::getline(lines, line)) {
        size_t at = line.find(" consumed ");
        // Only lines that start with "analyze" and carry a count are taken; 10 is the length of "
        // consumed ".
        if (line.rfind("analyze", 0) == 0 && at != std::string::npos) consumed.push_back(std::stoi(line.substr(at + 10)));
    }
    return consumed;
}

class Worker : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(link.SelectTransportServer(kLinkCable), 1);
        ASSERT_EQ(link.OpenLink(40), 0);
        server = servers.made.back();
    }
    void TearDown() override {
        // Global atoms are system-wide and outlive the test, so one left behind would show up in
        // the next test's atomSeen.
        link.DeleteAbortAtom();
        link.CloseLink();
        link.ReleaseTransportLink();
        theProgramState.progressDialog = nullptr;
        theTransferState.progressDialog = nullptr;
    }
    // Hands the transfer step `code` of `action` (file "UFILE.BIN" of
    // `size` bytes) to the transfer with the feeds playing.
    int Transfer(int action, int code, int size, std::vector<Feed> feeds, CProgressDlg* dialog = nullptr) {
        TransferState& t = theTransferState;
        t.action = action;
        t.stepCode = code;
        t.step = 0;
        t.index = 0;
        t.currentSize = size;
        // Both pointers start out equal. The close message clears only the program's one, and that
        // difference marks the window as closed.
        t.progressDialog = dialog;
        theProgramState.progressDialog = dialog;
        // The feeder may post before the transfer begins to wait; its messages stay in this
        // thread's queue until they are pumped.
        feeder = std::make_unique<Feeder>(folder.Path("UFILE.BIN"), host.TransferWindow(), std::move(feeds));
        TestHost::progressMessages = 0;
        int result = StartTransferAndConvert(host, "UFILE.BIN", size);
        // Read before the join and the draining below, so it counts only the messages handled
        // while the transfer was waiting.
        handledAtReturn = TestHost::progressMessages;
        feeder->Join();
        // Whatever the feeder posted after the end goes nowhere.
        MSG late;
        // Removed without being dispatched: a late message would otherwise reach the next transfer
        // as its own progress.
        while (PeekMessageA(&late, host.TransferWindow(), 0, 0, PM_REMOVE)) {
        }
        // The done event must already be signalled on return. If a successful wait resets it, the
        // SetEvent below puts the signal back for the next transfer.
        EXPECT_EQ(WaitForSingleObject(TransferDoneEvent(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
        SetEvent(TransferDoneEvent());
        return result;
    }

    ScratchDir folder;
    CurrentApplication<CDownloaderApp> current;
    TestHost host{folder.Dir()};
    RecordingServers servers;
    TransportLink& link = TheTransportLink();
    RecordingServer* server = nullptr;
    std::unique_ptr<Feeder> feeder;
    int handledAtReturn = 0;
};

// Tests append a "complete" line with the number of consumed bytes at which the file counts as
// finished.
const char kTransferStep[] = "steps 1\ncommand 0 5 10000 100 - UFILE.BIN\nanalyze 0 2\n";
}  // namespace

TEST_F(Worker, AnArrivingFileIsAnalysedInChunksOfAtLeast4096BytesAndOnceAfterItsEnd) {
    StandInSetEngineScript((std::string(kTransferStep) + "complete 10000\n").c_str());
    std::vector<Feed> feeds;
    for (int i = 0; i < 10; ++i) feeds.push_back({1000, TransferRunning, 30});
    feeds.push_back({0, TransferFileComplete, 0});
    EXPECT_EQ(Transfer(kActionDownload, kStepXmodem, 10000, feeds), 0);
    std::vector<int> consumed = ConsumedAtAnalyses();
    ASSERT_GE(consumed.size(), 1u);
    EXPECT_EQ(consumed.back(), 10000);
    int previous = 0;
    // The last analysis is left out because it takes whatever remains. After one at 6000, for
    // example, only 4000 bytes are left, fewer than 4096. How many analyses run depends on thread
    // timing, so their number is not checked.
    for (size_t i = 0; i + 1 < consumed.size(); ++i) {
        EXPECT_GE(consumed[i] - previous, 4096) << i;
        previous = consumed[i];
    }
    EXPECT_EQ(server->target, folder.Path("UFILE.BIN"));
}

TEST_F(Worker, ASmallFileIsAnalysedOnceAfterItsEnd) {
    StandInSetEngineScript((std::string(kTransferStep) + "complete 3000\n").c_str());
    EXPECT_EQ(Transfer(kActionDownload, kStepXmodem, 3000,
                       {{1000, TransferRunning, 20}, {2000, TransferRunning, 20}, {0, TransferFileComplete, 0}}),
              0);
    // The totals 1000 and 3000 both stay below 4096, so nothing is analysed until the file has
    // ended.
    EXPECT_EQ(ConsumedAtAnalyses(), std::vector<int>{3000});
}

TEST_F(Worker, ABatchWaitsPastTheEndOfEachFileUntilItsOwnEnd) {
    StandInSetEngineScript("steps 1\ncommand 0 6 0 0 -\n");
    // The 150 ms after the first file's end give a wait that wrongly stopped there time to return
    // before the batch's end is posted.
    std::vector<Feed> feeds = {{100, TransferRunning, 10}, {0, TransferFileComplete, 150}, {0, TransferBatchComplete, 0}};
    EXPECT_EQ(Transfer(kActionFileList, kStepYmodem, 0, feeds), 0);
    // The server was told the folder, and the wait outlived the first file's end.
    EXPECT_EQ(server->target, folder.Dir());
    // Running, file complete and batch complete; a return at the file's end would give 2.
    EXPECT_EQ(handledAtReturn, 3);
}

// Our own stop leaves the header the step asked for, so its abort ends like
// a transfer whose bytes all arrived (-605); an abort we did not cause and
// any other failure keep their codes.
TEST_F(Worker, ATransferWithoutSizeIsStoppedPast70Bytes) {
    struct Case {
        const char* what;
        std::vector<Feed> feeds;
        // One entry per feed. With 50 bytes the atom is still down; 50 + 30 = 80 is past 70 and
        // raises it, and it stays up through the last feed.
        std::vector<bool> atomSeen;
        int result;
    };
    const Case cases[] = {
        {"stopped by us, then aborted",
         {{50, TransferRunning, 50}, {30, TransferRunning, 50}, {0, TransferAborted, 0}},
         {false, true, true},
         ClosingHandshakeFailed},
        {"stopped by us, then failed",
         {{50, TransferRunning, 50}, {30, TransferRunning, 50}, {0, TransferFailed, 0}},
         {false, true, true},
         TransferFailed},
        {"aborted before its header was in", {{50, TransferRunning, 50}, {0, TransferAborted, 0}}, {false, false},
         TransferAborted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInSetEngineScript("steps 1\ncommand 0 6 0 0 -\n");
        // The feeder appends, so a file left by the previous case would make the first 50 bytes
        // land behind its 80.
        std::remove(folder.Path("UFILE.BIN").c_str());
        EXPECT_EQ(Transfer(kActionFileList, kStepYmodem, 0, c.feeds), c.result);
        EXPECT_EQ(feeder->atomSeen, c.atomSeen);
        // Otherwise the next case would find the atom up at its first feed.
        link.DeleteAbortAtom();
    }
}

TEST_F(Worker, ClosingTheProgressWindowGivesOneMoreAnalysisThenEnds) {
    struct Case {
        const char* complete;
        int result;
    };
    const Case cases[] = {
        {"complete 99999\n", -1},  // the last analysis did not finish the file
        {"complete 1000\n", 0},    // it did
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        DeleteFileA(folder.Path("UFILE.BIN").c_str());
        StandInSetEngineScript((std::string(kTransferStep) + c.complete).c_str());
        CProgressDlg progress(IDS_DUMPING_MEMORY, nullptr);
        // The 1000 bytes are too few for an analysis while the file arrives, so the single one
        // expected below comes from closing the window.
        std::vector<Feed> feeds = {{1000, TransferRunning, 100}, {0, 0, 50, true}, {0, TransferFileComplete, 0}};
        // The same feeds give both results; only the size at which the script calls the file
        // finished differs, 99999 against 1000.
        EXPECT_EQ(Transfer(kActionDownload, kStepXmodem, 10000, feeds, &progress), c.result);
        EXPECT_EQ(ConsumedAtAnalyses(), std::vector<int>{1000});
    }
}

TEST_F(Worker, AnEngineErrorEndsConversionAndAbortsTheTransferOnlyWhenRawFilesGo) {
    for (bool removeRawFiles : {false, true}) {
        SCOPED_TRACE(removeRawFiles);
        link.DeleteAbortAtom();
        DeleteFileA(folder.Path("UFILE.BIN").c_str());
        host.removeRawFiles = removeRawFiles;
        StandInSetEngineScript("steps 1\ncommand 0 5 10000 100 - UFILE.BIN\nanalyze 0 19\n");
        // The first 5000 bytes exceed 4096 and bring on the analysis that fails with 19. The 200
        // ms let the worker react before the atom is looked up.
        std::vector<Feed> feeds = {{5000, TransferRunning, 200}, {5000, TransferRunning, 0}, {0, TransferFileComplete, 0}};
        // The engine's error is the result in both runs, even where the transfer goes on to its
        // end.
        EXPECT_EQ(Transfer(kActionDownload, kStepXmodem, 10000, feeds), 19);
        EXPECT_EQ(feeder->atomSeen[0], removeRawFiles);
        // The second 5000 bytes would be enough for another analysis, but none follows the error.
        EXPECT_EQ(ConsumedAtAnalyses().size(), 1u);
    }
}

TEST_F(Worker, TheWorkersWriteFailureBecomesTheResult) {
    // The analysis itself succeeds with 0, but its piece names a file outside the folder, which
    // cannot be opened. That error replaces the result of a transfer whose bytes all arrived.
    StandInSetEngineScript("steps 1\ncommand 0 5 3000 100 - UFILE.BIN\nanalyze 0 0 ..\\BAD.B 0 abc\n");
    EXPECT_EQ(Transfer(kActionDownload, kStepXmodem, 3000, {{3000, TransferRunning, 20}, {0, TransferFileComplete, 0}}),
              IDS_CANNOT_OPEN_FILE);
}
