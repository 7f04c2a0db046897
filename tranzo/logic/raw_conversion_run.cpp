/*
 * Runs a list of raw file sets through conversion jobs, one after the other, and reports to a
 * RawRunStatus. RunRawToRinex applies the system rules to the options and gives each set to a
 * single SetRun, which trims the names, lists the files and hands its own steps as callbacks to
 * RunSetJob. RunSetJob holds the job from create to destroy and waits in PollJob until it stops
 * running. A false result travels back up to end the loop, and FinishRun still writes the log.
 */
#include "raw_conversion_run.h"

#include <algorithm>
#include <cmath>

#include "engine_message_id.h"
#include "path_names.h"
#include "rinex_base.h"
#include "tranzo_ids.h"

// Every number the run looks up has to be in the text map, including the one WriteLog returns on
// failure, because RunTextOf turns a number it lacks into an empty text.
const int kRawRunTextIds[] = {IDS_CANCEL_ALL_PRESSED, IDS_OKAY,          IDS_WRITE_LOGFILE,
                              IDS_OBS_FILE,           IDS_NAV_FILE,      IDS_NAVG_FILE,
                              IDS_MET_FILE,           IDS_INPUT_FILES,   IDS_OUTPUT_FILES,
                              IDS_WRITE_ON_DISK_ERROR, IDS_NO_CONVERSION_JOB};
// Derived from the array, so a new entry needs no change here.
const int kRawRunTextCount = static_cast<int>(sizeof kRawRunTextIds / sizeof kRawRunTextIds[0]);

namespace {
// Captions of rows 1..4, the outputs in row order.
const int kRowCaptionIds[4] = {IDS_OBS_FILE, IDS_NAV_FILE, IDS_NAVG_FILE, IDS_MET_FILE};

std::string RunText(const RawRunInput& input, int id) { return RunTextOf(input.texts, id); }

// A name of blanks alone finds no other character, and erasing up to npos empties it, so it counts
// as no file.
void TrimLeft(std::string& name) { name.erase(0, name.find_first_not_of(' ')); }

// The file of a raw-to-RINEX set that could not be opened, by the job's
// status: an input that cannot be read or an output that cannot be made.
std::string FileNotOpened(const RawRunSet& set, int status) {
    switch (status) {
    case kMsgOpenBFile: return set.bFile;
    case kMsgOpenEFile: return set.eFile;
    case kMsgOpenSFile: return set.sFile;
    case kMsgOpenIonFile: return set.ionFile;
    case kMsgOpenObsFile: return set.obsFile;
    case kMsgOpenNavFile: return set.navFile;
    case kMsgOpenGlonassNavFile: return set.glonassNavFile;
    case kMsgOpenMetFile: return set.metFile;
    default: return std::string();
    }
}

// Used for one set after another. It holds references to the input, options, status and jobs,
// which must outlive it. `outputs_` points into its own `set_`, so a copy of the object would
// still point at the strings of the original.
class SetRun {
public:
    SetRun(const RawRunInput& input, const RawRunOptions& options, RawRunStatus& status, const RawRunJobs& jobs)
        : input_(input), options_(options), status_(status), jobs_(jobs) {}

    // Converts one set; false when Cancel All ends the run.
    bool Convert(RawRunSet set);

private:
    std::string Text(int id) const { return RunText(input_, id); }
    void ShowSet();
    void SetUp(RinexBaseA& job) const;
    void ReportResults(RinexBaseA& job);

