/*
 * Stores the job's settings, file groups and texts, and plays a script of text lines that stands
 * in for a conversion. Start resets the abort flag, status and results, then calls Run directly or
 * on a new thread. Run turns script lines into progress, messages and results, and sets the final
 * status last. While it runs, another thread may poll the getters or set the abort flag; lock_
 * guards the reported values, and the abort flag is atomic. Many of the setters also write a
 * journal line, which leaves a trace of the calls in their order.
 */
#include "standin_job.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "caller_buffers.h"
#include "path_utils.h"

namespace {
// Puts the separator before each text but the first, so empty texts keep their place: "a", "",
// "c", "" gives "a||c|".
std::string Joined(const char* const texts[4]) {
    std::string result;
    for (int i = 0; i < 4; ++i) result += (i ? "|" : "") + TextOrEmpty(texts[i]);
    return result;
}

// The status code of an aborted run.
const int kAbortedStatus = 717;
}  // namespace

StandInJob::StandInJob(int number, std::vector<std::string> script)
    : number_(number), script_(std::move(script)) {
    JournalLine("Create " + std::to_string(number_));
}

// The worker uses this object until Run returns, so the destructor must wait before the members go
// away. It does not set the abort flag, so it blocks for as long as the script still takes. After
// a synchronous run thread_ is null and there is nothing to wait for.
StandInJob::~StandInJob() {
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    JournalLine("Destroy " + std::to_string(number_));
}

int StandInJob::GetStatus() {
    std::lock_guard<std::mutex> hold(lock_);
    return status_;
}

void StandInJob::SetStatus(int code, const char* text) {
    std::lock_guard<std::mutex> hold(lock_);
    status_ = code;
    // Keeps at most 519 characters: a text of 600 loses its last 81, a shorter one stays whole.
    statusText_ = TextOrEmpty(text).substr(0, 519);
}

void StandInJob::GetProgress(float* percent) {
    std::lock_guard<std::mutex> hold(lock_);
    Put(percent, progress_);
}

void StandInJob::GetGroupProgress(int* group, float* percent) {
    // One lock spans both reads, so the group and the percentage belong to the same moment even
    // while the worker reports.
    std::lock_guard<std::mutex> hold(lock_);
    Put(group, currentGroup_);
    Put(percent, progress_);
}

// Spreads the one stored mode over three flags; the ask mode, for example, gives 0, 1, 0.
void StandInJob::GetOverwriteMode(int* always, int* ask, int* never) {
    Put(always, overwriteMode_ == kOverwriteAlways ? 1 : 0);
    Put(ask, overwriteMode_ == kOverwriteAsk ? 1 : 0);
    Put(never, overwriteMode_ == kOverwriteNever ? 1 : 0);
}

void StandInJob::SetProgress(float percent) {
    std::lock_guard<std::mutex> hold(lock_);
    progress_ = percent;
}

void StandInJob::SetGroupProgress(int group, float percent) {
    std::lock_guard<std::mutex> hold(lock_);
    // A negative group means "no change": Run passes -1 to report a percentage and keep the
    // current group.
    if (group >= 0) currentGroup_ = group;
    progress_ = percent;
}

int StandInJob::AddMessage(const char* text) {
    std::lock_guard<std::mutex> hold(lock_);
    messages_.push_back(TextOrEmpty(text));
    return 1;
}

int StandInJob::GetGroupCount() { return static_cast<int>(groups_.size()); }

// Reports only the first input (slot 0) and the first output (slot 4) of the group. A bad index
// returns 0 before either buffer is touched.
int StandInJob::GetGroup(int index, char* input, char* output, int n) {
    if (!ValidGroup(index)) return 0;
    CopyToBuffer(input, groups_[index][0], n);
    CopyToBuffer(output, groups_[index][4], n);
    return 1;
}

void StandInJob::SetAbort(int flag) {
    // A running script notices the flag before its next line, or between the 5 ms steps of a wait.
    // Start clears it, so an abort set beforehand does not carry over into the run.
    abort_ = flag;
    JournalLine("SetAbort " + std::to_string(flag));
}

