#pragma once
// Reader of a RINEX 2 observation file: the header, then one epoch at a time
// (observation epochs and event records). Keeps three headers: the saved one
// (as read up to END OF HEADER), the current one (changed by event records)
// and the working one of the last header read. The Compact RINEX reader
// derives from it; a plain file is read entirely here.
//
// Limits chosen for untrusted files (everything beyond is read and dropped,
// never written outside an array):
//   - lines longer than 511 characters are cut, the rest of the line dropped;
//   - an epoch keeps at most 56 satellites; further satellites' lines are
//     read and dropped like another system's;
//   - satellites outside G01..G32 and R01..R24, and those of other systems
//     (E, S, J, C...), are skipped;
//   - a WAVELENGTH FACT L1/2 line gives at most 7 satellites; the table holds
//     one entry per satellite, so never more than 56;
//   - an event record with a negative line count carries no lines; an epoch
//     flag below 0 is rejected like one above 6.
// Numbers are read under the caller's "C" locale.
#include <string>

#include "obs_records.h"
#include "rinex_fields.h"
#include "rinex_line_reader.h"

class CParseRinexFile {
public:
    // Satellites an epoch line can list (its count field has 3 columns).
    static constexpr int kMaxListedSatellites = 999;

    // Opens `path` read-only (never creates it). status stays 0; a derived
    // reader sets it when the opening is not usable.
    explicit CParseRinexFile(const char* path);
    virtual ~CParseRinexFile() = default;
    CParseRinexFile(const CParseRinexFile&) = delete;
    CParseRinexFile& operator=(const CParseRinexFile&) = delete;

    // count < 0: the whole header up to END OF HEADER; 0: reset the working
    // header only; > 0: exactly count lines of an event record, applied to
    // the current header. 0, 709 (not an observation file) or 535.
    virtual int ReadHeader(int count);
    // The next ReadEpoch returns the first epoch again. Returns 0.
    virtual int Rewind();
    // Next epoch: 0, 709 (malformed or cut epoch) or 751 (no further epoch).
    virtual int ReadEpoch(ObsEpoch& epoch);
    // 1 when the first line is a plain RINEX observation first line, else 0.
    // The read position is kept.
    virtual int CheckFormat();

    // Copies the saved header when status is 0; returns status.
    int GetSavedHeader(ObsHeader& out) const;
    // Read position in percent of the file length (0 for an empty file).
    double GetReadPercent();
    const std::string& FileName() const { return fileName_; }
    bool IsOpen() const { return input_.IsOpen(); }

protected:
    // One line into a kRinexLineSize buffer.
    bool ReadLine(char* line) { return input_.ReadLine(line, kRinexLineSize); }

    // Date, time, flag and satellite count of an epoch line (plain layout):
    // 0, or 709 for a line shorter than 27 characters or a flag outside 0..6.
    static int ParseEpochLine(const char* text, ObsEpoch& epoch, int* satCount);

    // Stores what a header line of label `label` carries into the working
    // header (reading the continuation lines of a type list, counted in
    // linesRead): 0, 709 or 535.
    int StoreHeaderLine(int label, const char* line, int* linesRead);

    RinexLineReader input_;
    std::string fileName_;
    int status_ = 0;
    long headerEnd_ = -1;
    ObsHeader currentHeader_;
    ObsHeader savedHeader_;
    ObsHeader eventHeader_;

private:
    int ReadObservations(ObsEpoch& epoch, char* epochLine, int satCount);
    int ReadTypeList(const char* line, int* linesRead);
    void ReadWavelengths(const char* line);
    void ReadObsTime(const char* line, ObsTime& time, int& timeSystem) const;
    void ApplyEvent();

    // The working header's WAVELENGTH FACT lines included the default form.
    bool eventHasDefaultFactors_ = false;
    // Satellite numbers of the epoch being read (-1 = another system).
    int listed_[kMaxListedSatellites];
};
