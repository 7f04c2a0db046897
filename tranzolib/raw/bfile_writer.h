#pragma once
// Writes a B-File from one RINEX 2 or Compact RINEX observation file. What a
// B-File has and RINEX lacks is made here: a position, clock offset and
// PDOP per epoch (single-epoch fix with the broadcast ephemerides of the
// session's E-File), elevation and azimuth per satellite, time tags on the
// epoch grid, the site name and the block layout (ObsKind) that the
// observation types allow. The observation file is read three times (the
// interval from the first 100 epochs, the scan for a moving antenna, the
// conversion); one epoch is in memory at a time, the E-File entirely.
//
// Reports progress (0..30 % the scan, 30..100 % the conversion), polls the
// abort flag and queues warnings through the job (RinBase). Returns 0 or an
// EngineMessageId. Runs under the caller's "C" locale.
#include <memory>

#include "bfile_blocks.h"
#include "bfile_format.h"
#include "compact_parse_rinex_file.h"
#include "ephemeris_store.h"
#include "fix_state.h"
#include "rinex_base.h"
#include "writer_host.h"
#include "writer_output.h"

class BFileWriter {
public:
    // Opens the observation file (plain or Compact), reads the E-File and,
    // by the overwrite procedure (the raw writers' question), creates the
    // B-File. Status: 0, 709 (observation file not opened or not RINEX),
    // 702 (E-File not opened), 723 (B-File kept) or 700 (not created).
    // overwriteMode: an OverwriteMode; useGps, useGlonass: flags.
    BFileWriter(const char* obsPath, const char* bFilePath, const char* eFilePath, int useGps, int useGlonass,
                int overwriteMode, RinBase& job, WriterHost& host);
    BFileWriter(const BFileWriter&) = delete;
    BFileWriter& operator=(const BFileWriter&) = delete;

    int Status() const { return status_; }
    // Header and epochs: 0, or 535/709 (header), 533 (no usable observation
    // type), 565 (epochs closer than 0.001 s), 727 (no two observation
    // epochs), 714 (write error), 717 (aborted). Call once, only when
    // Status() is 0. A file damaged after its header ends the conversion
    // at the damaged epoch with 0 and a warning line queued.
    int Run();

private:
    int Prepare();
    void TakeReceiverTexts(const ObsHeader& header);
    int ChooseObsKind(const ObsHeader& header);
    int DetermineInterval(double& interval);
    bool ScanForMovingAntenna(float progressShare);
    int ConvertEpochs();
    void ApplyEvent(const ObsEpoch& epoch);
    int ConvertObservationEpoch(const ObsEpoch& epoch);
    double AlignToGrid(double time, double& correction);
    void KeepSatellitesOfEFile();
    int WriteEpoch(double unroundedTime);
    void ReportProgress(float base, float share, double& lastPercent);
    void TakeApproxPosition(const double (&position)[3]);

    RinBase& job_;
    WriterHost& host_;
    int useGps_, useGlonass_;
    ObsInput input_;
    EphemerisStore ephemerides_;
    WriterOutput output_;
    int status_ = 0;

    ObsHeader header_;
    BFileHeader bheader_{};
    BFileEpoch epoch_{};
    int obsKind_ = 0, blockCount_ = 1, blockL1_ = 0, blockL2_ = 1;
    double interval_ = 0;
    bool makerModel_ = false;

    rawdata records_[kMaxEpochSatellites];
    int satCount_ = 0;
    EFileGpsRecord gpsTable_[kGpsTableSize];
    EFileGlonassRecord glonassTable_[kGlonassTableSize];
    // Big (position tables by PRN): on the heap.
    std::unique_ptr<FixState> fix_, savedFix_;

    double previousTime_ = 0, step_ = 0, lastFixTime_ = 0;
    bool firstEpoch_ = true;
    int resetFix_ = 1;
    double progressPercent_ = 0;
    // Date of the last observation epoch read, for the warning on a damaged file.
    ObsTime lastRead_{};
    bool anyRead_ = false;
};