int StandInJob::SetGroup(int index, const char* input, const char* output) {
    if (!ValidGroup(index)) return 0;
    // Only slots 0 and 4 change; the other three inputs and three outputs keep their texts.
    groups_[index][0] = TextOrEmpty(input);
    groups_[index][4] = TextOrEmpty(output);
    return 1;
}

int StandInJob::AddGroup(const char* input, const char* output) {
    // All eight slots begin with the placeholder text. Slot 0 always takes the input, while slot 4
    // keeps the placeholder when the output is null or empty.
    std::vector<std::string> group(8, "<GenerationNameFile>");
    group[0] = TextOrEmpty(input);
    if (output && *output) group[4] = output;
    groups_.push_back(group);
    JournalLine("AddGroup " + group[0] + " -> " + group[4]);
    return 1;
}

int StandInJob::GetGroupFiles(int index, char* inputs[4], char* outputs[4], int n) {
    if (!ValidGroup(index)) return 0;
    for (int i = 0; i < 4; ++i) {
        // Slot i holds an input and slot 4 + i the output of the same position, so input 2 pairs
        // with slot 6. The same n goes with all eight buffers.
        CopyToBuffer(inputs[i], groups_[index][i], n);
        CopyToBuffer(outputs[i], groups_[index][4 + i], n);
    }
    return 1;
}

int StandInJob::SetGroupFiles(int index, const char* inputs[4], const char* outputs[4]) {
    if (!ValidGroup(index)) return 0;
    for (int i = 0; i < 4; ++i) {
        groups_[index][i] = TextOrEmpty(inputs[i]);
        groups_[index][4 + i] = TextOrEmpty(outputs[i]);
    }
    return 1;
}

int StandInJob::AddGroupFiles(const char* inputs[4], const char* outputs[4]) {
    // The group must exist before SetGroupFiles can accept its index. It starts as eight empty
    // strings, without the placeholder that AddGroup uses, and the last index is then filled.
    groups_.emplace_back(8);
    SetGroupFiles(GetGroupCount() - 1, inputs, outputs);
    JournalLine("AddGroupFiles " + Joined(inputs) + " -> " + Joined(outputs));
    return 1;
}

// The current group number stays as it was, but with no groups left the result getters return 0
// for it.
void StandInJob::RemoveAllGroups() { groups_.clear(); }

int StandInJob::RemoveGroup(int index) {
    if (!ValidGroup(index)) return 0;
    // Later groups move down by one: after removing group 1 of three, the former group 2 answers
    // to index 1.
    groups_.erase(groups_.begin() + index);
    return 1;
}

void StandInJob::SetMakeRaw(int b, int e, int s) {
    makeRaw_[0] = b, makeRaw_[1] = e, makeRaw_[2] = s;
    std::ostringstream line;
    line << "SetMakeRaw " << b << ' ' << e << ' ' << s;
    JournalLine(line.str());
}

void StandInJob::SetMakeRinex(int obs, int nav, int glonassNav, int met) {
    makeRinex_[0] = obs, makeRinex_[1] = nav, makeRinex_[2] = glonassNav, makeRinex_[3] = met;
    std::ostringstream line;
    line << "SetMakeRinex " << obs << ' ' << nav << ' ' << glonassNav << ' ' << met;
    JournalLine(line.str());
}

void StandInJob::GetMakeRaw(int* b, int* e, int* s) {
    Put(b, makeRaw_[0]), Put(e, makeRaw_[1]), Put(s, makeRaw_[2]);
}

void StandInJob::GetMakeRinex(int* obs, int* nav, int* glonassNav, int* met) {
    Put(obs, makeRinex_[0]), Put(nav, makeRinex_[1]), Put(glonassNav, makeRinex_[2]);
    Put(met, makeRinex_[3]);
}

void StandInJob::SetUseGps(int flag) {
    useGps_ = flag;
    JournalLine("SetUseGps " + std::to_string(flag));
}

