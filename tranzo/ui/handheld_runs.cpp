// The handheld-format pages' conversion runs that Convert starts: a status
// window of its own, a snapshot of the page taken here on the GUI thread,
// and the two-stage conversion of each set on a conversion thread
// (raw_conversion_thread.h), whose outside stages run on worker threads of
// their own through the handheld library's binding.
#include <windows.h>

#include <memory>

#include "afx_app.h"
#include "afx_thread.h"
#include "conversion_status_dialog.h"
#include "handheld_library.h"
#include "handheld_to_rinex_page.h"
#include "rinex_to_handheld_page.h"
#include "tranzo_app.h"

namespace {
// Bytes of the buffer the library's message text is asked into.
constexpr int kMessageBufferSize = 520;

// An outside converter on a class-library worker thread: created
// suspended, kept after it ends, resumed at once.
class OutsideThread : public OutsideWorker {
public:
    // The thread starts suspended so that `m_bAutoDelete` is cleared before it can run. Otherwise
    // a quick converter could end and delete its CWinThread object, leaving `thread_` dangling and
    // its handle closed. The request is passed by address and has to outlive the thread.
    OutsideThread(AFX_THREADPROC entry, HandheldConvertRequest& request) {
        thread_.reset(AfxBeginThread(entry, &request, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        if (!thread_) return;
        thread_->m_bAutoDelete = FALSE;
        thread_->ResumeThread();
    }
    // Blocks until the converter has returned, because the thread still uses the request and its
    // abort and progress fields. An owner that wants a quick end has to set the abort flag first.
    ~OutsideThread() override {
        if (thread_) WaitForSingleObject(thread_->m_hThread, INFINITE);
    }
    bool Started() const { return thread_ != nullptr; }
    // A timeout of 0 makes this a poll that returns at once.
    bool Ended() override { return WaitForSingleObject(thread_->m_hThread, 0) == WAIT_OBJECT_0; }
    // Meaningful once Ended is true; a running thread reports STILL_ACTIVE (259). The cast undoes
    // the one in the entry functions, so a result of -1 comes back as -1.
    int ExitCode() override {
        DWORD code = 0;
        GetExitCodeThread(thread_->m_hThread, &code);
        return static_cast<int>(code);
    }

private:
    std::unique_ptr<CWinThread> thread_;
};

// The library call takes the request's third path first, while FromRawEntry passes the paths in
// their plain order. The abort flag and progress go in as addresses, so both sides can use them
// during the call.
UINT ToRawEntry(LPVOID parameter) {
    auto* request = static_cast<HandheldConvertRequest*>(parameter);
    return static_cast<UINT>(CallTerrakToBravontFiles(request->third.c_str(), request->first.c_str(),
                                                      request->second.c_str(), &request->abortFlag,
                                                      &request->progress, request->overwriteMode));
}

UINT FromRawEntry(LPVOID parameter) {
    auto* request = static_cast<HandheldConvertRequest*>(parameter);
    return static_cast<UINT>(CallBravontToTerrakFiles(request->first.c_str(), request->second.c_str(),
                                                      request->third.c_str(), &request->abortFlag,
                                                      &request->progress, request->overwriteMode));
}

std::unique_ptr<OutsideWorker> StartOutside(AFX_THREADPROC entry, HandheldConvertRequest& request) {
    auto worker = std::make_unique<OutsideThread>(entry, request);
    // A worker without a thread is not handed out, since Ended and ExitCode use `thread_`
    // unchecked.
    if (!worker->Started()) return nullptr;
    return worker;
}

// Binds the run's outside steps to the real library and file system. The functions capture
// nothing, so they do not depend on the page or on the thread that calls them.
HandheldRunServices SystemServices() {
    HandheldRunServices services;
    services.startToRaw = [](HandheldConvertRequest& request) { return StartOutside(ToRawEntry, request); };
    services.startFromRaw = [](HandheldConvertRequest& request) { return StartOutside(FromRawEntry, request); };
    services.messageText = [](int result) {
        char buffer[kMessageBufferSize] = {};
        CallGetMessageError(result, buffer, kMessageBufferSize);
        // The last byte is forced to zero, so the text ends inside the buffer however much the
        // library wrote into it.
        buffer[kMessageBufferSize - 1] = '\0';
        return std::string(buffer);
    };
    // An empty string means that no name could be made. GetTempFileNameA creates the file, so it
    // is deleted and the caller gets a name with no file behind it.
    services.temporaryName = [](const std::string& directory) {
        char name[MAX_PATH + 1] = {};
        if (directory.empty() || !GetTempFileNameA(directory.c_str(), "~~~", 0, name)) return std::string();
        DeleteFileA(name);
        return std::string(name);
    };
    services.removeFile = [](const std::string& path) { DeleteFileA(path.c_str()); };
    return services;
}

std::string ProgramLogPath() {
    const auto* app = dynamic_cast<const CTRANZOApp*>(AfxGetApp());
    return app ? app->GetLogPath() : std::string();
}
}  // namespace

void CMyPropertyPage3::DoConversion() {
    // The snapshot is taken as the lambda is built, before StartRun is entered, so the run works
    // on its own copies and later edits on the page do not reach it.
    StartRun(kStatusHandheldToRinex, [input = TakeRunSnapshot()](RawRunStatus& status, const RawRunJobs& runJobs) {
        RunHandheldToRinex(input, status, runJobs, SystemServices());
    });
}

HandheldToRinexRunInput CMyPropertyPage3::TakeRunSnapshot() {
    // The options are read from the controls first, because the copy below is taken from
    // `jobs.options`.
    ReadOptions(jobs.options);
    return {jobs.options, SetsOfRun(jobs.sets), ProgramLogPath(), LoadRawRunTexts()};
}

void CMyPropertyPage4::DoConversion() {
    // As on the other page, the capture copies the input here, and the run then reads just that
    // copy.
    StartRun(kStatusRinexToHandheld, [input = TakeRunSnapshot()](RawRunStatus& status, const RawRunJobs& runJobs) {
        RunRinexToHandheld(input, status, runJobs, SystemServices());
    });
}

RinexToHandheldRunInput CMyPropertyPage4::TakeRunSnapshot() {
    // Refreshes `jobs.options` from the controls before they are copied into the run's input.
    ReadOptions(jobs.options);
    return {jobs.options, SetsOfRun(jobs.sets), ProgramLogPath(), LoadRawRunTexts()};
}
