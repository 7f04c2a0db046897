#pragma once
// Writes a RINEX 2 GPS navigation message file from the GPS records of an
// E-File (PRN 1..32, file order; other records are passed over), with the
// ionosphere and UTC parameters of the session's Ion-file in the header when
// that file reads. Eight lines per record, reals in the "D" exponent form of
// WriteRinexNumber, so the bytes are the same on every build.
//
// Returns 0 or an EngineMessageId. Runs under the caller's "C" locale.
#include "efile_reader.h"
#include "header_records.h"
#include "ionfile_reader.h"
#include "text_line.h"
#include "writer_host.h"
#include "writer_output.h"

class GpsNavWriter {
public:
    // Opens the two readers and, by the overwrite procedure, the output.
    // Status: 0, 723 (output kept), 710 (output not created), or 702/703
    // (E-File). A missing or unreadable Ion-file is no error: the header
    // then goes without its ionosphere and UTC lines. ionFilePath may be
    // null or empty. overwriteMode: an OverwriteMode (0 always, 1 ask,
    // 2 never).
    GpsNavWriter(const NavAdditionalData& data, const char* outputPath, const char* eFilePath,
                 const char* ionFilePath, int overwriteMode, WriterHost& host);
    GpsNavWriter(const GpsNavWriter&) = delete;
    GpsNavWriter& operator=(const GpsNavWriter&) = delete;

    int Status() const { return status_; }
    // Header, then records: 0 (also without any GPS record), or 714. Call
    // once, only when Status() is 0; the output is closed on return.
    int Run();

private:
    int WriteHeader();
    void WriteIonosphereLines();
    bool WriteRecord(int prn, const EFileGpsRecord& record);
    bool RecordLine(TextLine& line);

    WriterHost& host_;
    NavAdditionalData data_;
    EFileReader efile_;
    IonFileReader ionFile_;
    WriterOutput output_;
    int status_ = 0;
};
