#pragma once
// Writes a RINEX 2 meteorological file for a session: one record from the
// S-File's readings before the session when it holds any, otherwise one
// record per meteorological sample of the job's header data. Types PR (mbar),
// TD (degrees Celsius), HR (%), ZW (mm); no SENSOR lines.
//
// Returns 0 or an EngineMessageId. Runs under the caller's "C" locale.
#include "header_records.h"
#include "sfile_reader.h"
#include "text_line.h"
#include "writer_host.h"
#include "writer_output.h"

class MetWriter {
public:
    // Reads the S-File, then opens the output by the overwrite procedure.
    // Status: 0, 723 (output kept) or 715 (output not created). An S-File
    // that is missing or does not read only means that the samples are
    // written. sFilePath may be null or empty. overwriteMode: an
    // OverwriteMode (0 always, 1 ask, 2 never).
    MetWriter(const MetAdditionalData& data, const char* outputPath, const char* sFilePath,
              int overwriteMode, WriterHost& host);
    MetWriter(const MetWriter&) = delete;
    MetWriter& operator=(const MetWriter&) = delete;

    int Status() const { return status_; }
    // Header, then records: 0 or 714. Call once, only when Status() is 0;
    // the output is closed on return.
    int Run();

private:
    // Date and time of a record; the year as printed (two digits).
    struct RecordTime {
        int year, month, day, hour, minute, second;
    };

    int WriteHeader();
    bool HasSFileReadings() const;
    bool WriteRecord(const RecordTime& time, double pressure, double dryTemperature,
                     double humidity, double zenithWetDelay);

    WriterHost& host_;
    MetAdditionalData data_;
    SFileReader sfile_;
    WriterOutput output_;
    int status_ = 0;
};
