#pragma once
// The conversion job: one or more file groups converted from raw files to
// RINEX or back, on a worker thread of its own or on the caller's. The only
// implementation of RinexBaseA; made by CreateRinexBaseA.
//
// Two threads use a running job: the caller's (configuration before Start,
// then polling and abort) and the worker. Status, group progress and total
// progress each have a count-one semaphore, the message queue a critical
// section; a lock is held only for the copy it guards, never two at a time.
// Options, names and header data are written before Start only and read by
// the worker without locks.
#include <windows.h>

#include <atomic>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "conversion_job.h"
#include "group_names.h"
#include "header_records.h"
#include "sync_objects.h"

class RinexDataConverA : public ConversionJob {
public:
    // Length of the status text buffers, terminating NUL included.
    static constexpr int kStatusTextSize = 520;
    // Name that asks Start to derive the file name.
    static constexpr const char* kGenerateName = "<GenerationNameFile>";

    // The body of a run (RunGroups; tests put their own).
    using RunProcedure = int (*)(RinexDataConverA& job);
    // The library's run: the groups converted one after another
    // (conversion_run.h).
    static int RunGroups(RinexDataConverA& job);

    explicit RinexDataConverA(RunProcedure run = RunGroups,
                              ObsOnlyNaming naming = ObsOnlyNaming::kNavAndMet);
    // Sets the abort flag and waits for a running worker before freeing
    // anything it uses.
    ~RinexDataConverA() override;
    RinexDataConverA(const RinexDataConverA&) = delete;
    RinexDataConverA& operator=(const RinexDataConverA&) = delete;

    // False when a lock could not be created; such a job is not handed out.
    bool LocksReady() const;

    // RinBase
    int GetStatus() override;
    void SetStatus(int code, const char* text) override;
    int GetAbort() override;
    void GetProgress(float* percent) override;
    void GetGroupProgress(int* group, float* percent) override;
    int GetUseGps() override;
    int GetUseGlonass() override;
    void GetOverwriteMode(int* always, int* ask, int* never) override;
    void SetProgress(float percent) override;
    void SetGroupProgress(int group, float percent) override;
    int AddMessage(const char* text) override;

    // RinexBaseA
    int GetGroupCount() override;
    int GetGroup(int index, char* input, char* output, int n) override;
    void SetAbort(int flag) override;
    int SetGroup(int index, const char* input, const char* output) override;
    int AddGroup(const char* input, const char* output) override;
    int GetGroupFiles(int index, char* inputs[4], char* outputs[4], int n) override;
    int SetGroupFiles(int index, const char* inputs[4], const char* outputs[4]) override;
    int AddGroupFiles(const char* inputs[4], const char* outputs[4]) override;
    void RemoveAllGroups() override;
    int RemoveGroup(int index) override;
    void SetMakeRaw(int b, int e, int s) override;
    void SetMakeRinex(int obs, int nav, int glonassNav, int met) override;
    void GetMakeRaw(int* b, int* e, int* s) override;
    void GetMakeRinex(int* obs, int* nav, int* glonassNav, int* met) override;
    void SetUseGps(int flag) override;
    void SetUseGlonass(int flag) override;
    int GetDirection() override;
    void SetDirection(int direction) override;
    float GetTotalProgress() override;
    void SetTotalProgress(float percent) override;
    void SetOverwriteMode(int always, int ask, int never) override;
    int Start(int async) override;
    void ClearMessages() override;
    const char* GetStatusText() override;
    int GetRawResults(int* b, int* e, int* s, int group) override;
    int GetRinexResults(int* obs, int* nav, int* glonassNav, int* met, int group) override;
    int PopMessage(char* buffer, int n) override;
    void SetNavAdditionalData(const char* comments, const char* agency) override;
    void SetMetAdditionalData(float pressure, float dryTemperature, float humidity,
                              float zenithWetDelay, int32_t time, const char* station,
                              const char* comments, const char* agency) override;
    void SetAntennaData(const char* antennaSerial, const char* antennaType, float deltaVertical,
                        float offsetEast, float offsetNorth, float radius,
                        float slantDistance) override;
    void SetObsAdditionalData(const char* agencyCreating, const char* agencyObserving,
                              const char* comments, const char* stationName,
                              const char* stationNumber, const char* observer,
                              const char* receiverSerial, int allOptionalHeaders) override;
    void GetNavAdditionalData(char* comments, char* agency, int n) override;
    void GetMetAdditionalData(float* pressure, float* dryTemperature, float* humidity,
                              float* zenithWetDelay, int32_t* time, char* station, char* comments,
                              char* agency, int n) override;
    void GetAntennaData(char* antennaSerial, char* antennaType, float* deltaVertical,
                        float* offsetEast, float* offsetNorth, float* radius,
                        float* slantDistance, int n) override;
    void GetObsAdditionalData(char* agencyCreating, char* agencyObserving, char* comments,
                              char* stationName, char* stationNumber, char* observer,
                              char* receiverSerial, int* allOptionalHeaders, int n) override;

private:
    // Thread procedure of an asynchronous Start.
    static unsigned __stdcall WorkerMain(void* job);
    // The run with the library's context in force; no exception leaves it.
    int RunGuarded();
    // The result word of a group (-1: the current group); false before
    // Start and for a group without a word.
    bool ReadResultWord(int group, int* word);
    // Appends one group to both name arrays; 1. Throws std::bad_alloc with
    // both arrays unchanged.
    int AddGroupNames(CString4 groupInputs, CString4 groupOutputs);
    bool WorkerRunning() const;
    // Waits for the worker thread (when there is one) and closes its handle.
    void JoinWorker();
    void MeasureWeights();

    int makeRaw[3] = {1, 1, 1};        // B-, E-, S-File
    int makeRinex[4] = {1, 1, 1, 1};   // observation, GPS nav, GLONASS nav, meteorological
    int direction = kRinexToRaw;       // ConversionDirection
    std::vector<CString4> inputs;      // one element per group; as long as outputs
    std::vector<CString4> outputs;
    std::deque<std::string> messages;  // oldest first, under messageLock
    int useGps = 1;
    int useGlonass = 1;
    int overwriteMode = kOverwriteAlways;  // OverwriteMode
    CountOneSemaphore groupLock;   // currentGroup, groupProgress
    CountOneSemaphore statusLock;  // status, statusText, statusTextCopy
    CountOneSemaphore totalLock;   // totalProgress
    CriticalSection messageLock;   // messages
    std::atomic<int> abortFlag{0};  // written by the caller, read by the worker
    float groupProgress = 0.0f;     // percent of the current group, 0..100
    int currentGroup = 0;
    int status = kStatusRunning;    // ConversionStatus
    float totalProgress = 0.0f;     // percent, 0..100; -1: computed from the groups
    char statusText[kStatusTextSize] = {};
    char statusTextCopy[kStatusTextSize] = {};
    // Size in bytes of each group's input 0, measured by Start; absent before.
    std::optional<std::vector<float>> inputWeights;

    RunProcedure run_;
    HANDLE workerThread_ = nullptr;  // of the last asynchronous Start
};
