#pragma once
// The conversion job interface. The converter program drives a job only
// through RinexBaseA; the library's own conversion routines see it through
// the smaller RinBase. The virtual operations are the binary contract between
// TRANZO and TRANZOLIB: their order below (slot numbers in the comments) must
// never change, and none may be added, removed or moved.
//
// Flags are ints, 0 off and any other value on (SetOverwriteMode alone tests
// for exactly 1). "Copies into buffers of length n": at most n bytes, and
// byte n-1 set to 0 when n > 0, so longer texts are cut to n-1 characters.
#include <cstdint>

// Direction of a job: which side its four inputs and four outputs are.
//   raw files to RINEX: inputs B-, E-, S-, Ion-file; outputs observation,
//     GPS navigation, GLONASS navigation, meteorological file
//   RINEX to raw files: inputs observation, GPS navigation, GLONASS
//     navigation, meteorological file; outputs B-, E-, S-File, unused
enum ConversionDirection : int {
    kRawToRinex = 0,
    kRinexToRaw = 1,
};

// What to do with an output that exists already.
enum OverwriteMode : int {
    kOverwriteAlways = 0,  // replace silently
    kOverwriteAsk = 1,     // ask the user (Yes/No)
    kOverwriteNever = 2,   // keep it; that output's conversion ends with 723
};

// Bits of a group's result word: set when that output was produced.
enum GroupResultFlags : int {
    kProducedBFile = 0x01,         // RINEX to raw
    kProducedEFile = 0x02,         // RINEX to raw
    kProducedSFile = 0x04,         // RINEX to raw
    kProducedObservation = 0x08,   // raw to RINEX
    kProducedNavigation = 0x10,    // raw to RINEX, GPS
    kProducedGlonassNav = 0x20,    // raw to RINEX
    kProducedMeteo = 0x40,         // raw to RINEX
};

// Job status: -1 from creation and while a run is under way, 0 after a
// successful run, otherwise the message number that ended the run.
enum ConversionStatus : int {
    kStatusRunning = -1,
    kStatusDone = 0,
};

// Status, progress, options and messages: what a conversion routine needs of
// its job. Slots 0 to 10.
class RinBase {
public:
    virtual int GetStatus() = 0;                                    // 0
    // Status code and its text; the text is cut to 519 characters.
    virtual void SetStatus(int code, const char* text) = 0;         // 1
    virtual int GetAbort() = 0;                                     // 2
    // Percent (0..100) of the current group.
    virtual void GetProgress(float* percent) = 0;                   // 3
    // Index of the group being converted and its percent.
    virtual void GetGroupProgress(int* group, float* percent) = 0;  // 4
    virtual int GetUseGps() = 0;                                    // 5
    virtual int GetUseGlonass() = 0;                                // 6
    // The overwrite mode as three one-hot flags: exactly one is 1.
    virtual void GetOverwriteMode(int* always, int* ask, int* never) = 0;  // 7
    virtual void SetProgress(float percent) = 0;                    // 8
    // Sets the percent; the group index only when group >= 0.
    virtual void SetGroupProgress(int group, float percent) = 0;    // 9
    // Appends a copy of the line to the message queue; 1.
    virtual int AddMessage(const char* text) = 0;                   // 10

protected:
    // Not a slot: a job is destroyed only through RinexBaseA.
    ~RinBase() = default;
};

