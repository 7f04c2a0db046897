#pragma once
// Where a file receiver puts what arrives. The serial server's sink writes
// files and reports progress by window message; tests keep the bytes.
// Portable: no <windows.h>.
#include <cstddef>
#include <string>

class ReceiveSink {
public:
    virtual ~ReceiveSink() = default;

    // A file starts. `name` is the stored name a batch sender offered (see
    // StoredFileName), empty for a single-file receive into a named target.
    // Returns 0, or a TransportCode that ends the transfer.
    virtual int BeginFile(const std::string& name) = 0;
    // Appends `count` bytes of the current file; false when they cannot be
    // written.
    virtual bool Write(const unsigned char* data, std::size_t count) = 0;
    // The current file ends: `complete` when its sender closed it properly
    // (or all of its announced bytes arrived), false when it was abandoned.
    virtual void EndFile(bool complete) = 0;
    // Bytes stored so far in this receive (all files of a batch together),
    // after every block that added some.
    virtual void Progress(long bytes) = 0;
};
