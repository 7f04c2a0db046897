// Whole-file receives against a scripted sender: what arrives, which line
// faults are got over, and the one result every run ends with. Waits cost
// no real time here (the sender counts them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_sink.h"
#include "scripted_sender.h"
#include "transport_codes.h"
#include "xmodem_receiver.h"

namespace {
constexpr unsigned char NAK = 0x15;
constexpr unsigned char CAN = 0x18;

// Fills up to the next multiple of blockSize: 1000 bytes become 1024 for blocks of 128. A whole
// multiple, and so an empty vector, stays as it is.
std::vector<unsigned char> Padded(std::vector<unsigned char> bytes, std::size_t blockSize) {
    while (bytes.size() % blockSize) bytes.push_back(0x1A);
    return bytes;
}

// Strictly rising: reporting the same count twice fails as well.
void ExpectRisingTo(const std::vector<long>& progress, long last) {
    // Returns from this helper alone, not from the calling test, and keeps back() off an empty
    // vector.
    ASSERT_FALSE(progress.empty());
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_EQ(progress.back(), last);
}

struct SingleFileCase {
    const char* what;
    SenderFaults faults;
    std::size_t sent;  // bytes the sender has
    long size;         // the size the receive is given
    std::size_t kept;  // bytes the file must hold: the sent ones, padded when kept > sent
};

// Returned by value, so a case can set one more fault on its own copy.
SenderFaults OneK() {
    SenderFaults faults;
    faults.oneK = true;
    return faults;
}

SenderFaults IgnoresCrc() {
    SenderFaults faults;
    faults.ignoresCrc = true;
    return faults;
}
}  // namespace

TEST(XmodemReceive, DeliversTheFileCutToTheGivenSize) {
    // The first case sends 9 blocks of 1024 and 7 of 128, 10112 bytes in all, of which the last
    // 112 are padding to be cut. 1000 bytes take 8 blocks of 128, so 1024 stay when no size is
    // given.
    const SingleFileCase cases[] = {
        {"1K blocks with CRC, the tail in 128-byte blocks", OneK(), 10000, 10000, 10000},
        {"a whole number of 1K blocks", OneK(), 3072, 3072, 3072},
        {"checksum for a sender that ignores 'C'", IgnoresCrc(), 1000, 1000, 1000},
        {"a size below what is sent cuts there", SenderFaults(), 1000, 700, 700},
        {"without a size the block padding stays", SenderFaults(), 1000, 0, 1024},
    };
    for (const SingleFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> data = PatternBytes(c.sent);
        ScriptedSender sender(ScriptedSender::Protocol::Xmodem, {{"", data}}, c.faults);
        MemorySink sink;
        EXPECT_EQ(XmodemReceiver(sender, sink).ReceiveFile(c.size), TransportOk);
        // Holds once the EOT has been acknowledged and no cancel came, so even with 700 of 1000
        // bytes wanted the receiver must take the stream to its end.
        EXPECT_TRUE(sender.Finished());
        ASSERT_EQ(sink.files.size(), 1u);
        // Pads just where padding is to be kept (1024 of 1000 sent). Elsewhere the resize does the
        // cutting, as from 1000 to 700.
        std::vector<unsigned char> expected = c.kept > c.sent ? Padded(data, 128) : data;
        expected.resize(c.kept);
        EXPECT_EQ(sink.files[0].bytes, expected);
        EXPECT_TRUE(sink.files[0].complete);
        // Progress counts the bytes kept, without the padding that was cut off.
        ExpectRisingTo(sink.progress, static_cast<long>(c.kept));
    }
}

TEST(XmodemReceive, FallsBackToTheChecksumAfterThreeUnansweredRequests) {
    // This sender leaves each 'C' unanswered but still records it, and the first NAK starts it
    // with checksum blocks.
    ScriptedSender sender(ScriptedSender::Protocol::Xmodem, {{"", PatternBytes(300)}}, IgnoresCrc());
    MemorySink sink;
    ASSERT_EQ(XmodemReceiver(sender, sink).ReceiveFile(300), TransportOk);
    const std::vector<unsigned char>& sent = sender.FromReceiver();
    // Fatal, since the next line takes four bytes from the start.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(std::string(sent.begin(), sent.begin() + 4), std::string("CCC") + char(NAK));
}

