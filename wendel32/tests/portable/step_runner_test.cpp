// The step runner's own parts: output pieces by open mode and the wire form
// of the engine's commands.
#include "receiver_encoder.h"
#include "step_runner.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// The piece keeps only a pointer into `data`, so the string passed in must outlive every use of
// the descriptor. The length is stored in 16 bits, which limits a piece to 32767 bytes.
OutputDescriptor Piece(const char* name, const std::string& data, int mode) {
    OutputDescriptor piece;
    std::memset(&piece, 0, sizeof piece);
    std::strcpy(piece.name, name);
    piece.data = data.data();
    piece.length = static_cast<int16_t>(data.size());
    piece.openMode = static_cast<int16_t>(mode);
    return piece;
}
}  // namespace

TEST(StepRunnerPieces, OpenModesCreateAppendAndRewind) {
    ScratchDir dir;
    std::string header = "HEAD", body = "-body-", patched = "head";
    ASSERT_TRUE(WriteOutputPiece(dir.Dir(), Piece("B0412A06.006", header, kOpenCreate)));
    ASSERT_TRUE(WriteOutputPiece(dir.Dir(), Piece("B0412A06.006", body, kOpenAppend)));
    ASSERT_TRUE(WriteOutputPiece(dir.Dir(), Piece("B0412A06.006", body, kOpenAppend)));
    EXPECT_EQ(ReadText(dir.Path("B0412A06.006")), "HEAD-body--body-");
    // Rewinding writes over the start and does not cut the file: the 4 bytes "head" replace "HEAD"
    // and the 12 bytes of the two bodies stay.
    ASSERT_TRUE(WriteOutputPiece(dir.Dir(), Piece("B0412A06.006", patched, kOpenRewind)));
    EXPECT_EQ(ReadText(dir.Path("B0412A06.006")), "head-body--body-");
    // Creating over an existing file drops its old content, so 16 bytes become 6.
    ASSERT_TRUE(WriteOutputPiece(dir.Dir(), Piece("B0412A06.006", body, kOpenCreate)));
    EXPECT_EQ(ReadText(dir.Path("B0412A06.006")), "-body-");
    // No S file exists yet, so rewinding must also be able to create one.
    ASSERT_TRUE(WriteOutputPiece(dir.Dir(), Piece("S0412A06.006", patched, kOpenRewind)));
    EXPECT_EQ(ReadText(dir.Path("S0412A06.006")), "head");
}

TEST(StepRunnerPieces, SentencesCarryTheirChecksum) {
    // The two hex digits are the XOR of the characters between "$" and "*", here 0x32.
    EXPECT_EQ(Sentence("PBVNQ,FLS,0"), "$PBVNQ,FLS,0*32\r\n");
    std::string body, fault;
    EXPECT_TRUE(SplitSentence(Sentence("PBVNS,FIL,STOP"), body, fault));
    EXPECT_EQ(body, "PBVNS,FIL,STOP");
    std::string bad = Sentence("PBVNS,FIL,STOP");
    // The third byte from the end is the last checksum digit, just before CR LF. Picking '1' when
    // it is '0', and '0' otherwise, changes it whatever the right digit is.
    bad[bad.size() - 3] = bad[bad.size() - 3] == '0' ? '1' : '0';
    EXPECT_FALSE(SplitSentence(bad, body, fault));
    EXPECT_EQ(fault, "bad checksum");
    EXPECT_FALSE(SplitSentence("$PBVNQ,RID\r\n", body, fault));
    // The length 5 counts a, CR, LF, 0x06 and the quote. The result is wrapped in quotes, with
    // control bytes, quotes and backslashes escaped.
    EXPECT_EQ(Printable(std::string("a\r\n\x06\"", 5)), "\"a\\r\\n\\x06\\\"\"");
}
