#pragma once
// The vector-file (O) and T-file pieces of the tagged stream's "OBEN",
// "CFHD" and "CBEN" records (engine types 13, 14). The record reader has
// verified each record's check word; the body starts after the length word.
// Each call puts at most one piece in the B/C buffer. The closing re-sends
// (ResendVectorHeader, ResendTHead) are declared with the other decoders in
// session_decoders.h.
class DownloadEngine;

// An OBEN body (444 bytes, big-endian): the header first when the O file
// has not been written in this download, then a vector record when the body
// carries one. 0, or 22 when the body is short.
int DecodeObenRecord(DownloadEngine& engine, const unsigned char* body, int length);

// A CFHD body: the T-file head is kept, and is the T piece when the T file
// has not been written yet. 0.
int DecodeCfhdRecord(DownloadEngine& engine, const unsigned char* body, int length);

// A CBEN body: the 100-byte T record, after a zero head when the T file has
// not been written yet (the real head follows with the closing re-send). 0.
int DecodeCbenRecord(DownloadEngine& engine, const unsigned char* body, int length);
