// The text answers of the receivers: each parser's rules, its fixed
// positions, and malformed or short answers.
#include "receiver_encoder.h"
#include "text_answers.h"
#include "text_commands.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
std::size_t Len(const std::string& s) { return s.size(); }

// A file-system state answer with `state` at positions 30-32 (38 bytes).
std::string FssAnswer(const std::string& state) {
    // The prefix fills positions 0 to 10, so 19 zeros put `state` at 30. The size is read before
    // the append takes effect, which makes each padding count refer to the text built so far.
    std::string answer = "$PBVNR,FSS,";
    answer += std::string(30 - answer.size(), '0') + state;
    // With a three-character state the text is 33 long here, so 3 zeros and CR LF make 38. A state
    // of more than six characters would wrap the unsigned subtraction.
    answer += std::string(38 - answer.size() - 2, '0') + "\r\n";
    return answer;
}
}  // namespace

// Only the exact value 100 ends the wait here: 200 is larger and still asks for another round, so
// the parser's test must not become "100 or more". 000 is kept apart as the missing card.
TEST(TextAnswers, FileSystemStateAtPositions30To32) {
    EXPECT_EQ(Len(FssAnswer("100")), 38u);
    EXPECT_EQ(ParseFileSystemState(FssAnswer("100").c_str(), 38), kAnswerDone);
    EXPECT_EQ(ParseFileSystemState(FssAnswer("050").c_str(), 38), kAnswerLoop);
    EXPECT_EQ(ParseFileSystemState(FssAnswer("200").c_str(), 38), kAnswerLoop);
    EXPECT_EQ(ParseFileSystemState(FssAnswer("000").c_str(), 38), kAnswerNoCard);
    // Too short to hold position 32: not yet ready, asked again.
    EXPECT_EQ(ParseFileSystemState("$PBVNR,FSS,000", 14), kAnswerLoop);
}

TEST(TextAnswers, SessionCountIsHalfTheNumberAtPosition39) {
    // The 11-character prefix and 28 zeros put 014 at positions 39 to 41, and 14 / 2 gives 7
    // sessions.
    std::string answer = "$PBVNR,FSI," + std::string(28, '0') + "014,rest";
    EXPECT_EQ(ParseFsiSessionCount(answer.c_str(), Len(answer)), 7);
    // The same number under another sentence name gives -2, so the name is checked before the
    // count is believed.
    std::string other = "$PBVNR,FSX," + std::string(28, '0') + "014,rest";
    EXPECT_EQ(ParseFsiSessionCount(other.c_str(), Len(other)), -2);
    // Shorter than position 41: the count fallback.
    EXPECT_EQ(ParseFsiSessionCount("$PBVNR,FSI,1,2", 14), -2);
}

