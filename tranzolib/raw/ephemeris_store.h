#pragma once
// The broadcast ephemerides of an E-File, read into memory once per B-File
// conversion: per satellite number the records in file order, each with the
// whole-second time by which the nearest ephemeris is chosen. Records whose
// PRN byte is not a satellite (0, above 56) are skipped.
#include "efile_format.h"

#include <vector>

struct StoredEphemeris {
    EFileRecord record;
    // GPS: toe; GLONASS: the reference time tb as UTC seconds of the week
    // (GlonassReferenceTime), truncated. Whole seconds.
    int time;
};

class EphemerisStore {
public:
    // Reads `path` from its start as 129-byte records until a short read.
    // False when the file cannot be opened.
    bool Load(const char* path);

    // True when the file holds at least one record of `prn` (1..56).
    bool Has(int prn) const { return IsKnownPrn(prn) && !byPrn_[prn].empty(); }
    // The records of `prn` in file order (empty for an unknown PRN).
    const std::vector<StoredEphemeris>& Records(int prn) const;

private:
    std::vector<StoredEphemeris> byPrn_[kLastPrn + 1];
};