    const RawRunInput& input_;
    const RawRunOptions& options_;
    RawRunStatus& status_;
    const RawRunJobs& jobs_;
    RawRunSet set_;
    // Row order, as in kRowCaptionIds: entry i belongs to row i + 1. The same order holds for
    // `wanted_` and for the results in ReportResults.
    const std::string* outputs_[4] = {};
    bool wanted_[4] = {};
};

bool SetRun::Convert(RawRunSet set) {
    set_ = std::move(set);
    for (std::string* name : {&set_.bFile, &set_.eFile, &set_.sFile, &set_.ionFile, &set_.obsFile, &set_.navFile,
                              &set_.glonassNavFile, &set_.metFile})
        TrimLeft(*name);
    // Comes after the trimming, because an output is wanted only when its name is not empty.
    const RawRunWanted wanted = WantedOutputs(set_, options_);
    const std::string* outputs[4] = {&set_.obsFile, &set_.navFile, &set_.glonassNavFile, &set_.metFile};
    const bool flags[4] = {wanted.obs, wanted.nav, wanted.glonassNav, wanted.met};
    std::copy(outputs, outputs + 4, outputs_);
    std::copy(flags, flags + 4, wanted_);
    ShowSet();

    // The callbacks capture `this`; RunSetJob calls them before it returns, while the set is still
    // in place.
    SetJobSteps steps;
    steps.setUp = [this](RinexBaseA& job) { SetUp(job); };
    steps.showProgress = [this](int percent) {
        if (options_.makeObs) status_.SetRow(1, percent, GetPathFileName(set_.obsFile.c_str()));
    };
    steps.reportResults = [this](RinexBaseA& job) { ReportResults(job); };
    steps.fileOfStatus = [this](int code) { return FileNotOpened(set_, code); };
    return RunSetJob(status_, jobs_, input_.texts, steps);
}

void SetRun::ShowSet() {
    // Also clears what the set before left behind: an output that is not wanted gets an empty
    // name.
    for (int i = 0; i < 4; ++i) status_.SetRow(i + 1, 0, wanted_[i] ? GetPathFileName(outputs_[i]->c_str()) : "");
    status_.AddLine("");
    status_.AddLine(Text(IDS_INPUT_FILES));
    for (const std::string* input : {&set_.bFile, &set_.eFile, &set_.sFile, &set_.ionFile})
        if (!input->empty()) status_.AddLine(*input);
    status_.AddLine(Text(IDS_OUTPUT_FILES));
    for (int i = 0; i < 4; ++i)
        if (wanted_[i]) status_.AddLine(*outputs_[i]);
    status_.AddLine("");
}

void SetRun::SetUp(RinexBaseA& job) const {
    job.SetDirection(kRawToRinex);
    // All eight names as they are, empty ones included: the make flags below
    // and the empty names decide together what the job writes.
    const char* inputs[4] = {set_.bFile.c_str(), set_.eFile.c_str(), set_.sFile.c_str(), set_.ionFile.c_str()};
    const char* outputs[4] = {set_.obsFile.c_str(), set_.navFile.c_str(), set_.glonassNavFile.c_str(),
                              set_.metFile.c_str()};
    job.AddGroupFiles(inputs, outputs);
    HandHeaderDataToJob(set_.headerData, job);
    // The options may hold any non-zero value for yes; the job is given 1 or 0.
    job.SetUseGps(options_.useGps != 0 ? 1 : 0);
    job.SetUseGlonass(options_.useGlonass != 0 ? 1 : 0);
    int flags[3];
    // When the index sets no mode, `flags` has not been filled and must not be passed on.
    if (OverwriteFlags(options_.overwriteMode, flags)) job.SetOverwriteMode(flags[0], flags[1], flags[2]);
    job.SetMakeRinex(options_.makeObs, options_.makeNav, options_.makeGlonassNav, options_.makeMet);
}

// Called after a failed or aborted job too, so outputs that were produced are still listed.
void SetRun::ReportResults(RinexBaseA& job) {
    // Zero to begin with, and a zero result leaves the row as it was.
    int results[4] = {0, 0, 0, 0};
    job.GetRinexResults(&results[0], &results[1], &results[2], &results[3], -1);
    for (int i = 0; i < 4; ++i) {
        if (!results[i]) continue;
        status_.SetRow(i + 1, 100, GetPathFileName(outputs_[i]->c_str()));
        status_.AddLine(Text(kRowCaptionIds[i]) + " " + *outputs_[i] + "  " + Text(IDS_OKAY));
    }
}
}  // namespace

std::string RunTextOf(const std::map<int, std::string>& texts, int id) {
    auto found = texts.find(id);
    return found != texts.end() ? found->second : std::string();
}

// Called while the job runs and once more after it has stopped, to collect the lines queued since
// the last progress step.
void TakeJobMessages(RinexBaseA& job, RawRunStatus& status) {
    // Bytes of the buffer a job's message lines are taken into.
    constexpr int kMessageBufferSize = 520;
    char line[kMessageBufferSize];
    while (job.PopMessage(line, kMessageBufferSize)) status.AddLine(line);
}

// Blocks the calling thread until the job is no longer running. SetAbort does not leave the loop;
// the job's status must change first.
bool PollJob(RinexBaseA& job, RawRunStatus& status, const RawRunJobs& jobs,
             const std::function<void(int percent)>& showProgress) {
    float lastShown = 0.0f;
    bool cancelAll = false;
    while (job.GetStatus() == kStatusRunning) {
        float progress = 0.0f;
        job.GetProgress(&progress);
        // Measured from the last value shown, not the last one read: after 10.0 a reading of 11.0
        // is passed over, 11.5 shows 11, and the next one must exceed 12.5. Messages are drained
        // at the same steps, so those of a job that stands still wait.
        if (ProgressMoved(lastShown, progress)) {
            lastShown = progress;
            showProgress(static_cast<int>(progress));
            TakeJobMessages(job, status);
        }
        if (status.TestCancel()) job.SetAbort(1);
        // The button's flag is one-shot, so the press is remembered here for the caller. A plain
        // Cancel is not remembered and ends just this set's job.
        if (status.TestCancelAll()) {
            job.SetAbort(1);
            cancelAll = true;
        }
        // Without a pause function the loop polls without rest.
        if (jobs.pausePolling) jobs.pausePolling();
    }
    return cancelAll;
}

