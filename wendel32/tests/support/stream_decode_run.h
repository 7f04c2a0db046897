#pragma once
// Plays one session of the record stream through the engine's plug-in as
// the download action does, without a link: the session header opens the
// session (names, S text), then the stream arrives in groups of a chosen
// size, each decoded one record per step with every piece written into a
// folder by its open mode, and the position file's head closes it when the
// end of data asks for it.
#include "receiver_encoder.h"
#include "receiver_truth.h"

#include <string>
#include <vector>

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
