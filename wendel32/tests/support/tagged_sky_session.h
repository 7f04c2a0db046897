#pragma once
// A file-system receiver's session recorded under the synthetic sky, as the
// receiver keeps it: the 'U' raw file (the tagged record stream cut into
// 512-byte blocks), the session-information sub-file 'Y' and the ephemeris
// sub-file 'E'. The receiver at kReceiver measures exact ranges to the
// visible GPS satellites; decoded and converted to RINEX, the data must
// solve near kReceiver.
#include "tagged_stream_encoder.h"

#include <string>

// The session key: site "SITE", letter 'A', 2016, day of year 89 (the
// synthetic sky's Tuesday of GPS week 1890).
constexpr const char* kTaggedSkyKey = "SITEA16.089";
// The almanac files of the two almanac reference dates the stream carries,
// and the name its ionosphere record gives the A output.
constexpr const char* kTaggedSkyFirstAlmanac = "alm16.089";
constexpr const char* kTaggedSkySecondAlmanac = "alm16.090";
constexpr const char* kTaggedSkyIonName = "ION16.089";
// The event text after its time line, and the mark's text.
constexpr const char* kTaggedSkyEventText = "PILLAR REACHED";
constexpr const char* kTaggedSkyMarkText = "IMG1 208801.250";

struct TaggedSkyOptions {
    int epochs = 6;
    // Garbage bytes (tag-like at first) between the records.
    bool garbage = false;
    // A record put in after the second epoch's event (a refused one, say).
    Bytes inserted;
    // A second ionosphere record at the end, with another date of its own.
    bool secondIonosphere = false;
    // Whether the stream carries the ephemerides (EREC) besides the 'E'
    // sub-file, and how many GLONASS records (slots in turn) the sub-file
    // holds ahead of the GPS ones.
    bool ephemerisRecords = true;
    int ephemerisFileLead = 0;
};

struct TaggedSkySession {
    Bytes stream;  // the record stream
    Bytes u;       // the 'U' file: the stream behind 4-byte block headers
    Bytes y;       // the session-information sub-file (100 bytes and the check word)
    Bytes e;       // the ephemeris sub-file: PRN byte and 128 bytes per visible GPS satellite
    // Offset in `u` of the inserted record's tag (0 without one).
    long insertedAt = 0;
};

// A "BR" record with 7 measurement sets, which the length rule refuses
// (not a multiple of 3).
Bytes TaggedSkyBadEpoch();

TaggedSkySession MakeTaggedSkySession(const TaggedSkyOptions& options = TaggedSkyOptions());

// The satellites of the session's epochs (at most 12 of the visible GPS
// satellites) and the two PRNs whose almanac records it carries.
std::vector<int> TaggedSkyPrns();
int TaggedSkyAlmanacPrn(int which);