// The whole job as the converter program sees it. Slots 11 to 46; slot 37 is
// the destructor. Group index arguments are 0..count-1; a bad index gives 0.
class RinexBaseA : public RinBase {
public:
    virtual int GetGroupCount() = 0;                                            // 11
    // Input 0 and output 0 of the group into buffers of length n.
    virtual int GetGroup(int index, char* input, char* output, int n) = 0;     // 12
    virtual void SetAbort(int flag) = 0;                                        // 13
    // Replaces input 0 and output 0; the other six names stay.
    virtual int SetGroup(int index, const char* input, const char* output) = 0;  // 14
    // Appends a group of placeholders "<GenerationNameFile>" with input 0 =
    // input and, when output is not empty, output 0 = output; 1.
    virtual int AddGroup(const char* input, const char* output) = 0;           // 15
    // The eight names of the group into eight buffers of length n.
    virtual int GetGroupFiles(int index, char* inputs[4], char* outputs[4], int n) = 0;  // 16
    virtual int SetGroupFiles(int index, const char* inputs[4], const char* outputs[4]) = 0;  // 17
    virtual int AddGroupFiles(const char* inputs[4], const char* outputs[4]) = 0;  // 18
    virtual void RemoveAllGroups() = 0;                                         // 19
    virtual int RemoveGroup(int index) = 0;                                     // 20
    // Which raw files (RINEX to raw) or RINEX files (raw to RINEX) to make.
    virtual void SetMakeRaw(int b, int e, int s) = 0;                           // 21
    virtual void SetMakeRinex(int obs, int nav, int glonassNav, int met) = 0;   // 22
    virtual void GetMakeRaw(int* b, int* e, int* s) = 0;                        // 23
    virtual void GetMakeRinex(int* obs, int* nav, int* glonassNav, int* met) = 0;  // 24
    virtual void SetUseGps(int flag) = 0;                                       // 25
    virtual void SetUseGlonass(int flag) = 0;                                   // 26
    virtual int GetDirection() = 0;                                             // 27
    // A ConversionDirection, 0 or 1.
    virtual void SetDirection(int direction) = 0;                               // 28
    // Overall percent (0..100) over all groups, weighted by input size.
    virtual float GetTotalProgress() = 0;                                       // 29
    // Overall percent; -1: compute it from the groups.
    virtual void SetTotalProgress(float percent) = 0;                           // 30
    // One-hot, tested for exactly 1 in this order; all other: unchanged.
    virtual void SetOverwriteMode(int always, int ask, int never) = 0;          // 31
    // Starts the run; async non-zero: on a thread of its own. Non-zero when
    // the thread was created (async), else the run's result: 1 success.
    virtual int Start(int async) = 0;                                           // 32
    virtual void ClearMessages() = 0;                                           // 33
    // The status text, valid until the next call or the job's destruction.
    virtual const char* GetStatusText() = 0;                                    // 34
    // The group's result bits (group -1: the current group): each out value
    // is its bit or 0. 0 before Start or for a bad group, then nothing is
    // written.
    virtual int GetRawResults(int* b, int* e, int* s, int group) = 0;           // 35
    virtual int GetRinexResults(int* obs, int* nav, int* glonassNav, int* met, int group) = 0;  // 36
    virtual ~RinexBaseA() {}                                                    // 37
    // Takes the oldest message line into a buffer of length n; 1, or 0 when
    // the queue is empty or n < 1.
    virtual int PopMessage(char* buffer, int n) = 0;                            // 38
    // RINEX navigation header: COMMENT line and RUN BY agency.
    virtual void SetNavAdditionalData(const char* comments, const char* agency) = 0;  // 39
    // RINEX meteorological header and first sample: pressure (mbar), dry
    // temperature (degrees Celsius), humidity (%), zenith wet delay (mm),
    // time (s since 1970-01-01 00:00 UTC; -1: now).
    virtual void SetMetAdditionalData(float pressure, float dryTemperature, float humidity,
                                      float zenithWetDelay, int32_t time, const char* station,
                                      const char* comments, const char* agency) = 0;  // 40
    // Antenna: distances in m.
    virtual void SetAntennaData(const char* antennaSerial, const char* antennaType,
                                float deltaVertical, float offsetEast, float offsetNorth,
                                float radius, float slantDistance) = 0;           // 41
    virtual void SetObsAdditionalData(const char* agencyCreating, const char* agencyObserving,
                                      const char* comments, const char* stationName,
                                      const char* stationNumber, const char* observer,
                                      const char* receiverSerial, int allOptionalHeaders) = 0;  // 42
    virtual void GetNavAdditionalData(char* comments, char* agency, int n) = 0;  // 43
    virtual void GetMetAdditionalData(float* pressure, float* dryTemperature, float* humidity,
                                      float* zenithWetDelay, int32_t* time, char* station,
                                      char* comments, char* agency, int n) = 0;  // 44
    virtual void GetAntennaData(char* antennaSerial, char* antennaType, float* deltaVertical,
                                float* offsetEast, float* offsetNorth, float* radius,
                                float* slantDistance, int n) = 0;                 // 45
    virtual void GetObsAdditionalData(char* agencyCreating, char* agencyObserving,
                                      char* comments, char* stationName, char* stationNumber,
                                      char* observer, char* receiverSerial,
                                      int* allOptionalHeaders, int n) = 0;        // 46
};
