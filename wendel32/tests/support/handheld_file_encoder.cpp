/*
 * Produces the pieces of a handheld raw file as byte strings, which a test joins in file order:
 * the start first, then the records.
 */
#include "handheld_file_encoder.h"

Bytes HandheldFileStart(char kind, const BFileHeader& header) {
    Bytes out;
    // Any kind other than 'W' and 'R' falls through to the bare header, as 'V' does.
    if (kind == 'W') return out;
    if (kind == 'R') {
        const unsigned char six[6] = {'R', 'A', 'W', 0x02, 0x81, 0x7F};
        out = HandheldTag(six);
    }
    Bytes bytes(kBFileHeaderSize);
    EncodeBFileHeader(header, bytes.data());
    AppendBytes(out, bytes);
    return out;
}

Bytes HandheldRecordStart(char letter, unsigned char first, unsigned char second) {
    const unsigned char six[6] = {static_cast<unsigned char>(letter), 'F', 'I', 'L', first, second};
    return HandheldTag(six);
}

Bytes HandheldCodedRecord(int code, const Bytes& record) {
    // High byte first: code 0x0102 becomes 01 02, and bits above the low sixteen are dropped.
    Bytes out{static_cast<unsigned char>((code >> 8) & 0xFF), static_cast<unsigned char>(code & 0xFF)};
    AppendBytes(out, record);
    return out;
}

Bytes HandheldEphemerisRecord(int prn, const Bytes& record) {
    Bytes out = HandheldRecordStart('E', 0x10, 0x20);
    out.push_back(0xA5);
    // Only the low eight bits of the PRN are kept.
    out.push_back(static_cast<unsigned char>(prn));
    AppendBytes(out, record);
    return out;
}
