#pragma once
// Builds E-Files record by record from values, for every test that needs
// one. The records are written field by field in file order (not through
// the library's own layout code).
#include "efile_format.h"

#include <string>
#include <vector>

// A plausible healthy GPS ephemeris of week `week`, transmitted at `tow`
// (s of week), with toc = toe = tow rounded up to the next 16 s.
EFileGpsRecord SampleGpsEphemeris(int week, int tow, int health = 0);
// A plausible healthy GLONASS ephemeris of week `week` with reference time
// `tb` (s of the Moscow day) on Moscow day `tow` / 86400 of that week.
EFileGlonassRecord SampleGlonassEphemeris(int week, uint32_t tow, double tb, int health = 0);

class EFileBuilder {
public:
    EFileBuilder& AddGps(int prn, const EFileGpsRecord& record);
    EFileBuilder& AddGlonass(int prn, const EFileGlonassRecord& record);
    // A record with any PRN byte and a body of `fill` bytes.
    EFileBuilder& AddRaw(int prn, unsigned char fill);

    const std::vector<unsigned char>& Bytes() const { return bytes_; }
    void Write(const std::string& path) const;

private:
    std::vector<unsigned char> bytes_;
};
