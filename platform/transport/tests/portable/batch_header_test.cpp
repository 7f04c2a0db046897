// Block 0 of a batch and the names received files are stored under; the two
// block checks against their published check values.
#include <gtest/gtest.h>

#include <string>

#include "batch_header.h"
#include "block_check.h"

// Each block is built with an explicit length, because a plain C string would end at the zero
// after the name. The first one has 7 bytes for the name and its zero, then 34 for the fields.
// Where digits follow that zero the literal is split, or the compiler would read them as part of
// an octal escape.
TEST(BatchHeader, ReadsNameAndSize) {
    struct Case {
        std::string block;
        bool parsed;
        bool end;
        std::string name;
        long size;
    };
    // A size of -1 stands for a missing, negative or too large number; 2147483647, the largest
    // 32-bit long, must still come through. An empty name marks the end of the batch.
    const Case cases[] = {
        {std::string("site.b\0" "12345 13774051334 100644 0 1 12345", 41), true, false, "site.b", 12345},
        {std::string("site.b\0", 7), true, false, "site.b", -1},
        {std::string("site.b\0-5", 9), true, false, "site.b", -1},
        {std::string("site.b\0" "99999999999", 18), true, false, "site.b", -1},
        {std::string("site.b\0" "2147483647", 17), true, false, "site.b", 2147483647L},
        {std::string("\0\0\0", 3), true, true, "", -1},
        {std::string("no terminator"), false, false, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        BatchHeader header;
        ASSERT_EQ(ParseBatchHeader(reinterpret_cast<const unsigned char*>(c.block.data()), c.block.size(), header),
                  c.parsed);
        if (!c.parsed) continue;
        EXPECT_EQ(header.endOfBatch, c.end);
        EXPECT_EQ(header.name, c.name);
        EXPECT_EQ(header.size, c.size);
    }
}

TEST(BatchHeader, StoresTheLastNameComponentAndRefusesUnsafeOnes) {
    struct Case {
        const char* offered;
        const char* stored;  // null: refused
    };
    // Device names are refused in either case and with an extension, even after a space as in "aux
    // .dat". Names that merely begin like one, "com10" and "console.txt", are accepted.
    const Case cases[] = {
        {"BSITE01.123", "BSITE01.123"},   {"a/b/c.bin", "c.bin"},
        {"C:\\DATA\\x.b", "x.b"},         {"..\\..\\escape.txt", "escape.txt"},
        {"com10", "com10"},               {"console.txt", "console.txt"},
        {"", nullptr},                    {"dir/", nullptr},
        {".", nullptr},                   {"..", nullptr},
        {"a/..", nullptr},                {"name:stream", nullptr},
        {"CON", nullptr},                 {"nul.txt", nullptr},
        {"COM3.log", nullptr},            {"Lpt1", nullptr},
        {"aux .dat", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        // The preset text shows that a refusal leaves the output string untouched.
        std::string stored = "unchanged";
        bool accepted = StoredFileName(c.offered, stored);
        EXPECT_EQ(accepted, c.stored != nullptr);
        EXPECT_EQ(stored, c.stored ? c.stored : "unchanged");
    }
}

TEST(BlockCheck, MatchesThePublishedCheckValues) {
    // An array rather than a string literal, so that sizeof gives 9 and no closing zero enters the
    // checks.
    const unsigned char digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(BlockCrc16(digits, sizeof digits), 0x31C3);  // CRC-16/XMODEM of "123456789"
    EXPECT_EQ(BlockChecksum(digits, sizeof digits), 0xDD);  // 477 modulo 256
}
