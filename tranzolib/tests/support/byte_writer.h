#pragma once
// Appends little-endian fields to a byte vector in file order, for the
// fixture builders. Written apart from the library's own record layouts so
// that the tests check those layouts against an independent writer.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
    void U16(uint16_t v) { Little(v, 2); }
    void I16(int16_t v) { Little(static_cast<uint16_t>(v), 2); }
    void U32(uint32_t v) { Little(v, 4); }
    void I32(int32_t v) { Little(static_cast<uint32_t>(v), 4); }
    void F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        Little(bits, 4);
    }
    void F64(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        Little(bits, 8);
    }
    // `text` cut or NUL-padded to `width` bytes.
    void Text(const std::string& text, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    }
    void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<unsigned char>& Bytes() const { return bytes_; }

private:
    void Little(uint64_t v, int count) {
        for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }

    std::vector<unsigned char> bytes_;
};