TEST(XmodemReceive, GetsOverLineFaults) {
    struct Case {
        const char* what;
        SenderFaults faults;
    };
    // 6000 bytes go out as 5 blocks of 1024 and 7 of 128, so the faults at blocks 2 to 4 all hit
    // 1K blocks.
    std::vector<Case> cases(4);
    cases[0] = {"a damaged block is sent again", OneK()};
    cases[0].faults.corruptBlock = 3;
    cases[1] = {"a block short of a byte is sent again", OneK()};
    cases[1].faults.shortBlock = 2;
    cases[2] = {"stray bytes before a block", OneK()};
    cases[2].faults.noiseBeforeBlock = 4;
    cases[3] = {"a block repeated after a lost ACK is stored once", OneK()};
    cases[3].faults.repeatBlock = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> data = PatternBytes(6000, 3);
        ScriptedSender sender(ScriptedSender::Protocol::Xmodem, {{"", data}}, c.faults);
        MemorySink sink;
        EXPECT_EQ(XmodemReceiver(sender, sink).ReceiveFile(6000), TransportOk);
        ASSERT_EQ(sink.files.size(), 1u);
        // The size alone would not show a block stored twice, as the file is cut to 6000 bytes
        // anyway. The content would be shifted from that block on.
        EXPECT_EQ(sink.files[0].bytes, data);
        EXPECT_FALSE(sender.Cancelled());
    }
}

TEST(XmodemReceive, EveryRunEndsWithOneResult) {
    struct Case {
        const char* what;
        SenderFaults faults;
        long size;
        int result;
        bool cancelsSender;
        std::size_t stored;  // bytes in the file at the end
        bool complete;
    };
    // The same timings go to the receiver and into the limit below, so the two cannot drift apart.
    const ReceiveTimings timings;
    std::vector<Case> cases;
    // Returns a pointer to the new case's faults so that the caller can set one. It must be used
    // before the next call, because push_back may move the cases.
    auto add = [&](const char* what, long size, int result, bool cancels, std::size_t stored, bool complete) {
        cases.push_back({what, OneK(), size, result, cancels, stored, complete});
        return &cases.back().faults;
    };
    // The faults after block 2 leave two 1K blocks stored, hence 2048 bytes.
    add("the sender falls silent", 5000, TransferFailed, true, 2048, false)->silentAfterBlock = 2;
    add("the line goes away", 5000, LinkLost, false, 2048, false)->goneAfterBlock = 2;
    // Block 3 goes out with number 4. Asking again cannot help, since it keeps that number.
    add("a block out of order", 5000, TransferFailed, true, 2048, false)->skipAfterBlock = 2;
    add("the sender cancels", 5000, SenderCancelled, false, 2048, false)->cancelAfterBlock = 2;
    add("the user aborts", 5000, TransferAborted, true, 2048, false)->abortAfterBlock = 2;
    // With the size known, the file counts as complete once 5000 bytes are in, though the run
    // still reports the missing end.
    add("every byte in, then silence", 5000, ClosingHandshakeFailed, true, 5000, true)->silentAtEnd = true;
    add("every byte in, then the line goes away", 5000, ClosingHandshakeFailed, false, 5000, true)->goneAtEnd = true;
    // Without a size only the EOT tells that the file is whole, so its absence makes the transfer
    // fail. The 4 blocks of 1024 and 8 of 128 stay with their padding: 5120 bytes.
    add("silence at the end without a size", 0, TransferFailed, true, 5120, false)->silentAtEnd = true;
    add("a sender that never answers", 5000, TransferFailed, true, 0, false)->mute = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSender sender(ScriptedSender::Protocol::Xmodem, {{"", PatternBytes(5000)}}, c.faults);
        MemorySink sink;
        EXPECT_EQ(XmodemReceiver(sender, sink, timings).ReceiveFile(c.size), c.result);
        // A line that is gone records no more bytes, so no CAN can be counted there.
        EXPECT_EQ(sender.Count(CAN) >= 2, c.cancelsSender);
        ASSERT_EQ(sink.files.size(), 1u);
        EXPECT_EQ(sink.files[0].bytes.size(), c.stored);
        EXPECT_TRUE(sink.files[0].ended);
        EXPECT_EQ(sink.files[0].complete, c.complete);
        // Within the time-outs: the start requests, or the errors in a row
        // with one gap each, and no more.
        long limit = (timings.crcStartTries + timings.maxErrors) * long(timings.startIntervalMs) +
                     timings.maxErrors * long(timings.blockWaitMs + timings.byteGapMs);
        // WaitedMs adds up the time-outs of reads that found nothing, so this bounds the
        // receiver's patience without real waiting.
        EXPECT_LE(sender.WaitedMs(), limit);
    }
}

TEST(XmodemReceive, ASinkThatCannotWriteCancelsTheSender) {
    for (bool atBegin : {true, false}) {
        SCOPED_TRACE(atBegin ? "refused at the start" : "refused after 1000 bytes");
        ScriptedSender sender(ScriptedSender::Protocol::Xmodem, {{"", PatternBytes(5000)}}, OneK());
        MemorySink sink;
        // The code BeginFile answers must come back unchanged as the result of the receive.
        if (atBegin) sink.refuseBegin = TargetNotWritable;
        else sink.failWriteAfter = 1000;
        // With the limit at 1000 the first block of 1024 cannot be stored whole. Both ways of
        // refusing give the same result.
        EXPECT_EQ(XmodemReceiver(sender, sink).ReceiveFile(5000), TargetNotWritable);
        EXPECT_TRUE(sender.Cancelled());
    }
}

