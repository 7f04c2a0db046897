#pragma once
// The two RINEX-to-raw conversion jobs that write the E-File and the
// S-File of a group. Each returns 0 or a message number and leaves no
// partial output behind: a failed write deletes its output, except when
// the output was kept (723) or could not be opened (702, 704).
#include "writer_host.h"

class RinBase;

// GPS records first (when the GPS name is not empty and GPS is in use), then
// the GLONASS records (likewise), appended when the GPS part wrote the
// E-File, so the overwrite question (through `host`, as a raw-file writer)
// is asked once. A navigation file that
// cannot be opened or is of the wrong kind ends the job with its reader's
// code (710/711, 712/713) without deleting what the GPS part wrote; 725
// when neither part ran.
int ConvertNavToEFile(const char* gpsNavPath, const char* glonassNavPath, const char* eFilePath,
                      int overwriteMode, int useGps, int useGlonass, WriterHost& host);

// The S-File from the meteorological and observation files; either may be
// missing or unreadable (the fields then keep their defaults).
int ConvertMetToSFile(const char* metPath, const char* sFilePath, const char* obsPath, int overwriteMode,
                      WriterHost& host);

// The B-File from the observation file (plain or Compact RINEX) with the
// ephemerides of the E-File made before; overwrite mode, GPS and GLONASS
// use, progress and abort through the job. When the observation file, the
// E-File or the B-File cannot be opened (709, 702, 700) or the B-File is
// kept (723), nothing is deleted; a failure while writing deletes the
// B-File.
int ConvertObsToBFile(const char* obsPath, const char* bFilePath, const char* eFilePath, RinBase& job,
                      WriterHost& host);
