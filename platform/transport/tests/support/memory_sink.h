#pragma once
// A ReceiveSink that keeps what arrives, for the receiver's tests.
#include <string>
#include <vector>

#include "receive_sink.h"

struct KeptFile {
    std::string name;
    std::vector<unsigned char> bytes;
    bool ended = false;
    bool complete = false;
};

class MemorySink : public ReceiveSink {
public:
    int BeginFile(const std::string& name) override;
    bool Write(const unsigned char* data, std::size_t count) override;
    void EndFile(bool complete) override;
    void Progress(long bytes) override { progress.push_back(bytes); }

    std::vector<KeptFile> files;
    std::vector<long> progress;
    int refuseBegin = 0;       // a code BeginFile answers instead of 0
    long failWriteAfter = -1;  // Write fails once this many bytes are stored
};
