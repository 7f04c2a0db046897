#pragma once
// Writes one RINEX 2 observation file from a B-File, dating the epochs with
// the first healthy record of the session's E-File and taking receiver and
// antenna numbers, the operator and the antenna height from the S-File when
// it reads. Streams: one epoch in memory at a time. The header's lines 0 to
// 15 are 80 characters plus CR LF, so line k begins at byte 82 x k; the
// fields known only after the last epoch are rewritten there.
//
// Reports progress, abort and warnings through the job (RinBase); returns 0
// or an EngineMessageId. Runs under the caller's "C" locale.
#include <cstdint>
#include <string>

#include "bfile_reader.h"
#include "efile_reader.h"
#include "header_records.h"
#include "rinex_base.h"
#include "sfile_reader.h"
#include "text_line.h"
#include "writer_host.h"
#include "writer_output.h"

class ObsWriter {
public:
    // Opens the three readers and, by the overwrite procedure, the output.
    // Status: 0, 723 (output kept), 708 (output not created), 700/701 (B-File)
    // or 702/703 (E-File). An S-File that does not read is ignored.
    // overwriteMode: an OverwriteMode (0 always, 1 ask, 2 never).
    ObsWriter(const ObsAdditionalData& data, const char* outputPath, const char* bFilePath,
              int useGps, int useGlonass, int overwriteMode, RinBase& job, const char* eFilePath,
              const char* sFilePath, WriterHost& host);
    ObsWriter(const ObsWriter&) = delete;
    ObsWriter& operator=(const ObsWriter&) = delete;

    int Status() const { return status_; }
    // Header, epochs and the final header fields: 0, or 221, 296, 714, 717,
    // 726, 727. Call once, only when Status() is 0.
    int Run();

private:
    // One B-File epoch date on the 0.001 s grid.
    struct EpochDate {
        int year, month, day, hour, minute;
        double second;
    };

    int PrepareHeader();
    void TakeSFile();
    void MakeReceiverType();
    int FirstObsKind();
    int Vote();
    int WriteHeader();
    int WriteSatelliteCounts();
    int WriteEpochs();
    int WriteEpoch(const BFileEpoch& epoch, bool first);
    int WriteRecord(const rawdata& satellite);
    void WriteEvent(const EpochDate& date, const char* newSite);
    void NotePosition(const BFileEpoch& epoch);
    int WriteFinalHeader();

    bool HeaderLine(const TextLine& line, int label);
    bool RewriteHeaderLine(int index, const TextLine& line, int label);
    bool BodyLine(TextLine& line);
    void FilterEpoch();
    double Code(const rawdata& satellite, int block) const;
    void EpochStart(TextLine& line, const EpochDate& date) const;
    static EpochDate DateOf(int week, double secondsOfWeek);

    RinBase& job_;
    WriterHost& host_;
    ObsAdditionalData data_;
    int useGps_, useGlonass_;
    BFileReader bfile_;
    EFileReader efile_;
    SFileReader sfile_;
    WriterOutput output_;
    int status_ = 0;

    std::string receiverTypeText_;
    char optionalHeaders_ = 'N';
    int obsKind_ = 0;
    float interval_ = 0;
    int week_ = 0, firstWeek_ = 0;
    double firstTime_ = 0, lastTime_ = 0;

    bool voted_ = false;
    int voteResult_ = 0;        // 0 or 726
    int voteSystem_ = 0;        // 1 GPS time, 2 GLONASS time (the B-File vote)
    int receiverTimeSystem_ = -1;  // kReceiverGpsTime / kReceiverGlonassTime
    int offset_ = 0;            // whole seconds between the time scales
    int systemsWritten_ = 0;    // bit 1 GPS, bit 2 GLONASS

    bool havePosition_ = false, haveBestPdop_ = false;
    double position_[3] = {0, 0, 0}, bestPdopPosition_[3] = {0, 0, 0};
    unsigned bestPdop_ = 0;
    char previousSite_[5] = {};
    TextLine line_;
};
