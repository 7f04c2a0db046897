/*
 * Assembles records as a tag, an optional count or length, the body and a check word. The sum
 * covers the body alone, so tag and length bytes do not enter it. Finished records are joined with
 * AppendBytes, and the joined stream goes through UFileOf last, because block headers fall
 * wherever 508 bytes are full, even inside a record.
 */
#include "tagged_stream_encoder.h"

#include "record_checks.h"

#include <cstring>

void AppendBytes(Bytes& out, const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// High byte first: a sum of 0x1234 is appended as 12 34.
static void PutCheck(Bytes& out, const Bytes& body) {
    uint16_t sum = WordSum16(body.data(), body.size());
    out.push_back(static_cast<unsigned char>(sum >> 8));
    out.push_back(static_cast<unsigned char>(sum));
}

Bytes TaggedRecord(const char tag[4], const Bytes& body, bool withCheck) {
    Bytes out(tag, tag + 4);
    AppendBytes(out, body);
    if (withCheck) PutCheck(out, body);
    return out;
}

Bytes TaggedEventRecord(const std::string& text) {
    Bytes body(text.begin(), text.end());
    while (body.size() < 4 || body.size() % 2) body.push_back('\n');
    // The count is in 16-bit words: three characters are padded to four and give 2, as does an
    // empty text. One byte limits the body to 510 bytes.
    Bytes out{'D', 'R', 'C', ' ', static_cast<unsigned char>(body.size() / 2)};
    AppendBytes(out, body);
    PutCheck(out, body);
    return out;
}

Bytes TaggedLengthRecord(const char tag[4], const Bytes& body) {
    Bytes out(tag, tag + 4);
    // The length counts the body without the check word; 300 is written as 01 2C, and 65,535 is
    // the most it can hold.
    out.push_back(static_cast<unsigned char>(body.size() >> 8));
    out.push_back(static_cast<unsigned char>(body.size()));
    AppendBytes(out, body);
    PutCheck(out, body);
    return out;
}

Bytes UFileOf(const Bytes& stream) {
    Bytes out;
    // A stream of 1100 bytes gives pieces of 508, 508 and 84, numbered 0 to 2. The number keeps
    // its low 16 bits.
    for (std::size_t at = 0, block = 0; at < stream.size(); at += 508, ++block) {
        Bytes header{0x55, 0x42, static_cast<unsigned char>(block >> 8), static_cast<unsigned char>(block)};
        AppendBytes(out, header);
        std::size_t end = at + 508 < stream.size() ? at + 508 : stream.size();
        out.insert(out.end(), stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(end));
    }
    return out;
}

Bytes HandheldTag(const unsigned char six[6]) {
    Bytes out(six, six + 6);
    uint16_t check = HandheldTagCheck(six, 6);
    // Low byte first, unlike the check of the tagged records.
    out.push_back(static_cast<unsigned char>(check));
    out.push_back(static_cast<unsigned char>(check >> 8));
    return out;
}

Bytes SessionInformationFile() {
    Bytes file = TaggedRecord("YREC", SessionInformationBody());
    file.erase(file.begin(), file.begin() + 4);
    return file;
}

Bytes SessionInformationBody() {
    Bytes b(100, 0);
    b[3] = 0x40;  // word count
    std::memcpy(&b[4], "PT01", 4);
    b[8] = 2;
    b[20] = 'C';
    std::memcpy(&b[21], "123456", 6);
    std::memcpy(&b[27], "0714", 4);
    std::memcpy(&b[31], "OPSabcdefghijklm", 16);
    b[54] = 0x00, b[55] = 100;
    // 0x00015180 is 86,400.
    b[56] = 0x00, b[57] = 0x01, b[58] = 0x51, b[59] = 0x80;
    const unsigned char height[4] = {0x3F, 0xC0, 0x00, 0x00};
    std::memcpy(&b[60], height, 4);
    std::memcpy(&b[64], height, 4);
    b[68] = 20, b[69] = static_cast<unsigned char>(-3);
    // 0x2710 is 10,000 tenths of a millibar.
    b[74] = 0x27, b[75] = 0x10;
    std::memcpy(&b[78], "N123C024OPTIONS12R9000", 22);
    return b;
}
