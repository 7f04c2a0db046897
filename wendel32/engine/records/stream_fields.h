#pragma once
// Multi-byte numbers of a record stream: big-endian from the block-protocol
// receivers, little-endian (as they stand in the file, like its session
// header) from the YMODEM receivers' session files.
#include <cstdint>
#include <cstring>

class StreamFields {
public:
    StreamFields(const unsigned char* bytes, bool littleEndian) : bytes_(bytes), littleEndian_(littleEndian) {}

    uint8_t U8(int offset) const { return bytes_[offset]; }
    int8_t I8(int offset) const { return static_cast<int8_t>(bytes_[offset]); }
    uint16_t U16(int offset) const { return static_cast<uint16_t>(Raw(offset, 2)); }
    int16_t I16(int offset) const { return static_cast<int16_t>(U16(offset)); }
    uint32_t U32(int offset) const { return static_cast<uint32_t>(Raw(offset, 4)); }
    int32_t I32(int offset) const { return static_cast<int32_t>(U32(offset)); }
    float F32(int offset) const {
        uint32_t bits = U32(offset);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    double F64(int offset) const {
        uint64_t bits = Raw(offset, 8);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    uint64_t Raw(int offset, int count) const {
        uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            int at = littleEndian_ ? offset + count - 1 - i : offset + i;
            value = value << 8 | bytes_[at];
        }
        return value;
    }

    const unsigned char* bytes_;
    bool littleEndian_;
};
