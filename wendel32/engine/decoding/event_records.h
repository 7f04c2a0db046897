#pragma once
// The text event record that the file-system receivers' tagged stream and
// the handheld receivers' raw files share.
class DownloadEngine;

// A "DRC " record (also a handheld 'D' record): the count byte a (2..200),
// the 2 x a text bytes and the check word, `length` bytes in all. The text
// becomes the D piece. 0; 19 a failed check word; 21 a refused count.
int DecodeTaggedEvent(DownloadEngine& engine, const unsigned char* record, int length);
