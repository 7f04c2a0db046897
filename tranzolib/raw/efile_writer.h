#pragma once
// E-File writers of the RINEX-to-raw conversion: one E-File record per
// record of a RINEX GPS navigation file, then, into the same or a new
// E-File, one per record of a RINEX GLONASS navigation file.
//
// Records whose satellite number the E-File cannot carry (GPS PRN outside
// 1..32, GLONASS slot outside 1..24) are skipped: written, they would read
// back as a satellite of the other system or as an unknown record.
#include "efile_format.h"
#include "nav_met_rinex_file.h"
#include "writer_host.h"

// One GPS broadcast ephemeris in E-File form (times and the week as the
// E-File wants them, angles in semicircles). `record.prn` is not checked.
EFileGpsRecord GpsEphemerisFromRinex(const NavGPSRecord& record);

// One GLONASS broadcast ephemeris in E-File form (Moscow times, metres).
// `version` is the file's RINEX version: up to 2 its gammaN is stored with
// the opposite sign and its correction to system time as it stands, above 2
// the correction negated (s).
EFileGlonassRecord GlonassEphemerisFromRinex(const NavGLORecord& record, double version,
                                             double corrToSystemTime);

class GpsEFileWriter {
public:
    // Opens the GPS navigation file; Status 0, 710 (cannot open) or 711
    // (not a GPS navigation file).
    explicit GpsEFileWriter(const char* navPath);
    GpsEFileWriter(const GpsEFileWriter&) = delete;
    GpsEFileWriter& operator=(const GpsEFileWriter&) = delete;

    int Status() const { return status_; }
    // Writes a new E-File by the overwrite procedure (OverwriteMode; mode 1
    // asks through `host` as a raw-file writer): 0, 723 (kept), 702 (cannot create), 711
    // (header unreadable) or 714 (write error); the status when it is not 0.
    int Write(const char* eFilePath, int overwriteMode, WriterHost& host);

private:
    GpsNavReader reader_;
    int status_;
};

class GlonassEFileWriter {
public:
    // Opens the GLONASS navigation file; Status 0, 712 or 713.
    explicit GlonassEFileWriter(const char* navPath);
    GlonassEFileWriter(const GlonassEFileWriter&) = delete;
    GlonassEFileWriter& operator=(const GlonassEFileWriter&) = delete;

    int Status() const { return status_; }
    // With append, adds to the end of an existing E-File without asking;
    // else writes a new one by the overwrite procedure. 0, 723, 702 (cannot
    // create or open), 713 (header unreadable) or 714; the status when it is
    // not 0.
    int Write(const char* eFilePath, bool append, int overwriteMode, WriterHost& host);

private:
    GlonassNavReader reader_;
    int status_;
};
