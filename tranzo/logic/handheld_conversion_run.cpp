/*
 * Converts file sets between a handheld file and RINEX, one set after another, each through a pair
 * of temporary raw files. One stage is an outside converter on its own thread, polled here until
 * it ends; the other is a job run by RunSetJob, and the direction decides which comes first. One
 * run object serves all sets of a run, so each Convert overwrites the state of the set before.
 * Convert returns true to go on to the next set, even after a failure, and false to end the run;
 * FinishRun is called either way.
 */
#include "handheld_conversion_run.h"

#include "path_names.h"
#include "rinex_base.h"
#include "tranzo_ids.h"

const char kHandheldRowCaption[] = "Terrak";

namespace {
// Result of an outside stage that could not start (as without the library).
constexpr int kNoOutsideWorker = -1;

// Rows of the handheld-to-RINEX run: obs, nav and met output.
constexpr int kObsRow = 1;
constexpr int kNavRow = 2;
constexpr int kMetRow = 3;

// The set's two temporary raw files; whatever the outcome, the files named
// are gone when the set ends.
class TemporaryRawFiles {
public:
    TemporaryRawFiles(const HandheldRunServices& services, const std::string& directory) : services_(services) {
        bFile = services.temporaryName(directory);
        eFile = services.temporaryName(directory);
    }
    // The names are kept after Remove, so the destructor asks for the same files again after an
    // explicit call. removeFile must therefore accept a path whose file is gone or was never
    // written. An empty name is skipped, which lets a caller drop a file by clearing its name.
    ~TemporaryRawFiles() { Remove(); }
    TemporaryRawFiles(const TemporaryRawFiles&) = delete;
    TemporaryRawFiles& operator=(const TemporaryRawFiles&) = delete;

    void Remove() {
        for (const std::string* name : {&bFile, &eFile})
            if (!name->empty()) services_.removeFile(*name);
    }

    std::string bFile, eFile;

private:
    const HandheldRunServices& services_;
};

// The directory the temporary files go to: that of the first output, or,
// when it is not named, that of the first output that is (never the
// process's current directory by accident).
std::string TemporaryDirectory(const InputOutputFiles& files) {
    for (const std::string& output : files.outputs)
        if (!output.empty()) return GetPathDir(output.c_str());
    return std::string();
}

// An outside stage from start to result; `*cancelAll` set when Cancel All
// was pressed during it.
int RunOutsideStage(const std::function<std::unique_ptr<OutsideWorker>(HandheldConvertRequest&)>& start,
                    HandheldConvertRequest& request, RawRunStatus& status, const RawRunJobs& jobs,
                    const std::function<void(int)>& showProgress, bool* cancelAll) {
    // An unset start function counts the same as one that returns null. The caller then takes its
    // ordinary failure branch, with *cancelAll untouched, so the caller must start it as false.
    std::unique_ptr<OutsideWorker> worker = start ? start(request) : nullptr;
    if (!worker) return kNoOutsideWorker;
    *cancelAll = PollOutsideWorker(*worker, request, status, jobs, showProgress);
    // Polling returns only after Ended() is true, so the exit code is valid here. The worker is
    // destroyed on return, while the request it used still lives in the caller.
    return worker->ExitCode();
}

void SetOverwrite(RinexBaseA& job, int overwriteMode) {
    int flags[3];
    if (OverwriteFlags(overwriteMode, flags)) job.SetOverwriteMode(flags[0], flags[1], flags[2]);
}

class HandheldToRinexSetRun {
public:
    HandheldToRinexSetRun(const HandheldToRinexRunInput& input, RawRunStatus& status, const RawRunJobs& jobs,
                          const HandheldRunServices& services)
        : input_(input), status_(status), jobs_(jobs), services_(services) {}

    // Converts one set; false when Cancel All ends the run.
    bool Convert(const InputOutputAdditionalData& set);

private:
    std::string Text(int id) const { return RunTextOf(input_.texts, id); }
    std::string Output(int slot) const { return set_.files.outputs[slot]; }
    std::string OutputName(int slot) const { return GetPathFileName(Output(slot).c_str()); }
    void ShowSet();
    void SetUp(RinexBaseA& job, const TemporaryRawFiles& temporary) const;
    void ReportResults(RinexBaseA& job);

