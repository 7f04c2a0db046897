#pragma once
// The handheld-format conversion runs without a window. Each file set is
// converted in two stages joined by a temporary B-File and E-File made in
// the directory of the set's first output:
//   handheld to RINEX: the outside library's converter writes the raw files
//     from the handheld file on a worker thread (0..50 %), then a conversion
//     job writes the RINEX outputs from them (50..100 %);
//   RINEX to handheld: a conversion job writes the raw files from the RINEX
//     observation and navigation files, then the outside converter writes
//     the handheld file from them.
// The temporary files are deleted when the set ends, whatever its outcome.
// The runs share the other runs' way to the status window, their job poll
// and their end (raw_conversion_run.h).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "handheld_records.h"
#include "raw_conversion_run.h"

// One outside conversion running on a worker thread of its own.
class OutsideWorker {
public:
    virtual ~OutsideWorker() = default;
    // True once the worker thread has ended (not judged by its result).
    virtual bool Ended() = 0;
    // The converter's result (the thread's exit code); valid once ended.
    virtual int ExitCode() = 0;
};

// What a run needs of the system and of the outside library.
struct HandheldRunServices {
    // Start the library's TerrakToBravontFiles / BravontToTerrakFiles on
    // `request`, which lives until the worker has ended; null when no
    // worker could be started (the stage then fails with -1).
    std::function<std::unique_ptr<OutsideWorker>(HandheldConvertRequest& request)> startToRaw;
    std::function<std::unique_ptr<OutsideWorker>(HandheldConvertRequest& request)> startFromRaw;
    // The library's text for a converter's result ("" without the library).
    std::function<std::string(int result)> messageText;
    // A unique temporary file name with the prefix "~~~" in `directory`
    // (the system makes the file; it is deleted again at once, the name
    // kept); "" when none can be made.
    std::function<std::string(const std::string& directory)> temporaryName;
    std::function<void(const std::string& path)> removeFile;
};

struct HandheldToRinexRunInput {
    HandheldOptions options;
    std::vector<InputOutputAdditionalData> sets;  // in the order they are converted
    std::string logPath;
    std::map<int, std::string> texts;  // string-table texts by number (kRawRunTextIds)
};

struct RinexToHandheldRunInput {
    HandheldOptions options;  // only overwriteMode is read
    std::vector<InputOutputFiles> sets;
    std::string logPath;
    std::map<int, std::string> texts;
};

// The caption of row 1 of a RINEX-to-handheld run (not a string-table text).
extern const char kHandheldRowCaption[];

// Percent shown for a stage's progress: stage 1 fills 0..50, stage 2 50..100
// (`percent` whole, 0..100).
int FirstStagePercent(int percent);
int SecondStagePercent(int percent);

// Polls an outside `worker` until its thread has ended: progress that moved
// by more than one point goes to `showProgress`, Cancel and Cancel All set
// the request's abort flag. True when Cancel All was pressed.
bool PollOutsideWorker(OutsideWorker& worker, HandheldConvertRequest& request, RawRunStatus& status,
                       const RawRunJobs& jobs, const std::function<void(int percent)>& showProgress);

void RunHandheldToRinex(const HandheldToRinexRunInput& input, RawRunStatus& status, const RawRunJobs& jobs,
                        const HandheldRunServices& services);
void RunRinexToHandheld(const RinexToHandheldRunInput& input, RawRunStatus& status, const RawRunJobs& jobs,
                        const HandheldRunServices& services);
