#pragma once
// The simulated receiver of each receiver type, built from the download
// engine's receiver simulators and test encoders: what it identifies as,
// what it has recorded and what it sends.
//   memory-read (types 0-9): the synthetic sky's session "SITE", then short
//     sessions of a pattern ("PT02", "PT03", ...); the sky's GPS almanac in
//     its memory
//   block protocol (10, 11) and YMODEM (18): the sky's record-stream
//     session, then short ones; the sky's GPS and GLONASS almanac answers
//   file system (12, 13): one session, the sky's, as its 'Y', 'E' and 'U'
//     files (kTaggedSkyKey), and the plain file NOTES.TXT
//   handhelds (14-17): one session of 'Y', 'E' and 'R' files ('D' for types
//     16 and 17) whose data are a pattern, and a plain file (NOTES.PGJ on
//     the ROV250, NOTES.TXT); the Arvena's almanac and ionosphere answers
// Identification codes are those the program knows ("YK", "KW", "KA",
// "JK", "MQ", "Q2", "NJ", "JT", "AQ", "E3", "WP", "9J"; the ROV250 gives
// version 30); the types the program never identifies (3-6, 9, 10) answer
// as the engine knows them. Portable.
#include <memory>

#include "receiver_encoder.h"
#include "receiver_options.h"
#include "text_receiver_simulator.h"

enum class ReceiverFamily { MemoryRead, BlockProtocol, Ymodem, FileSystem, Handheld };

// The family of receiver type `type` (0..18).
ReceiverFamily FamilyOf(int type);

// The sky's GPS almanac as a memory-read receiver's almanac area holds it:
// 32 records of 70 bytes at their PRN, dated by the sky's week.
Bytes SkyGpsAlmanacArea();

// The receiver of `options.type` with `options.sessions` sessions (the
// listing families keep one) and `options.epochs` epochs in the sky's.
std::unique_ptr<TextReceiverSimulator> MakeSimulatedReceiver(const SimulatedReceiverOptions& options);
