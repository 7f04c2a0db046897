#pragma once
// The receivers that send a session as a stream of 512-byte parts: the
// block-protocol receivers (engine types 11, 12: "$PBVNS,DWL,n" acknowledged,
// "H" answered by the header block, ACK by the next block, NAK by the same
// block again, "E" ends) and the YMODEM receivers (engine type 19: the
// session file written by the transport server). The session is the 70-byte
// header of the test encoder followed by `dataBytes` bytes of a pattern.
#include "receiver_encoder.h"
#include "text_receiver_simulator.h"

class BlockStreamReceiverSimulator : public TextReceiverSimulator {
public:
    // `dataMode` and `packedStart` go into the header; `littleEndian` for the
    // YMODEM session files.
    BlockStreamReceiverSimulator(int dataBytes, int8_t dataMode, int32_t packedStart, bool littleEndian);

    LinkAnswer Exchange(const std::string& wire, int answerMode) override;
    void SendOnly(const std::string& wire) override;
    bool HandOutFile(const std::string& name, int size, bool ymodem, OutgoingFile& file) override;

    // The header and data as one session file (YMODEM, or the local copy).
    Bytes SessionFile() const;
    // Data blocks sent (re-sends included) and whether "E" was heard.
    int BlocksSent() const { return blocksSent_; }
    bool Ended() const { return ended_; }
    // Block `i` (0-based, after the header block) goes out with a wrong sum
    // the first time it is asked for.
    int corruptBlock = -1;

protected:
    LinkAnswer Answer(const std::string& body, int answerMode) override;

private:
    Bytes header_;
    Bytes data_;
    int next_ = 0;  // next data block to send
    int blocksSent_ = 0;
    bool ended_ = false;
    bool corrupted_ = false;
};
