#pragma once
// The resets of what the engine keeps for decoding, done when a session or
// a file starts: each family's decoding state, the position records and the
// B-File header's identity. They touch the engine's state only.
class DownloadEngine;

// A session starts: the D-file header lines are due again, then every
// family's session reset below.
void ResetSessionDecoding(DownloadEngine& engine);
// A file starts: the B-File header is due again, then every family's file
// reset below.
void ResetFileDecoding(DownloadEngine& engine);

// Memory-read receivers: no queued words; per session also the epoch's
// satellites, the ephemerides written and the B-File header identity.
void ResetMemoryRecordSession(DownloadEngine& engine);
void ResetMemoryRecordFile(DownloadEngine& engine);
// Block-protocol and YMODEM receivers: the stream and framing started anew
// with the session's byte order, site and header identity; per file the
// ephemerides written.
void ResetRecordStreamSession(DownloadEngine& engine);
void ResetRecordStreamFile(DownloadEngine& engine);
// File-system receivers: the ephemerides written per session; per file the
// 'U' file being fed and the handheld file being read.
void ResetSessionFileDecoding(DownloadEngine& engine);
void ResetSessionFileFile(DownloadEngine& engine);
// Handheld raw files: a new file is read again from its beginning.
void ResetHandheldFile(DownloadEngine& engine);
// Observation decoding per session (ephemerides, tracks, point position,
// epoch time); the position file's header flags per file.
void ResetPositionSession(DownloadEngine& engine);
void ResetPositionFile(DownloadEngine& engine);
