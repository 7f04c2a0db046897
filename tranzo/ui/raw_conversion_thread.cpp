#include "raw_conversion_thread.h"

#include "conversion_status_dialog.h"
#include "program_paths.h"
#include "system_queries.h"
#include "tranzo_ids.h"
#include "tranzolib.h"

namespace {
// Pause between two polls of a running job, ms: the job's worker gets the
// processor and the status window at most ~100 sends a second.
constexpr DWORD kPollPauseMs = 10;

// The run's way to the status window: every call is a message sent to it,
// so its controls are only ever touched by the GUI thread.
class StatusWindowMessages : public RawRunStatus {
public:
    StatusWindowMessages(HWND window, CSemaphore* logLock) : window_(window), logLock_(logLock) {}

    void SetRowCaption(int row, const std::string& caption) override {
        Send(WM_STATUS_ROWCAPTION, static_cast<WPARAM>(row), caption.c_str());
    }
    void ShowRow(int row, bool shown) override {
        SendMessageA(window_, WM_STATUS_SHOWROW, static_cast<WPARAM>(row), shown ? 1 : 0);
    }
    void SetRow(int row, int percent, const std::string& fileName) override {
        Send(WM_STATUS_ROW1 + static_cast<UINT>(row - 1), static_cast<WPARAM>(percent), fileName.c_str());
    }
    void AddLine(const std::string& line) override { SendStatusLine(window_, line.c_str()); }
    bool TestCancel() override { return SendMessageA(window_, WM_STATUS_TESTCANCEL, 0, 0) != 0; }
    // A status window that is gone (its page was destroyed) cancels all.
    bool TestCancelAll() override {
        return SendMessageA(window_, WM_STATUS_TESTCANCELALL, 0, 0) != 0 || !IsWindow(window_);
    }
    int WriteLog(const std::string& logPath) override {
        CSingleLock hold(logLock_, TRUE);
        if (!IsWindow(window_)) return IDS_WRITE_ON_DISK_ERROR;
        return static_cast<int>(Send(WM_STATUS_WRITELOG, 0, logPath.c_str()));
    }
    void Finished() override { SendMessageA(window_, WM_STATUS_FINISHED, 0, 0); }

private:
    LRESULT Send(UINT message, WPARAM wParam, const char* text) {
        return SendMessageA(window_, message, wParam, reinterpret_cast<LPARAM>(text));
    }

    HWND window_;
    CSemaphore* logLock_;
};
}  // namespace

RawConversionRun::RawConversionRun(RawRunInput input, HWND statusWindow, HWND pageWindow, CSemaphore* logLock)
    : RawConversionRun(
          [input = std::move(input)](RawRunStatus& status, const RawRunJobs& jobs) {
              RunRawToRinex(input, status, jobs);
          },
          statusWindow, pageWindow, logLock) {}

RawConversionRun::RawConversionRun(Body body, HWND statusWindow, HWND pageWindow, CSemaphore* logLock)
    : body_(std::move(body)), statusWindow_(statusWindow), pageWindow_(pageWindow), logLock_(logLock) {}

RawConversionRun::~RawConversionRun() {
    if (!thread_) return;
    // The thread may be waiting in a send to one of this thread's windows.
    HANDLE thread = thread_->m_hThread;
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void RawConversionRun::Start() {
    if (GetPlatformId() != 0) {
        thread_.reset(AfxBeginThread(ThreadEntry, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        if (thread_) {
            thread_->m_bAutoDelete = FALSE;
            thread_->ResumeThread();
            return;
        }
    }
    Run();
}

UINT RawConversionRun::ThreadEntry(LPVOID run) {
    static_cast<RawConversionRun*>(run)->Run();
    return 0;
}

void RawConversionRun::Run() {
    StatusWindowMessages status(statusWindow_, logLock_);
    RawRunJobs jobs;
    jobs.create = [] { return CreateRinexBaseA(); };
    jobs.destroy = [](RinexBaseA* job) { DestroyRinexBaseA(job); };
    jobs.pausePolling = [] { Sleep(kPollPauseMs); };
    body_(status, jobs);
    PostMessageA(pageWindow_, WM_RAW_RUN_ENDED, 0, reinterpret_cast<LPARAM>(this));
}

std::map<int, std::string> LoadRunTexts(const int* ids, int count) {
    std::map<int, std::string> texts;
    for (int i = 0; i < count; ++i) texts[ids[i]] = LoadStr(static_cast<UINT>(ids[i]));
    return texts;
}

std::map<int, std::string> LoadRawRunTexts() { return LoadRunTexts(kRawRunTextIds, kRawRunTextCount); }
