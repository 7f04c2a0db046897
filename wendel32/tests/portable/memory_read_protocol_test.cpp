// The memory-read protocol's pieces: read requests, session count, batch
// sizes, the directory record (round trip through the test encoder), the
// checks, and the reads served from a memory-image file.
#include "memory_image.h"
#include "memory_read_protocol.h"
#include "memory_read_receiver_simulator.h"
#include "receiver_encoder.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

MemoryLayout Layout(const ReceiverTruth& truth) { return MemoryLayoutOf(truth.memoryLayout); }

// Splits a read of the given words as a transfer does, taking each request off the rest until
// NextRequestWords returns 0. The sizes returned add up to words.
std::vector<int> RequestSizes(int32_t words, bool fast) {
    std::vector<int> sizes;
    for (int n; (n = NextRequestWords(words, fast)) > 0; words -= n) sizes.push_back(n);
    return sizes;
}

}  // namespace

TEST(MemoryReadProtocol, ReadRequestIsLeastSignificantByteFirst) {
    unsigned char request[kReadRequestBytes];
    // The request is the code 0x04, four address bytes, two count bytes and a closing zero.
    // 0x00012345 becomes 45 23 01 00, and 1175 = 0x0497 becomes 97 04.
    BuildReadRequest(0x00012345, 1175, request);
    const unsigned char expected[kReadRequestBytes] = {0x04, 0x45, 0x23, 0x01, 0x00, 0x97, 0x04, 0x00};
    EXPECT_EQ(std::memcmp(request, expected, sizeof expected), 0);
}

TEST(MemoryReadProtocol, SessionCountAnswer) {
    // An answer is the echoed command 0x01 and the number of sessions less one, so 0x00 means 1
    // and 0xFF means 256. A wrong echo or a single byte gives -2, which cannot be mistaken for a
    // count.
    const unsigned char one[] = {0x01, 0x00}, many[] = {0x01, 0xFF}, noEcho[] = {0x02, 0x00};
    EXPECT_EQ(ParseSessionCountAnswer(one, 2), 1);
    EXPECT_EQ(ParseSessionCountAnswer(many, 2), 256);
    EXPECT_EQ(ParseSessionCountAnswer(noEcho, 2), -2);
    EXPECT_EQ(ParseSessionCountAnswer(one, 1), -2);
}

TEST(MemoryReadProtocol, SessionOf1500WordsInSlowAndFastRequests) {
    // Eleven requests of 128 words cover 1,408, which leaves 92 for the last. Fast requests carry
    // up to 1,175 words, so two are enough.
    std::vector<int> slow(11, 128);
    slow.push_back(92);
    EXPECT_EQ(RequestSizes(1500, false), slow);
    EXPECT_EQ(RequestSizes(1500, true), (std::vector<int>{1175, 325}));
    EXPECT_TRUE(RequestSizes(0, true).empty());
}

TEST(MemoryReadProtocol, BatchServesWholeWordsAndLeavesTheRestForTheNext) {
    MemoryBatch batch;
    batch.Start(false);
    unsigned char answer[256];
    for (int a = 0; a < 4; ++a) {
        EXPECT_FALSE(batch.Complete(false));
        // Fills each answer with its own number, 1 to 4, so a served byte tells which answer it
        // came from.
        std::memset(answer, a + 1, sizeof answer);
        ASSERT_TRUE(batch.Add(answer, sizeof answer));
    }
    EXPECT_TRUE(batch.Complete(false));
    EXPECT_EQ(batch.BytesHeld(), kSlowBatchBytes);
    EXPECT_FALSE(batch.Add(answer, 2));  // the 1,024-byte batch is full
    unsigned char words[2 * 600];
    EXPECT_EQ(batch.Serve(words, 300), 300);
    EXPECT_EQ(words[0], 1);
    // Byte 599 is the last of the 300 words and lies in the third answer, which covers bytes 512
    // to 767.
    EXPECT_EQ(words[599], 3);
    // 212 words remain: a request of 300 gets them, the rest waits.
    EXPECT_EQ(batch.Serve(words, 300), 212);
    // The 212 words end at byte 423 of the buffer, which is byte 1,023 of the batch and so the end
    // of the fourth answer.
    EXPECT_EQ(words[423], 4);
    EXPECT_EQ(batch.Serve(words, 1), 0);

    // Starting again empties the batch and changes its size: in fast mode one answer of 2,350
    // bytes, 1,175 words, fills it.
    batch.Start(true);
    unsigned char fast[2350] = {};
    EXPECT_TRUE(batch.Add(fast, sizeof fast));
    EXPECT_TRUE(batch.Complete(false));
    EXPECT_EQ(batch.WordsLeft(), 1175);
}