TEST(TextAnswers, FreeMemoryFromFsiFlsAndHst) {
    uint32_t bytes = 0;
    std::string fsi = Sentence("PBVNR,FSI,512,4000,1000");
    EXPECT_EQ(ParseFsiFreeMemory(fsi.c_str(), Len(fsi), bytes), 0);
    // The first number is the unit size and the other two are total and used: (4000 - 1000) * 512
    // = 1536000 bytes.
    EXPECT_EQ(bytes, 3000u * 512u);
    std::string negative = Sentence("PBVNR,FSI,512,1000,4000");
    EXPECT_EQ(ParseFsiFreeMemory(negative.c_str(), Len(negative), bytes), kAnswerNoFreeMemory);
    // Beyond 32 bits: not a free-memory value the caller can hold.
    std::string huge = Sentence("PBVNR,FSI,999999,999999,0");
    // 999999 * 999999 is about 10^12, far above the 4294967295 that `bytes` can hold, so the
    // product has to be checked before it is narrowed.
    EXPECT_EQ(ParseFsiFreeMemory(huge.c_str(), Len(huge), bytes), kAnswerNoFreeMemory);

    std::string fls = Sentence("PBVNR,FLS,3");
    EXPECT_EQ(ParseFlsFreeMemory(fls.c_str(), Len(fls), bytes), 0);
    // FLS counts in units of 1024 bytes, so 3 becomes 3072.
    EXPECT_EQ(bytes, 3072u);
    // Six characters at most, so only a negative number carries bit 21.
    std::string set = "$PBVNR,FLS,-1";
    // The largest six-digit number, 999999, is below 2^21 = 2097152, whereas -1 has that bit set
    // in two's complement.
    EXPECT_EQ(ParseFlsFreeMemory(set.c_str(), Len(set), bytes), kAnswerNoFreeMemory);
    EXPECT_EQ(ParseFlsFreeMemory("$PBVNR,FLS", 10, bytes), kAnswerNoFreeMemory);

    // HST: after the fourth comma from the end, first and second.
    std::string hst = Sentence("PBVNR,HST,Arvena 2.1,A,B,100,164,X,Y");
    EXPECT_EQ(ParseHstFreeMemory(hst.c_str(), Len(hst), bytes), 0);
    EXPECT_EQ(bytes, 64u * 1024u);
    std::string less = Sentence("PBVNR,HST,Arvena 2.1,A,B,164,100,X,Y");
    EXPECT_EQ(ParseHstFreeMemory(less.c_str(), Len(less), bytes), kAnswerNoFreeMemory);
    // Three commas only, so there is no fourth from the end to start from.
    std::string few = "$PBVNR,HST,1,2";
    EXPECT_EQ(ParseHstFreeMemory(few.c_str(), Len(few), bytes), kAnswerNoFreeMemory);
}

TEST(TextAnswers, IhhIntervalAndAvailability) {
    IhhAnswer ihh;
    // The interval follows the twelfth comma; the last two fields are the almanac and ionosphere
    // flags. The field between them and the interval is neither flag.
    std::string answer = Sentence("PBVNR,IHH,a,b,c,d,e,f,g,h,i,j,10.0,l,Y,N");
    ParseIhh(answer.c_str(), Len(answer), ihh);
    EXPECT_STREQ(ihh.interval, "10.0");
    EXPECT_TRUE(ihh.almanac);
    EXPECT_FALSE(ihh.ionosphere);
    std::string both = Sentence("PBVNR,IHH,a,b,c,d,e,f,g,h,i,j,5,N,Y,Y");
    ParseIhh(both.c_str(), Len(both), ihh);
    EXPECT_STREQ(ihh.interval, "5");
    EXPECT_TRUE(ihh.almanac && ihh.ionosphere);
    // The interval search stops at position 63.
    std::string far = "$PBVNR,IHH," + std::string(60, 'x') + ",,,,,,,,,,1.0,Y,Y";
    ParseIhh(far.c_str(), Len(far), ihh);
    EXPECT_STREQ(ihh.interval, "");
    ParseIhh("$PBVNR,IHH,", 11, ihh);
    EXPECT_FALSE(ihh.almanac || ihh.ionosphere);
}

TEST(TextAnswers, RecordingIntervalFromRci) {
    char interval[16];
    ParseRecordingInterval("RCI:1.0s ELM:10 REC:Y", interval, 15);
    EXPECT_STREQ(interval, "1.0");
    ParseRecordingInterval("ELM:10", interval, 15);
    // A missing RCI label gives "000", while a label with no number after it gives an empty text;
    // callers can tell the two apart.
    EXPECT_STREQ(interval, "000");
    ParseRecordingInterval("RCI:", interval, 15);
    EXPECT_STREQ(interval, "");
    ParseRecordingInterval(("RCI:" + std::string(40, '9')).c_str(), interval, 15);
    // The limit of 15 leaves the sixteenth byte of the buffer for the terminating zero.
    EXPECT_EQ(std::strlen(interval), 15u);
}