TEST(YmodemReceive, StoresEveryFileOfTheBatchUnderItsLastNameComponent) {
    // The third file is sent without a size in its header, so its 100 bytes are kept as 128.
    std::vector<SentFile> files = {{"first.bin", PatternBytes(10000, 1)},
                                   {"dir/sub/second.bin", PatternBytes(300, 2)},
                                   {"raw.dat", PatternBytes(100, 3), false}};
    ScriptedSender sender(ScriptedSender::Protocol::Ymodem, files, OneK());
    MemorySink sink;
    EXPECT_EQ(XmodemReceiver(sender, sink).ReceiveBatch(), TransportOk);
    EXPECT_TRUE(sender.Finished());
    ASSERT_EQ(sink.files.size(), 3u);
    EXPECT_EQ(sink.files[0].name, "first.bin");
    EXPECT_EQ(sink.files[0].bytes, files[0].bytes);
    EXPECT_EQ(sink.files[1].name, "second.bin");
    EXPECT_EQ(sink.files[1].bytes, files[1].bytes);
    // No size in its header: the padding of its one block stays.
    EXPECT_EQ(sink.files[2].name, "raw.dat");
    EXPECT_EQ(sink.files[2].bytes, Padded(files[2].bytes, 128));
    for (const KeptFile& file : sink.files) EXPECT_TRUE(file.complete);
    // One running total for the batch: the count goes on from file to file and does not start
    // again at 0.
    ExpectRisingTo(sink.progress, 10000 + 300 + 128);
}

TEST(YmodemReceive, AnEmptyBatchEndsWell) {
    // With no files, the first 'C' is answered with the closing header, and its ACK finishes the
    // sender.
    ScriptedSender sender(ScriptedSender::Protocol::Ymodem, {});
    MemorySink sink;
    EXPECT_EQ(XmodemReceiver(sender, sink).ReceiveBatch(), TransportOk);
    EXPECT_TRUE(sender.Finished());
    EXPECT_TRUE(sink.files.empty());
}

TEST(YmodemReceive, RefusesNamesThatLeaveTheFolderOrNameADevice) {
    // The last component decides: "up/.." ends in "..", and "dir/" leaves an empty name. Windows
    // reserves device names in any case and also with an extension, as in "com1.txt" and
    // "Aux.log".
    for (const char* name : {"..", "up/..", ".", "dir/", "a:b", "C:", "NUL", "com1.txt", "Aux.log", "lpt9"}) {
        SCOPED_TRACE(name);
        ScriptedSender sender(ScriptedSender::Protocol::Ymodem, {{name, PatternBytes(200)}});
        MemorySink sink;
        EXPECT_EQ(XmodemReceiver(sender, sink).ReceiveBatch(), FileNameRefused);
        EXPECT_TRUE(sender.Cancelled());
        // The refusal must come before BeginFile, so that the sink never sees such a name.
        EXPECT_TRUE(sink.files.empty());
    }
}

TEST(YmodemReceive, EndsOfABatch) {
    struct Case {
        const char* what;
        SenderFaults faults;
        int result;
        std::vector<bool> complete;  // per file begun
    };
    std::vector<Case> cases(4);
    // Both files are complete here: each got its EOT, and what is missing is the header that
    // closes the batch.
    cases[0] = {"no closing header after the last file", OneK(), ClosingHandshakeFailed, {true, true}};
    cases[0].faults.silentAtEnd = true;
    cases[1] = {"the line goes away after the last file", OneK(), ClosingHandshakeFailed, {true, true}};
    cases[1].faults.goneAtEnd = true;
    cases[2] = {"the line goes away inside the second file", OneK(), LinkLost, {true, false}};
    // Blocks are counted over the whole run, so 12 is the second block of b.bin: that file has
    // begun but is not complete.
    cases[2].faults.goneAfterBlock = 12;  // a.bin takes blocks 1 to 10
    cases[3] = {"the user aborts in the second file", OneK(), TransferAborted, {true, false}};
    cases[3].faults.abortAfterBlock = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSender sender(ScriptedSender::Protocol::Ymodem,
                              {{"a.bin", PatternBytes(3000, 1)}, {"b.bin", PatternBytes(3000, 2)}}, c.faults);
        MemorySink sink;
        EXPECT_EQ(XmodemReceiver(sender, sink).ReceiveBatch(), c.result);
        // The number of flags is also the number of files that must have been begun. Fatal,
        // because the loop indexes both lists.
        ASSERT_EQ(sink.files.size(), c.complete.size());
        for (std::size_t i = 0; i < c.complete.size(); ++i) {
            EXPECT_TRUE(sink.files[i].ended);
            EXPECT_EQ(sink.files[i].complete, c.complete[i]) << i;
        }
    }
}
