#pragma once
// A site: a named place on the earth with the obstruction outlines drawn on
// its sky. The site record is 110 bytes in the site-list file (little-
// endian, packed):
//   0 name char[21] | 21 description char[61] | 82 latitude float64 |
//   90 longitude float64 | 98 altitude float64 | 106 timeOffset float32
// Binary form of a site: the record, int16 number of outlines, then each
// outline in its binary form (Obstruction).
#include "a_list.h"
#include "obstruction.h"
#include "point.h"

#include <iosfwd>

namespace vezlo {

constexpr int kSiteNameSize = 21;         // at most 20 characters
constexpr int kSiteDescriptionSize = 61;  // at most 60 characters
constexpr int kSiteRecordSize = 110;
static_assert(kSiteNameSize + kSiteDescriptionSize + 3 * 8 + 4 == kSiteRecordSize,
              "name, description, three float64 and a float32");

// Change flags of SiteInfo::Compare (bits of the user interface's
// ChangeFlags word).
constexpr int kSiteChangedObstructions = 0x08;
constexpr int kSiteChangedPosition = 0x20;
constexpr int kSiteChangedTimeOffset = 0x40;

class SiteInfo {
public:
    // Defaults: name text 2031 "new site", the rest empty or 0, no outlines.
    SiteInfo();
    // From fields (see Set), no outlines.
    SiteInfo(double latitude, double longitude, double altitude, const char* name, const char* description,
             float offset);
    // The other's record and a copy of an outline list.
    SiteInfo(const SiteInfo& record, const AList<Obstruction>& outlines);
    SiteInfo(const SiteInfo& other) = default;
    SiteInfo& operator=(const SiteInfo& other) = default;

    void SetDefaults();
    // latitude, longitude (degrees), altitude (m), offset (hours) as given;
    // name and description cut to 20 and 60 characters.
    void Set(double latitude, double longitude, double altitude, const char* name, const char* description,
             float offset);
    // Every record field of the other site; the outlines stay.
    void CopyRecord(const SiteInfo& other);

    // Change flags of this site against the other: 0x20 position differs,
    // 0x40 time offset differs, 0x08 outlines differ (count or any outline,
    // in list order). Exact comparisons.
    int Compare(const SiteInfo& other) const;
    // 0 when the direction (degrees) lies inside an outline, else -1 (also
    // without outlines).
    int IsBlocked(const point<double>& direction) const;

    // The binary form. Read: false when the record is short (end of file) or
    // an outline could not be read; the outlines read before stay.
    bool Read(std::istream& in);
    // False when the stream failed; more than 32767 outlines write the
    // first 32767.
    bool Write(std::ostream& out) const;

    // The 110-byte record, field by field.
    void EncodeRecord(unsigned char bytes[kSiteRecordSize]) const;
    void DecodeRecord(const unsigned char bytes[kSiteRecordSize]);

    char name[kSiteNameSize];
    char description[kSiteDescriptionSize];
    double latitude;    // degrees, north positive
    double longitude;   // degrees, east positive
    double altitude;    // metres above the ellipsoid
    float timeOffset;   // hours; local time = GPS time + offset
    AList<Obstruction> obstructions;
};

}  // namespace vezlo
