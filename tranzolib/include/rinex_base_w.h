/*
 * Declares a conversion job with wchar_t strings in two abstract layers: the base holds what a
 * running conversion reads and reports, the derived class adds what the job's owner needs. An
 * owner describes groups, options and header data, starts the run, then polls status, progress and
 * messages. Neither class derives from the ANSI interfaces, so a pointer to one kind must not be
 * cast to the other. Calls are made by virtual table position, so caller and library must be built
 * with the same declaration order.
 */
#pragma once
// The wide twin of the conversion job interface: the same 47 slots in the
// same order with the same meaning as RinexBaseA (rinex_base.h), every name
// and text a wide (UTF-16) string. The job converts them to and from the
// ANSI code page where its conversions need 8-bit text. Buffers of length n
// are n wide characters; element n-1 is set to 0 when n > 0.
#include <wchar.h>

#include <cstdint>

#include "rinex_base.h"

// Slots 0 to 10.
class RinBaseW {
public:
    // A job not yet started reads -1 just like a running one, so poll for another value only after
    // Start.
    virtual int GetStatus() = 0;                                    // 0
    virtual void SetStatus(int code, const wchar_t* text) = 0;      // 1
    virtual int GetAbort() = 0;                                     // 2
    virtual void GetProgress(float* percent) = 0;                   // 3
    virtual void GetGroupProgress(int* group, float* percent) = 0;  // 4
    virtual int GetUseGps() = 0;                                    // 5
    virtual int GetUseGlonass() = 0;                                // 6
    // In ask mode the three values come back as 0, 1, 0.
    virtual void GetOverwriteMode(int* always, int* ask, int* never) = 0;  // 7
    virtual void SetProgress(float percent) = 0;                    // 8
    // A call with (-1, 40) moves the percent to 40 and leaves the group index alone.
    virtual void SetGroupProgress(int group, float percent) = 0;    // 9
    virtual int AddMessage(const wchar_t* text) = 0;                // 10

protected:
    // Not a slot: a job is destroyed only through RinexBaseW.
    ~RinBaseW() = default;
};

// Slots 11 to 46; slot 37 is the destructor. The status text (slot 34) is
// handed out in a buffer of 2,048 wide characters.
class RinexBaseW : public RinBaseW {
public:
    virtual int GetGroupCount() = 0;                                                    // 11
    // n counts characters, not bytes, and holds for both buffers: for wchar_t name[261] pass 261,
    // not sizeof name.
    virtual int GetGroup(int index, wchar_t* input, wchar_t* output, int n) = 0;       // 12
    virtual void SetAbort(int flag) = 0;                                                // 13
    virtual int SetGroup(int index, const wchar_t* input, const wchar_t* output) = 0;  // 14
    virtual int AddGroup(const wchar_t* input, const wchar_t* output) = 0;             // 15
    // The [4] is not enforced by the compiler: each array must really hold four pointers, each to
    // a buffer of n characters.
    virtual int GetGroupFiles(int index, wchar_t* inputs[4], wchar_t* outputs[4], int n) = 0;  // 16
    virtual int SetGroupFiles(int index, const wchar_t* inputs[4], const wchar_t* outputs[4]) = 0;  // 17
    virtual int AddGroupFiles(const wchar_t* inputs[4], const wchar_t* outputs[4]) = 0;  // 18
    virtual void RemoveAllGroups() = 0;                                                 // 19
    // Indexes run from 0 to count-1, so one remembered from before a removal may no longer name
    // the same group.
    virtual int RemoveGroup(int index) = 0;                                             // 20
    virtual void SetMakeRaw(int b, int e, int s) = 0;                                   // 21
    virtual void SetMakeRinex(int obs, int nav, int glonassNav, int met) = 0;           // 22
    virtual void GetMakeRaw(int* b, int* e, int* s) = 0;                                // 23
    virtual void GetMakeRinex(int* obs, int* nav, int* glonassNav, int* met) = 0;       // 24
    virtual void SetUseGps(int flag) = 0;                                               // 25
    virtual void SetUseGlonass(int flag) = 0;                                           // 26
    virtual int GetDirection() = 0;                                                     // 27
    virtual void SetDirection(int direction) = 0;                                       // 28
    virtual float GetTotalProgress() = 0;                                               // 29
    virtual void SetTotalProgress(float percent) = 0;                                   // 30
    // The first value equal to 1 wins: (1, 1, 0) selects always, while (2, 0, 0) changes nothing.
    virtual void SetOverwriteMode(int always, int ask, int never) = 0;                  // 31
    // With async set, a non-zero result says only that the thread exists; the outcome has to be
    // read from GetStatus.
    virtual int Start(int async) = 0;                                                   // 32
    virtual void ClearMessages() = 0;                                                   // 33
    // The pointer is borrowed: copy the text before calling again, and do not free it.
    virtual const wchar_t* GetStatusText() = 0;                                         // 34
    // Values are the bits themselves, so a produced E-File gives 2, not 1; test for non-zero.
    // Initialise them, since a 0 return leaves them unwritten.
    virtual int GetRawResults(int* b, int* e, int* s, int group) = 0;                   // 35
    virtual int GetRinexResults(int* obs, int* nav, int* glonassNav, int* met, int group) = 0;  // 36
    virtual ~RinexBaseW() {}                                                            // 37
    // Call until it returns 0 to drain the queue, with n at least 1, as a smaller n also gives 0.
    virtual int PopMessage(wchar_t* buffer, int n) = 0;                                 // 38
    virtual void SetNavAdditionalData(const wchar_t* comments, const wchar_t* agency) = 0;  // 39
    virtual void SetMetAdditionalData(float pressure, float dryTemperature, float humidity,
                                      float zenithWetDelay, int32_t time, const wchar_t* station,
                                      const wchar_t* comments, const wchar_t* agency) = 0;  // 40
    virtual void SetAntennaData(const wchar_t* antennaSerial, const wchar_t* antennaType,
                                float deltaVertical, float offsetEast, float offsetNorth,
                                float radius, float slantDistance) = 0;           // 41
    // Seven text pointers of one type follow each other, so the compiler cannot notice two that
    // are swapped.
    virtual void SetObsAdditionalData(const wchar_t* agencyCreating, const wchar_t* agencyObserving,
                                      const wchar_t* comments, const wchar_t* stationName,
                                      const wchar_t* stationNumber, const wchar_t* observer,
                                      const wchar_t* receiverSerial, int allOptionalHeaders) = 0;  // 42
    virtual void GetNavAdditionalData(wchar_t* comments, wchar_t* agency, int n) = 0;  // 43
    // One n covers all three text buffers, so pass the size of the smallest.
    virtual void GetMetAdditionalData(float* pressure, float* dryTemperature, float* humidity,
                                      float* zenithWetDelay, int32_t* time, wchar_t* station,
                                      wchar_t* comments, wchar_t* agency, int n) = 0;  // 44
    virtual void GetAntennaData(wchar_t* antennaSerial, wchar_t* antennaType, float* deltaVertical,
                                float* offsetEast, float* offsetNorth, float* radius,
                                float* slantDistance, int n) = 0;                 // 45
    virtual void GetObsAdditionalData(wchar_t* agencyCreating, wchar_t* agencyObserving,
                                      wchar_t* comments, wchar_t* stationName, wchar_t* stationNumber,
                                      wchar_t* observer, wchar_t* receiverSerial,
                                      int* allOptionalHeaders, int n) = 0;        // 46
};
