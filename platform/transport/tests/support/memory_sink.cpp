/*
 * Keeps each received file in memory and can be told to refuse. BeginFile appends an entry, and
 * Write and EndFile work on the last one, so a BeginFile that answered 0 must come first.
 */
#include "memory_sink.h"

int MemorySink::BeginFile(const std::string& name) {
    if (refuseBegin) return refuseBegin;
    files.push_back(KeptFile{name, {}, false, false});
    return 0;
}

bool MemorySink::Write(const unsigned char* data, std::size_t count) {
    std::vector<unsigned char>& bytes = files.back().bytes;
    // Refuses the whole write and stores none of it: with a limit of 1000, a first write of 1024
    // leaves the file empty.
    if (failWriteAfter >= 0 && static_cast<long>(bytes.size() + count) > failWriteAfter) return false;
    bytes.insert(bytes.end(), data, data + count);
    return true;
}

void MemorySink::EndFile(bool complete) {
    files.back().ended = true;
    files.back().complete = complete;
}
