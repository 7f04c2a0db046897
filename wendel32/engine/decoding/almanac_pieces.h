#pragma once
// The tagged stream's almanac and ionosphere records (engine types 13, 14):
// AREC GPS almanac records collected per almanac date in the almanac-file
// table, and the IREC ionosphere record as the A piece under the Ion-file's
// name. The record reader has verified each record's check word. The
// download action's own almanac, ionosphere and photogrammetry plug-ins
// are declared in session_decoders.h.
class DownloadEngine;

// An AREC body: the 70-byte record (big-endian) and its index byte (0..31;
// another index stores nothing). 0, or 22 when the body is short, 37 when
// the table cannot grow.
int CollectAlmanacRecord(DownloadEngine& engine, const unsigned char* body, int length);

// An IREC body: the 74-byte ionosphere record (big-endian) into the Ion-file
// image, which becomes the A piece; name slot 5 becomes the Ion-file name
// ("ION", two-digit year, ".", day of year) once per session. 0, or 22
// when the body is short.
int DecodeTaggedIonosphereRecord(DownloadEngine& engine, const unsigned char* body, int length);