void StandInJob::SetUseGlonass(int flag) {
    useGlonass_ = flag;
    JournalLine("SetUseGlonass " + std::to_string(flag));
}

void StandInJob::SetDirection(int direction) {
    direction_ = direction;
    JournalLine("SetDirection " + std::to_string(direction));
}

float StandInJob::GetTotalProgress() {
    std::lock_guard<std::mutex> hold(lock_);
    return totalProgress_;
}

void StandInJob::SetTotalProgress(float percent) {
    std::lock_guard<std::mutex> hold(lock_);
    totalProgress_ = percent;
}

// Only a flag of exactly 1 counts, and the first one in the order always, ask, never wins: 1, 1, 0
// selects always. With no flag at 1 the earlier mode stays. The journal shows the flags as passed,
// not the mode chosen.
void StandInJob::SetOverwriteMode(int always, int ask, int never) {
    if (always == 1)
        overwriteMode_ = kOverwriteAlways;
    else if (ask == 1)
        overwriteMode_ = kOverwriteAsk;
    else if (never == 1)
        overwriteMode_ = kOverwriteNever;
    std::ostringstream line;
    line << "SetOverwriteMode " << always << ' ' << ask << ' ' << never;
    JournalLine(line.str());
}

// The result depends on the mode. A synchronous call returns 1 only if the script ended with
// kStatusDone; an asynchronous one returns 1 once the thread exists, and the outcome must be read
// from GetStatus later.
int StandInJob::Start(int async) {
    JournalLine("Start " + std::to_string(async));
    abort_ = 0;
    {
        // The reset comes before the run, so a caller polling right after Start sees the running
        // status and not an earlier outcome. The block ends the lock before Run, whose setters
        // take the same non-recursive mutex. From here on the result getters can answer, with
        // zeros until the script supplies numbers.
        std::lock_guard<std::mutex> hold(lock_);
        status_ = kStatusRunning;
        resultsHeld_ = true;
        for (int& r : results_) r = 0;
    }
    if (!async) {
        Run();
        return GetStatus() == kStatusDone ? 1 : 0;
    }
    thread_ = CreateThread(nullptr, 0, ThreadEntry, this, 0, nullptr);
    return thread_ != nullptr ? 1 : 0;
}

// CreateThread passes a bare pointer, which is the `this` given in Start; the cast must name the
// same type.
DWORD WINAPI StandInJob::ThreadEntry(void* job) {
    static_cast<StandInJob*>(job)->Run();
    return 0;
}

bool StandInJob::SleepUnlessAborted(int ms) {
    // Sleeps in steps of 5 ms, so 12 ms takes three steps, about 15 ms or more. Zero or a negative
    // time does not sleep and just reports the abort state.
    for (int waited = 0; waited < ms; waited += 5) {
        if (abort_) return false;
        Sleep(5);
    }
    // Checks once more, since the flag may have been set during the last step.
    return !abort_;
}

