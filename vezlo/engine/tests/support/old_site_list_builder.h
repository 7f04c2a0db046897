#pragma once
// Builds site-list files of the older layout byte by byte, independently of
// the engine's reader: a count byte, 99 directory entries of 18 bytes (name
// in 17 blank-padded characters, slot byte) and 605-byte records from
// offset 1783 on. Record texts sit at their fixed columns; outlines are
// packed from offset 135.
#include <string>
#include <vector>

struct OldVertex {
    int azimuth;    // whole degrees, written as 16-bit little-endian
    int elevation;  // whole degrees, signed byte
};

struct OldOutline {
    int vertexCount = -1;  // the count byte; -1: the number of vertices
    int closed = 0;
    std::vector<OldVertex> vertices;
};

struct OldSiteFields {
    std::string latitude = "33300000";   // degrees, minutes, seconds, hundredths (2 each)
    char northSouth = 'S';
    std::string longitude = "151123456";  // degrees (3), minutes, seconds, hundredths (2 each)
    char eastWest = 'E';
    std::string altitude = "  100.50";    // 8 characters, '.' at column 5
    std::string offset = " 10.";          // 4 characters, '.' at column 3
    std::string description = "harbour pier";
    int outlineCount = -1;                // the count byte; -1: outlines.size()
    std::vector<OldOutline> outlines;
};

std::vector<unsigned char> OldSiteRecordBytes(const OldSiteFields& fields);

struct OldSiteListBuilder {
    struct Entry {
        std::string name;
        int slot;
    };
    std::vector<Entry> entries;
    std::vector<std::vector<unsigned char>> records;  // by slot, from slot 0
    int countByte = -1;                               // -1: entries.size()
    int paddingBytes = 0;                             // after the last record

    std::vector<unsigned char> Bytes() const;
};