    const HandheldToRinexRunInput& input_;
    RawRunStatus& status_;
    const RawRunJobs& jobs_;
    const HandheldRunServices& services_;
    InputOutputAdditionalData set_;
    bool obs_ = false, nav_ = false, met_ = false;
};

bool HandheldToRinexSetRun::Convert(const InputOutputAdditionalData& set) {
    set_ = set;
    const HandheldOptions& options = input_.options;
    // An output is made only when its option is on and it has a name. Met is slot 3 and row 3,
    // whereas obs and nav are slots 0 and 1 but rows 1 and 2.
    obs_ = options.makeObs && !Output(0).empty();
    nav_ = options.makeNav && !Output(1).empty();
    met_ = options.makeMet && !Output(3).empty();
    ShowSet();

    TemporaryRawFiles temporary(services_, TemporaryDirectory(set_.files));
    // The B-File name is kept for obs alone, the E-File name for obs or nav. With nav only, bFile
    // becomes "" and eFile stays, so the converter, the job and the cleanup all see the same
    // choice.
    if (!obs_) temporary.bFile.clear();
    if (!obs_ && !nav_) temporary.eFile.clear();

    // The worker thread uses this request in place, so it must stay in this frame until
    // RunOutsideStage has seen the worker end.
    HandheldConvertRequest request(temporary.bFile, temporary.eFile, set_.files.inputs[0], 0, 0,
                                   options.overwriteMode);
    bool cancelAll = false;
    // A reported 60 shows as 30. It goes to the obs row, or to the nav row when obs is not made;
    // with met alone no row moves in this stage.
    const int result = RunOutsideStage(services_.startToRaw, request, status_, jobs_, [this](int percent) {
        if (obs_) status_.SetRow(kObsRow, FirstStagePercent(percent), OutputName(0));
        else if (nav_) status_.SetRow(kNavRow, FirstStagePercent(percent), OutputName(1));
    }, &cancelAll);
    const std::string message = services_.messageText ? services_.messageText(result) : std::string();
    // Any nonzero result drops the raw files at once. Without Cancel All the library's text is
    // logged and true is returned, so the next set is still tried.
    if (result != 0) {
        temporary.Remove();
        if (cancelAll) {
            status_.AddLine(Text(IDS_CANCEL_ALL_PRESSED));
            return false;
        }
        status_.AddLine(message);
        return true;
    }

    SetJobSteps steps;
    // temporary is captured by reference, so the steps must not be used once Convert has returned.
    steps.setUp = [this, &temporary](RinexBaseA& job) { SetUp(job, temporary); };
    steps.showProgress = [this](int percent) {
        if (obs_) status_.SetRow(kObsRow, SecondStagePercent(percent), OutputName(0));
    };
    steps.reportResults = [this](RinexBaseA& job) { ReportResults(job); };
    return RunSetJob(status_, jobs_, input_.texts, steps);
}

void HandheldToRinexSetRun::ShowSet() {
    status_.AddLine("");
    status_.AddLine(Text(IDS_INPUT_FILES));
    status_.AddLine(set_.files.inputs[0]);
    status_.AddLine(Text(IDS_OUTPUT_FILES));
    const struct {
        bool wanted;
        int row, slot;
    } rows[] = {{obs_, kObsRow, 0}, {nav_, kNavRow, 1}, {met_, kMetRow, 3}};
    for (const auto& row : rows) {
        if (!row.wanted) continue;
        status_.SetRow(row.row, 0, OutputName(row.slot));
        status_.AddLine(Output(row.slot));
    }
    status_.AddLine("");
}

void HandheldToRinexSetRun::SetUp(RinexBaseA& job, const TemporaryRawFiles& temporary) const {
    job.SetDirection(kRawToRinex);
    // Position gives each name its meaning, so unused slots are passed as "" rather than left out;
    // met has to stay at index 3.
    const char* inputs[4] = {temporary.bFile.c_str(), temporary.eFile.c_str(), "", ""};
    const char* outputs[4] = {set_.files.outputs[0].c_str(), set_.files.outputs[1].c_str(), "",
                              set_.files.outputs[3].c_str()};
    job.AddGroupFiles(inputs, outputs);
    HandHeaderDataToJob(set_.headerData, job);
    job.SetUseGps(1);
    job.SetUseGlonass(0);
    SetOverwrite(job, input_.options.overwriteMode);
    job.SetMakeRinex(obs_ ? 1 : 0, nav_ ? 1 : 0, input_.options.makeGlonassNav, met_ ? 1 : 0);
}

void HandheldToRinexSetRun::ReportResults(RinexBaseA& job) {
    int results[4] = {0, 0, 0, 0};
    // Results come back by output slot, so results[3] belongs to met; results[2] has no row here.
    job.GetRinexResults(&results[0], &results[1], &results[2], &results[3], -1);
    const struct {
        int result, row, slot, caption;
    } rows[] = {{results[0], kObsRow, 0, IDS_OBS_FILE},
                {results[1], kNavRow, 1, IDS_NAV_FILE},
                {results[3], kMetRow, 3, IDS_MET_FILE}};
    for (const auto& row : rows) {
        if (!row.result) continue;
        status_.SetRow(row.row, 100, OutputName(row.slot));
        status_.AddLine(Text(row.caption) + " " + Output(row.slot) + "  " + Text(IDS_OKAY));
    }
}

class RinexToHandheldSetRun {
public:
    RinexToHandheldSetRun(const RinexToHandheldRunInput& input, RawRunStatus& status, const RawRunJobs& jobs,
                          const HandheldRunServices& services)
        : input_(input), status_(status), jobs_(jobs), services_(services) {}

