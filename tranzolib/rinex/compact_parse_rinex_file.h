#pragma once
// The observation reader the library opens: decides at opening whether a
// file is plain RINEX 2 or Compact RINEX 1.0 and hands back the same header
// and epoch records for both. Plain files are read by the base class; Compact
// files are decoded here (text differences of epoch lines and flag
// characters, numeric differences up to order 9 for the clock and for every
// observation).
//
// Limits chosen for untrusted files, besides those of the plain reader:
// an initialisation whose order is not a digit, or with nothing after its
// '&', fails the epoch (709); difference state is kept only for G01..G32 and
// R01..R24, satellites of other systems or out of range have their lines read
// and dropped; Rewind also clears the difference state, so a second pass
// decodes exactly like the first.
#include "parse_rinex_file.h"

// What an observation file is.
enum ObsFileKind : int { kObsNotObsFile = 0, kObsPlain = 1, kObsCompact = 2 };

class CCompactParseRinexFile : public CParseRinexFile {
public:
    // Opens `path`; status 709 when it cannot be opened or is neither plain
    // nor Compact RINEX.
    explicit CCompactParseRinexFile(const char* path);

    // count < 0 first takes the two Compact lines when the file has them.
    // 0, 535 or 709.
    int ReadHeader(int count) override;
    // Plain or Compact epoch: 0, 709 or 751 (end of data).
    int ReadEpoch(ObsEpoch& epoch) override;
    // Back to the first epoch, with the Compact difference state cleared.
    int Rewind() override;
    // ObsFileKind of the first line; the read position is kept.
    int CheckFormat() override;

    int Kind() const { return kind_; }
    int Status() const { return status_; }
    const char* CrinexVersion() const { return crinexVersion_; }
    const char* CrinexType() const { return crinexType_; }
    const char* CrinexProgram() const { return crinexProgram_; }
    const char* CrinexDate() const { return crinexDate_; }

private:
    // Terms of a difference sequence: t[0..count], count <= order <= 9.
    struct DiffState {
        double terms[10];
        int count;
        int order;
    };
    static constexpr int kFlagTextSize = 2 * kObsMaxTypes;  // LLI, strength per type

    int ReadCompactEpoch(ObsEpoch& epoch);
    void ApplyEpochTextDifference(const char* line);
    int DecodeClock(const char* line, double* value);
    int DecodeDataLine(const char* line, int satellite, double* values);
    void ClearCompactState();

    int kind_ = kObsNotObsFile;
    char crinexVersion_[21] = "";
    char crinexType_[21] = "";
    char crinexProgram_[41] = "";
    char crinexDate_[21] = "";
    char epochText_[kRinexLineSize];
    DiffState clock_;
    DiffState obs_[kObsMaxSatellites][kObsMaxTypes];
    char flagText_[kObsMaxSatellites][kFlagTextSize];
};

// An observation file opened for reading, plain or Compact, with the status
// right after opening (0 or 709).
class ObsInput : public CCompactParseRinexFile {
public:
    explicit ObsInput(const char* path) : CCompactParseRinexFile(path), openStatus(Status()) {}
    const int openStatus;
};

// Results of the file checks on a freshly opened file: any observation file:
// the opening status (0 or 709); plain only: also 709 for a Compact file;
// Compact only: also 760 for a plain file.
int ObsFileStatus(const char* path);
int PlainObsFileStatus(const char* path);
int CompactObsFileStatus(const char* path);

// Year as written in TIME OF FIRST OBS and its day of the year (1..366):
// 1, or 0 when the file does not open or its header does not read.
int FirstObsDate(const char* path, int* dayOfYear, int* year);
