#pragma once
// The RINEX-to-raw conversion run without a window: one conversion job per
// file set (RINEX inputs, B-, E- and S-File outputs), polled while its
// progress and messages go to the status window and that window's Cancel
// buttons are watched; then the outputs produced, the job's final status,
// the log append and the end of the run. It shares the raw-to-RINEX run's
// way to the status window and its rules (raw_conversion_run.h).
#include <map>
#include <string>
#include <vector>

#include "raw_conversion_run.h"
#include "rinex_file_sets.h"

// Everything a run needs, copied from the page on its own thread before
// the run starts.
struct RinexRunInput {
    RinexToRawOptions options;
    std::vector<RinBvnFilesData> sets;  // in the order they are converted
    std::string logPath;
    std::map<int, std::string> texts;   // string-table texts by number (kRinexRunTextIds)
};

extern const int kRinexRunTextIds[];
extern const int kRinexRunTextCount;

// Neither system in use: no B- and no E-File this run.
RinexToRawOptions WithRinexSystemRules(RinexToRawOptions options);

// Runs the whole conversion of `input`, reporting through `status`.
void RunRinexToRaw(const RinexRunInput& input, RawRunStatus& status, const RawRunJobs& jobs);
