/*
 * Runs the RINEX-to-raw conversion over the input's sets, one job at a time, and reports to the
 * status window. For each set the run decides which of the B, E and S outputs are wanted, shows
 * the file names, then hands RunSetJob a group of callbacks that configure the job, show progress
 * and report results. Those callbacks read the current set through the run object, so it must stay
 * in place and unchanged while a job is under way. A cancelled run skips the remaining sets but
 * still goes through FinishRun.
 */
#include "rinex_conversion_run.h"

#include "engine_message_id.h"
#include "path_names.h"
#include "rinex_base.h"
#include "tranzo_ids.h"

const int kRinexRunTextIds[] = {IDS_CANCEL_ALL_PRESSED, IDS_OKAY,        IDS_WRITE_LOGFILE,
                                IDS_B_FILE,             IDS_E_FILE,      IDS_S_FILE,
                                IDS_INPUT_FILES,        IDS_OUTPUT_FILES, IDS_WRITE_ON_DISK_ERROR,
                                IDS_NO_CONVERSION_JOB};
// The count is computed from the array, so an id can be added above without changing it.
const int kRinexRunTextCount = static_cast<int>(sizeof kRinexRunTextIds / sizeof kRinexRunTextIds[0]);

namespace {
// Captions of rows 1..3, the outputs in row order.
const int kRowCaptionIds[3] = {IDS_B_FILE, IDS_E_FILE, IDS_S_FILE};

// The file of a RINEX-to-raw set that could not be opened, by the job's
// status: a RINEX input that cannot be read or a raw output that cannot be
// made.
std::string FileNotOpened(const RinBvnFilesData& set, int status) {
    // Both the plain and the compact observation status lead to the same input, since a set has
    // one Obs file. Statuses not listed give an empty name.
    switch (status) {
    case kMsgOpenObsFile:
    case kMsgOpenCompactObsFile: return set.obsInput;
    case kMsgOpenNavFile: return set.navInput;
    case kMsgOpenGlonassNavFile: return set.navgInput;
    case kMsgOpenMetFile: return set.metInput;
    case kMsgOpenBFile: return set.bOutput;
    case kMsgOpenEFile: return set.eOutput;
    case kMsgOpenSFile: return set.sOutput;
    default: return std::string();
    }
}

class RinexSetRun {
public:
    // The arguments are kept as references, so the input, options, status and jobs must outlive
    // this object.
    RinexSetRun(const RinexRunInput& input, const RinexToRawOptions& options, RawRunStatus& status,
                const RawRunJobs& jobs)
        : input_(input), options_(options), status_(status), jobs_(jobs) {}

    // Converts one set; false when Cancel All ends the run.
    bool Convert(RinBvnFilesData set);

private:
    std::string Text(int id) const { return RunTextOf(input_.texts, id); }
    void ShowSet();
    void SetUp(RinexBaseA& job) const;
    void ReportResults(RinexBaseA& job);

