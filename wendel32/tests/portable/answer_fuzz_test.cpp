// Receiver answers are outside input: random and truncated answers, and
// answers near the parsers' markers, must never read or write out of bounds
// (run natively under the address and undefined-behaviour sanitizers).
#include "bit_fields.h"
#include "loaded_engine.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {
// Fragments the action-0 parsers look for, so that random answers reach
// their deeper branches.
const char* const kMarkers[] = {"SER#", "REC:", "RCI:", "$PBVNR,ACK", "$PBVNR,GIS,", "$PBVNR,HST,",
                                "Q1", "J", ",", "\r\n", "*"};

std::string RandomAnswer(std::mt19937& random) {
    std::string answer;
    int parts = static_cast<int>(random() % 8);
    for (int i = 0; i < parts; ++i) {
        if (random() % 2) answer += kMarkers[random() % (sizeof kMarkers / sizeof kMarkers[0])];
        int noise = static_cast<int>(random() % 40);
        for (int j = 0; j < noise; ++j) answer += static_cast<char>(random() % 256);
    }
    return answer;
}
}  // namespace

TEST(AnswerFuzz, ConnectAnalysisTakesAnyAnswer) {
    LoadedEngine engine;
    std::mt19937 random(2600);
    for (int round = 0; round < 3000; ++round) {
        int type = static_cast<int>(random() % 19);
        ASSERT_EQ(SetReceiverType(type), 0);
        std::string answer = RandomAnswer(random);
        int step = static_cast<int>(random() % 5);
        int result = AnalyzeResponse(kActionConnect, step, answer.data(), static_cast<int>(answer.size()), nullptr,
                                     nullptr, 0, 0);
        EXPECT_TRUE(result == 0 || result == kAnswerNoFileSystemAck || result == kAnswerBadAction) << result;
        char model[32], nav[8];
        GetReceiverInfo(model, nav);
        EXPECT_LE(std::string(model).size(), 20u);
    }
}

TEST(AnswerFuzz, GetBitsStaysInsideItsData) {
    std::mt19937 random(2601);
    for (int round = 0; round < 20000; ++round) {
        std::vector<unsigned char> data(random() % 8);
        for (unsigned char& b : data) b = static_cast<unsigned char>(random());
        int first = static_cast<int>(random() % 80) - 5;
        int last = first + static_cast<int>(random() % 40) - 3;
        uint32_t value = GetBits(data.data(), data.size(), first, last);
        if (last < first || first < 1 || static_cast<std::size_t>(last) > data.size() * 8) {
            EXPECT_EQ(value, 0u);
        }
    }
}
