// The identification answers and the directory record are outside input:
// random, truncated and mutated answers must never read or write out of
// bounds (run natively under the address and undefined-behaviour
// sanitizers), and a layout is only taken from a checked answer.
#include "loaded_engine.h"
#include "memory_read_protocol.h"
#include "receiver_encoder.h"
#include "receiver_identification.h"
#include "receiver_truth.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {
const uint32_t kLayout[5] = {0x2000, 0xD000, 0x1800, 0x600, 0x10000};

// A valid answer with a few bytes changed, cut short or grown.
Bytes Mutate(const std::string& valid, std::mt19937& random) {
    Bytes bytes(valid.begin(), valid.end());
    int changes = static_cast<int>(random() % 4);
    for (int i = 0; i < changes && !bytes.empty(); ++i) bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
    if (random() % 3 == 0) bytes.resize(random() % (bytes.size() + 1));
    if (random() % 5 == 0) bytes.resize(bytes.size() + random() % 8, static_cast<unsigned char>(random()));
    return bytes;
}
}  // namespace

TEST(MemoryReadFuzz, BinaryIdentificationTakesAnyAnswer) {
    std::mt19937 random(2800);
    const char* codes[] = {"YK", "KW", "KA", "HB", "BX", "6T", "TL", "JA", "MQ", "RN", "ZZ"};
    for (int round = 0; round < 20000; ++round) {
        std::string valid = BinaryIdentification(codes[random() % 11], "20", "5J10", "ABCDEFGHI", "0A12", kLayout);
        Bytes answer = Mutate(valid, random);
        // Exactly the answer's bytes: the sanitizer sees any read past them.
        std::vector<unsigned char> exact(answer.begin(), answer.end());
        ReceiverIdentity id = {};
        int type = 0;
        int r = AnalyzeBinaryIdentification(exact.data(), static_cast<int>(exact.size()), type, id);
        ASSERT_TRUE(r == 0 || r == kAnswerNotExpected || r == kAnswerChecksum) << r;
        if (r != 0) {
            EXPECT_EQ(id.memoryLayout[4], 0u);
        }
        EXPECT_LT(std::strlen(id.header.receiverType), sizeof id.header.receiverType);
        EXPECT_LT(std::strlen(id.options), sizeof id.options);
    }
}

TEST(MemoryReadFuzz, RidAnswerTakesAnyAnswer) {
    std::mt19937 random(2801);
    ReceiverTruth truth;
    for (int round = 0; round < 20000; ++round) {
        Bytes answer = Mutate(RidAnswer(truth), random);
        // The receive buffer holds at least 32 bytes past any answer.
        std::vector<unsigned char> buffer(answer.size() < 32 ? 33 : answer.size() + 1, 0);
        std::copy(answer.begin(), answer.end(), buffer.begin());
        ReceiverIdentity id = {};
        int type = 0;
        int r = AnalyzeRidAnswer(buffer.data(), static_cast<int>(answer.size()), '$', type, id);
        ASSERT_TRUE(r == 0 || r == kAnswerNotExpected) << r;
        EXPECT_GE(type, 0);
        EXPECT_LE(type, 20);
    }
}

TEST(MemoryReadFuzz, DirectoryRecordTakesAnyAnswer) {
    std::mt19937 random(2802);
    MemoryLayout layout;
    layout.sessionStart = 0x2000;
    for (int round = 0; round < 20000; ++round) {
        RecordedSession session;
        session.lengthWords = static_cast<int32_t>(random());
        Bytes answer = Mutate(std::string(reinterpret_cast<const char*>(DirectoryRecord(session, 0x1000).data()), 80),
                              random);
        std::vector<unsigned char> exact(answer.begin(), answer.end());
        SessionDirectoryRecord record;
        int r = ParseDirectoryRecord(exact.data(), static_cast<int>(exact.size()), static_cast<int>(random() % 2),
                                     layout, record);
        ASSERT_TRUE(r == 0 || r == kAnswerChecksum || r == kAnswerTransferFault) << r;
        if (r == 0) {
            EXPECT_GT(record.lengthWords, 0);
            EXPECT_EQ(record.site[4], '\0');
        }
    }
}

// Through the exports, as the step loop hands answers over: identification,
// session count and directory records of the memory-read receivers in any
// order and of any length.
TEST(MemoryReadFuzz, ListingAnalysesTakeAnyAnswer) {
    LoadedEngine engine;
    std::mt19937 random(2803);
    ReceiverTruth truth;
    RecordedSession session;
    for (int round = 0; round < 5000; ++round) {
        ASSERT_EQ(SetReceiverType(static_cast<int>(random() % 10)), 0);
        std::string ident = BinaryIdentification("YK", "10", "5C", "A12", "08", truth.memoryLayout);
        Bytes answer = Mutate(ident, random);
        AnalyzeResponse(kActionFileList, 1, answer.data(), static_cast<int>(answer.size()), nullptr, nullptr, 0, 0);
        if (GetReceiverType() == kReceiverNone) continue;
        unsigned char count[4] = {};
        Bytes countAnswer = Mutate(std::string("\x01\x03", 2), random);
        int r = AnalyzeResponse(kActionFileList, 2, countAnswer.data(), static_cast<int>(countAnswer.size()), count,
                                nullptr, 0, 0);
        if (r != 0) continue;
        int index = static_cast<int>(random() % 6) - 1;
        Bytes record = DirectoryRecord(session, static_cast<int32_t>(truth.memoryLayout[0] / 2));
        Bytes mutated = Mutate(std::string(record.begin(), record.end()), random);
        FileEntry entry;
        r = AnalyzeResponse(kActionFileEntry, 1, mutated.data(), static_cast<int>(mutated.size()), &entry, nullptr,
                            index, 0);
        EXPECT_TRUE(r == 0 || r == kAnswerEntryUnreadable || r == kAnswerBadAction || r == kAnswerTransferFault) << r;
    }
}