TEST(MemoryReadProtocol, DirectoryRecordRoundTrip) {
    ReceiverTruth truth;
    RecordedSession s;
    s.week = 200;  // before the roll-over: 1,224
    s.dataMode = 2;
    // Negative readings make sure that the weather fields keep their sign on the way through the
    // record; this one comes back as humidityBefore.
    s.weather[4] = -3;
    s.pressureAfter = -5;
    Bytes bytes = DirectoryRecord(s, 0x1000);
    ASSERT_EQ(bytes.size(), 80u);
    SessionDirectoryRecord r;
    // Session 0 has to start where the session area does: byte 0x2000 is word 0x1000, the address
    // the record was made with.
    ASSERT_EQ(ParseDirectoryRecord(bytes.data(), 80, 0, Layout(truth), r), 0);
    EXPECT_EQ(r.startWord, 0x1000);
    EXPECT_EQ(r.lengthWords, 1500);
    EXPECT_STREQ(r.site, "PT01");
    EXPECT_EQ(r.dataMode, 2);
    // Compared by length, as these are fixed fields side by side: 14 characters and then the 13 of
    // the comment with its trailing blank.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(r.siteInformation), 27), "A0172030514KLMnorth pillar ");
    EXPECT_EQ(r.week, 1224);
    EXPECT_EQ(r.startSeconds, 302400);
    EXPECT_EQ(r.antennaHeightBefore, 15320);
    EXPECT_EQ(r.antennaHeightAfter, 15330);
    EXPECT_EQ(r.dryBefore, 21);
    EXPECT_EQ(r.wetAfter, 16);
    EXPECT_EQ(r.humidityBefore, -3);
    EXPECT_EQ(r.pressureBefore, 10132);
    EXPECT_EQ(r.pressureAfter, -5);
}

TEST(MemoryReadProtocol, DirectoryRecordFailures) {
    ReceiverTruth truth;
    MemoryLayout layout = Layout(truth);
    RecordedSession s;
    SessionDirectoryRecord r;
    struct Case {
        const char* what;
        Bytes bytes;
        int receiverSession;
        int expected;
    };
    // Byte 79 belongs to the check word at the record's end. The short case reuses this record
    // without that byte, so what remains is undamaged and its length alone is at fault.
    Bytes badSum = DirectoryRecord(s, 0x1000);
    badSum[79] ^= 1;
    RecordedSession empty = s;
    empty.lengthWords = 0;
    // The start address is checked for session 0 alone, which must begin at word 0x1000; a later
    // session depends on the lengths before it, so 0x1234 passes.
    const Case cases[] = {
        {"good session 0", DirectoryRecord(s, 0x1000), 0, 0},
        {"session 1 starts anywhere", DirectoryRecord(s, 0x1234), 1, 0},
        {"session 0 off the area start", DirectoryRecord(s, 0x1001), 0, kAnswerTransferFault},
        {"length 0", DirectoryRecord(empty, 0x1000), 0, kAnswerTransferFault},
        {"check word", badSum, 0, kAnswerChecksum},
        {"short answer", Bytes(badSum.begin(), badSum.begin() + 79), 0, kAnswerTransferFault},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDirectoryRecord(c.bytes.data(), static_cast<int>(c.bytes.size()), c.receiverSession, layout, r),
                  c.expected)
            << c.what;
    }
}