void StandInJob::Run() {
    int finalStatus = kStatusDone;
    std::string finalText;
    // The whole script is searched up front, so an "ignore_abort" line works wherever it stands.
    // It must match exactly, and when its turn comes it matches no command and does nothing.
    const bool abortHeeded = std::find(script_.begin(), script_.end(), "ignore_abort") == script_.end();
    for (const std::string& line : script_) {
        // An abort seen here replaces even a status that an earlier script line had chosen, and
        // the remaining lines are not played.
        if (abort_ && abortHeeded) {
            finalStatus = kAbortedStatus;
            finalText = "Conversion aborted";
            break;
        }
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "progress") {
            // The zero stands if the line gives no number.
            float percent = 0;
            words >> percent;
            SetGroupProgress(-1, percent);
        } else if (command == "total") {
            float percent = 0;
            words >> percent;
            SetTotalProgress(percent);
        } else if (command == "message") {
            // Everything after "message " is the line, leading blanks included.
            AddMessage(line.size() > 8 ? line.c_str() + 8 : "");
        } else if (command == "delay") {
            int ms = 0;
            words >> ms;
            // The returned value is not needed: the check before the next line or the one after
            // the loop deals with the abort. The wait ends early even in a script with
            // "ignore_abort".
            SleepUnlessAborted(ms);
        } else if (command == "wait_abort") {
            // Waits about ten seconds at most, then the script goes on even if no abort came.
            SleepUnlessAborted(10000);

        } else if (command == "results") {
            // The caller may read the results meanwhile. A line "results 3 2 1 0" fills slots 0 to
            // 3 in that order.
            std::lock_guard<std::mutex> hold(lock_);
            for (int& r : results_) words >> r;
        } else if (command == "status") {
            // Kept in locals until the script ends, so lines after this one still play under the
            // running status. For "status 5 Disk full" the code is 5 and the text "Disk full";
            // std::ws drops the blank between them.
            words >> finalStatus;
            std::getline(words >> std::ws, finalText);
        }
    }
    // Catches an abort that came during the last line, after the loop's final check. Here a status
    // other than kStatusDone chosen by the script is kept.
    if (abort_ && abortHeeded && finalStatus == kStatusDone) {
        finalStatus = kAbortedStatus;
        finalText = "Conversion aborted";
    }
    // Published last, so that a poller who sees the run finished finds its messages, progress and
    // results in place.
    SetStatus(finalStatus, finalText.c_str());
}

void StandInJob::ClearMessages() {
    std::lock_guard<std::mutex> hold(lock_);
    messages_.clear();
}

const char* StandInJob::GetStatusText() {
    std::lock_guard<std::mutex> hold(lock_);
    // The worker may replace statusText_ at any time, so the pointer handed out belongs to a
    // separate copy. It holds until the next call of this method or the end of the job.
    statusTextCopy_ = statusText_;
    return statusTextCopy_.c_str();
}

int StandInJob::ResultGroup(int group) const {
    return group == -1 ? currentGroup_ : group;
}

int StandInJob::GetRawResults(int* b, int* e, int* s, int group) {
    std::lock_guard<std::mutex> hold(lock_);
    // There is one set of results for the whole job; the group only decides whether the call
    // succeeds. Before the first Start, or for a group that does not exist, it returns 0 and
    // leaves the outputs alone.
    if (!resultsHeld_ || !ValidGroup(ResultGroup(group))) return 0;
    Put(b, results_[0]), Put(e, results_[1]), Put(s, results_[2]);
    return 1;
}

int StandInJob::GetRinexResults(int* obs, int* nav, int* glonassNav, int* met, int group) {
    std::lock_guard<std::mutex> hold(lock_);
    if (!resultsHeld_ || !ValidGroup(ResultGroup(group))) return 0;
    // Reads the same slots as GetRawResults plus a fourth: after "results 3 2 1 0" this gives 3,
    // 2, 1, 0 and the raw call 3, 2, 1.
    Put(obs, results_[0]), Put(nav, results_[1]), Put(glonassNav, results_[2]);
    Put(met, results_[3]);
    return 1;
}

int StandInJob::PopMessage(char* buffer, int n) {
    std::lock_guard<std::mutex> hold(lock_);
    // Returns 0 for an empty queue, so callers can drain it in a loop. A null buffer or an n below
    // 1 also returns 0, and the message stays queued.
    if (messages_.empty() || n < 1 || buffer == nullptr) return 0;
    StrCopyN(buffer, messages_.front().c_str(), n);
    messages_.pop_front();
    return 1;
}

void StandInJob::SetNavAdditionalData(const char* comments, const char* agency) {
    navComments_ = TextOrEmpty(comments);
    navAgency_ = TextOrEmpty(agency);
    JournalLine("SetNavAdditionalData " + navComments_ + "|" + navAgency_);
}

