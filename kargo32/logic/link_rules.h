#pragma once
// The rules of the receiver link that need no port: the sentence a command
// text becomes, the answer time-outs, and the receiver's debug lines.
#include <string>

#include "wendel32.h"

// Longest sentence body sent, '$' included, before "*hh" and CR LF: the
// engine's longest command (its command buffer less the closing NUL).
constexpr int kLongestSentence = kCommandBufferBytes - 1;

// The XOR of data[1] .. data[length - 1]: the checksum of a sentence whose
// '$' is data[0]. 0..255.
int NmeaChecksum(const char* data, int length);

// The bytes sent for a command text. A trailing CR LF is dropped, then an
// old checksum (an asterisk 3 characters from the end and the 2 characters
// after it). A text beginning with '$' then gets "*" and its checksum as two
// upper-case hexadecimal digits (addChecksum) and CR LF (addCrLf); any other
// text is sent as it is. False, and `sentence` empty, when what remains is
// longer than kLongestSentence: such a text is never sent cut.
bool MakeSentence(const std::string& text, bool addChecksum, bool addCrLf, std::string& sentence);

// Whether an answer's last sentence carries the right checksum: the two
// hexadecimal digits after its last asterisk equal the XOR of the bytes
// from after the '$' that begins it up to that asterisk. A leading ACK
// (0x06) or NAK (0x15) byte is not part of the answer. False without an
// asterisk followed by two digits, or without a '$' before it.
bool AnswerChecksumHolds(const char* answer, int length);

// How long (ms) an answer may take after its first byte, at `baud` bits/s
// with `dataBits` + `stopBits` bits per character, at most `capMs`:
// one text line (up to 256 characters at 2,048 bits each, with margin) ...
long LineTimeoutMs(int dataBits, int stopBits, long baud, long capMs);
// ... and a byte-count answer of `count` bytes (2,048 bits each, the same
// margin as a line). A baud of 0 or less gives the cap.
long ByteCountTimeoutMs(int count, int dataBits, int stopBits, long baud, long capMs);

// True for a receiver debug line: more than 11 bytes, "DBG" at offsets 7
// to 9 (a reply sentence whose first field is "DBG"). The link drops them.
bool IsDebugLine(const char* data, int length);
