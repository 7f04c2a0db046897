#pragma once
// The raw-to-RINEX conversion run without a window: one conversion job per
// file set, set up from the set's names, its header data and the page's
// options, started on the library's worker thread and polled while its
// progress and messages go to the status window and that window's Cancel
// buttons are watched; then the outputs produced, the job's final status, the
// log append and the end of the run.
//
// The run works on a snapshot (RawRunInput) that the page takes on its own
// thread when Convert is pressed; it reaches windows only through
// RawRunStatus, whose Win32 side sends messages to the status window.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "header_data_record.h"

class RinexBaseA;

// One file set as the run converts it: full paths, "" for "no such file".
struct RawRunSet {
    std::string bFile, eFile, sFile, ionFile;               // raw inputs
    std::string obsFile, navFile, glonassNavFile, metFile;  // RINEX outputs
    dataObsNavMet headerData;
};

// The page's seven options (its container's fields of the same names).
struct RawRunOptions {
    int overwriteMode = 0;  // overwrite box index: 0 always, 1 ask, 2 never; other: the job's default
    int useGps = 1;
    int useGlonass = 1;
    int makeObs = 1;
    int makeNav = 1;
    int makeGlonassNav = 1;
    int makeMet = 1;
};

// Everything a run needs, copied from the page before the run starts.
struct RawRunInput {
    RawRunOptions options;
    std::vector<RawRunSet> sets;           // in the order they are converted
    std::string logPath;                   // the program's log file
    std::map<int, std::string> texts;      // string-table texts by number (RawRunTextIds)
};

// The string numbers a run shows: row captions, headings, results.
extern const int kRawRunTextIds[];
extern const int kRawRunTextCount;

// The run's way to the status window (and to the page's log lock). All of it
// is called on the conversion thread.
class RawRunStatus {
public:
    virtual void SetRowCaption(int row, const std::string& caption) = 0;  // row 1..4
    // Shows or hides row 1..4 (the rows show when the window opens).
    virtual void ShowRow(int /*row*/, bool /*shown*/) {}
    // Row 1..4: percent and file name; an empty name shows no percent.
    virtual void SetRow(int row, int percent, const std::string& fileName) = 0;
    virtual void AddLine(const std::string& line) = 0;
    // The one-shot flags of the window's Cancel and Cancel All buttons.
    virtual bool TestCancel() = 0;
    virtual bool TestCancelAll() = 0;
    // Appends the window's lines to the log, under the page's log lock:
    // 0, or the string number of the failure's text.
    virtual int WriteLog(const std::string& logPath) = 0;
    virtual void Finished() = 0;

protected:
    ~RawRunStatus() = default;
};

// Where jobs come from: the library's create and destroy exports, and the
// pause between two polls of a running job.
struct RawRunJobs {
    std::function<RinexBaseA*()> create;
    std::function<void(RinexBaseA*)> destroy;
    std::function<void()> pausePolling;
};

// The options with the satellite-system rules applied: no GPS, no GPS
// navigation; no GLONASS, no GLONASS navigation; neither, no observation.
RawRunOptions WithSystemRules(RawRunOptions options);

// Which of the four outputs (observation, GPS navigation, GLONASS
// navigation, meteorological) the run lists and shows for `set` under
// `options` (system rules already applied): made and named, and for the
// navigation outputs their system in use.
struct RawRunWanted {
    bool obs, nav, glonassNav, met;
};
RawRunWanted WantedOutputs(const RawRunSet& set, const RawRunOptions& options);

// The one-hot (always, ask, never) flags of an overwrite box index; false
// for an index that sets no mode (the job keeps overwriting silently).
bool OverwriteFlags(int overwriteMode, int flags[3]);

// Whether row 1 follows a new progress reading: it moved by more than one
// percentage point from the last one shown.
bool ProgressMoved(float lastShown, float now);

// The sets a Convert converts: the selected list lines in ascending order,
// or the caret line alone when none is selected (none when it is -1).
std::vector<int> SetIndexesToConvert(std::vector<int> selected, int caretLine);

// A text of `texts` by its string number; empty when the table lacked it.
std::string RunTextOf(const std::map<int, std::string>& texts, int id);

// Moves every line queued in `job` into the status window's comment list.
void TakeJobMessages(RinexBaseA& job, RawRunStatus& status);

// Polls a started `job` until its status leaves -1: a progress reading
// that moved by more than one point goes to `showProgress` (percent,
// truncated) and drains the job's messages; Cancel and Cancel All abort the
// job. True when Cancel All was pressed.
bool PollJob(RinexBaseA& job, RawRunStatus& status, const RawRunJobs& jobs,
             const std::function<void(int percent)>& showProgress);

// What differs between the two directions in one set's job.
struct SetJobSteps {
    std::function<void(RinexBaseA&)> setUp;        // files, direction and options
    std::function<void(int percent)> showProgress; // row 1 while the job runs
    std::function<void(RinexBaseA&)> reportResults;
    // When set, receives the job's final status (left as it was when no
    // job could be made).
    int* finalStatus = nullptr;
    // When set, the file of the set that a failed job's status is about (a
    // file that could not be opened), named after the status text; empty
    // for a status about no one file.
    std::function<std::string(int status)> fileOfStatus;
};

// One set's job from creation to its end: created (a null job skips the
// set with a line), set up, started on the library's worker, polled, its
// messages and results shown, its final status text added when it failed
// (with the file it is about); freed. False when Cancel All ends the run (its line added).
bool RunSetJob(RawRunStatus& status, const RawRunJobs& jobs, const std::map<int, std::string>& texts,
               const SetJobSteps& steps);

// The end of every run: the log line, the log append under the page's
// lock, its result line, and the end.
void FinishRun(RawRunStatus& status, const std::map<int, std::string>& texts, const std::string& logPath);

// Runs the whole conversion of `input`, reporting through `status`.
void RunRawToRinex(const RawRunInput& input, RawRunStatus& status, const RawRunJobs& jobs);
