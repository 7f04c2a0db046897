/*
 * Encodes and checks the byte formats that the simulated receivers exchange: text sentences,
 * binary identification, directory records, protocol blocks and session headers. The small check
 * functions and the two writers are the base, and the larger builders are put together from them.
 * Byte order and check method differ between formats, so a builder can't borrow another's tail.
 * The functions keep no shared state; the writers hold their own growing buffer.
 */
#include "receiver_encoder.h"

#include "receiver_truth.h"


#include <algorithm>
#include <cstdio>
#include <cstring>

unsigned SentenceChecksum(const std::string& body) {
    unsigned x = 0;
    for (unsigned char c : body) x ^= c;
    return x;
}

// The checksum is the XOR of the characters between '$' and '*': "AB" gives 41 xor 42 = 03, so the
// sentence is "$AB*03" and CR LF.
std::string Sentence(const std::string& body) {
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", SentenceChecksum(body));
    return "$" + body + tail;
}

// Tests the frame from the outside in, and `fault` names the first test that failed. The six-byte
// minimum is '$', '*', two digits and CR LF, so an empty body passes. `body` is already filled
// when the checksum turns out wrong, so callers must go by the return value. Lower-case hex digits
// are refused.
bool SplitSentence(const std::string& wire, std::string& body, std::string& fault) {
    if (wire.size() < 6 || wire[0] != '$') {
        fault = "not a sentence";
        return false;
    }
    if (wire.compare(wire.size() - 2, 2, "\r\n") != 0) {
        fault = "no CR LF";
        return false;
    }
    std::size_t star = wire.size() - 5;
    if (wire[star] != '*') {
        fault = "no checksum";
        return false;
    }
    body = wire.substr(1, star - 1);
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", SentenceChecksum(body));
    if (wire.compare(star + 1, 2, digits) != 0) {
        fault = "bad checksum";
        return false;
    }
    return true;
}

// Adds big-endian words modulo 65536: 01 02 FF FF gives 0101. An odd last byte is left out.
uint16_t WordSum(const Bytes& data) {
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) sum += data[i] * 256u + data[i + 1];
    return static_cast<uint16_t>(sum);
}