    // Converts one set; false when Cancel All ends the run.
    bool Convert(const InputOutputFiles& set);

private:
    std::string Text(int id) const { return RunTextOf(input_.texts, id); }
    std::string HandheldName() const { return GetPathFileName(set_.outputs[0].c_str()); }
    void SetUp(RinexBaseA& job, const TemporaryRawFiles& temporary) const;

    const RinexToHandheldRunInput& input_;
    RawRunStatus& status_;
    const RawRunJobs& jobs_;
    const HandheldRunServices& services_;
    InputOutputFiles set_;
};

bool RinexToHandheldSetRun::Convert(const InputOutputFiles& set) {
    set_ = set;
    status_.AddLine("");
    status_.AddLine(Text(IDS_INPUT_FILES));
    status_.AddLine(set_.inputs[0]);
    status_.AddLine(set_.inputs[1]);
    status_.AddLine(Text(IDS_OUTPUT_FILES));
    status_.AddLine(set_.outputs[0]);
    // A set without a handheld name is logged but not converted, and the run goes on.
    // RinexToHandheldSet gives such a set for a file that passes none of its checks.
    if (set_.outputs[0].empty()) return true;
    status_.AddLine("");

    TemporaryRawFiles temporary(services_, GetPathDir(set_.outputs[0].c_str()));
    // RunSetJob's return value is used only to tell whether the run goes on; how the job ended
    // comes through finalStatus.
    int jobStatus = kStatusRunning;
    SetJobSteps steps;
    steps.setUp = [this, &temporary](RinexBaseA& job) { SetUp(job, temporary); };
    steps.showProgress = [this](int percent) { status_.SetRow(1, FirstStagePercent(percent), HandheldName()); };
    steps.reportResults = [](RinexBaseA&) {};
    steps.finalStatus = &jobStatus;
    if (!RunSetJob(status_, jobs_, input_.texts, steps)) return false;
    // Without finished raw files the outside converter has nothing to read, so the set ends here
    // and the destructor of temporary does the cleanup.
    if (jobStatus != kStatusDone) return true;

    HandheldConvertRequest request(temporary.bFile, temporary.eFile, set_.outputs[0], 0, 0,
                                   input_.options.overwriteMode);
    bool cancelAll = false;
    const int result = RunOutsideStage(services_.startFromRaw, request, status_, jobs_, [this](int percent) {
        status_.SetRow(1, SecondStagePercent(percent), HandheldName());
    }, &cancelAll);
    // This has to wait until RunOutsideStage returns, because the converter reads these files
    // while it runs.
    temporary.Remove();
    const std::string message = services_.messageText ? services_.messageText(result) : std::string();
    if (result != 0) {
        if (cancelAll) {
            status_.AddLine(Text(IDS_CANCEL_ALL_PRESSED));
            return false;
        }
        status_.AddLine(message);
        return true;
    }
    status_.SetRow(1, 100, HandheldName());
    return true;
}

void RinexToHandheldSetRun::SetUp(RinexBaseA& job, const TemporaryRawFiles& temporary) const {
    const char* inputs[4] = {set_.inputs[0].c_str(), set_.inputs[1].c_str(), "", ""};
    const char* outputs[4] = {temporary.bFile.c_str(), temporary.eFile.c_str(), "", ""};
    job.AddGroupFiles(inputs, outputs);
    job.SetDirection(kRinexToRaw);
    job.SetUseGps(1);
    job.SetUseGlonass(0);
    SetOverwrite(job, input_.options.overwriteMode);
    job.SetMakeRaw(1, 1, 1);
}
}  // namespace

