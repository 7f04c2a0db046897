// The job's life, status, progress, options, message queue and Start.
#include "rinex_data_conver.h"

#include <process.h>

#include <cstring>
#include <new>

#include "afx_app.h"
#include "caller_buffers.h"
#include "conversion_run.h"
#include "engine_message_id.h"
#include "main_app.h"
#include "message_text.h"
#include "path_utils.h"

namespace {
// Length of the name buffers the run reads a group's input 0 with; longer
// names are cut to 260 characters.
constexpr int kNameBufferSize = 261;

// Ends a run that could not go on with 729 "Unknown error.", so that a
// caller waiting for the status to leave -1 is released. Never throws.
void EndWithUnknownError(RinBase& job) noexcept {
    try {
        job.SetStatus(kMsgUnknownError, MessageText(kMsgUnknownError).c_str());
    } catch (...) {
        job.SetStatus(kMsgUnknownError, "");
    }
}
}  // namespace

RinexDataConverA::RinexDataConverA(RunProcedure run, ObsOnlyNaming naming) : ConversionJob(naming), run_(run) {}

int RinexDataConverA::RunGroups(RinexDataConverA& job) { return RunConversion(job); }

RinexDataConverA::~RinexDataConverA() {
    // A worker may still be running when the caller destroys the job: tell it
    // to stop and free nothing before it has ended.
    if (workerThread_) abortFlag = 1;
    JoinWorker();
}

bool RinexDataConverA::LocksReady() const {
    return groupLock.IsValid() && statusLock.IsValid() && totalLock.IsValid();
}

// ---- Status ----

int RinexDataConverA::GetStatus() {
    ScopeLock<CountOneSemaphore> lock(statusLock);
    return status;
}

void RinexDataConverA::SetStatus(int code, const char* text) {
    ScopeLock<CountOneSemaphore> lock(statusLock);
    StrCopyN(statusText, text ? text : "", kStatusTextSize);
    status = code;
}

const char* RinexDataConverA::GetStatusText() {
    ScopeLock<CountOneSemaphore> lock(statusLock);
    std::memcpy(statusTextCopy, statusText, sizeof statusTextCopy);
    return statusTextCopy;
}

// ---- Abort, options ----

int RinexDataConverA::GetAbort() { return abortFlag; }
void RinexDataConverA::SetAbort(int flag) { abortFlag = flag; }

int RinexDataConverA::GetUseGps() { return useGps; }
int RinexDataConverA::GetUseGlonass() { return useGlonass; }
void RinexDataConverA::SetUseGps(int flag) { useGps = flag; }
void RinexDataConverA::SetUseGlonass(int flag) { useGlonass = flag; }

int RinexDataConverA::GetDirection() { return direction; }
void RinexDataConverA::SetDirection(int value) { direction = value; }

void RinexDataConverA::GetOverwriteMode(int* always, int* ask, int* never) {
    Put(always, overwriteMode == kOverwriteAlways ? 1 : 0);
    Put(ask, overwriteMode == kOverwriteAsk ? 1 : 0);
    Put(never, overwriteMode == kOverwriteNever ? 1 : 0);
}

void RinexDataConverA::SetOverwriteMode(int always, int ask, int never) {
    if (always == 1)
        overwriteMode = kOverwriteAlways;
    else if (ask == 1)
        overwriteMode = kOverwriteAsk;
    else if (never == 1)
        overwriteMode = kOverwriteNever;
}

void RinexDataConverA::SetMakeRaw(int b, int e, int s) {
    makeRaw[0] = b;
    makeRaw[1] = e;
    makeRaw[2] = s;
}

void RinexDataConverA::SetMakeRinex(int obs, int nav, int glonassNav, int met) {
    makeRinex[0] = obs;
    makeRinex[1] = nav;
    makeRinex[2] = glonassNav;
    makeRinex[3] = met;
}

void RinexDataConverA::GetMakeRaw(int* b, int* e, int* s) {
    Put(b, makeRaw[0]);
    Put(e, makeRaw[1]);
    Put(s, makeRaw[2]);
}

void RinexDataConverA::GetMakeRinex(int* obs, int* nav, int* glonassNav, int* met) {
    Put(obs, makeRinex[0]);
    Put(nav, makeRinex[1]);
    Put(glonassNav, makeRinex[2]);
    Put(met, makeRinex[3]);
}

// ---- Progress ----

void RinexDataConverA::GetProgress(float* percent) {
    ScopeLock<CountOneSemaphore> lock(groupLock);
    Put(percent, groupProgress);
}

void RinexDataConverA::GetGroupProgress(int* group, float* percent) {
    ScopeLock<CountOneSemaphore> lock(groupLock);
    Put(group, currentGroup);
    Put(percent, groupProgress);
}

void RinexDataConverA::SetProgress(float percent) {
    ScopeLock<CountOneSemaphore> lock(groupLock);
    groupProgress = percent;
}

void RinexDataConverA::SetGroupProgress(int group, float percent) {
    ScopeLock<CountOneSemaphore> lock(groupLock);
    groupProgress = percent;
    if (group >= 0) currentGroup = group;
}

void RinexDataConverA::SetTotalProgress(float percent) {
    ScopeLock<CountOneSemaphore> lock(totalLock);
    totalProgress = percent;
}

