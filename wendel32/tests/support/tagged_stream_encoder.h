#pragma once
// Builds records of the file-system receivers' tagged stream, the 'U' file
// that carries them and the handheld raw files' tags, with their check words.
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// The tag's 4 bytes followed by `body` and, when `withCheck`, the big-endian
// word sum of `body`.
Bytes TaggedRecord(const char tag[4], const Bytes& body, bool withCheck = true);
// A "DRC " record with its count byte: `text` is padded with LF to an even
// length of at least 4.
Bytes TaggedEventRecord(const std::string& text);
// A CFHD, CBEN or OBEN record: big-endian length, `body`, check word.
Bytes TaggedLengthRecord(const char tag[4], const Bytes& body);
// A 'U' file: the stream cut into 508-byte pieces, each behind a 4-byte
// block header; the last block is as long as its data.
Bytes UFileOf(const Bytes& stream);
// An 8-byte handheld tag: `six` bytes then their 0xCACA check, little-endian.
Bytes HandheldTag(const unsigned char six[6]);
// A session-information record body (100 bytes, no check word): site
// "PT01", data mode 2, letter 'C', week 100 (1124 after the roll-over),
// 86,400 s, heights 1.5 m, dry temperatures 20 and -3, pressure 1000.0 mbar,
// texts "N123", "C024", "OPTIONS12", "R9000".
Bytes SessionInformationBody();
// The session-information sub-file ('Y') of a listed session: that body and
// its check word, 102 bytes.
Bytes SessionInformationFile();
// Appends `bytes` to `out`.
void AppendBytes(Bytes& out, const Bytes& bytes);