// Whole-number division drops the half: 75 gives 37, and 100 gives 50, where the second stage
// begins.
int FirstStagePercent(int percent) { return percent / 2; }

// 0 gives 50, 75 gives 37 + 50 = 87 and 100 gives 100, so the bar does not step back between
// stages.
int SecondStagePercent(int percent) { return percent / 2 + 50; }

bool PollOutsideWorker(OutsideWorker& worker, HandheldConvertRequest& request, RawRunStatus& status,
                       const RawRunJobs& jobs, const std::function<void(int percent)>& showProgress) {
    // Only a shown value replaces lastShown, so small steps add up until they are large enough to
    // show.
    int lastShown = 0;
    bool cancelAll = false;
    for (;;) {
        const int progress = ReadShared(request.progress);
        if (ProgressMoved(static_cast<float>(lastShown), static_cast<float>(progress))) {
            lastShown = progress;
            showProgress(progress);
        }
        // This is the loop's only exit. Cancelling merely sets the abort flag and the waiting goes
        // on, because the converter may still use the request. Progress is read before this test,
        // so a worker that has already ended still gets one reading.
        if (worker.Ended()) break;
        if (status.TestCancel()) WriteShared(request.abortFlag, 1);
        if (status.TestCancelAll()) {
            WriteShared(request.abortFlag, 1);
            cancelAll = true;
        }
        if (jobs.pausePolling) jobs.pausePolling();
    }
    return cancelAll;
}

void RunHandheldToRinex(const HandheldToRinexRunInput& input, RawRunStatus& status, const RawRunJobs& jobs,
                        const HandheldRunServices& services) {
    status.SetRowCaption(kObsRow, RunTextOf(input.texts, IDS_OBS_FILE));
    status.SetRowCaption(kNavRow, RunTextOf(input.texts, IDS_NAV_FILE));
    status.SetRowCaption(kMetRow, RunTextOf(input.texts, IDS_MET_FILE));
    status.ShowRow(4, false);
    HandheldToRinexSetRun run(input, status, jobs, services);
    for (const InputOutputAdditionalData& set : input.sets)
        if (!run.Convert(set)) break;
    FinishRun(status, input.texts, input.logPath);
}

void RunRinexToHandheld(const RinexToHandheldRunInput& input, RawRunStatus& status, const RawRunJobs& jobs,
                        const HandheldRunServices& services) {
    status.SetRowCaption(1, kHandheldRowCaption);
    // This direction has one output per set, so row 1 carries both stages and the other rows are
    // hidden.
    for (int row = 2; row <= 4; ++row) status.ShowRow(row, false);
    RinexToHandheldSetRun run(input, status, jobs, services);
    for (const InputOutputFiles& set : input.sets)
        if (!run.Convert(set)) break;
    FinishRun(status, input.texts, input.logPath);
}