TEST(MemoryReadProtocol, IdentificationXorAndAlmanacArea) {
    // XOR of positions 1 .. length - 5: 'A' ^ 'B' = 0x03.
    const unsigned char line[] = {0x06, 'A', 'B', '0', '3', '\r', '\n'};
    // The last four bytes, two check digits and the line end, stay out of the sum, as does the
    // leading 0x06. For 7 bytes that leaves positions 1 and 2.
    EXPECT_EQ(IdentificationXor(line, 7), 0x03u);

    ReceiverTruth truth;
    EXPECT_EQ(AlmanacWordAddress(Layout(truth)), (0x2000u - 2260) / 2);
    int words = 0;
    for (int r = 0; r < kAlmanacRequests; ++r) words += AlmanacRequestWords(r);
    // Four requests of 280 words fetch the data, and a fifth fetches the single check word.
    EXPECT_EQ(words, 4 * 280 + 1);
    Bytes area = AlmanacAreaData();
    // The sum is appended high byte first, which gives 2,242 bytes. One byte less is a transfer
    // fault, while a changed bit in the full length is a checksum error.
    uint16_t sum = WordSum(area);
    area.push_back(static_cast<unsigned char>(sum >> 8));
    area.push_back(static_cast<unsigned char>(sum));
    EXPECT_EQ(CheckAlmanacArea(area.data(), static_cast<int>(area.size())), 0);
    EXPECT_EQ(CheckAlmanacArea(area.data(), 2241), kAnswerTransferFault);
    area[100] ^= 0x40;
    EXPECT_EQ(CheckAlmanacArea(area.data(), static_cast<int>(area.size())), kAnswerChecksum);
}

TEST(MemoryReadProtocol, PhotogrammetryAreaAndDumpRequests) {
    ReceiverTruth truth;
    truth.memoryLayout[2] = 0x1800;
    truth.memoryLayout[3] = 0x600;
    MemoryLayout layout = Layout(truth);
    EXPECT_EQ(PhotoWordAddress(layout), 0xC00u);
    int records = -1;
    // The record count comes high byte first. No records and a cut answer give the same result, so
    // callers need not tell them apart.
    const unsigned char three[] = {0x00, 0x03}, none[] = {0x00, 0x00};
    EXPECT_EQ(ParsePhotoRecordCount(three, 2, records), 0);
    EXPECT_EQ(records, 3);
    EXPECT_EQ(ParsePhotoRecordCount(none, 2, records), kAnswerNoPhotoData);
    EXPECT_EQ(ParsePhotoRecordCount(three, 1, records), kAnswerNoPhotoData);
    // Three records: 36 bytes; one request of their 18 words is 100 %.
    EXPECT_DOUBLE_EQ(PhotoProgressStep(18, 3 * 12), 100.0);
    // A total of 0 must give 0 and not a division by zero.
    EXPECT_DOUBLE_EQ(PhotoProgressStep(18, 0), 0.0);
    // 64 KB of memory: 64 requests of 512 words.
    int requests = 0;
    // Addresses count words while the memory size counts bytes. The loop ends when
    // DumpRequestWords returns 0 at word 32,768.
    uint32_t address = 0;
    while (int words = DumpRequestWords(address, layout)) {
        EXPECT_EQ(words, 512);
        address += static_cast<uint32_t>(words);
        ++requests;
    }
    EXPECT_EQ(requests, 64);
    layout.memorySize = 1100;
    // 1,100 bytes are 550 words, so 38 remain after the first 512 and the last request is
    // shortened.
    EXPECT_EQ(DumpRequestWords(512, layout), 38);
}

