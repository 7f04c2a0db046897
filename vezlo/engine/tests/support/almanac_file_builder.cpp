/*
 * Serialises almanac fields into big-endian records, joins the records into blocks and the blocks
 * into a file image. Each record function starts from a zeroed buffer of the full record size and
 * places the fields at fixed offsets through the Put helpers. AlmanacFileBuilder holds the field
 * values and the choice of blocks, so a test edits its members first and calls Bytes or Write
 * afterwards. SpreadConstellation supplies a varied set of satellites, and LoadSpreadConstellation
 * passes it through a real file into the calculator.
 */
#include "almanac_file_builder.h"

#include "calculator.h"

#include "test_files.h"

#include <cmath>
#include <cstring>

namespace {

// Writes the most significant byte first: 1069 = 0x042D in two bytes becomes 04 2D. The vector
// must already reach offset + bytes, as nothing here grows it.
void PutBigEndian(std::vector<unsigned char>& out, size_t offset, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[offset + i] = static_cast<unsigned char>(value >> (8 * (bytes - 1 - i)));
}
void PutInt16(std::vector<unsigned char>& out, size_t offset, int16_t value) {
    PutBigEndian(out, offset, static_cast<uint16_t>(value), 2);
}
void PutInt32(std::vector<unsigned char>& out, size_t offset, int32_t value) {
    PutBigEndian(out, offset, static_cast<uint32_t>(value), 4);
}
// Copies the bit pattern instead of converting the value, so 1.0f is stored as 3F 80 00 00.
void PutFloat(std::vector<unsigned char>& out, size_t offset, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutBigEndian(out, offset, bits, 4);
}
void PutDouble(std::vector<unsigned char>& out, size_t offset, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    PutBigEndian(out, offset, bits, 8);
}

void Append(std::vector<unsigned char>& out, const std::vector<unsigned char>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The records one after another.
template <class Fields, size_t N>
std::vector<unsigned char> Block(const Fields (&records)[N], std::vector<unsigned char> (*toBytes)(const Fields&)) {
    std::vector<unsigned char> block;
    for (const Fields& record : records) Append(block, toBytes(record));
    return block;
}

}  // namespace

// Fields are packed without padding, with doubles starting at offset 18, so the struct's own
// memory layout could not be copied out. The last field takes bytes 68 and 69, which completes the
// 70.
std::vector<unsigned char> GpsAlmanacRecordBytes(const GpsAlmanacFields& f) {
    std::vector<unsigned char> out(70, 0);
    PutFloat(out, 0, f.eccentricity);
    PutInt32(out, 4, f.timeOfAlmanac);
    PutFloat(out, 8, f.inclination);
    PutFloat(out, 12, f.rateOfRightAscension);
    PutInt16(out, 16, f.healthWord);
    PutDouble(out, 18, f.sqrtSemiMajorAxis);
    PutDouble(out, 26, f.nodeLongitude);
    PutDouble(out, 34, f.argumentOfPerigee);
    PutDouble(out, 42, f.meanAnomaly);
    PutFloat(out, 50, f.clockBias);
    PutFloat(out, 54, f.clockDrift);
    PutInt16(out, 58, f.health);
    PutInt16(out, 60, f.almanacWeek);
    PutInt16(out, 62, f.referenceWeek);
    PutInt32(out, 64, f.referenceSeconds);
    PutInt16(out, 68, f.spare);
    return out;
}

std::vector<unsigned char> GlonassAlmanacRecordBytes(const GlonassAlmanacFields& f) {
    std::vector<unsigned char> out(40, 0);
    PutInt16(out, 0, f.slot);
    PutInt16(out, 2, f.health);
    PutFloat(out, 4, f.eccentricity);
    PutInt32(out, 8, f.almanacDay);
    PutFloat(out, 12, f.inclinationCorrection);
    PutFloat(out, 16, f.nodeLongitude);
    PutFloat(out, 20, f.nodeTime);
    PutFloat(out, 24, f.argumentOfPerigee);
    PutFloat(out, 28, f.periodCorrection);
    PutFloat(out, 32, f.periodRate);
    PutFloat(out, 36, f.clockCorrection);
    return out;
}

// Without this, every record would keep the default slot 1. GPS records have no such number field,
// so only their position in the block tells them apart.
AlmanacFileBuilder::AlmanacFileBuilder() {
    for (int k = 0; k < 24; ++k) glonass[k].slot = static_cast<int16_t>(k + 1);
}

std::vector<unsigned char> AlmanacFileBuilder::GpsBlock() const { return Block(gps, GpsAlmanacRecordBytes); }

std::vector<unsigned char> AlmanacFileBuilder::GlonassBlock() const {
    return Block(glonass, GlonassAlmanacRecordBytes);
}

// The GPS block goes first, giving 2240 + 960 = 3200 bytes with both. GLONASS records start at
// offset 0 when the GPS block is left out.
std::vector<unsigned char> AlmanacFileBuilder::Bytes() const {
    std::vector<unsigned char> file;
    if (withGps) Append(file, GpsBlock());
    if (withGlonass) Append(file, GlonassBlock());
    return file;
}

void AlmanacFileBuilder::Write(const std::string& path) const { WriteBytes(path, Bytes()); }

AlmanacFileBuilder SpreadConstellation() {
    AlmanacFileBuilder b;
    for (int s = 0; s < 32; ++s) {
        // Six node values a third apart, from -1 to 2/3, shared out in turn.
        b.gps[s].nodeLongitude = -1.0 + (s % 6) / 3.0;
        // The fractional part of 0.37 s is stretched onto -1..1, which scatters the satellites: s
        // = 3 gives 1.11, then 0.11, then -0.78.
        b.gps[s].meanAnomaly = -1.0 + (s * 0.37 - std::floor(s * 0.37)) * 2.0;
        b.gps[s].argumentOfPerigee = -0.9 + 0.05 * s;
        b.gps[s].eccentricity = 0.012f * (s % 5) / 4.0f;  // 0..0.012, as the constellation flies
        b.gps[s].inclination = 0.3f + 0.001f * (s % 7);
        b.gps[s].timeOfAlmanac = 61440 + 4096 * (s % 3);
    }
    for (int k = 0; k < 24; ++k) {
        // The integer division k / 8 forms three groups of eight with nodes at -1, -1/3 and 1/3,
        // and k % 8 then spaces the node times within a group by 5000.
        b.glonass[k].nodeLongitude = -1.0f + (k / 8) * (2.0f / 3.0f);
        b.glonass[k].nodeTime = 1000.0f + 5000.0f * (k % 8);
        b.glonass[k].argumentOfPerigee = -0.8f + 0.07f * k;
        b.glonass[k].eccentricity = 0.0004f * (k % 4);
        b.glonass[k].almanacDay = 1458 + (k % 3);
        b.glonass[k].periodCorrection = -2655.0f + k;
        b.glonass[k].periodRate = 0.0003f * ((k % 3) - 1);
    }
    return b;
}

bool LoadSpreadConstellation(vezlo::Calculator& calc, const std::string& path) {
    SpreadConstellation().Write(path);
    // The file must be complete before this call, and the outcome is read from loadStatus.
    calc.LoadAlmanac(path.c_str());
    return calc.loadStatus == vezlo::kAlmanacLoaded;
}
