// A job used from two threads: Start on the caller's thread or a worker of
// its own, the locks between the worker and the polling caller, and
// destruction while the worker still runs. The runs are the tests' own.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "afx_app.h"
#include "engine_message_id.h"
#include "main_app.h"
#include "message_text.h"
#include "rinex_data_conver.h"

namespace {
// What a run saw, for the test to check afterwards.
struct RunRecord {
    DWORD threadId = 0;
    CWinApp* app = nullptr;
    int status = 0;
    int abort = 0;
    float storedTotal = 0.0f;
    int group = -1;
    float percent = -1.0f;
};
RunRecord g_record;
int g_runResult = 1;

int RecordingRun(RinexDataConverA& job) {
    g_record.threadId = GetCurrentThreadId();
    g_record.app = AfxGetApp();
    g_record.status = job.GetStatus();
    g_record.abort = job.GetAbort();
    job.SetTotalProgress(50.0f);  // a stored value in range reads back as is
    job.GetGroupProgress(&g_record.group, &g_record.percent);
    job.SetStatus(g_runResult ? 0 : kMsgOpenBFile, "");
    return g_runResult;
}

// A bound on a polling loop, so that a fault fails the test instead of
// hanging it.
class Deadline {
public:
    Deadline() : end_(std::chrono::steady_clock::now() + std::chrono::seconds(20)) {}
    bool Passed() const { return std::chrono::steady_clock::now() > end_; }

private:
    std::chrono::steady_clock::time_point end_;
};

// Polls the status as the converter program does (without sleeping), calling
// `poll` on each turn, until it leaves -1; false when the deadline passes
// first.
template <class Poll>
bool PollUntilFinished(RinBase& job, Poll poll) {
    Deadline deadline;
    while (job.GetStatus() == -1) {
        if (deadline.Passed()) return false;
        poll();
    }
    return true;
}

bool WaitUntilFinished(RinBase& job) {
    return PollUntilFinished(job, [] {});
}

// Prepares a finished job's status, progress and abort flag so that Start
// must visibly reset them.
void MakeStale(RinexBaseA& job) {
    job.SetStatus(kMsgAborted, "old text");
    job.SetTotalProgress(100.0f);
    job.SetGroupProgress(4, 80.0f);
    job.SetAbort(1);
}
}  // namespace

TEST(RinexJobStart, SynchronousStartRunsOnTheCallersThreadInTheLibraryContext) {
    for (int result : {1, 0}) {
        g_record = RunRecord();
        g_runResult = result;
        RinexDataConverA job(RecordingRun);
        RinexBaseA& api = job;
        MakeStale(api);
        EXPECT_EQ(result, api.Start(0)) << "the run's own result";
        EXPECT_EQ(GetCurrentThreadId(), g_record.threadId);
        EXPECT_EQ(&TranzolibApp(), g_record.app);
        EXPECT_EQ(-1, g_record.status) << "status reset before the run";
        EXPECT_EQ(0, g_record.abort);
        EXPECT_EQ(0, g_record.group);
        EXPECT_EQ(0.0f, g_record.percent);
        EXPECT_EQ(50.0f, api.GetTotalProgress());
        EXPECT_STREQ("", api.GetStatusText());
    }
    EXPECT_NE(&TranzolibApp(), AfxGetApp()) << "the caller's own context is back";
}

TEST(RinexJobStart, AsynchronousStartRunsOnAThreadOfItsOwn) {
    g_record = RunRecord();
    g_runResult = 1;
    RinexDataConverA job(RecordingRun);
    RinexBaseA& api = job;
    MakeStale(api);
    ASSERT_NE(0, api.Start(1));
    ASSERT_TRUE(WaitUntilFinished(api));
    EXPECT_EQ(0, api.GetStatus());
    EXPECT_NE(0u, g_record.threadId);
    EXPECT_NE(GetCurrentThreadId(), g_record.threadId);
    EXPECT_EQ(&TranzolibApp(), g_record.app) << "the worker runs in the library's context";
    EXPECT_EQ(-1, g_record.status);
    EXPECT_EQ(0, g_record.abort);
}

namespace {
std::atomic<bool> g_release{false};

int RunUntilReleased(RinexDataConverA& job) {
    while (!g_release) Sleep(1);
    job.SetStatus(0, "");
    return 1;
}
}  // namespace

TEST(RinexJobStart, SecondStartIsRefusedWhileTheWorkerRuns) {
    g_release = false;
    RinexDataConverA job(RunUntilReleased);
    RinexBaseA& api = job;
    ASSERT_NE(0, api.Start(1));
    EXPECT_EQ(0, api.Start(1)) << "one worker at a time";
    EXPECT_EQ(0, api.Start(0));
    EXPECT_EQ(-1, api.GetStatus());
    g_release = true;
    ASSERT_TRUE(WaitUntilFinished(api));
    api.SetStatus(kMsgAborted, "");
    EXPECT_EQ(1, api.Start(0)) << "a finished job may be started again";
    EXPECT_EQ(0, api.GetStatus());
}