RawRunOptions WithSystemRules(RawRunOptions options) {
    if (!options.useGps) options.makeNav = 0;
    if (!options.useGlonass) options.makeGlonassNav = 0;
    // WantedOutputs tests no satellite system for the observation file, so this line is what keeps
    // it out when both are off. The meteorological output stays as chosen.
    if (!options.useGps && !options.useGlonass) options.makeObs = 0;
    return options;
}

// Decides what is listed and shown. The job itself gets the options and names separately in SetUp,
// so a change to these conditions must be matched there.
RawRunWanted WantedOutputs(const RawRunSet& set, const RawRunOptions& options) {
    RawRunWanted wanted;
    wanted.obs = options.makeObs && !set.obsFile.empty();
    wanted.nav = options.makeNav && options.useGps && !set.navFile.empty();
    wanted.glonassNav = options.makeGlonassNav && options.useGlonass && !set.glonassNavFile.empty();
    wanted.met = options.makeMet && !set.metFile.empty();
    return wanted;
}

// The mode serves as the index into `flags`: 1 gives 0, 1, 0. On false `flags` is left unwritten.
bool OverwriteFlags(int overwriteMode, int flags[3]) {
    if (overwriteMode < kOverwriteAlways || overwriteMode > kOverwriteNever) return false;
    for (int i = 0; i < 3; ++i) flags[i] = (i == overwriteMode) ? 1 : 0;
    return true;
}

// A step backwards of more than one point counts as well; exactly one point does not.
bool ProgressMoved(float lastShown, float now) { return std::fabs(now - lastShown) > 1.0f; }

std::vector<int> SetIndexesToConvert(std::vector<int> selected, int caretLine) {
    if (selected.empty()) {
        if (caretLine >= 0) selected.push_back(caretLine);
        return selected;
    }
    // Sorting removes no duplicates: an index given twice is returned twice.
    std::sort(selected.begin(), selected.end());
    return selected;
}

void RunRawToRinex(const RawRunInput& input, RawRunStatus& status, const RawRunJobs& jobs) {
    auto text = [&input](int id) { return RunText(input, id); };
    for (int row = 1; row <= 4; ++row) status.SetRowCaption(row, text(kRowCaptionIds[row - 1]));

    // SetRun keeps a reference to this copy, so it must live as long as `run`.
    const RawRunOptions options = WithSystemRules(input.options);
    SetRun run(input, options, status, jobs);
    for (const RawRunSet& set : input.sets)
        if (!run.Convert(set)) break;

    // Reached after Cancel All and with an empty list of sets too, so each run writes its log and
    // signals its end.
    FinishRun(status, input.texts, input.logPath);
}

bool RunSetJob(RawRunStatus& status, const RawRunJobs& jobs, const std::map<int, std::string>& texts,
               const SetJobSteps& steps) {
    RinexBaseA* job = jobs.create();
    if (!job) {
        // The library returns no job only when memory runs out: the set is
        // skipped and the run goes on.
        status.AddLine(RunTextOf(texts, IDS_NO_CONVERSION_JOB));
        return true;
    }
    // Files, direction and options are handed over before the start, since the job then works on
    // another thread.
    steps.setUp(*job);
    job->Start(1);
    const bool cancelAll = PollJob(*job, status, jobs, steps.showProgress);
    // Fetches the lines queued after the last progress step; they would be lost once the job is
    // destroyed.
    TakeJobMessages(*job, status);
    steps.reportResults(*job);
    const int code = job->GetStatus();
    if (steps.finalStatus) *steps.finalStatus = code;
    const char* statusText = job->GetStatusText();
    // Copied into a string because the pointer comes from the job, which is destroyed on the next
    // line. A null text becomes an empty one.
    const std::string finalText = statusText ? statusText : "";
    jobs.destroy(job);

    // Cancel All ends the run even when the job had finished before it saw
    // the abort: the remaining sets are what the user cancelled.
    if (cancelAll) {
        status.AddLine(RunTextOf(texts, IDS_CANCEL_ALL_PRESSED));
        return false;
    }
    // A set that failed adds its line and still returns true, so the next set follows.
    if (code != kStatusDone) {
        // The text alone does not say which of the set's files it means.
        const std::string file = steps.fileOfStatus ? steps.fileOfStatus(code) : std::string();
        status.AddLine(file.empty() ? finalText : finalText + " " + file);
    }
    return true;
}

void FinishRun(RawRunStatus& status, const std::map<int, std::string>& texts, const std::string& logPath) {
    // Added before WriteLog, so this line is among those appended to the log; the result line
    // below comes too late for that.
    status.AddLine(RunTextOf(texts, IDS_WRITE_LOGFILE) + logPath);
    const int written = status.WriteLog(logPath);
    // Zero means success; any other value is itself the number of the text to show.
    status.AddLine(RunTextOf(texts, written == 0 ? IDS_OKAY : written));
    status.Finished();
}
