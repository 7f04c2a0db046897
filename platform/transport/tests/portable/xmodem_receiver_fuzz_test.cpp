// Mutated sender streams, replayed whatever the receiver answers, in a
// bounded loop with fixed seeds: every run ends, with one of the receiver's
// results, no file longer than its size, and only names that may be stored.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "batch_header.h"
#include "memory_sink.h"
#include "scripted_sender.h"
#include "transport_codes.h"
#include "xmodem_receiver.h"

namespace {
// Rounds per test. The round number also seeds the link's chunk sizes, so a failing round can be
// repeated exactly.
constexpr int kRounds = 300;

// Plays a fixed stream in chunks of random size, deaf to the receiver.
class ReplayLink : public ByteLink {
public:
    ReplayLink(std::vector<unsigned char> stream, unsigned seed) : stream_(std::move(stream)), random_(seed) {}

    // Ignores the time-out: once the stream is used up every call answers 0 at once, a wait that
    // brought nothing, so the receiver's own retry limits have to end the run. It never answers
    // -1, so a lost line is not played here.
    int Read(unsigned char* buffer, int max, int timeoutMs) override {
        if (at_ >= stream_.size()) return 0;
        // Between 1 and 300 bytes, cut to max and then to what is left, so a chunk may end
        // anywhere inside a block and the receiver has to join the pieces.
        int count = std::min<int>(max, 1 + static_cast<int>(random_() % 300));
        count = std::min<int>(count, static_cast<int>(stream_.size() - at_));
        std::copy(stream_.begin() + static_cast<long>(at_), stream_.begin() + static_cast<long>(at_) + count, buffer);
        at_ += static_cast<std::size_t>(count);
        return count;
    }
    bool Write(const unsigned char*, int) override { return true; }
    // Keeps the rest of the stream. Emptying it here would throw away all that follows at the
    // first discard.
    void DiscardInput() override {}
    bool AbortRequested() override { return false; }

private:
    std::vector<unsigned char> stream_;
    std::size_t at_ = 0;
    std::mt19937 random_;
};

// Works on its own copy, so the caller's clean stream stays whole for the next round, while the
// shared generator moves on and draws new edits. Later edits act on the result of earlier ones.
std::vector<unsigned char> Mutate(std::vector<unsigned char> bytes, std::mt19937& random) {
    // Control bytes of the protocol and characters that matter in file names, which a plain random
    // byte would seldom hit.
    static const unsigned char kBoundaries[] = {0x00, 0x01, 0x02, 0x04, 0x06, 0x15, 0x18, 0x1A, 'C', 0xFF, '/', ':'};
    int edits = 1 + static_cast<int>(random() % 6);
    // An edit can leave nothing behind. The loop then stops, because a remainder by a size of 0 is
    // undefined.
    for (int i = 0; i < edits && !bytes.empty(); ++i) {
        std::size_t at = random() % bytes.size();
        switch (random() % 5) {
        case 0: bytes[at] = static_cast<unsigned char>(random()); break;
        case 1: bytes[at] = kBoundaries[random() % sizeof kBoundaries]; break;
        // Takes out up to 199 bytes, fewer near the end. A drawn length of 0 changes nothing.
        case 2: bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(std::min(bytes.size(), at + random() % 200))); break;
        case 3: {
            // The stretch is copied out first, because insert must not take its range from the
            // vector it changes. With up to 1099 bytes it can double a whole 1K block (3 + 1024 +
            // 2 = 1029).
            std::vector<unsigned char> piece(bytes.begin() + static_cast<long>(at),
                                             bytes.begin() + static_cast<long>(std::min(bytes.size(), at + random() % 1100)));
            bytes.insert(bytes.begin() + static_cast<long>(at), piece.begin(), piece.end());
            break;
        }
        default: bytes.resize(at); break;
        }
    }
    return bytes;
}

// The bytes a well-behaved sender puts on the line for `files`.
std::vector<unsigned char> CleanStream(ScriptedSender::Protocol protocol, const std::vector<SentFile>& files) {
    SenderFaults faults;
    // Brings both block sizes into the stream: 4500 bytes go out as 4 blocks of 1024 and 4 of 128.
    faults.oneK = true;
    ScriptedSender sender(protocol, files, faults);
    MemorySink sink;
    XmodemReceiver receiver(sender, sink);
    int result = protocol == ScriptedSender::Protocol::Xmodem ? receiver.ReceiveFile(0) : receiver.ReceiveBatch();
    EXPECT_EQ(result, TransportOk);
    return sender.ToReceiver();
}

const std::set<int> kResults = {TransportOk,     ClosingHandshakeFailed, TransferAborted, LinkLost,
                                TargetNotWritable, SenderCancelled,      TransferFailed,  FileNameRefused};
}  // namespace

TEST(XmodemReceiveFuzz, SingleFileStreamsEndWellFormed) {
    std::vector<unsigned char> clean = CleanStream(ScriptedSender::Protocol::Xmodem, {{"", PatternBytes(4500)}});
    std::mt19937 random(7);
    for (int round = 0; round < kRounds; ++round) {
        ReplayLink link(Mutate(clean, random), static_cast<unsigned>(round));
        MemorySink sink;
        // Those blocks carry 4608 bytes with padding, so the limit of 4500 is put to use even
        // where the edits add no data.
        int result = XmodemReceiver(link, sink).ReceiveFile(4500);
        EXPECT_TRUE(kResults.count(result)) << result;
        // The sink refuses nothing, so one file is begun even if no block arrives. The check is
        // fatal because the next lines index that file.
        ASSERT_EQ(sink.files.size(), 1u);
        EXPECT_LE(sink.files[0].bytes.size(), 4500u);
        EXPECT_TRUE(sink.files[0].ended);
    }
}

TEST(XmodemReceiveFuzz, BatchStreamsEndWellFormed) {
    std::vector<unsigned char> clean = CleanStream(
        ScriptedSender::Protocol::Ymodem, {{"one.b", PatternBytes(2500, 1)}, {"dir/two.e", PatternBytes(700, 2)}});
    std::mt19937 random(11);
    for (int round = 0; round < kRounds; ++round) {
        ReplayLink link(Mutate(clean, random), static_cast<unsigned>(round));
        MemorySink sink;
        int result = XmodemReceiver(link, sink).ReceiveBatch();
        EXPECT_TRUE(kResults.count(result)) << result;
        for (const KeptFile& file : sink.files) {
            std::string again;
            // A stored name must pass through StoredFileName unchanged: "dir/two.e" is kept as
            // "two.e", which gives "two.e" again. A mutated name that slipped through with a
            // folder in it would differ here.
            EXPECT_TRUE(StoredFileName(file.name, again) && again == file.name) << file.name;
            EXPECT_TRUE(file.ended);
        }
    }
}
