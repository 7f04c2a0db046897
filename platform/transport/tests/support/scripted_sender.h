#pragma once
// A file sender of the XMODEM family on the far end of a ByteLink, for the
// receiver's tests: it answers what the receiver sends at once (no threads,
// no real time: a wait that finds nothing counts its milliseconds as
// passed) and can be told to misbehave at a chosen data block.
#include <string>
#include <vector>

#include "byte_link.h"

struct SentFile {
    std::string name;  // offered in a batch header
    std::vector<unsigned char> bytes;
    bool announceSize = true;  // the batch header carries the size
};

// Faults, each at data block `n` (1-based, counted over the whole run);
// 0 = never.
struct SenderFaults {
    bool mute = false;        // never answers at all
    bool ignoresCrc = false;  // an old sender that only starts on NAK
    bool oneK = false;        // 1024-byte blocks while 1024 bytes are left
    int corruptBlock = 0;     // its first sending has one data byte flipped
    int shortBlock = 0;       // its first sending lacks its last byte
    int noiseBeforeBlock = 0; // a few stray bytes come before it
    int repeatBlock = 0;      // sent once more after its ACK (as if the ACK was lost)
    int skipAfterBlock = 0;   // the block after it goes out with the wrong number
    int silentAfterBlock = 0; // after its ACK the sender says nothing more
    int goneAfterBlock = 0;   // after its ACK the line is gone
    int cancelAfterBlock = 0; // after its ACK the sender sends CAN CAN
    int abortAfterBlock = 0;  // after its ACK the receiver is asked to stop
    bool silentAtEnd = false; // no EOT (XMODEM) or no closing header (batch)
    bool goneAtEnd = false;   // the same, the line gone instead
};

class ScriptedSender : public ByteLink {
public:
    enum class Protocol { Xmodem, Ymodem };

    ScriptedSender(Protocol protocol, std::vector<SentFile> files, SenderFaults faults = SenderFaults());

    int Read(unsigned char* buffer, int max, int timeoutMs) override;
    bool Write(const unsigned char* bytes, int count) override;
    void DiscardInput() override { out_.clear(); }
    bool AbortRequested() override { return abort_; }

    // Every byte the receiver sent, in order.
    const std::vector<unsigned char>& FromReceiver() const { return fromReceiver_; }
    // Every byte this sender put on the line, in order.
    const std::vector<unsigned char>& ToReceiver() const { return toReceiver_; }
    // Two CAN in a row came from the receiver.
    bool Cancelled() const { return cancelled_; }
    // The sender got its last ACK: the whole run ended properly.
    bool Finished() const { return state_ == State::Done && !cancelled_; }
    // Milliseconds of waiting that found nothing.
    long WaitedMs() const { return waitedMs_; }
    // How many of the receiver's bytes were `byte`.
    int Count(unsigned char byte) const;

private:
    enum class State { WaitStart, WaitHeaderAck, WaitDataStart, WaitAck, WaitEotAck, WaitEndAck, Done, Silent, Gone };

    void OnByte(unsigned char byte);
    void SendHeader();
    void SendDataBlock(bool again);
    void SendEotOrEnd();
    void AfterAck();
    void Put(const std::vector<unsigned char>& bytes);

    Protocol protocol_;
    std::vector<SentFile> files_;
    SenderFaults faults_;
    State state_ = State::WaitStart;
    bool crc_ = true;
    std::size_t file_ = 0;     // current file
    std::size_t offset_ = 0;   // start of the current block in it
    int blockSize_ = 0;        // size of the current block
    int fileBlock_ = 0;        // number of the current block in its file
    int runBlock_ = 0;         // data blocks sent over the run (distinct ones)
    bool repeatDone_ = false;
    bool abort_ = false;
    bool cancelled_ = false;
    unsigned char lastFromReceiver_ = 0;
    std::vector<unsigned char> out_;
    std::vector<unsigned char> fromReceiver_;
    std::vector<unsigned char> toReceiver_;
    long waitedMs_ = 0;
};

// Deterministic test bytes: every value 0..255 appears, in no simple order.
std::vector<unsigned char> PatternBytes(std::size_t count, unsigned seed = 1);
