#pragma once
// The receiver files that make up one file-table entry of the file-system
// and handheld receivers (120 bytes per entry; names NUL-terminated, an empty
// name: the sub-file does not exist; sizes in bytes).
#include <cstdint>

struct SubFileEntry {
    char measurementName[16];  // first letter 'R', 'U' or 'V' is the entry's kind
    int32_t measurementSize;
    char wName[16];
    int32_t wSize;
    char headerName[14];       // the 'Y' file
    uint16_t headerSize;
    char ephemerisName[16];    // the 'E' file
    int32_t ephemerisSize;
    char mName[16];
    int32_t mSize;
    char dName[16];
    int32_t dSize;
    uint32_t totalSize;
};
static_assert(sizeof(SubFileEntry) == 120, "sub-file entries are 120 bytes");
