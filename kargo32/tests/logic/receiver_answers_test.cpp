// The connection's window-free rules: identification codes, speed codes,
// the probing order, the answer time-out and the answers' fields, each
// read only within the answer's length.
#include "receiver_answers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wendel32.h"

namespace {
// Runs tables of literal codes, waits and answers through the receiver functions and compares what
// comes back. Readers take a pointer and a length, so Len supplies the whole text where nothing is
// cut, and a smaller number written by hand ends the answer early while the bytes after it are
// still there. A wrong result in those cases means that a reader went by the closing NUL instead
// of the length. The functions keep no state between calls that the tests rely on; results come
// back as values or in records that the caller passes in.
int Len(const char* text) { return static_cast<int>(std::strlen(text)); }
}  // namespace

// Case matters: KW is 1, kw is 19 and Kw is 2, the same type as KX and KA. A null code gives
// kReceiverNone.
TEST(ReceiverAnswers, IdentificationCodesAreComparedExactly) {
    const struct {
        const char* code;
        int type;
    } cases[] = {
        {"YK", 0},  {"KW", 1},  {"KX", 2},  {"KA", 2},  {"JK", 7},  {"MQ", 8},  {"Q2", 11}, {"NJ", 12},
        {"JT", 13}, {"AQ", 15}, {"E3", 16}, {"WP", 17}, {"9J", 18}, {"kw", 19}, {"Kw", 2},  {"yk", 19},
        {"Q1", 19}, {"ZZ", 19},
    };
    for (const auto& c : cases) EXPECT_EQ(ReceiverTypeFromCode(c.code), c.type) << c.code;
    EXPECT_EQ(ReceiverTypeFromCode(nullptr), kReceiverNone);
}

