#pragma once
// S-File writer of the RINEX-to-raw conversion: the site, receiver, antenna
// and operator fields and the antenna height from the header of the group's
// RINEX observation file, the readings before and after the session from
// its RINEX meteorological file (first and last record).
//
// Every file written reads back through SFileReader: a copied text field
// of the site line has its inner blanks written as '_' and an empty one
// its "unknown" underscores, so that the columns hold; a reading that is
// not a finite number below 1e15 in magnitude is written as 0, so that no
// line outgrows the reader.
#include "nav_met_rinex_file.h"
#include "obs_records.h"
#include "sfile_format.h"
#include "writer_host.h"

// The S-File as written (texts terminated).
struct SFileSiteData {
    char name[5] = "____";              // NAME: marker name, 4 characters
    char session = '_';                 // SES
    char receiverNumber[4] = "___";     // RCR
    char antennaNumber[4] = "___";      // ANT
    char monthDay[5] = "____";          // MMDD of the session start
    char operatorId[4] = "___";         // OPR
    char code[14] = "_____________";    // CODE: the program that wrote the RINEX file
    char antennaType[20] = "";          // TYPE, up to 19 characters
    char receiverType[10] = "______";   // receiver model word, up to 9 characters
    char channelText[10] = "  ";        // channel text, up to 9 characters
    char navVersion[10] = "  ";         // navigation firmware version, up to 9 characters
    int week = 0;                       // GPS week of the session start
    double time = 0;                    // s of week of the session start, 0 <= time < 604800
    SFileReadings before;               // first meteorological record, HI from the header
    SFileReadings after;                // last meteorological record
};

// Fills the fields that an observation header gives (text fields, antenna
// height, session start; a first observation time outside 1980-01-06 ..
// 2099-12-31 leaves the start at week 0, time 0).
void TakeObservationHeader(const ObsHeader& header, SFileSiteData& site);

class SFileWriter {
public:
    // Opens the meteorological file; Status 0, 715 (cannot open) or 716 (not
    // a meteorological file). Neither is an error for Write.
    explicit SFileWriter(const char* metPath);
    SFileWriter(const SFileWriter&) = delete;
    SFileWriter& operator=(const SFileWriter&) = delete;

    int Status() const { return status_; }

    // Writes the S-File by the overwrite procedure (OverwriteMode; mode 1
    // asks through `host` as a raw-file writer), lines ending in CR LF on
    // every build; an observation file that cannot be
    // read leaves the defaults. 0, 723 (kept), 704 (cannot create) or 714
    // (write error).
    int Write(const char* sFilePath, const char* obsPath, int overwriteMode, WriterHost& host);

private:
    void TakeReadings(SFileSiteData& site);

    MetReader reader_;
    int status_;
};
