// The link's rules without a port: sentences, answer time-outs, debug
// lines.
#include "link_rules.h"

#include <gtest/gtest.h>

#include <string>

// An old checksum and line end are taken off first, so a finished sentence can be passed again
// without doubling them. The two flags work separately. A lone dollar has no bytes to combine and
// gets 00, while a text without a dollar just loses its line end.
TEST(Sentence, GetsItsChecksumAndLineEndInPlaceOfOldOnes) {
    struct Case {
        const char* text;
        bool checksum;
        bool crLf;
        const char* sent;
    };
    const Case cases[] = {
        {"$PBVNQ,RID", true, true, "$PBVNQ,RID*28\r\n"},
        {"$PBVNQ,RID*28\r\n", true, true, "$PBVNQ,RID*28\r\n"},
        {"$PBVNQ,RID*00\r\n", true, true, "$PBVNQ,RID*28\r\n"},  // a wrong old checksum is computed anew
        {"$PBVNQ,RID\r\n", true, false, "$PBVNQ,RID*28"},
        {"$PBVNQ,RID*28", false, true, "$PBVNQ,RID\r\n"},
        {"$PBVNQ,FLS,0*7F\r\n", true, true, "$PBVNQ,FLS,0*32\r\n"},
        {"HELLO\r\n", true, true, "HELLO"},  // not a sentence: neither checksum nor line end
        {"$", true, true, "$*00\r\n"},
        {"", true, true, ""},
    };
    for (const Case& c : cases) {
        std::string sent;
        EXPECT_TRUE(MakeSentence(c.text, c.checksum, c.crLf, sent)) << c.text;
        EXPECT_EQ(sent, c.sent) << c.text;
    }
}

TEST(Sentence, ChecksumIsTheXorOfTheBytesAfterTheDollar) {
    const char sentence[] = "$PBVNQ,RID";
    int expected = 0;
    // The cast keeps bytes from 0x80 up from being sign-extended. For the same reason 0xF0 and
    // 0x0F must give 0xFF below and not a negative number.
    for (const char* c = sentence + 1; *c; ++c) expected ^= static_cast<unsigned char>(*c);
    EXPECT_EQ(NmeaChecksum(sentence, sizeof sentence - 1), expected);
    EXPECT_EQ(expected, 0x28);
    EXPECT_EQ(NmeaChecksum("$\xF0\x0F", 3), 0xFF);
}

TEST(Sentence, TheLongestCommandFitsAndALongerTextIsRefusedWhole) {
    // The limit counts the dollar but not the old ending, which is removed before measuring. The 5
    // extra bytes are the asterisk, two digits, CR and LF.
    std::string longest = "$" + std::string(kLongestSentence - 1, 'A');
    std::string sent;
    ASSERT_TRUE(MakeSentence(longest + "*11\r\n", true, true, sent));
    EXPECT_EQ(sent.size(), static_cast<size_t>(kLongestSentence) + 5);
    EXPECT_EQ(sent.substr(0, longest.size()), longest);

    // The text still held the sentence made above, so this also shows that a refusal empties it
    // and no old command can be sent by mistake.
    EXPECT_FALSE(MakeSentence(longest + "B", true, true, sent));
    EXPECT_TRUE(sent.empty());
}

// Both functions use one formula, in which a text line counts as 256 bytes: 256 x 2,048 is
// 524,288. The division drops its fraction, 500 is added, and the cap is applied last. A speed of
// 0 must be caught before the division.
TEST(AnswerTimeout, FollowsTheLineSpeedUpToTheCap) {
    struct Case {
        int count;  // 0: a text line
        long baud;
        long cap;
        long expected;
    };
    const Case cases[] = {
        {0, 9600, 5000, 991},      // 9 x 524,288 / 9,600 = 491, + 500
        {0, 115200, 5000, 540},
        {0, 300, 5000, 5000},      // 15,728 + 500 capped
        {83, 9600, 5000, 659},     // 83 x 2,048 x 9 / 9,600 = 159, + 500
        {1000, 1200, 5000, 5000},  // 15,860 capped
        {1000, 1200, 20000, 15860},
        {0, 0, 5000, 5000},        // no speed known: the cap
    };
    for (const Case& c : cases) {
        long timeout = c.count == 0 ? LineTimeoutMs(8, 1, c.baud, c.cap) : ByteCountTimeoutMs(c.count, 8, 1, c.baud, c.cap);
        EXPECT_EQ(timeout, c.expected) << c.count << " bytes at " << c.baud;
    }
}

// The position is fixed and the text is not searched: in the XDBG line the letters start at 8, so
// it does not count.
TEST(DebugLine, NeedsDbgAtOffsetSevenInMoreThanElevenBytes) {
    struct Case {
        const char* line;
        bool debug;
    };
    const Case cases[] = {
        {"$PBVNR,DBG,x*00\r\n", true},
        {"$PBVNR,DBG\r\n", true},       // 12 bytes
        {"$PBVNR,DBG\r", false},        // 11 bytes
        {"$PBVNR,RID,JT*00\r\n", false},
        {"$PBVNR,XDBG,1*00\r\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDebugLine(c.line, static_cast<int>(std::string(c.line).size())), c.debug) << c.line;
    }
}

// Two hex digits must follow the asterisk and equal the XOR of the bytes between the two marks. In
// the row with two sentences the first carries 00 where its bytes give 35, yet the answer holds,
// because only the last one is checked.
TEST(AnswerChecksum, CoversTheLastSentenceFromItsDollarToItsLastAsterisk) {
    struct Case {
        std::string answer;
        bool holds;
    };
    const Case cases[] = {
        {"$PBVNR,FLS,3*32\r\n", true},
        {"$PBVNR,FLS,3*32", true},                     // no line end
        {"$PBVNR,FLS,3*33\r\n", false},
        {"\x06$PBVNR,FLS,3*32\r\n", true},             // a leading ACK is skipped
        {"\x15$PBVNR,FLS,3*32\r\n", true},             // so is a NAK
        {"$PBVNR,A*00\r\n$PBVNR,FLS,3*32\r\n", true},  // the last sentence counts
        {"$PBVNR,FLS,3*3\r\n", false},                 // one digit
        {"$PBVNR,FLS,3*3G\r\n", false},
        {"PBVNR,FLS,3*32\r\n", false},                 // no '$'
        {"$PBVNR,FLS,3\r\n", false},                   // no asterisk
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnswerChecksumHolds(c.answer.data(), static_cast<int>(c.answer.size())), c.holds) << c.answer;
    }
}
