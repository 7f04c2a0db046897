#pragma once
// The test encoder: builds what a receiver sends, written from the receivers'
// formats apart from the engine's decoders, so that the tests check the
// decoders against an independent writer. Record builders for the session
// data join here as their decoders arrive.
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// ---- Sentences ------------------------------------------------------------

// "$" body "*" two upper-case hexadecimal digits of the XOR of the body, CR LF.
std::string Sentence(const std::string& body);
// The XOR of the body's bytes.
unsigned SentenceChecksum(const std::string& body);
// A sentence as it arrives on the wire -> its body. False (with `fault`
// saying why) when the "$", the checksum or the CR LF is missing or wrong.
bool SplitSentence(const std::string& wire, std::string& body, std::string& fault);

// ---- Checks ---------------------------------------------------------------

// Big-endian 16-bit words added modulo 65,536.
uint16_t WordSum(const Bytes& data);
// Bytes added modulo 256.
uint8_t EightBitSum(const Bytes& data);
// 0xCACA minus the sum of the bytes taken as signed 8-bit values.
uint16_t CacaCheck(const Bytes& data);
// A handheld tag: the six bytes and their 0xCACA check, little-endian.
Bytes CacaTag(const std::string& sixBytes);

// ---- Readers --------------------------------------------------------------

// The big-endian IEEE single at `at` (4 bytes), as the receivers' records
// keep their floats.
float ReadBigEndianFloat(const unsigned char* at);

// ---- Writers --------------------------------------------------------------

// Big-endian fields in record order.
class BigEndianWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) { Put(v, 2); }
    void U32(uint32_t v) { Put(v, 4); }
    void I16(int16_t v) { Put(static_cast<uint16_t>(v), 2); }
    void I32(int32_t v) { Put(static_cast<uint32_t>(v), 4); }
    void F64(double v);
    void Text(const std::string& text, std::size_t width);
    const Bytes& Data() const { return bytes_; }

private:
    void Put(uint64_t v, int count);
    Bytes bytes_;
};

// Bit fields most significant bit first: the inverse of the engine's bit
// reader. Position 1 is the top bit of the first byte.
class BitWriter {
public:
    // The low `count` bits (1..32) of `value`; negative values in two's
    // complement.
    void Put(int64_t value, int count);
    int BitsWritten() const { return bits_; }
    // The record, its last byte padded with zero bits.
    const Bytes& Data() const { return bytes_; }

private:
    Bytes bytes_;
    int bits_ = 0;
};

// ---- Memory-read receivers ------------------------------------------------

// The binary identification answer: 0x06, then the text line "code,option
// digits,firmware,options,channel," followed by the five memory-layout
// fields ("%08X," each), two hexadecimal XOR digits of the bytes from
// position 1 up to the last four, and CR LF.
std::string BinaryIdentification(const std::string& code, const std::string& optionDigits,
                                 const std::string& firmware, const std::string& options,
                                 const std::string& channel, const uint32_t layout[5]);
// The 80-byte session directory record, big-endian, closed by its word sum.
struct RecordedSession;
Bytes DirectoryRecord(const RecordedSession& session, int32_t startWord);

// ---- Block protocol ---------------------------------------------------------

// A 517-byte block: the lead byte, `data` padded to 512 bytes, and the 32-bit
// sum of those 512 bytes, least significant byte first.
Bytes ProtocolBlock(unsigned char lead, const Bytes& data);

// The 70-byte session header of the block-protocol receivers (big-endian) or
// of the YMODEM receiver's session files (`littleEndian`): the length in
// bytes, site "SITE", the data mode, the session letter as recorded
// (`letter`; not a letter or digit: none recorded), receiver "042",
// antenna "117", month 08, day 12, operator "OPR", comment "comment text.",
// the decimal-packed start, antenna heights 1.5000 and 1.5010 m, meteo bytes
// 21, 22, 15, 16, 55, 56, pressures 1013.2 and 1012.8 mbar.
Bytes SessionHeaderBytes(int32_t length, int8_t dataMode, int32_t packedStart, bool littleEndian = false,
                         char letter = 'A');
