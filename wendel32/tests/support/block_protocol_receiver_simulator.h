#pragma once
// The block-protocol receivers (Q-XVI and Q-XXVIII, engine types 11 and 12):
// identification (GIS, RID), the recording state and its switch, the
// file-system state ("$PBVNQ,FSS": ready) and information ("$PBVNQ,FSI":
// twice the session count at its position 39), and the transfer of a
// session: "$PBVNS,DWL,n" selects session n, "H" answers the first block
// ('w', the 70-byte session header), ACK the next block and NAK the same
// block again, "E" ends the transfer. The session's stream follows the
// header in 512-byte blocks, the last one padded.
#include "receiver_encoder.h"
#include "text_receiver_simulator.h"

struct BlockSession {
    Bytes header;  // 70 bytes, big-endian, its length field counting the header
    Bytes stream;  // the record stream after the header
};

// The session as its ".gxx" dump keeps it: the identification copy of the
// receiver of `truth`, the header, then the data parts of the blocks that
// follow the header block (the stream, zero-padded to whole parts).
Bytes GxxDumpFile(const ReceiverTruth& truth, const BlockSession& session);

class BlockProtocolReceiverSimulator : public TextReceiverSimulator {
public:
    BlockProtocolReceiverSimulator(ReceiverTruth truth, std::vector<BlockSession> sessions)
        : TextReceiverSimulator(std::move(truth)), sessions_(std::move(sessions)) {}

    LinkAnswer Exchange(const std::string& wire, int answerMode) override;
    void SendOnly(const std::string& wire) override;

    // Block numbers (1 = the first after the header block) sent once with a
    // broken sum before they go right.
    std::vector<int> breakOnce;
    // Blocks sent, the header block included, retries included.
    int BlocksSent() const { return blocksSent_; }
    bool Ended() const { return ended_; }

protected:
    LinkAnswer Answer(const std::string& body, int answerMode) override;

private:
    LinkAnswer Block(int number);

    std::vector<BlockSession> sessions_;
    int session_ = -1;
    int block_ = 0;  // the block last sent (0: the header block)
    int blocksSent_ = 0;
    bool ended_ = false;
};
