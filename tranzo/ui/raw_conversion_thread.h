#pragma once
// One raw-to-RINEX conversion run on a conversion thread of its own. The
// run works on a snapshot the page took on its own thread; it reaches the
// status window only through the WM_STATUS_* messages, sent and so handled
// on the GUI thread, and tells the page that it has ended by a posted
// message. The GUI thread is never blocked by the run: it keeps handling
// the status window, its Cancel buttons and the rest of the program.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "afx_sync.h"
#include "afx_thread.h"
#include "raw_conversion_run.h"

// Posted to the page's window when a run has sent its last message to the
// status window; lParam the RawConversionRun. The page refreshes its free
// space and deletes the run.
constexpr UINT WM_RAW_RUN_ENDED = WM_USER + 40;

class RawConversionRun {
public:
    // What runs on the conversion thread: the whole run over a snapshot.
    using Body = std::function<void(RawRunStatus& status, const RawRunJobs& jobs)>;

    // `statusWindow` shows the run; `pageWindow` gets WM_RAW_RUN_ENDED;
    // `logLock` (the page's, count one) is held around the log append.
    RawConversionRun(RawRunInput input, HWND statusWindow, HWND pageWindow, CSemaphore* logLock);
    // Any other run (the RINEX-to-raw page's) on the same thread and window road.
    RawConversionRun(Body body, HWND statusWindow, HWND pageWindow, CSemaphore* logLock);
    // Waits for the conversion thread, still answering messages sent to
    // this thread's windows so the run can finish.
    ~RawConversionRun();
    RawConversionRun(const RawConversionRun&) = delete;
    RawConversionRun& operator=(const RawConversionRun&) = delete;

    // Starts the conversion thread. On a platform without threads (or when
    // no thread can be made) the run happens here, on the calling thread,
    // and Start returns when it is over.
    void Start();

private:
    static UINT ThreadEntry(LPVOID run);
    void Run();

    Body body_;
    HWND statusWindow_;
    HWND pageWindow_;
    CSemaphore* logLock_;
    std::unique_ptr<CWinThread> thread_;
};

// The run's texts from the program's string table (the language library
// first), read on the GUI thread with the snapshot.
std::map<int, std::string> LoadRawRunTexts();
// The texts of string numbers `ids[0..count)`, read the same way.
std::map<int, std::string> LoadRunTexts(const int* ids, int count);
