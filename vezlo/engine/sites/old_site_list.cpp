/*
 * Imports sites from a fixed binary layout: a count byte, a directory of names with record
 * numbers, then records of equal size. ReadOldSiteList checks the count against the file size,
 * follows each directory entry to its record and turns that into a SiteInfo by way of
 * SiteDialogBuf. ReadOldOutlines then adds the obstructions held in the same record, and the
 * finished site is appended to the caller's list.
 */
#include "old_site_list.h"

#include "binary_stream.h"
#include "site_dialog_buf.h"
#include "text_helpers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vezlo {

namespace {

constexpr int kOldNameWidth = 17;
constexpr int kOutlineCountOffset = 134;
constexpr int kOutlinesOffset = 135;
constexpr int kMaxOldOutlines = 10;
constexpr int kMaxOldVertices = 15;
constexpr int kOldVertexSize = 3;

// The record checks: hemisphere letters and the decimal points of the
// altitude and offset texts.
bool IsValidOldRecord(const unsigned char* record) {
    return (record[8] == 'S' || record[8] == 'N') && (record[18] == 'W' || record[18] == 'E') && record[24] == '.' &&
           record[30] == '.';
}

// Horizon points from the last vertex's azimuth the short way to the first.
void CloseAlongHorizon(Obstruction& outline, double firstAzimuth, double lastAzimuth) {
    // From last = 10 to first = 350, d is 340, so the short way is the 20 degrees across north.
    // That gives m = 11 and a step of about -1.82: the points run 8.18, 6.36 and so on, wrap from
    // -0.91 to 359.09, and end at 351.82.
    double d = std::fabs(firstAzimuth - lastAzimuth);
    bool direct = d <= 360.0 - d;
    double arc = direct ? d : 360.0 - d;
    // Since m is larger than arc / 2, neighbouring points lie less than 2 degrees apart.
    int m = static_cast<int>(arc / 2.0 + 1);
    double step = arc / m;
    bool downward = lastAzimuth >= firstAzimuth ? direct : !direct;
    if (downward) step = -step;
    for (int i = 1; i < m; ++i) {
        double azimuth = lastAzimuth + i * step;
        if (azimuth >= 360.0) azimuth -= 360.0;
        if (azimuth < 0.0) azimuth += 360.0;
        outline.Append(point<double>(0.0, azimuth));
    }
}

}  // namespace

bool IsPlausibleOldSiteListSize(int siteCount, std::uintmax_t fileSize) {
    if (siteCount < 0 || siteCount > kOldDirectoryEntries) return false;
    std::uintmax_t least = kOldRecordsOffset + static_cast<std::uintmax_t>(kOldSiteRecordSize) * siteCount;
    // Up to 255 bytes may follow the last counted record; a larger surplus means another layout.
    return fileSize >= least && fileSize < least + 256;
}

void ReadOldOutlines(const unsigned char* record, SiteInfo& site) {
    int k = record[kOutlineCountOffset];
    if (k > kMaxOldOutlines) k = 0;
    int at = kOutlinesOffset;
    for (int o = 0; o < k; ++o) {
        if (at + 2 > kOldSiteRecordSize) return;
        // Read as signed, so a byte of 0xFF is -1 and yields no vertices.
        int n = static_cast<signed char>(record[at]);
        int closed = static_cast<signed char>(record[at + 1]);
        at += 2;
        if (n > kMaxOldVertices) n = 0;
        Obstruction outline;
        for (int v = 0; v < n && at + kOldVertexSize <= kOldSiteRecordSize; ++v, at += kOldVertexSize) {
            // Low byte first: 0E 01 (hex) is 270 degrees.
            int azimuth = static_cast<int16_t>(record[at] | (record[at + 1] << 8));
            int elevation = static_cast<signed char>(record[at + 2]);
            outline.Append(point<double>(elevation, azimuth));
        }
        // An outline without vertices ends the record, which also covers counts that were negative
        // or above 15; the outlines already added stay.
        if (outline.Count() == 0) return;
        point<double> first = *outline.At(0);
        point<double> last = *outline.At(outline.Count() - 1);
        if (first.elevation != last.elevation || first.azimuth != last.azimuth) {
            // Horizon points go in before the first vertex is repeated, so the outline runs from
            // its last vertex along the horizon and back to its start.
            if (closed == 0) CloseAlongHorizon(outline, first.azimuth, last.azimuth);
            outline.Append(first);
        }
        site.obstructions.Append(outline);
    }
}

bool ReadOldSiteList(std::istream& in, std::uintmax_t fileSize, AList<SiteInfo>& sites) {
    unsigned char count = 0;
    if (!ReadBytes(in, &count, 1)) return false;
    // A count beyond the directory's 99 entries is not this layout.
    if (!IsPlausibleOldSiteListSize(count, fileSize)) return false;
    unsigned char* directory = new (std::nothrow) unsigned char[kOldDirectorySize];
    if (directory == nullptr) return false;
    if (!ReadBytes(in, directory, kOldDirectorySize)) {
        delete[] directory;
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const unsigned char* entry = directory + i * kOldDirectoryEntrySize;
        // The low seven bits of the byte after the name are the record number, so 0x83 selects
        // record 3. Records may thus lie in a different order than their directory entries.
        std::streamoff position = kOldRecordsOffset + static_cast<std::streamoff>(entry[kOldNameWidth] & 127) *
                                                          kOldSiteRecordSize;
        // A seek does nothing on a failed stream, so without this one bad position would make the
        // later entries fail as well.
        in.clear();
        if (!in.seekg(position)) continue;
        unsigned char record[kOldSiteRecordSize];
        // A record cut short ends the import, but the sites appended so far are kept.
        if (!ReadBytes(in, record, kOldSiteRecordSize)) break;
        if (!IsValidOldRecord(record)) continue;
        SiteDialogBuf buffer(record);
        // The extra zero byte terminates a name that fills all 17 bytes.
        char name[kOldNameWidth + 1] = {};
        std::memcpy(name, entry, kOldNameWidth);
        // The directory's name has to be in the buffer before ToSiteInfo converts it.
        BoundedCopy(buffer.name, name, sizeof buffer.name);
        TrimBlanks(buffer.name);
        SiteInfo site;
        buffer.ToSiteInfo(site);
        ReadOldOutlines(record, site);
        sites.Append(site);
    }
    delete[] directory;
    // Sites that were in the list before the call count here too.
    return sites.Count() > 0;
}

}  // namespace vezlo