TEST(MemoryImage, ServesTheReceiversReads) {
    ReceiverTruth truth;
    RecordedSession second;
    second.site = "PT02";
    second.lengthWords = 700;
    truth.sessions.push_back(second);
    MemoryReadReceiverSimulator receiver(truth);
    ScratchDir dir;
    std::string path = dir.Path("ramdump.hos");
    WriteBytes(path, receiver.ImageFile());

    MemoryImage image;
    ASSERT_EQ(image.Open(path.c_str()), 0);
    EXPECT_EQ(image.SessionCount(), 2);
    unsigned char record[kDirectoryRecordBytes];
    ASSERT_EQ(image.DirectoryRecord(1, record), 0);
    SessionDirectoryRecord r;
    // A record from the image goes through the same parser as a receiver's answer, so it must
    // carry a valid check word too.
    ASSERT_EQ(ParseDirectoryRecord(record, 80, 1, Layout(truth), r), 0);
    EXPECT_STREQ(r.site, "PT02");
    EXPECT_EQ(r.startWord, receiver.SessionStartWord(1));
    unsigned char words[2 * 128];
    ASSERT_EQ(image.ReadWords(static_cast<uint32_t>(r.startWord) + 10, 128, words), 0);
    // The read began 10 words into the session, so byte 5 of the buffer is byte 2 * 10 + 5 = 25
    // counted from the session's start.
    EXPECT_EQ(words[5], SessionDataByte(1, static_cast<uint32_t>(r.startWord) * 2 + 25));
    unsigned char area[kAlmanacDataBytes + 2];
    ASSERT_EQ(image.AlmanacArea(area), 0);
    EXPECT_EQ(CheckAlmanacArea(area, sizeof area), 0);
    // Reads that run past the memory are failures, never unchecked data.
    EXPECT_EQ(image.ReadWords(0x10000 / 2 - 10, 11, words), kAnswerTransferFault);
    // In 32 bits this address plus 2 wraps round to 1, so a bounds check on the wrapped sum would
    // let the read through.
    EXPECT_EQ(image.ReadWords(0xFFFFFFFFu, 2, words), kAnswerTransferFault);
}

TEST(MemoryImage, ShortAndMissingFiles) {
    ReceiverTruth truth;
    MemoryReadReceiverSimulator receiver(truth);
    ScratchDir dir;
    // One object is used for all the files below, so a later Open must replace whatever the one
    // before left, including after a failure.
    MemoryImage image;
    EXPECT_EQ(image.Open(dir.Path("none.hos").c_str()), kAnswerUnusable);
    EXPECT_EQ(image.SessionCount(), -2);
    // The null buffer is allowed here because the call fails before it writes anything.
    EXPECT_EQ(image.ReadWords(0, 1, nullptr), kAnswerUnusable);

    Bytes file = receiver.ImageFile();
    // One byte short of the 150-byte header, the longest file that must still be refused.
    WriteBytes(dir.Path("header.hos"), Bytes(file.begin(), file.begin() + 149));
    EXPECT_EQ(image.Open(dir.Path("header.hos").c_str()), kAnswerUnusable);

    // Cut inside the first directory record.
    WriteBytes(dir.Path("cut.hos"), Bytes(file.begin(), file.begin() + 200));
    // 50 bytes of memory remain. They include the session count at bytes 18 and 19, so opening and
    // counting still work, and the failure comes with the first record.
    ASSERT_EQ(image.Open(dir.Path("cut.hos").c_str()), 0);
    EXPECT_EQ(image.SessionCount(), 1);
    unsigned char record[kDirectoryRecordBytes];
    EXPECT_EQ(image.DirectoryRecord(0, record), kAnswerTransferFault);
    unsigned char area[kAlmanacDataBytes + 2];
    EXPECT_EQ(image.AlmanacArea(area), kAnswerTransferFault);

    // A session count above 100 is not an image's.
    file[150 + 18] = 0;
    file[150 + 19] = 100;
    WriteBytes(dir.Path("count.hos"), file);
    // Opening does not judge the count; SessionCount does, and returns -2 for the 101 sessions
    // stored here.
    ASSERT_EQ(image.Open(dir.Path("count.hos").c_str()), 0);
    EXPECT_EQ(image.SessionCount(), -2);
}