TEST(TextAnswers, CurrentDirectoryText) {
    char text[256];
    ParseDirectoryText(Sentence("PBVNR,FIL,CHDIR,\\DATA\\2026\\").c_str(), text, 255);
    // The path gets a "::" prefix and loses its closing backslash, which is why the root directory
    // below comes out as "::" alone.
    EXPECT_STREQ(text, "::\\DATA\\2026");
    ParseDirectoryText(Sentence("PBVNR,FIL,CHDIR,\\").c_str(), text, 255);
    EXPECT_STREQ(text, "::");
    std::string longer = "$PBVNR,FIL,CHDIR,\\" + std::string(80, 'D');
    ParseDirectoryText(longer.c_str(), text, 255);
    // With no closing backslash and star, the path is cut to 49 characters: its backslash and 48
    // letters. The 401-character path further down has that ending and is limited by the 255
    // passed in instead.
    EXPECT_EQ(std::string(text), "::\\" + std::string(48, 'D'));
    ParseDirectoryText("$PBVNR,FIL,CHDIR,", text, 255);
    EXPECT_STREQ(text, "::");
    std::string huge = "$PBVNR,FIL,CHDIR,\\" + std::string(400, 'D') + "\\*00";
    ParseDirectoryText(huge.c_str(), text, 255);
    EXPECT_EQ(std::strlen(text), 255u);
}

TEST(TextAnswers, HandheldVersion) {
    char model[21], nav[5];
    std::string answer = Sentence("PSNKVER,ROV 250,v2.10b,x");
    ParseHandheldVersion(answer.c_str(), Len(answer), model, nav);
    EXPECT_STREQ(model, "ROV 250");
    // The leading v is skipped and four characters are kept, which with the zero fill `nav`
    // exactly.
    EXPECT_STREQ(nav, "2.10");
    ParseHandheldVersion("$PSNKVER,", 9, model, nav);
    EXPECT_STREQ(model, "");
}

TEST(TextAnswers, J22ListLines) {
    char name[kJ22NameMax + 1];
    // Each call writes into the shared `name`, so a name has to be checked before the next line is
    // parsed.
    auto parse = [&](const std::string& a) { return ParseJ22ListLine(a.c_str(), a.size(), name); };
    EXPECT_EQ(parse(Sentence("PBVNR,FIL,FIRST,OK,1,12,5000")), kAnswerLoop);
    EXPECT_STREQ(name, "12");
    EXPECT_EQ(parse(Sentence("pbvnr,fil,next,OK,x,SESSION_7,1")), kAnswerLoop);
    EXPECT_STREQ(name, "SESSION_7");
    EXPECT_EQ(parse(Sentence("PBVNR,FIL,NEXT,OK,x,ABCDEFGHIJKLMNO,1")), kAnswerLoop);
    // Fifteen letters are cut to twelve and the line still counts as a good entry.
    EXPECT_STREQ(name, "ABCDEFGHIJKL");
    EXPECT_EQ(parse(Sentence("PBVNR,FIL,NEXT,NOMATCH,,,,,,,")), kAnswerDone);
    EXPECT_EQ(parse(Sentence("PBVNR,FIL,NEXT,OK,x,,1")), kAnswerUnusable);
    // A carriage return ends the line, so the name behind it is not taken.
    EXPECT_EQ(parse("$PBVNR,FIL,NEXT,OK,x\r,A,1"), kAnswerUnusable);
    EXPECT_EQ(parse("$PBVNR,FIL,NEXT,OK,xyz"), kAnswerUnusable);
    EXPECT_EQ(parse("$PBVNR,FIL,NEXT,OK," + std::string(2100, 'x') + ",A"), kAnswerUnusable);
    EXPECT_EQ(parse(Sentence("PBVNR,DIR,NEXT,OK,x,A,1")), kAnswerUnusable);
}

TEST(TextAnswers, FieldsThatWouldChangeASentence) {
    EXPECT_TRUE(SentenceFieldSafe("R0412A06.006"));
    EXPECT_TRUE(SentenceFieldSafe("DATA\\2026"));
    // Each of these characters separates, starts or ends something in a sentence; the backslash is
    // allowed above because directory paths contain it.
    for (const char* bad : {"a,b", "a*", "$", "a\r", "a\n"}) EXPECT_FALSE(SentenceFieldSafe(bad)) << bad;
    EXPECT_FALSE(SentenceFieldSafe(nullptr));
}