float ReadBigEndianFloat(const unsigned char* at) {
    // The first byte is widened to unsigned before the shift, since a set top bit would not fit a
    // signed int.
    const uint32_t bits = static_cast<uint32_t>(at[0]) << 24 | at[1] << 16 | at[2] << 8 | at[3];
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint8_t EightBitSum(const Bytes& data) {
    unsigned sum = 0;
    for (unsigned char b : data) sum += b;
    return static_cast<uint8_t>(sum);
}

// Bytes count as signed, so FF adds -1 and gives 51915. The start value 51914 is hexadecimal CACA.
uint16_t CacaCheck(const Bytes& data) {
    int sum = 0;
    for (unsigned char b : data) sum += b < 128 ? b : b - 256;
    return static_cast<uint16_t>(51914 - sum);
}

Bytes CacaTag(const std::string& sixBytes) {
    Bytes tag(sixBytes.begin(), sixBytes.end());
    // Text of another length is cut or filled with zeros to six bytes before the check is taken.
    tag.resize(6, 0);
    uint16_t check = CacaCheck(tag);
    // Low byte first, unlike the check word of a directory record.
    tag.push_back(static_cast<unsigned char>(check & 0xFF));
    tag.push_back(static_cast<unsigned char>(check >> 8));
    return tag;
}

void BigEndianWriter::Put(uint64_t v, int count) {
    for (int i = count - 1; i >= 0; --i) bytes_.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void BigEndianWriter::F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Put(bits, 8);
}

void BigEndianWriter::Text(const std::string& text, std::size_t width) {
    // Fills with zero bytes, not blanks; a field that needs blanks must be padded by the caller.
    for (std::size_t i = 0; i < width; ++i) U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

// Packs the low `count` bits, highest first, straight after the previous field, even across a byte
// boundary. Putting 5 in three bits into an empty writer gives A0. Unused bits of the last byte
// stay zero, and negative values go in as two's complement.
void BitWriter::Put(int64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        if (bits_ % 8 == 0) bytes_.push_back(0);
        if ((static_cast<uint64_t>(value) >> i) & 1u)
            bytes_.back() |= static_cast<unsigned char>(0x80u >> (bits_ % 8));
        ++bits_;
    }
}

std::string BinaryIdentification(const std::string& code, const std::string& optionDigits,
                                 const std::string& firmware, const std::string& options,
                                 const std::string& channel, const uint32_t layout[5]) {
    std::string line = "\x06" + code + "," + optionDigits + "," + firmware + "," + options + "," + channel + ",";
    char field[16];
    for (int i = 0; i < 5; ++i) {
        std::snprintf(field, sizeof field, "%08X,", layout[i]);
        line += field;
    }
    // The check covers position 1 up to the check digits themselves.
    unsigned x = 0;
    // Starts past the leading 06 byte and takes in the comma after the last layout word.
    for (std::size_t i = 1; i < line.size(); ++i) x ^= static_cast<unsigned char>(line[i]);
    std::snprintf(field, sizeof field, "%02X\r\n", x);
    return line + field;
}

Bytes DirectoryRecord(const RecordedSession& s, int32_t startWord) {
    BigEndianWriter w;
    w.I32(startWord);
    w.I32(s.lengthWords);
    w.Text(s.site, 4);
    w.U8(s.dataMode);
    w.Text("", 11);
    std::string info = std::string(1, s.letter) + s.receiverNumber + s.antennaNumber + s.month + s.day +
                       s.operatorCode + s.comment;
    // The joined text gets blanks up to 27 characters, and Text then adds seven zero bytes to
    // reach 34.
    info.resize(27, ' ');
    w.Text(info, 34);
    w.I16(s.week);
    w.I32(s.startSeconds);
    w.U16(s.antennaHeightBefore);
    w.U16(s.antennaHeightAfter);
    for (int8_t v : s.weather) w.U8(static_cast<uint8_t>(v));
    w.I16(s.pressureBefore);
    w.I16(s.pressureAfter);
    Bytes record = w.Data();
    // Summed before the two check bytes are appended, so they don't count themselves.
    uint16_t sum = WordSum(record);
    record.push_back(static_cast<unsigned char>(sum >> 8));
    record.push_back(static_cast<unsigned char>(sum & 0xFF));
    return record;
}

// Gives 517 bytes: the lead, 512 data bytes and a four-byte sum, low byte first. Shorter data is
// filled with zeros and longer data is cut. The lead is not part of the sum.
Bytes ProtocolBlock(unsigned char lead, const Bytes& data) {
    Bytes block(1, lead);
    Bytes body = data;
    body.resize(512, 0);
    uint32_t sum = 0;
    for (unsigned char b : body) sum += b;
    block.insert(block.end(), body.begin(), body.end());
    for (int i = 0; i < 4; ++i) block.push_back(static_cast<unsigned char>(sum >> (8 * i)));
    return block;
}

// Builds 70 bytes, without a check word, from fixed field values apart from the arguments.
Bytes SessionHeaderBytes(int32_t length, int8_t dataMode, int32_t packedStart, bool littleEndian, char letter) {
    BigEndianWriter w;
    w.I32(length);
    w.Text("SITE", 4);
    w.U8(static_cast<uint8_t>(dataMode));
    w.Text("", 9);
    w.U8(static_cast<uint8_t>(letter));
    w.Text("0421170812OPRcomment text.", 33);
    w.I32(packedStart);
    w.U16(15000);
    w.U16(15010);
    for (int8_t m : {21, 22, 15, 16, 55, 56}) w.U8(static_cast<uint8_t>(m));
    w.I16(10132);
    w.I16(10128);
    Bytes data = w.Data();
    if (littleEndian) {
        // Turns the multi-byte numbers round in place: the long ones at 0 and 52, the short ones
        // at 56, 58, 66 and 68. A length of 1 changes from 00 00 00 01 to 01 00 00 00. The offsets
        // follow from the field widths above and must change with them.
        for (int at : {0, 52}) std::reverse(data.begin() + at, data.begin() + at + 4);
        for (int at : {56, 58, 66, 68}) std::swap(data[at], data[at + 1]);
    }
    return data;
}
