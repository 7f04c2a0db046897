#pragma once
// Reader of the RINEX 2 files other than observations: GPS navigation
// (type 'N'), GLONASS navigation (type 'G') and meteorological (type 'M').
// One template, instantiated once per kind with its header and record type:
// open, recognise the kind from the first line, ReadHeader, GetHeader, then
// ReadRecord until it returns non-zero. A second pass opens a new reader.
//
// Limits chosen for untrusted files: lines longer than 511 characters are
// cut (the rest dropped); a meteorological header keeps the sensor lines of
// at most 64 distinct observation types (a repeated type replaces the
// earlier line, as applying them in order would). Values are not validated.
// Numbers are read under the caller's "C" locale.
#include <string>

#include "nav_met_records.h"
#include "rinex_line_reader.h"

// Opening states (raw states, mapped to message ids by the callers).
enum NavMetOpenStatus : int { kNavMetOpened = 0, kNavMetNotOpened = 1, kNavMetWrongKind = 2 };
// ReadHeader results.
enum NavMetHeaderResult : int { kNavMetHeaderOk = 0, kNavMetHeaderInvalid = 2 };
// ReadRecord results.
enum NavMetRecordResult : int { kNavMetRecordOk = 0, kNavMetReadFailed = 3, kNavMetEndOfFile = 4 };

template <class H, class R>
class CNavMetRinexFile {
public:
    // Opens `path` read-only (never creates it) and checks its first line.
    explicit CNavMetRinexFile(const char* path);
    virtual ~CNavMetRinexFile() = default;
    CNavMetRinexFile(const CNavMetRinexFile&) = delete;
    CNavMetRinexFile& operator=(const CNavMetRinexFile&) = delete;

    // True when the first line is that of this kind; the read position is kept.
    virtual bool CheckType();
    // The next record into out (written only on success): 0, 4 when the file
    // ends (an incomplete last record is dropped), 3 for another failure.
    virtual int ReadRecord(R& out);

    // Reads the header from the current position: 0, or 2 for a malformed one.
    int ReadHeader();
    // False until ReadHeader has succeeded; else copies the header.
    bool GetHeader(H& out) const;
    int GetOpenStatus() const { return status_; }
    const std::string& FileName() const { return fileName_; }

private:
    RinexLineReader input_;
    std::string fileName_;
    int status_ = kNavMetOpened;
    long headerEnd_ = 0;
    H header_;
};

using GpsNavReader = CNavMetRinexFile<NavGPSHeader, NavGPSRecord>;
using GlonassNavReader = CNavMetRinexFile<NavGLOHeader, NavGLORecord>;
using MetReader = CNavMetRinexFile<MetHeader, MetRecord>;

extern template class CNavMetRinexFile<NavGPSHeader, NavGPSRecord>;
extern template class CNavMetRinexFile<NavGLOHeader, NavGLORecord>;
extern template class CNavMetRinexFile<MetHeader, MetRecord>;
