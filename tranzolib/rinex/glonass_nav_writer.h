#pragma once
// Writes a RINEX 2.01 GLONASS navigation message file from the GLONASS
// records of an E-File (PRN 33..56, file order; other records are passed
// over). The E-File keeps Moscow times (UTC + 3 h); the file gets UTC
// epochs. Four lines per record, reals in the "D" exponent form of
// WriteRinexNumber.
//
// Returns 0 or an EngineMessageId. Runs under the caller's "C" locale.
#include "efile_reader.h"
#include "header_records.h"
#include "text_line.h"
#include "writer_host.h"
#include "writer_output.h"

// UTC date and time of day of a GLONASS E-File record's reference time tb
// on the 0.001 s grid: the day is the day of the record's `tow` when tb
// (taken back to UTC) lies within 12 hours of tow's time of day, else the
// day before or after.
struct GlonassEpoch {
    int year, month, day, hour, minute;
    double second;
};
GlonassEpoch GlonassRecordEpoch(const EFileGlonassRecord& record);

class GlonassNavWriter {
public:
    // Opens the E-File reader and, by the overwrite procedure, the output.
    // Status: 0, 723 (output kept), 712 (output not created), or 702/703
    // (E-File). overwriteMode: an OverwriteMode (0 always, 1 ask, 2 never).
    GlonassNavWriter(const NavAdditionalData& data, const char* outputPath, const char* eFilePath,
                     int overwriteMode, WriterHost& host);
    GlonassNavWriter(const GlonassNavWriter&) = delete;
    GlonassNavWriter& operator=(const GlonassNavWriter&) = delete;

    int Status() const { return status_; }
    // Header, then records: 0, 714, or 724 when the E-File holds no GLONASS
    // record (the header is written all the same). Call once, only when
    // Status() is 0; the output is closed on return.
    int Run();

private:
    int WriteHeader();
    bool WriteRecord(int prn, const EFileGlonassRecord& record);
    bool RecordLine(const TextLine& line);

    WriterHost& host_;
    NavAdditionalData data_;
    EFileReader efile_;
    WriterOutput output_;
    int status_ = 0;
};
