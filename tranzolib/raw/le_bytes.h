#pragma once
// Little-endian fields of the raw files, read and written byte by byte so
// that neither the host's byte order nor the alignment of a packed record
// matters. T is any integer or IEEE float type of 1, 2, 4 or 8 bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Unsigned integer of the same size as T.
template <class T>
using LeBits = typename std::conditional<
    sizeof(T) == 1, uint8_t,
    typename std::conditional<
        sizeof(T) == 2, uint16_t,
        typename std::conditional<sizeof(T) == 4, uint32_t, uint64_t>::type>::type>::type;

template <class T>
T LeGet(const unsigned char* bytes) {
    static_assert(std::is_arithmetic<T>::value && sizeof(T) <= 8, "plain number fields only");
    uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= uint64_t(bytes[i]) << (8 * i);
    LeBits<T> bits = static_cast<LeBits<T>>(value);
    T result;
    std::memcpy(&result, &bits, sizeof(T));
    return result;
}

template <class T>
void LePut(unsigned char* bytes, T value) {
    static_assert(std::is_arithmetic<T>::value && sizeof(T) <= 8, "plain number fields only");
    LeBits<T> bits;
    std::memcpy(&bits, &value, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<unsigned char>(uint64_t(bits) >> (8 * i));
}

// The two directions of one record layout. A layout is written once as a
// function template over the direction (MapXxx(io, record)) that names each
// field with its byte offset: `record.f = io.Field(offset, record.f)`.
// Passing and returning by value keeps it legal on packed members.
class LeDecoder {
public:
    explicit LeDecoder(const unsigned char* bytes) : bytes_(bytes) {}
    template <class T>
    T Field(std::size_t offset, T) const { return LeGet<T>(bytes_ + offset); }
    void Text(std::size_t offset, char* field, std::size_t width) const {
        std::memcpy(field, bytes_ + offset, width);
    }

private:
    const unsigned char* bytes_;
};

class LeEncoder {
public:
    explicit LeEncoder(unsigned char* bytes) : bytes_(bytes) {}
    template <class T>
    T Field(std::size_t offset, T value) const {
        LePut(bytes_ + offset, value);
        return value;
    }
    void Text(std::size_t offset, char* field, std::size_t width) const {
        std::memcpy(bytes_ + offset, field, width);
    }

private:
    unsigned char* bytes_;
};
