/*
 * Offers the conversion job to wide-character callers while leaving the job's state, locks and
 * worker thread in one embedded ANSI job. Calls that carry only numbers are forwarded as they are;
 * calls with text convert it around the forwarded call. Groups, options and header data are to be
 * set before Start, because the worker reads them without locks; polling, messages and abort may
 * follow while it runs. The only state added here is the buffer behind GetStatusText.
 */
#pragma once
// The wide conversion job: an ANSI job (RinexDataConverA) behind the wide
// interface. Every wide name and text is converted to the ANSI code page on
// the way in and back on the way out, through an ANSI buffer of 2n + 1
// bytes for a wide buffer of n characters. Its name generation gives an
// observation-only ".obs" group a GPS navigation name only.
#include "rinex_base_w.h"
#include "rinex_data_conver.h"

class RinexDataConverW : public RinexBaseW {
public:
    // Length of the status text buffer in wide characters, NUL included.
    static constexpr int kStatusTextSize = 2048;

    // `run` is written for the ANSI class, so the same procedure serves both kinds of job.
    explicit RinexDataConverW(RinexDataConverA::RunProcedure run = RinexDataConverA::RunGroups);
    RinexDataConverW(const RinexDataConverW&) = delete;
    RinexDataConverW& operator=(const RinexDataConverW&) = delete;

    // Nothing here has a lock of its own, so the embedded job's answer is the whole answer.
    bool LocksReady() const { return job_.LocksReady(); }

    // RinBaseW
    int GetStatus() override;
    void SetStatus(int code, const wchar_t* text) override;
    int GetAbort() override;
    void GetProgress(float* percent) override;
    void GetGroupProgress(int* group, float* percent) override;
    int GetUseGps() override;
    int GetUseGlonass() override;
    void GetOverwriteMode(int* always, int* ask, int* never) override;
    void SetProgress(float percent) override;
    void SetGroupProgress(int group, float percent) override;
    int AddMessage(const wchar_t* text) override;

    // RinexBaseW
    int GetGroupCount() override;
    // Here and in the other text getters, n counts wide characters and applies to each buffer
    // alike. A null buffer is skipped.
    int GetGroup(int index, wchar_t* input, wchar_t* output, int n) override;
    void SetAbort(int flag) override;
    int SetGroup(int index, const wchar_t* input, const wchar_t* output) override;
    int AddGroup(const wchar_t* input, const wchar_t* output) override;
    int GetGroupFiles(int index, wchar_t* inputs[4], wchar_t* outputs[4], int n) override;
    int SetGroupFiles(int index, const wchar_t* inputs[4], const wchar_t* outputs[4]) override;
    int AddGroupFiles(const wchar_t* inputs[4], const wchar_t* outputs[4]) override;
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
    // The pointer belongs to this object and its text lasts until the next call.
    const wchar_t* GetStatusText() override;
    int GetRawResults(int* b, int* e, int* s, int group) override;
    int GetRinexResults(int* obs, int* nav, int* glonassNav, int* met, int group) override;
    // Returns 0 for a null buffer or n below 1, without taking a message off the queue.
    int PopMessage(wchar_t* buffer, int n) override;
    void SetNavAdditionalData(const wchar_t* comments, const wchar_t* agency) override;
    void SetMetAdditionalData(float pressure, float dryTemperature, float humidity,
                              float zenithWetDelay, int32_t time, const wchar_t* station,
                              const wchar_t* comments, const wchar_t* agency) override;
    void SetAntennaData(const wchar_t* antennaSerial, const wchar_t* antennaType, float deltaVertical,
                        float offsetEast, float offsetNorth, float radius,
                        float slantDistance) override;
    void SetObsAdditionalData(const wchar_t* agencyCreating, const wchar_t* agencyObserving,
                              const wchar_t* comments, const wchar_t* stationName,
                              const wchar_t* stationNumber, const wchar_t* observer,
                              const wchar_t* receiverSerial, int allOptionalHeaders) override;
    void GetNavAdditionalData(wchar_t* comments, wchar_t* agency, int n) override;
    void GetMetAdditionalData(float* pressure, float* dryTemperature, float* humidity,
                              float* zenithWetDelay, int32_t* time, wchar_t* station, wchar_t* comments,
                              wchar_t* agency, int n) override;
    void GetAntennaData(wchar_t* antennaSerial, wchar_t* antennaType, float* deltaVertical,
                        float* offsetEast, float* offsetNorth, float* radius,
                        float* slantDistance, int n) override;
    void GetObsAdditionalData(wchar_t* agencyCreating, wchar_t* agencyObserving, wchar_t* comments,
                              wchar_t* stationName, wchar_t* stationNumber, wchar_t* observer,
                              wchar_t* receiverSerial, int* allOptionalHeaders, int n) override;

private:
    // Held by value, so it lives exactly as long as this object. Its destructor sets the abort
    // flag and waits for a running worker, so destroying the wide job can block until the run
    // ends.
    RinexDataConverA job_;
    // Filled only by GetStatusText. The ANSI job keeps its status in 520 bytes, NUL included, so
    // that size and not this one limits the text: at most 519 bytes arrive here for 2048 places.
    wchar_t statusText_[kStatusTextSize] = {};
};
