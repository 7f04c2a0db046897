// The connection's answers are outside input: random and cut answers, in
// buffers exactly their length with no closing NUL, must never be read past
// their end (run natively under the address and undefined-behaviour
// sanitizers).
#include "receiver_answers.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace {
// The fragments the readers look for, so that random answers reach their
// branches.
const char* const kMarkers[] = {"$PBVNR,PRT,", "$PBVNR,PRT", "$PBVNR,RID,", "$PSNKVER,", "$PBVNR,FLS,", "$PBVNR,FSS,",
                                "BUSY", ",", "0", "30", "-", "A", "\r\n", "*"};

std::string RandomAnswer(std::mt19937& random) {
    std::string answer;
    const int parts = static_cast<int>(random() % 6);
    for (int i = 0; i < parts; ++i) {
        if (random() % 2) answer += kMarkers[random() % (sizeof kMarkers / sizeof kMarkers[0])];
        const int noise = static_cast<int>(random() % 12);
        for (int j = 0; j < noise; ++j) answer += static_cast<char>(random() % 256);
    }
    return answer;
}
}  // namespace

TEST(ReceiverAnswersFuzz, ReadersStayWithinTheAnswer) {
    std::mt19937 random(61);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = RandomAnswer(random);
        const int length = text.empty() ? 0 : static_cast<int>(random() % (text.size() + 1));
        // Exactly `length` bytes on the heap: a read past them is caught.
        std::unique_ptr<char[]> answer(new char[length > 0 ? length : 1]);
        for (int i = 0; i < length; ++i) answer[i] = text[i];
        PortAnswer port;
        if (ReadPortAnswer(answer.get(), length, port)) {
            EXPECT_TRUE(port.speedCode >= -1 && port.speedCode <= 9);
        }
        const int type = ReceiverTypeFromIdAnswer(answer.get(), length);
        EXPECT_TRUE(type >= 0 && type <= 19);
        ReceiverTypeFromVersionAnswer(answer.get(), length, 19);
        CardStateFromAnswer(answer.get(), length);
        EXPECT_LE(MountPercentFromAnswer(answer.get(), length), 100);
        FindInAnswer(answer.get(), length, "BUSY");
    }
}
