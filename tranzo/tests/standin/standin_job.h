/*
 * Declares a job whose settings live in plain members and whose run-time reports are shared
 * between the caller and a worker thread. Callers add file groups and options, call Start, then
 * poll status, progress and messages until the status leaves kStatusRunning. The script is fixed
 * at construction and drives everything the run reports; the stored options are kept for the
 * getters and the journal and do not steer it.
 */
#pragma once
// The stand-in's conversion job: keeps what it is told, plays its script on a
// thread of its own (or the caller's) and reports status, progress, messages
// and results as the real job does.
#include <windows.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "rinex_base.h"

// The journal of job calls, shared by all jobs of the process.
void JournalLine(const std::string& line);

// The object must outlive its worker, which holds a plain pointer to it; the destructor ensures
// this by waiting.
class StandInJob : public RinexBaseA {
public:
    StandInJob(int number, std::vector<std::string> script);
    ~StandInJob() override;

    int GetStatus() override;
    void SetStatus(int code, const char* text) override;
    // Needs no lock because the flag is atomic.
    int GetAbort() override { return abort_; }
    void GetProgress(float* percent) override;
    void GetGroupProgress(int* group, float* percent) override;
    int GetUseGps() override { return useGps_; }
    int GetUseGlonass() override { return useGlonass_; }
    void GetOverwriteMode(int* always, int* ask, int* never) override;
    void SetProgress(float percent) override;
    void SetGroupProgress(int group, float percent) override;
    int AddMessage(const char* text) override;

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
    int GetDirection() override { return direction_; }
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
    // Static because CreateThread takes a plain function; the job arrives as the argument.
    static DWORD WINAPI ThreadEntry(void* job);
    // Runs on the worker, or inside Start for a synchronous call. It must be entered without
    // lock_, as the setters it uses take it.
    void Run();
    // Sleeps `ms`, waking early on abort; false when aborted.
    bool SleepUnlessAborted(int ms);
    // Takes no lock, so methods already holding lock_ can call it. With no groups every index
    // fails, 0 included.
    bool ValidGroup(int index) const { return index >= 0 && index < static_cast<int>(groups_.size()); }
    // Turns -1 into the current group and passes other numbers through unchecked, so ValidGroup
    // must follow. Call it with lock_ held, since the worker may be reporting.
    int ResultGroup(int group) const;

    const int number_;
    // Const, so the worker can read it without a lock.
    const std::vector<std::string> script_;
    // Also held around the current group, the results and the status text copy. It is not
    // recursive: a method holding it must not call another that locks it.
    std::mutex lock_;  // status, progress, messages
    // Reads as running even before Start is called.
    int status_ = kStatusRunning;
    std::string statusText_;
    // Backs the pointer returned by GetStatusText.
    std::string statusTextCopy_;
    // Set by the caller while the worker reads it, hence atomic.
    std::atomic<int> abort_{0};
    float progress_ = 0.0f;
    float totalProgress_ = 0.0f;
    // Also the group meant by -1 in the result getters.
    int currentGroup_ = 0;
    int useGps_ = 1;
    int useGlonass_ = 1;
    int overwriteMode_ = kOverwriteAlways;
    int makeRaw_[3] = {1, 1, 1};
    // In the order obs, nav, GLONASS nav, met.
    int makeRinex_[4] = {1, 1, 1, 1};
    int direction_ = kRinexToRaw;
    // Both ways of adding a group create exactly eight strings and nothing resizes them, so slots
    // 0 to 7 can be indexed once the group number is checked.
    std::vector<std::vector<std::string>> groups_;  // 4 inputs then 4 outputs
    std::deque<std::string> messages_;
    // The raw getter uses the first three, the RINEX getter all four.
    int results_[4] = {0, 0, 0, 0};
    // Becomes true at the first Start and stays so; until then the result getters return 0.
    bool resultsHeld_ = false;
    std::string navComments_, navAgency_;
    // Pressure, dry temperature, humidity and zenith wet delay, in that order.
    float met_[4] = {1010.0f, 20.0f, 50.0f, 0.0f};
    int32_t metTime_ = 0;
    std::string metStation_, metComments_, metAgency_;
    std::string antennaSerial_, antennaType_;
    // Delta vertical, offset east, offset north, radius, slant distance.
    float antenna_[5] = {0, 0, 0, 0, 0};
    // Creating agency, observing agency, comments, station name, station number, observer,
    // receiver serial.
    std::string obsTexts_[7];
    int allOptionalHeaders_ = 0;
    // Null until an asynchronous Start; closed by the destructor.
    HANDLE thread_ = nullptr;
};