namespace {
int ThrowingRun(RinexDataConverA&) { throw std::runtime_error("file exception"); }
}  // namespace

TEST(RinexJobStart, ExceptionInTheRunEndsItWithUnknownError) {
    for (int async : {0, 1}) {
        RinexDataConverA job(ThrowingRun);
        RinexBaseA& api = job;
        int started = api.Start(async);
        ASSERT_TRUE(WaitUntilFinished(api));
        EXPECT_EQ(async ? 1 : 0, started);
        EXPECT_EQ(kMsgUnknownError, api.GetStatus());
        EXPECT_EQ(MessageText(kMsgUnknownError), api.GetStatusText());
    }
}

TEST(RinexJobStart, TheLibrarysRunReleasesAPollingCaller) {
    RinexDataConverA job;
    RinexBaseA& api = job;
    api.Start(1);
    EXPECT_TRUE(WaitUntilFinished(api));
}

// ---- Two threads ----

namespace {
constexpr int kLineCount = 5000;

int AppendingRun(RinexDataConverA& job) {
    char line[32];
    for (int i = 0; i < kLineCount; ++i) {
        std::snprintf(line, sizeof line, "line %d", i);
        job.AddMessage(line);
        job.SetGroupProgress(i, static_cast<float>(i));
        if (i % 64 == 0) Sleep(0);
    }
    job.SetStatus(0, "");
    return 1;
}
}  // namespace

TEST(RinexJobThreads, CallerDrainsEveryLineTheWorkerAppends) {
    RinexDataConverA job(AppendingRun);
    RinexBaseA& api = job;
    ASSERT_NE(0, api.Start(1));
    int next = 0;  // number of the line expected next
    char line[520];
    bool inOrder = true;
    bool progressConsistent = true;
    auto drain = [&] {
        while (api.PopMessage(line, sizeof line)) {
            if (("line " + std::to_string(next)) != line) inOrder = false;
            ++next;
        }
    };
    ASSERT_TRUE(PollUntilFinished(api, [&] {
        int group = 0;
        float percent = 0.0f;
        api.GetGroupProgress(&group, &percent);
        if (static_cast<float>(group) != percent) progressConsistent = false;
        drain();
    }));
    drain();
    EXPECT_EQ(0, api.GetStatus());
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(kLineCount, next) << "no line lost or doubled";
    EXPECT_TRUE(progressConsistent) << "group and percent are set and read together";
}

namespace {
constexpr int kStatusWrites = 3000;

// Writes two full-length texts by turns; a reader must never see a mixture.
int AlternatingStatusRun(RinexDataConverA& job) {
    std::string a(519, 'a');
    std::string b(519, 'b');
    for (int i = 0; i < kStatusWrites; ++i) job.SetStatus(-1, (i % 2 ? b : a).c_str());
    job.SetStatus(0, a.c_str());
    return 1;
}
}  // namespace

TEST(RinexJobThreads, StatusTextIsNeverReadHalfWritten) {
    RinexDataConverA job(AlternatingStatusRun);
    RinexBaseA& api = job;
    ASSERT_NE(0, api.Start(1));
    int torn = 0;
    ASSERT_TRUE(PollUntilFinished(api, [&] {
        std::string text = api.GetStatusText();
        if (!text.empty() && text.find_first_not_of(text[0]) != std::string::npos) ++torn;
    }));
    EXPECT_EQ(0, api.GetStatus());
    EXPECT_EQ(0, torn);
}

// ---- Destruction while the worker runs ----

namespace {
std::atomic<bool> g_workerFinished{false};

// Runs until it sees the abort flag, then keeps using the job a little
// longer, as a conversion finishing its current step would.
int RunUntilAborted(RinexDataConverA& job) {
    while (!job.GetAbort()) Sleep(1);
    Sleep(100);
    job.AddMessage("Conversion aborted.");
    job.SetStatus(kMsgAborted, "Conversion aborted.");
    g_workerFinished = true;
    return 0;
}
}  // namespace

TEST(RinexJobThreads, DestroyingARunningJobWaitsForItsWorker) {
    g_workerFinished = false;
    RinexBaseA* job = new RinexDataConverA(RunUntilAborted);
    ASSERT_NE(0, job->Start(1));
    Sleep(20);
    EXPECT_EQ(-1, job->GetStatus());
    delete job;  // slot 37
    EXPECT_TRUE(g_workerFinished) << "the destructor returned before the worker ended";
}
