#pragma once
// Receives files by XMODEM (one file: 128- and 1024-byte blocks, 8-bit
// checksum or CRC-16) and by YMODEM batch (files announced by name and size
// in block 0, CRC-16) from a ByteLink into a ReceiveSink.
//
// Every run ends with one result: 0, or a TransportCode:
//   ClosingHandshakeFailed (-605) every announced byte arrived, the end did not
//   TransferAborted (-606)   the link asked to stop; the sender is cancelled
//   LinkLost (-607)          the line went away before all data arrived
//   TargetNotWritable (-608) the sink refused; the sender is cancelled
//   SenderCancelled (-609)   two CAN from the sender
//   TransferFailed (-610)    no start, too many errors in a row, or a block
//                            out of order; the sender is cancelled
//   FileNameRefused (-611)   a batch name StoredFileName refuses; cancelled
// Waits are cut into slices so that the stop request is seen within one
// slice; the receiver counts time by the waits it asked for, so a scripted
// link that answers at once runs the same rules without real time passing.
// Portable: no <windows.h>.
#include "byte_link.h"
#include "receive_sink.h"

// Times in ms; counts of tries. The defaults are the classic receiver's:
// 10 s for a block, 1 s between the bytes of one, 10 errors in a row.
struct ReceiveTimings {
    int sliceMs = 100;            // longest single wait on the line
    int startIntervalMs = 3000;   // between start requests ('C' or NAK)
    int crcStartTries = 3;        // 'C' requests before falling back to checksum (NAK)
    int blockWaitMs = 10000;      // silence before a block that earns a NAK
    int byteGapMs = 1000;         // silence inside a block that makes it short
    int maxErrors = 10;           // NAKs in a row before the transfer fails
    int endErrors = 3;            // the same once every announced byte has arrived
};

class XmodemReceiver {
public:
    XmodemReceiver(ByteLink& link, ReceiveSink& sink, const ReceiveTimings& timings = ReceiveTimings());

    // One file by XMODEM. `size` (bytes) cuts the block padding off; 0 or
    // less keeps every received byte.
    int ReceiveFile(long size);
    // A YMODEM batch: every file until the sender's empty block 0.
    int ReceiveBatch();

private:
    // Results of a wait besides a byte (0..255).
    enum Wait { Silent = -1, Gone = -2, Stop = -3 };
    // Results of reading a block after its first byte.
    enum BlockRead { BlockOk = 0, BlockDamaged = 1 };

    struct Block {
        int number = 0;
        int size = 0;
        unsigned char data[1024];
    };

    int NextByte(int waitMs);
    void Unread() { --inPos_; }
    int ReadBlockBody(int header, Block& block);
    void SkipUntilQuiet();
    bool Send(unsigned char byte);
    int Cancel(int result);
    int ReceiveBody(long size, bool batch);
    int ReceiveHeader(bool afterFile, Block& header);

    ByteLink& link_;
    ReceiveSink& sink_;
    ReceiveTimings timings_;
    bool crc_ = true;
    bool sendFailed_ = false;
    long total_ = 0;  // bytes stored in this run, all files
    unsigned char in_[2048];
    int inPos_ = 0;
    int inLen_ = 0;
};
