/*
 * Converts numbers to and from little-endian bytes, using shifts so that the result doesn't depend
 * on the machine's own byte order. UnsignedAt gathers bytes into an integer and PutUnsigned
 * spreads one out; the typed functions build on these two, with floating values passing through as
 * bit patterns. The stream functions add a small local buffer around them.
 */
#include "binary_stream.h"

#include <cstring>
#include <istream>
#include <ostream>

namespace vezlo {

namespace {

// Starts at the highest byte, and each lower one is shifted in beneath it: the bytes 34 12 (hex)
// give 0x12, then 0x1234.
uint64_t UnsignedAt(const unsigned char* bytes, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

void PutUnsigned(unsigned char* bytes, uint64_t value, int count) {
    // The cast keeps the low 8 bits of each shift, so 0x1234 is stored as 34, then 12.
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The size of T sets how many bytes are read, so decode must expect that same width. The value is
// assigned only after a full read, which is what leaves it unchanged on failure.
template <class T>
bool ReadField(std::istream& in, T& value, T (*decode)(const unsigned char*)) {
    unsigned char bytes[sizeof(T)];
    if (!ReadBytes(in, bytes, sizeof bytes)) return false;
    value = decode(bytes);
    return true;
}

}  // namespace

// The narrowing cast restores the sign: the bytes FE FF gather to 0xFFFE, which becomes -2.
int16_t Int16At(const unsigned char* bytes) { return static_cast<int16_t>(UnsignedAt(bytes, 2)); }
int32_t Int32At(const unsigned char* bytes) { return static_cast<int32_t>(UnsignedAt(bytes, 4)); }

float Float32At(const unsigned char* bytes) {
    uint32_t bits = static_cast<uint32_t>(UnsignedAt(bytes, 4));
    float value;
    // Copying the bits avoids the aliasing breach of reading an integer through a float pointer.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double Float64At(const unsigned char* bytes) {
    uint64_t bits = UnsignedAt(bytes, 8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void PutInt16(unsigned char* bytes, int16_t value) { PutUnsigned(bytes, static_cast<uint16_t>(value), 2); }
void PutInt32(unsigned char* bytes, int32_t value) { PutUnsigned(bytes, static_cast<uint32_t>(value), 4); }

void PutFloat32(unsigned char* bytes, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutUnsigned(bytes, bits, 4);
}

void PutFloat64(unsigned char* bytes, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutUnsigned(bytes, bits, 8);
}

bool ReadBytes(std::istream& in, unsigned char* bytes, int count) {
    in.read(reinterpret_cast<char*>(bytes), count);
    // A short read also sets the stream's fail state, so later reads fail too until the caller
    // clears it.
    return in.gcount() == count && !in.fail();
}

bool ReadInt16(std::istream& in, int16_t& value) { return ReadField(in, value, Int16At); }
bool ReadFloat32(std::istream& in, float& value) { return ReadField(in, value, Float32At); }
bool ReadFloat64(std::istream& in, double& value) { return ReadField(in, value, Float64At); }

void WriteBytes(std::ostream& out, const unsigned char* bytes, int count) {
    out.write(reinterpret_cast<const char*>(bytes), count);
}

void WriteInt16(std::ostream& out, int16_t value) {
    unsigned char bytes[2];
    PutInt16(bytes, value);
    WriteBytes(out, bytes, 2);
}

void WriteFloat32(std::ostream& out, float value) {
    unsigned char bytes[4];
    PutFloat32(bytes, value);
    WriteBytes(out, bytes, 4);
}

void WriteFloat64(std::ostream& out, double value) {
    unsigned char bytes[8];
    PutFloat64(bytes, value);
    WriteBytes(out, bytes, 8);
}

}  // namespace vezlo