    const RinexRunInput& input_;
    const RinexToRawOptions& options_;
    RawRunStatus& status_;
    const RawRunJobs& jobs_;
    RinBvnFilesData set_;
    // These point at strings inside set_, in the order of rows 1 to 3. A copy of the object would
    // still point into the original's set.
    const std::string* outputs_[3] = {};
    bool wanted_[3] = {};
};

bool RinexSetRun::Convert(RinBvnFilesData set) {
    set_ = std::move(set);
    // Trimming comes before the wanted tests below, so that they judge the trimmed names.
    set_.LeftTrim();
    outputs_[0] = &set_.bOutput;
    outputs_[1] = &set_.eOutput;
    outputs_[2] = &set_.sOutput;
    // An output needs both its option and a name: makeB set with an empty bOutput leaves B
    // unwanted, and the job is told not to make it.
    wanted_[0] = options_.makeB && !set_.bOutput.empty();
    wanted_[1] = options_.makeE && !set_.eOutput.empty();
    wanted_[2] = options_.makeS && !set_.sOutput.empty();
    ShowSet();

    SetJobSteps steps;
    steps.setUp = [this](RinexBaseA& job) { SetUp(job); };
    // Row 1 shows the B-File only when it is wanted: a set without a B-File
    // name keeps an empty row.
    steps.showProgress = [this](int percent) {
        // Progress of the job as a whole is shown in the B row; the E and S rows move to 100 when
        // results are reported.
        if (wanted_[0]) status_.SetRow(1, percent, GetPathFileName(set_.bOutput.c_str()));
    };
    steps.reportResults = [this](RinexBaseA& job) { ReportResults(job); };
    steps.fileOfStatus = [this](int code) { return FileNotOpened(set_, code); };
    return RunSetJob(status_, jobs_, input_.texts, steps);
}

void RinexSetRun::ShowSet() {
    // Unwanted rows are written too, with an empty name, so that nothing from the previous set
    // remains in them.
    for (int i = 0; i < 3; ++i) status_.SetRow(i + 1, 0, wanted_[i] ? GetPathFileName(outputs_[i]->c_str()) : "");
    status_.AddLine("");
    status_.AddLine(Text(IDS_INPUT_FILES));
    for (const std::string* input : {&set_.obsInput, &set_.navInput, &set_.navgInput, &set_.metInput})
        if (!input->empty()) status_.AddLine(*input);
    status_.AddLine(Text(IDS_OUTPUT_FILES));
    for (int i = 0; i < 3; ++i)
        if (wanted_[i]) status_.AddLine(*outputs_[i]);
    status_.AddLine("");
}

void RinexSetRun::SetUp(RinexBaseA& job) const {
    const char* inputs[4] = {set_.obsInput.c_str(), set_.navInput.c_str(), set_.navgInput.c_str(),
                             set_.metInput.c_str()};
    // The fourth output slot is filled with an empty string because this direction has three
    // outputs, while the array holds four entries. The pointers borrow from set_, which must not
    // change during the call.
    const char* outputs[4] = {set_.bOutput.c_str(), set_.eOutput.c_str(), set_.sOutput.c_str(), ""};
    job.AddGroupFiles(inputs, outputs);
    job.SetDirection(kRinexToRaw);
    job.SetUseGps(options_.useGps != 0 ? 1 : 0);
    job.SetUseGlonass(options_.useGlonass != 0 ? 1 : 0);
    int flags[3];
    // When OverwriteFlags returns false the flags are not used and the job keeps the overwrite
    // mode it already has.
    if (OverwriteFlags(options_.overwriteMode, flags)) job.SetOverwriteMode(flags[0], flags[1], flags[2]);
    job.SetMakeRaw(wanted_[0] ? 1 : 0, wanted_[1] ? 1 : 0, wanted_[2] ? 1 : 0);
}

void RinexSetRun::ReportResults(RinexBaseA& job) {
    // Starting from zero means that a result the job does not fill in counts as not made.
    int results[3] = {0, 0, 0};
    job.GetRawResults(&results[0], &results[1], &results[2], -1);
    for (int i = 0; i < 3; ++i) {
        // An output without a result gets no log line, and its row keeps the last percentage
        // shown.
        if (!results[i]) continue;
        status_.SetRow(i + 1, 100, GetPathFileName(outputs_[i]->c_str()));
        status_.AddLine(Text(kRowCaptionIds[i]) + " " + *outputs_[i] + "  " + Text(IDS_OKAY));
    }
}
}  // namespace

RinexToRawOptions WithRinexSystemRules(RinexToRawOptions options) {
    // B and E need a satellite system but S does not, so with both systems off a job with makeS
    // set still makes its S-File.
    if (!options.useGps && !options.useGlonass) {
        options.makeB = 0;
        options.makeE = 0;
    }
    return options;
}

void RunRinexToRaw(const RinexRunInput& input, RawRunStatus& status, const RawRunJobs& jobs) {
    auto text = [&input](int id) { return RunTextOf(input.texts, id); };
    for (int row = 1; row <= 3; ++row) status.SetRowCaption(row, text(kRowCaptionIds[row - 1]));
    // The raw direction has three outputs, so the fourth row is hidden.
    status.ShowRow(4, false);

    // The run keeps a reference to this adjusted copy, so it is declared first and lives longer
    // than the run.
    const RinexToRawOptions options = WithRinexSystemRules(input.options);
    RinexSetRun run(input, options, status, jobs);
    // Sets are passed by value, so the trimming inside Convert does not reach the caller's input.
    for (const RinBvnFilesData& set : input.sets)
        if (!run.Convert(set)) break;

    FinishRun(status, input.texts, input.logPath);
}
