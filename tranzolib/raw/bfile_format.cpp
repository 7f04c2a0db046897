/*
 * Translates the packed B-File records between file bytes and structs. One template per record
 * lists its byte offsets, and the Io object it gets decides the direction, so reading and writing
 * share a single layout. The Decode functions fill the caller's struct from the bytes; the Encode
 * functions run the same mapping over a copy of it. The satellite functions place one block
 * mapping after another behind the 4-byte head.
 */
#include "bfile_format.h"

#include "le_bytes.h"

#include <cstring>

namespace {

// The assignments serve both directions: a decoder returns the value found at the offset, while an
// encoder stores the value it is handed. The offsets follow from the field widths, for instance
// week at 43 = 41 + 2 and programText at 48, ending at 90.
template <class Io>
void MapHeader(const Io& io, BFileHeader& h) {
    io.Text(0, h.versionText, sizeof h.versionText);
    h.versionNumber = io.Field(10, h.versionNumber);
    io.Text(11, h.receiverType, sizeof h.receiverType);
    io.Text(21, h.channelText, sizeof h.channelText);
    io.Text(31, h.navVersion, sizeof h.navVersion);
    h.obsKind = io.Field(41, h.obsKind);
    h.week = io.Field(43, h.week);
    h.blockCount = io.Field(47, h.blockCount);
    io.Text(48, h.programText, sizeof h.programText);
}

template <class Io>
void MapEpoch(const Io& io, BFileEpoch& e) {
    io.Text(0, e.siteName, sizeof e.siteName);
    e.time = io.Field(4, e.time);
    e.x = io.Field(12, e.x);
    e.y = io.Field(20, e.y);
    e.z = io.Field(28, e.z);
    e.vx = io.Field(36, e.vx);
    e.vy = io.Field(40, e.vy);
    e.vz = io.Field(44, e.vz);
    e.clockOffset = io.Field(48, e.clockOffset);
    e.clockDrift = io.Field(56, e.clockDrift);
    e.pdop = io.Field(64, e.pdop);
    e.satCount = io.Field(66, e.satCount);
}

// Offsets count from the start of the block. In block 2 the phase lies at 4 + 2 x 31 + 23 = 89 and
// ends at 97, the full record size.
template <class Io>
void MapBlock(const Io& io, RawObsBlock& b) {
    b.range = io.Field(0, b.range);
    b.rangeCorrection = io.Field(8, b.rangeCorrection);
    b.statusWord = io.Field(12, b.statusWord);
    b.quality = io.Field(14, b.quality);
    b.warning = io.Field(15, b.warning);
    b.fixStatus = io.Field(16, b.fixStatus);
    b.snr = io.Field(17, b.snr);
    b.receiverByte = io.Field(18, b.receiverByte);
    b.doppler = io.Field(19, b.doppler);
    b.phase = io.Field(23, b.phase);
}

template <class Io>
void MapSatelliteHead(const Io& io, rawdata& s) {
    s.prn = io.Field(0, s.prn);
    s.elevation = io.Field(1, s.elevation);
    s.azimuth = io.Field(2, s.azimuth);
    s.channel = io.Field(3, s.channel);
}

// Bounds the loops over blocks[3] and over the bytes: -1 gives 0 and 5 gives 3.
int ClampBlocks(int blockCount) {
    return blockCount < 0 ? 0 : (blockCount > kMaxObsBlocks ? kMaxObsBlocks : blockCount);
}

}  // namespace

void DecodeBFileHeader(const unsigned char* bytes, BFileHeader& header) {
    MapHeader(LeDecoder(bytes), header);
}

void EncodeBFileHeader(const BFileHeader& header, unsigned char* bytes) {
    // The mapping assigns to every field it visits, so it needs a struct that may be modified; the
    // caller's stays const.
    BFileHeader copy = header;
    MapHeader(LeEncoder(bytes), copy);
}

void DecodeBFileEpoch(const unsigned char* bytes, BFileEpoch& epoch) {
    MapEpoch(LeDecoder(bytes), epoch);
}

void EncodeBFileEpoch(const BFileEpoch& epoch, unsigned char* bytes) {
    BFileEpoch copy = epoch;
    MapEpoch(LeEncoder(bytes), copy);
}

void DecodeSatelliteRecord(const unsigned char* bytes, int blockCount, rawdata& satellite) {
    // Needed because the loop below fills just the blocks the file has.
    std::memset(&satellite, 0, sizeof satellite);
    MapSatelliteHead(LeDecoder(bytes), satellite);
    int blocks = ClampBlocks(blockCount);
    for (int b = 0; b < blocks; ++b)
        MapBlock(LeDecoder(bytes + kSatelliteHeadSize + b * kRawObsBlockSize), satellite.blocks[b]);
}

void EncodeSatelliteRecord(const rawdata& satellite, int blockCount, unsigned char* bytes) {
    rawdata copy = satellite;
    MapSatelliteHead(LeEncoder(bytes), copy);
    int blocks = ClampBlocks(blockCount);
    for (int b = 0; b < blocks; ++b)
        MapBlock(LeEncoder(bytes + kSatelliteHeadSize + b * kRawObsBlockSize), copy.blocks[b]);
}

// The width is tested before the character, so a full field without a NUL is not read past its
// end.
std::string FixedText(const char* field, std::size_t width) {
    std::size_t length = 0;
    while (length < width && field[length] != '\0') ++length;
    return std::string(field, length);
}