// The array index is the speed code, so the order of the speeds is part of what is tested.
TEST(ReceiverAnswers, SpeedCodesBothWays) {
    const long bauds[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    for (int code = 0; code < 10; ++code) {
        EXPECT_EQ(BaudOfSpeedCode(code), bauds[code]);
        EXPECT_EQ(SpeedCodeOfBaud(bauds[code]), code);
    }
    // Code 0 is a real speed, 300, so an unknown speed has to answer -1; an unknown code can
    // answer 0 because no speed is 0.
    for (int code : {-1, 10}) EXPECT_EQ(BaudOfSpeedCode(code), 0) << code;
    for (long baud : {0L, 14400L, 230400L}) EXPECT_EQ(SpeedCodeOfBaud(baud), -1) << baud;
}

TEST(ReceiverAnswers, ProbingRunsFromTheListsEndWithoutTheFirstSpeed) {
    // Leaving out 19200 does not disturb the others: 38400 is simply followed by 4800.
    EXPECT_EQ(ProbeBauds(false, 19200),
              (std::vector<long>{9600, 115200, 57600, 38400, 4800, 2400, 1200, 600, 300}));
    // Zero equals no entry in the list, so all ten speeds are probed.
    EXPECT_EQ(ProbeBauds(false, 0),
              (std::vector<long>{9600, 115200, 57600, 38400, 19200, 4800, 2400, 1200, 600, 300}));
    // Infrared opens at 2,400, its list's last entry.
    EXPECT_EQ(ProbeBauds(true, 2400), (std::vector<long>{57600, 19200, 9600}));
}

TEST(ReceiverAnswers, AnswerTimeoutIsThreeTimesTheWaitWithinLimits) {
    // 1001 is the first wait to rise above the floor, 3 * 1001 = 3003; 6000 would give 18000 and
    // is held at 15000. The largest int cannot be tripled within an int, so the upper limit has to
    // hold there without overflow.
    const struct {
        int waited;
        unsigned timeout;
    } cases[] = {{0, 3000}, {400, 3000}, {500, 3000}, {1000, 3000}, {1001, 3003},
                 {2400, 7200}, {5000, 15000}, {6000, 15000}, {-5, 3000}, {0x7FFFFFFF, 15000}};
    for (const auto& c : cases) EXPECT_EQ(AnswerTimeoutFromWait(c.waited), c.timeout) << c.waited;
}

TEST(ReceiverAnswers, PortAnswerGivesLetterAndSpeedCodeWithinItsLength) {
    // One record serves all the reads. The 5 left by the second answer must become -1 when the
    // third has no digit, so a read may not leave an old speed code behind.
    PortAnswer port;
    const char* full = "$PBVNR,PRT,B,8*4C\r\n";
    ASSERT_TRUE(ReadPortAnswer(full, Len(full), port));
    EXPECT_EQ(port.letter, 'B');
    EXPECT_EQ(port.speedCode, 8);
    // Noise before the reply is skipped.
    const char* noisy = "\x06xx$PBVNR,PRT,E,5*41\r\n";
    ASSERT_TRUE(ReadPortAnswer(noisy, Len(noisy), port));
    EXPECT_EQ(port.letter, 'E');
    // The reader hands over whatever letter it finds; whether it is one of A to D is a separate
    // check that callers have to make.
    EXPECT_FALSE(IsReceiverPortLetter(port.letter));
    for (char c : {'A', 'B', 'C', 'D'}) EXPECT_TRUE(IsReceiverPortLetter(c));
    for (char c : {'@', 'E', 'a', '\0'}) EXPECT_FALSE(IsReceiverPortLetter(c));
    // No digit where the code goes: no code.
    const char* noCode = "$PBVNR,PRT,A,x\r\n";
    ASSERT_TRUE(ReadPortAnswer(noCode, Len(noCode), port));
    EXPECT_EQ(port.speedCode, -1);
    // Cut before the code: the letter only; cut before the letter: none,
    // though the bytes after the length would hold one.
    const char* cut = "$PBVNR,PRT,C,7";
    // The marker with its comma is 11 characters long. Length 12 therefore ends on the C, 11
    // leaves no letter, and 9 cuts into the marker itself.
    ASSERT_TRUE(ReadPortAnswer(cut, 12, port));
    EXPECT_EQ(port.letter, 'C');
    EXPECT_EQ(port.speedCode, -1);
    EXPECT_FALSE(ReadPortAnswer(cut, 11, port));
    EXPECT_FALSE(ReadPortAnswer(cut, 9, port));
    EXPECT_FALSE(ReadPortAnswer("$PBVNR,RID,NJ", 13, port));
}

TEST(ReceiverAnswers, IdentificationAndVersionAnswersWithinTheirLength) {
    const char* rid = "$PBVNR,RID,JT,30,K640*11\r\n";
    EXPECT_EQ(ReceiverTypeFromIdAnswer(rid, Len(rid)), kReceiverJTop);
    // Eleven characters of marker and two of code make 13, the shortest length that identifies a
    // receiver.
    EXPECT_EQ(ReceiverTypeFromIdAnswer(rid, 13), kReceiverJTop);
    // One code character only: none.
    EXPECT_EQ(ReceiverTypeFromIdAnswer(rid, 12), kReceiverNone);
    EXPECT_EQ(ReceiverTypeFromIdAnswer("$PBVNR,PRT,A,5", 14), kReceiverNone);

    // The number must stand directly after the marker: 30 and 35 are recognised there, but ROV250
    // as text, or a 30 further on, is not. The marker is 9 characters long, so length 9 ends
    // before the number and 10 keeps only its 3.
    const struct {
        const char* answer;
        int length;  // -1: the whole text
        int type;
    } versions[] = {
        {"$PSNKVER,30 ROV250,1.23,0*00\r\n", -1, kReceiverRov250},
        {"$PSNKVER,35,x\r\n", -1, kReceiverRov250},
        {"$PSNKVER,31 ROV250\r\n", -1, kReceiverNone},
        {"$PSNKVER,ROV250 30\r\n", -1, kReceiverNone},
        {"$PSNKVER,3", -1, kReceiverNone},
        // "30" lies after the answer's end.
        {"$PSNKVER,30", 9, kReceiverNone},
        {"$PSNKVER,30", 10, kReceiverNone},
    };
    for (const auto& v : versions) {
        const int length = v.length < 0 ? Len(v.answer) : v.length;
        // The third argument comes back when the version is not recognised; kReceiverNone makes
        // such a miss visible.
        EXPECT_EQ(ReceiverTypeFromVersionAnswer(v.answer, length, kReceiverNone), v.type) << v.answer << length;
    }
    // Another version leaves the type as it was.
    EXPECT_EQ(ReceiverTypeFromVersionAnswer("$PSNKVER,31", 11, kReceiverArvena), kReceiverArvena);
}

TEST(ReceiverAnswers, CardAndMountingAnswers) {
    const struct {
        const char* answer;
        int length;  // -1: the whole text
        // Negative states are not sizes: -1 is no answer, -2 busy, -3 a zero in both fields. A
        // first field of 0 gives plain 0 when the second is 12 or absent.
        int state;
    } cards[] = {
        {"$PBVNR,FLS,BUSY*1F\r\n", -1, -2},
        {"$PBVNR,FLS,0,0*3C\r\n", -1, -3},
        {"$PBVNR,FLS,0,12*0E\r\n", -1, 0},
        {"$PBVNR,FLS,0*3C\r\n", -1, 0},
        {"$PBVNR,FLS,5120,0*3C\r\n", -1, 5120},
        // Too short for the first field: no answer.
        {"$PBVNR,FLS,", -1, -1},
        // "BUSY" past the length is not read.
        {"$PBVNR,FLS,0,0BUSY", 14, -3},
    };
    for (const auto& c : cards) {
        const int length = c.length < 0 ? Len(c.answer) : c.length;
        EXPECT_EQ(CardStateFromAnswer(c.answer, length), c.state) << c.answer << length;
    }

    const struct {
        const char* answer;
        int length;
        // 100 is the highest value accepted; 101, or an answer without a comma, gives -1.
        int percent;
    } mounts[] = {
        {"$PBVNR,FSS,25*5A\r\n", -1, 25}, {"$PBVNR,FSS,100*6A\r\n", -1, 100}, {"$PBVNR,FSS,0*6A\r\n", -1, 0},
        {"$PBVNR,FSS,101*6A\r\n", -1, -1}, {"$PBVNRFSS\r\n", -1, -1},
        // The last comma within the length is the one read.
        {"$PBVNR,FSS,50,75", 13, 50},
    };
    for (const auto& m : mounts) {
        const int length = m.length < 0 ? Len(m.answer) : m.length;
        EXPECT_EQ(MountPercentFromAnswer(m.answer, length), m.percent) << m.answer << length;
    }
}

TEST(ReceiverAnswers, SpeedCommandsAndLinkChecks) {
    bool capped = false;
    // The flag reports that the speed was lowered, here from 57600 to 38400. Each call sets it
    // afresh, so the next one, already at 38400, turns it back to false.
    EXPECT_EQ(ReceiverBaudForType(kReceiverMorvaQt, 57600, capped), 38400);
    EXPECT_TRUE(capped);
    EXPECT_EQ(ReceiverBaudForType(kReceiverMorvaQt, 38400, capped), 38400);
    EXPECT_FALSE(capped);
    EXPECT_EQ(ReceiverBaudForType(kReceiverNanoJ, 115200, capped), 115200);
    EXPECT_FALSE(capped);

    SpeedCommand command;
    // The raw form is two bytes, 0x05 and the speed code, and 38400 has code 7.
    ASSERT_TRUE(MakeSpeedCommand(kReceiverYkXvi, true, 'A', 38400, command));
    EXPECT_EQ(command.text, std::string("\x05\x07", 2));
    EXPECT_EQ(command.rawLength, 2);
    // Code 0 makes the second byte a NUL, so the text must be built and compared with an explicit
    // length; as a C string it would end after one byte.
    ASSERT_TRUE(MakeSpeedCommand(kReceiverYkXvi, true, 'A', 300, command));
    EXPECT_EQ(command.text, std::string("\x05\x00", 2));
    ASSERT_TRUE(MakeSpeedCommand(kReceiverRov250, false, 0, 57600, command));
    EXPECT_EQ(command.text, "$PSNKCMD,BAUD,57600");
    // A raw length of 0 marks a text command.
    EXPECT_EQ(command.rawLength, 0);
    ASSERT_TRUE(MakeSpeedCommand(kReceiverNanoJ, false, 'C', 115200, command));
    EXPECT_EQ(command.text, "$PBVNS,SPD,C,9");
    // 14400 has no speed code. The failed call must also empty the text, which still held the
    // command before it.
    EXPECT_FALSE(MakeSpeedCommand(kReceiverNanoJ, false, 'C', 14400, command));
    EXPECT_TRUE(command.text.empty());

    // A raw link is checked by one byte that is expected back unchanged; the text links expect an
    // answer starting with a different sentence name.
    LinkCheck check = LinkCheckFor(kReceiverKXvi, true);
    EXPECT_EQ(check.command, "\x06");
    EXPECT_EQ(check.rawLength, 1);
    EXPECT_EQ(check.answerPrefix, "\x06");
    check = LinkCheckFor(kReceiverRov250, false);
    EXPECT_EQ(check.command, "$PSNKCMD,VERSION");
    EXPECT_EQ(check.answerPrefix, "$PSNKVER");
    check = LinkCheckFor(kReceiverJTop, false);
    EXPECT_EQ(check.command, "$PBVNQ,PRT");
    EXPECT_EQ(check.answerPrefix, "$PBVNR,PRT");
}