float RinexDataConverA::GetTotalProgress() {
    float stored;
    {
        ScopeLock<CountOneSemaphore> lock(totalLock);
        stored = totalProgress;
    }
    if (stored >= 0.0f && stored <= 100.0f) return stored;

    int group = 0;
    float percent = 0.0f;
    GetGroupProgress(&group, &percent);  // takes groupLock itself, after totalLock is free
    if (!inputWeights) return 0.0f;
    // Over the groups measured by Start: groups added since have no weight.
    const std::vector<float>& weights = *inputWeights;
    double done = 0.0;
    double rest = 0.0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (static_cast<long long>(i) < group)
            done += weights[i];
        else
            rest += weights[i];
    }
    double total = done + rest;
    if (total == 0.0) total = 1.0;
    double own = (group >= 0 && static_cast<size_t>(group) < weights.size()) ? weights[group] : 0.0;
    return static_cast<float>((done * 100.0 + percent * own) / total);
}

// ---- Message queue ----

int RinexDataConverA::AddMessage(const char* text) {
    try {
        std::string line = TextOrEmpty(text);
        ScopeLock<CriticalSection> lock(messageLock);
        messages.push_back(std::move(line));
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int RinexDataConverA::PopMessage(char* buffer, int n) {
    if (!buffer || n < 1) return 0;
    ScopeLock<CriticalSection> lock(messageLock);
    if (messages.empty()) return 0;
    CopyToBuffer(buffer, messages.front(), n);
    messages.pop_front();
    return 1;
}

void RinexDataConverA::ClearMessages() {
    ScopeLock<CriticalSection> lock(messageLock);
    messages.clear();
}

// ---- Results ----

bool RinexDataConverA::ReadResultWord(int group, int* word) {
    if (group == -1) GetGroupProgress(&group, nullptr);
    // The group count and the results Start allocated must both admit it.
    if (group < 0 || !results || group >= GetGroupCount() ||
        static_cast<size_t>(group) >= results->size())
        return false;
    *word = (*results)[group];
    return true;
}

int RinexDataConverA::GetRawResults(int* b, int* e, int* s, int group) {
    int word = 0;
    if (!ReadResultWord(group, &word)) return 0;
    Put(b, word & kProducedBFile);
    Put(e, word & kProducedEFile);
    Put(s, word & kProducedSFile);
    return 1;
}

int RinexDataConverA::GetRinexResults(int* obs, int* nav, int* glonassNav, int* met, int group) {
    int word = 0;
    if (!ReadResultWord(group, &word)) return 0;
    Put(obs, word & kProducedObservation);
    Put(nav, word & kProducedNavigation);
    Put(glonassNav, word & kProducedGlonassNav);
    Put(met, word & kProducedMeteo);
    return 1;
}

// ---- Start and the worker thread ----

void RinexDataConverA::MeasureWeights() {
    std::vector<float> weights(inputs.size(), 0.0f);
    char input[kNameBufferSize];
    for (size_t i = 0; i < weights.size(); ++i) {
        if (!GetGroup(static_cast<int>(i), input, nullptr, kNameBufferSize)) continue;
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(input, GetFileExInfoStandard, &data)) continue;
        weights[i] = static_cast<float>(
            (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    }
    inputWeights = std::move(weights);
}

int RinexDataConverA::Start(int async) {
    AfxManageState context(TranzolibModuleState());
    // One worker at a time. A worker that has set its final status no longer
    // touches the job: wait for its thread to end, then start afresh.
    if (WorkerRunning() && GetStatus() == kStatusRunning) return 0;
    JoinWorker();
    try {
        MeasureWeights();
        results.emplace(inputs.size());
        // Reset here rather than on the worker, so that a poll or an abort
        // right after an asynchronous Start finds (and keeps) the new run's.
        SetStatus(kStatusRunning, "");
        SetTotalProgress(-1.0f);
        SetGroupProgress(0, 0.0f);
        SetAbort(0);
        GenerateGroupNames(*this);
    } catch (...) {
        EndWithUnknownError(*this);
        return 0;
    }
    if (!async) return RunGuarded();

    unsigned threadId = 0;
    uintptr_t thread = _beginthreadex(nullptr, 0, &RinexDataConverA::WorkerMain, this, 0, &threadId);
    if (thread == 0) {
        EndWithUnknownError(*this);
        return 0;
    }
    workerThread_ = reinterpret_cast<HANDLE>(thread);
    return 1;
}

unsigned __stdcall RinexDataConverA::WorkerMain(void* job) {
    AfxManageState context(TranzolibModuleState());
    return static_cast<unsigned>(static_cast<RinexDataConverA*>(job)->RunGuarded());
}

int RinexDataConverA::RunGuarded() {
    try {
        return run_(*this);
    } catch (...) {
        EndWithUnknownError(*this);
        return 0;
    }
}

bool RinexDataConverA::WorkerRunning() const {
    return workerThread_ && WaitForSingleObject(workerThread_, 0) == WAIT_TIMEOUT;
}

void RinexDataConverA::JoinWorker() {
    if (!workerThread_) return;
    WaitForSingleObject(workerThread_, INFINITE);
    CloseHandle(workerThread_);
    workerThread_ = nullptr;
}
