#pragma once
// The line as a file receiver sees it: bytes in with a bounded wait, bytes
// out, and the user's request to stop. The serial server gives one over its
// port; tests give scripted senders. Portable: no <windows.h>.

class ByteLink {
public:
    virtual ~ByteLink() = default;

    // Waits at most `timeoutMs` (ms, >= 0) for a first byte, then hands out
    // up to `max` bytes that are already there. Returns the count; 0 when
    // nothing arrived in that time; negative when the line is gone.
    virtual int Read(unsigned char* buffer, int max, int timeoutMs) = 0;
    // Sends all `count` bytes; false when the line is gone.
    virtual bool Write(const unsigned char* bytes, int count) = 0;
    // Drops received bytes that nobody has read.
    virtual void DiscardInput() = 0;
    // True once the transfer is to stop (the user's abort, a closing port).
    virtual bool AbortRequested() = 0;
};
