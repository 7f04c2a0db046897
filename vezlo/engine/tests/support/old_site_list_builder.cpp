/*
 * Lays out a site-list image: a directory of fixed size, then the given records, then zero
 * padding. Count bytes can be overridden, which lets a test write counts that disagree with the
 * data.
 */
#include "old_site_list_builder.h"

#include <cstring>

namespace {

// Cuts longer text to width and leaves the remaining bytes alone, so the caller fills in the
// padding beforehand.
void PutText(std::vector<unsigned char>& bytes, size_t offset, const std::string& text, size_t width) {
    for (size_t i = 0; i < width && i < text.size(); ++i) bytes[offset + i] = static_cast<unsigned char>(text[i]);
}

}  // namespace

std::vector<unsigned char> OldSiteRecordBytes(const OldSiteFields& f) {
    std::vector<unsigned char> record(605, ' ');
    PutText(record, 0, f.latitude, 8);
    record[8] = static_cast<unsigned char>(f.northSouth);
    PutText(record, 9, f.longitude, 9);
    record[18] = static_cast<unsigned char>(f.eastWest);
    PutText(record, 19, f.altitude, 8);
    PutText(record, 27, f.offset, 4);
    PutText(record, 32, f.description, 60);
    // Text columns keep their blanks up to 133, while the outline part starts out as zeros.
    for (size_t i = 134; i < record.size(); ++i) record[i] = 0;
    record[134] = static_cast<unsigned char>(f.outlineCount >= 0 ? f.outlineCount : static_cast<int>(f.outlines.size()));
    size_t at = 135;
    for (const OldOutline& outline : f.outlines) {
        int count = outline.vertexCount >= 0 ? outline.vertexCount : static_cast<int>(outline.vertices.size());
        record[at++] = static_cast<unsigned char>(count);
        record[at++] = static_cast<unsigned char>(outline.closed);
        // All vertices are written whatever the count byte says. Azimuth 300 = 0x012C becomes 2C
        // 01. Outlines take 2 + 3 bytes per vertex and must together fit the 470 bytes after
        // offset 134.
        for (const OldVertex& v : outline.vertices) {
            record[at++] = static_cast<unsigned char>(v.azimuth & 0xFF);
            record[at++] = static_cast<unsigned char>((v.azimuth >> 8) & 0xFF);
            record[at++] = static_cast<unsigned char>(v.elevation);
        }
    }
    return record;
}

std::vector<unsigned char> OldSiteListBuilder::Bytes() const {
    // 1 + 99 * 18 = 1783 bytes, and directory entries not in use stay zero.
    std::vector<unsigned char> bytes(1783, 0);
    bytes[0] = static_cast<unsigned char>(countByte >= 0 ? countByte : static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size() && i < 99; ++i) {
        size_t at = 1 + i * 18;
        for (size_t c = 0; c < 17; ++c) bytes[at + c] = ' ';
        PutText(bytes, at, entries[i].name, 17);
        bytes[at + 17] = static_cast<unsigned char>(entries[i].slot);
    }
    for (const std::vector<unsigned char>& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
    bytes.insert(bytes.end(), static_cast<size_t>(paddingBytes), 0);
    return bytes;
}