void StandInJob::SetMetAdditionalData(float pressure, float dryTemperature, float humidity,
                                      float zenithWetDelay, int32_t time, const char* station,
                                      const char* comments, const char* agency) {
    // The slot order must match GetMetAdditionalData, which reads these values back by index.
    met_[0] = pressure, met_[1] = dryTemperature, met_[2] = humidity, met_[3] = zenithWetDelay;
    metTime_ = time;
    metStation_ = TextOrEmpty(station), metComments_ = TextOrEmpty(comments), metAgency_ = TextOrEmpty(agency);
    std::ostringstream line;
    line << "SetMetAdditionalData " << pressure << ' ' << dryTemperature << ' ' << humidity << ' '
         << zenithWetDelay << ' ' << time << ' ' << metStation_ << '|' << metComments_ << '|'
         << metAgency_;
    JournalLine(line.str());
}

void StandInJob::SetAntennaData(const char* antennaSerial, const char* antennaType,
                                float deltaVertical, float offsetEast, float offsetNorth,
                                float radius, float slantDistance) {
    antennaSerial_ = TextOrEmpty(antennaSerial), antennaType_ = TextOrEmpty(antennaType);
    float values[5] = {deltaVertical, offsetEast, offsetNorth, radius, slantDistance};
    std::ostringstream line;
    line << "SetAntennaData " << antennaSerial_ << '|' << antennaType_;
    // The inner assignment stores each value and yields it for the journal line, so one loop does
    // both.
    for (int i = 0; i < 5; ++i) line << ' ' << (antenna_[i] = values[i]);
    JournalLine(line.str());
}

void StandInJob::SetObsAdditionalData(const char* agencyCreating, const char* agencyObserving,
                                      const char* comments, const char* stationName,
                                      const char* stationNumber, const char* observer,
                                      const char* receiverSerial, int allOptionalHeaders) {
    // GetObsAdditionalData lists its buffers in this same order; a text moved in one array must
    // move in the other.
    const char* texts[7] = {agencyCreating, agencyObserving, comments, stationName,
                            stationNumber,  observer,        receiverSerial};
    std::string line = "SetObsAdditionalData ";
    for (int i = 0; i < 7; ++i) line += (i ? "|" : "") + (obsTexts_[i] = TextOrEmpty(texts[i]));
    allOptionalHeaders_ = allOptionalHeaders;
    JournalLine(line + " " + std::to_string(allOptionalHeaders));
}

void StandInJob::GetNavAdditionalData(char* comments, char* agency, int n) {
    CopyToBuffer(comments, navComments_, n);
    CopyToBuffer(agency, navAgency_, n);
}

void StandInJob::GetMetAdditionalData(float* pressure, float* dryTemperature, float* humidity,
                                      float* zenithWetDelay, int32_t* time, char* station,
                                      char* comments, char* agency, int n) {
    Put(pressure, met_[0]), Put(dryTemperature, met_[1]), Put(humidity, met_[2]);
    Put(zenithWetDelay, met_[3]), Put(time, metTime_);
    CopyToBuffer(station, metStation_, n), CopyToBuffer(comments, metComments_, n);
    CopyToBuffer(agency, metAgency_, n);
}

void StandInJob::GetAntennaData(char* antennaSerial, char* antennaType, float* deltaVertical,
                                float* offsetEast, float* offsetNorth, float* radius,
                                float* slantDistance, int n) {
    CopyToBuffer(antennaSerial, antennaSerial_, n), CopyToBuffer(antennaType, antennaType_, n);
    Put(deltaVertical, antenna_[0]), Put(offsetEast, antenna_[1]), Put(offsetNorth, antenna_[2]);
    Put(radius, antenna_[3]), Put(slantDistance, antenna_[4]);
}

void StandInJob::GetObsAdditionalData(char* agencyCreating, char* agencyObserving, char* comments,
                                      char* stationName, char* stationNumber, char* observer,
                                      char* receiverSerial, int* allOptionalHeaders, int n) {
    char* texts[7] = {agencyCreating, agencyObserving, comments, stationName,
                      stationNumber,  observer,        receiverSerial};
    for (int i = 0; i < 7; ++i) CopyToBuffer(texts[i], obsTexts_[i], n);
    Put(allOptionalHeaders, allOptionalHeaders_);
}
