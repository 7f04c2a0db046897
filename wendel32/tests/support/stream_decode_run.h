#pragma once
// Plays one session of the record stream through the engine's plug-in as
// the download action does, without a link: the session header opens the
// session (names, S text), then the stream arrives in groups of a chosen
// size, each decoded one record per step with every piece written into a
// folder by its open mode, and the position file's head closes it when the
// end of data asks for it.
#include "receiver_encoder.h"
#include "receiver_truth.h"

#include <ctime>
#include <string>
#include <vector>

class DownloadEngine;

// Identifies the loaded engine's receiver from the RID answer of `truth`.
void IdentifyReceiver(DownloadEngine& engine, const ReceiverTruth& truth);

// The PC clock's year fixed for the life of the object (GLONASS days are
// placed by it).
class PcClockYearScope {
public:
    explicit PcClockYearScope(int year);
    ~PcClockYearScope();
    PcClockYearScope(const PcClockYearScope&) = delete;
    PcClockYearScope& operator=(const PcClockYearScope&) = delete;
};

// The PC clock's time that the position file's head shows, fixed for the
// life of the object so that two runs write the same head.
class PositionHeaderClockScope {
public:
    explicit PositionHeaderClockScope(std::time_t when);
    ~PositionHeaderClockScope();
    PositionHeaderClockScope(const PositionHeaderClockScope&) = delete;
    PositionHeaderClockScope& operator=(const PositionHeaderClockScope&) = delete;
};

struct StreamDecodeRun {
    std::vector<int> failures;       // results other than 1
    std::vector<std::string> names;  // output names in the order written
    std::string bName, eName, sName, dName, pName, cName;  // the session's output names
};

// `hostType` 10 or 11 (block protocol: big-endian header and stream) or 18
// (YMODEM session file: little-endian); `truth` identifies the receiver.
// Loads and frees its own engine.
StreamDecodeRun DecodeStreamSession(int hostType, const ReceiverTruth& truth, const Bytes& header,
                                    const Bytes& stream, std::size_t groupSize, const std::string& dir);
