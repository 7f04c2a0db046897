// Receiver identification of every family from simulated answers (binary
// for engine types 1-10, "$PBVNR,RID," for the others), the fixed rules the
// identification sets for later actions, and the engine's two analyses.
#include "action_machine.h"
#include "download_engine.h"
#include "loaded_engine.h"
#include "receiver_encoder.h"
#include "receiver_identification.h"
#include "receiver_truth.h"
#include "step_runner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Five different values, so that a layout field read from the wrong place shows up as a mismatch.
const uint32_t kLayout[5] = {0x2000, 0xD000, 0x1800, 0x600, 0x10000};

// One row is both input and expectation: the five strings up to the channel are built into an
// answer, and the members from the type on are what the analysis must make of it.
struct Family {
    const char* code;
    const char* digits;
    const char* firmware;
    const char* options;
    const char* channel;
    // Expected:
    int type;
    const char* receiverType;
    // Kind and block count follow the suffix of the receiver type: P1 gives 5 and 2, P2 gives 6
    // and 2, P3 gives 3 and 3, C gives 2 and 2, and no suffix gives 1 and 1.
    int kind;
    int blocks;
    // The firmware text as received, except that "--" becomes "N/A".
    const char* navigation;
    const char* optionField;
    const char* channelField;
    // Types 0 to 8 take the first character of the options; the higher types have a fixed 'N'.
    char optionLetter;
    int firmwareClass;
    double divisor;
};

// Binary answers: firmware, option letter and field, and channel at the
// family's fixed positions (2-character fields below engine type 8, 4 from
// it; engine types 9 and 10 place the layout at position 27).
const Family kBinaryFamilies[] = {
    {"YK", "10", "5C", "A12", "08", 1, "YK-XVI P1", 5, 2, "5C", "12", "08", 'A', 0, 10000},
    {"KW", "20", "5E", "B34", "12", 2, "KW-XVI P2", 6, 2, "5E", "N/A", "N/A", 'B', 1, 10000},
    {"KA", "30", "6B", "C56", "34", 3, "K-XVI P3", 3, 3, "6B", "N/A", "N/A", 'C', 2, 10000},
    {"HB", "01", "6G", "D78", "56", 4, "H-XVI C", 2, 2, "6G", "N/A", "N/A", 'D', 3, 10000},
    {"BX", "00", "5A", "E90", "10", 5, "B-XVI", 1, 1, "5A", "90", "10", 'E', 0, 10000},
    {"6T", "40", "5B", "F11", "2A", 6, "6TK C", 2, 2, "5B", "11", "2A", 'F', 0, 10000},
    {"TL", "50", "--", "-22", "A3", 7, "TOLVAR P3", 3, 3, "N/A", "22", "A3", '-', 3, 10000},
    {"JA", "20", "1K05", "C45", "0012", 8, "J-XVI P2", 6, 2, "1K05", "45", "0012", 'C', 3, 1000},
    {"MQ", "20", "2J10", "ABCDEFGHI", "0A12", 9, "MORVA-QT", 1, 1, "2J10", "N/A", "N/A", 'N', 3, 1000},
    {"RN", "10", "4A00", "XYZXYZXYZ", "0000", 10, "RNW-XVI", 1, 1, "4A00", "N/A", "N/A", 'N', 3, 10000},
};

// RID answers of the newer receivers (and codes that no family has).
const Family kRidFamilies[] = {
    {"Q1", "20", "5F12", "BUEXM-T3J", "0A12", 11, "Q-XVI P2", 6, 2, "5F12", "N/A", "N/A", 'N', 3, 10000},
    {"Q2", "00", "6A01", "BUEXM-T3J", "0A12", 12, "Q-XXVIII", 1, 1, "6A01", "N/A", "N/A", 'N', 2, 10000},
    {"NJ", "30", "K640", "BUEXM-T3J", "0A12", 13, "NanoJ P3", 3, 3, "K640", "N/A", "N/A", 'N', 3, 10000},
    {"nj", "30", "K640", "BUEXM-T3J", "0A12", 13, "NanoJ P3", 3, 3, "K640", "N/A", "N/A", 'N', 3, 10000},
    {"JT", "10", "K640", "BUEXM-T3J", "0A12", 14, "J-TOP P1", 5, 2, "K640", "N/A", "N/A", 'N', 3, 10000},
    {"R5", "00", "1234", "ABCDEFGHI", "0A12", 15, "ROV250", 1, 1, "1234", "BC", "EFGH", 'N', 3, 10000},
    {"AQ", "30", "5D00", "ABCDEFGHI", "0A12", 16, "Arvena P2", 6, 2, "5D00", "N/A", "N/A", 'N', 0, 10000},
    {"E3", "01", "6E00", "ABCDEFGHI", "0A12", 17, "EV-36 C", 2, 2, "6E00", "BC", "EFGH", 'N', 2, 10000},
    {"WP", "00", "A100", "ABCDEFGHI", "0A12", 18, "WristPC", 1, 1, "A100", "BC", "EFGH", 'N', 3, 10000},
    {"9J", "10", "YJ22", "BUEXM-T3J", "0A12", 19, "J-22 P3", 3, 3, "YJ22", "N/A", "N/A", 'N', 3, 10000},
    {"QQ", "00", "YJ22", "BUEXM-T3J", "0A12", 20, "QQQ P3", 3, 3, "YJ22", "N/A", "N/A", 'N', 3, 10000},
    {"JQ", "20", "5J00", "C45", "0012", 8, "J-XVI P2", 6, 2, "5J00", "45", "0012", 'C', 3, 1000},
    {"ZZ", "00", "5A", "E90", "10", 0, "UNKN", 1, 1, "5A", "90", "10", 'E', 0, 10000},
};

// Shared by the binary and the RID tests, so both kinds of answer must lead to the same complete
// identity. The trace adds the family code to each failure, since the checks themselves do not
// name the row.
void ExpectIdentity(const Family& f, int type, const ReceiverIdentity& id) {
    SCOPED_TRACE(f.code);
    EXPECT_EQ(type, f.type);
    EXPECT_STREQ(id.header.receiverType, f.receiverType);
    EXPECT_EQ(id.defaultKind, f.kind);
    EXPECT_EQ(id.defaultBlockCount, f.blocks);
    // Straight after identification the observation kind equals the default; it can only differ
    // once AdjustSessionObservationKind has run for a session.
    EXPECT_EQ(id.observationKind, f.kind);
    EXPECT_STREQ(id.navigation, f.navigation);
    EXPECT_STREQ(id.header.navVersion, f.navigation);
    EXPECT_STREQ(id.optionField, f.optionField);
    EXPECT_STREQ(id.channel, f.channelField);
    EXPECT_STREQ(id.header.channelText, f.channelField);
    EXPECT_EQ(id.optionLetter, f.optionLetter);
    EXPECT_EQ(id.firmwareClass, f.firmwareClass);
    EXPECT_EQ(id.antennaHeightDivisor, f.divisor);
    EXPECT_STREQ(id.header.versionText, "Version:");
    EXPECT_EQ(id.header.versionNumber, 3);
    // Exactly two characters are compared, so no terminator is needed. The code keeps the case in
    // which it was received: the "nj" row expects "nj" here although its type is the same as for
    // "NJ".
    EXPECT_EQ(std::string(id.code, 2), f.code);
}

std::string Binary(const Family& f, const uint32_t* layout = kLayout) {
    return BinaryIdentification(f.code, f.digits, f.firmware, f.options, f.channel, layout);
}

int RunBinary(const std::string& answer, int& type, ReceiverIdentity& id) {
    return AnalyzeBinaryIdentification(reinterpret_cast<const unsigned char*>(answer.data()),
                                       static_cast<int>(answer.size()), type, id);
}

// Copies the answer into a larger, zeroed buffer because the analysis may pad a short answer in
// place, beyond its own end. Answers passed in must fit into the 128 bytes.
int RunRid(std::string answer, char commandFirst, int& type, ReceiverIdentity& id) {
    unsigned char buffer[128] = {};
    std::memcpy(buffer, answer.data(), answer.size());
    return AnalyzeRidAnswer(buffer, static_cast<int>(answer.size()), commandFirst, type, id);
}

}  // namespace

// Identity and type start afresh for each row, and -1 is no engine type, so a value left over from
// the row before cannot satisfy the checks.
TEST(ReceiverIdentification, EveryMemoryReadFamilyFromItsBinaryAnswer) {
    for (const Family& f : kBinaryFamilies) {
        ReceiverIdentity id = {};
        int type = -1;
        ASSERT_EQ(RunBinary(Binary(f), type, id), 0) << f.code << " " << Printable(Binary(f));
        ExpectIdentity(f, type, id);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(id.memoryLayout[i], kLayout[i]) << f.code;
    }
}

// The rows also show that a RID answer is not bound to the newer types: "JQ" leads to type 8. A
// code without a family, "ZZ", is no failure either; the analysis returns 0 with type 0 and the
// name "UNKN".
TEST(ReceiverIdentification, EveryNewerFamilyFromItsRidAnswer) {
    for (const Family& f : kRidFamilies) {
        ReceiverTruth truth;
        truth.code = f.code;
        truth.optionDigits = f.digits;
        truth.firmware = f.firmware;
        truth.options = f.options;
        truth.channel = f.channel;
        ReceiverIdentity id = {};
        int type = -1;
        // The '$' stands for the first character of the command that was sent; the analysis
        // accepts a RID answer only after such a command.
        ASSERT_EQ(RunRid(RidAnswer(truth), '$', type, id), 0) << f.code;
        ExpectIdentity(f, type, id);
    }
}

TEST(ReceiverIdentification, MorvaQtLayoutOneFurtherAfterASeparator) {
    // Index 8 is the "MQ" row and must be adapted if rows are inserted before it.
    const Family& morva = kBinaryFamilies[8];
    ReceiverIdentity id = {};
    int type = 0;
    // The channel field followed by one more separator: the layout at 28.
    std::string answer = BinaryIdentification("MQ", "20", "2J10", "ABCDEFGHI", "0A12,", kLayout);
    ASSERT_EQ(RunBinary(answer, type, id), 0);
    ExpectIdentity(morva, type, id);
    // The last of the five layout fields is right only if the shift by one was applied to the
    // whole layout.
    EXPECT_EQ(id.memoryLayout[4], 0x10000u);
}

// Type and identity are carried through all the calls on purpose. The preset 5 and 77 differ from
// what this answer yields (type 1 and 0x2000), so they reveal a failing call that writes its
// results too early.
TEST(ReceiverIdentification, BinaryAnswerFailures) {
    const Family& yk = kBinaryFamilies[0];
    std::string good = Binary(yk);
    ReceiverIdentity id = {};
    id.memoryLayout[0] = 77;
    int type = 5;
    std::string noEcho = good;
    // Another first byte takes away the echo of the one-byte query, and the rest of the answer no
    // longer counts.
    noEcho[0] = 0x07;
    EXPECT_EQ(RunBinary(noEcho, type, id), kAnswerNotExpected);
    // Cut inside the layout fields, and cut before the positional fields.
    EXPECT_EQ(RunBinary(good.substr(0, good.size() - 6), type, id), kAnswerNotExpected);
    EXPECT_EQ(RunBinary(good.substr(0, 20), type, id), kAnswerNotExpected);
    std::string notHex = good;
    // For this family the layout starts at position 17, so this spoils the fourth digit of its
    // first field. The byte also lies in the range of the XOR, yet the result is not the checksum
    // code: the digits are judged before the XOR.
    notHex[17 + 3] = 'G';
    EXPECT_EQ(RunBinary(notHex, type, id), kAnswerNotExpected);
    EXPECT_EQ(type, 5);
    EXPECT_EQ(id.memoryLayout[0], 77u);
    // XOR digits differ: 19, and the memory layout stays unused.
    std::string badXor = good;
    badXor[badXor.size() - 3] ^= 1;
    EXPECT_EQ(RunBinary(badXor, type, id), kAnswerChecksum);
    EXPECT_EQ(id.memoryLayout[0], 77u);
    // A changed byte inside the checked range also fails the XOR.
    std::string changed = good;
    // Swapping '0' and '1' keeps the field a valid hexadecimal number, so only the XOR can reject
    // it.
    changed[17] = changed[17] == '0' ? '1' : '0';
    EXPECT_EQ(RunBinary(changed, type, id), kAnswerChecksum);
    // The unchanged answer still succeeds with the same identity, and only now is the preset
    // layout value replaced.
    EXPECT_EQ(RunBinary(good, type, id), 0);
    EXPECT_EQ(id.memoryLayout[0], 0x2000u);
}

// The prefix must match up to "RID", in upper or lower case. A wrong letter, a command that did
// not start with '$' and an answer shorter than the prefix all give the same code.
TEST(ReceiverIdentification, RidAnswerPrefixAndPadding) {
    ReceiverIdentity id = {};
    int type = 0;
    EXPECT_EQ(RunRid("$PBVNR,RIX,NJ,30,K640,A,B*00\r\n", '$', type, id), kAnswerNotExpected);
    EXPECT_EQ(RunRid("$PBVNR,RID,NJ,30,K640,A,B*00\r\n", 'X', type, id), kAnswerNotExpected);
    EXPECT_EQ(RunRid("$PBVNR,RI", '$', type, id), kAnswerNotExpected);
    EXPECT_EQ(RunRid("$pbvnr,rid,JT,30,K640,A,B*00\r\n", '$', type, id), 0);
    EXPECT_EQ(type, kEngineJTop);
    // 20 characters: padded with '_' to 32 before the positional fields.
    EXPECT_EQ(RunRid("$PBVNR,RID,Q2,20,6A1", '$', type, id), 0);
    EXPECT_EQ(type, kEngineQXxviii);
    // The firmware field is four characters from position 17, but only three were received, so the
    // first padding character becomes part of the version. The class is still found from "6A".
    EXPECT_STREQ(id.navigation, "6A1_");
    EXPECT_STREQ(id.header.receiverType, "Q-XXVIII P2");
    EXPECT_EQ(id.firmwareClass, 2);
    EXPECT_STREQ(id.options, "");
}

TEST(ReceiverIdentification, CannedAnswersOfLocalFolders) {
    // One more than the canned length, for the terminating zero that the string comparisons below
    // rely on.
    char answer[kCannedIdentificationLength + 1];
    ASSERT_TRUE(CannedIdentification(kEngineJTop, answer));
    EXPECT_STREQ(answer, "$PBVNR,RID,NJ,30,K640,BUEXM-T3J,0A12*5A\r\n");
    EXPECT_EQ(std::strlen(answer), 41u);
    ReceiverIdentity id = {};
    int type = kEngineJTop;
    ASSERT_EQ(RunRid(answer, '$', type, id), 0);
    EXPECT_EQ(type, kEngineNanoJ);  // the canned answer of J-TOP names the NanoJ
    ASSERT_TRUE(CannedIdentification(kEngineJ22, answer));
    EXPECT_STREQ(answer, "$PBVNR,RID,9J,30,YJ22,BUEXM-T3J,0A12*5A\r\n");
    ASSERT_EQ(RunRid(answer, '$', type, id), 0);
    EXPECT_EQ(type, kEngineJ22);
    EXPECT_STREQ(id.options, "BUEXM-T3J");
    // Not every engine type has a canned answer; the return value tells, and must be checked
    // before the buffer is used.
    EXPECT_FALSE(CannedIdentification(kEngineQXvi, answer));
}

// The analysis leaves a copy of what it used in the identity, and from that alone type, names and
// channel can be formed again. The target starts zeroed, so each compared text must come from the
// copy.
TEST(ReceiverIdentification, CopyRebuildsTheIdentity) {
    for (const Family& f : kBinaryFamilies) {
        ReceiverIdentity id = {};
        int type = 0;
        ASSERT_EQ(RunBinary(Binary(f), type, id), 0);
        ReceiverIdentity again = {};
        int typeAgain = 0;
        IdentityFromCopy(id.copy, typeAgain, again);
        EXPECT_EQ(typeAgain, type) << f.code;
        EXPECT_STREQ(again.header.receiverType, id.header.receiverType) << f.code;
        EXPECT_STREQ(again.navigation, id.navigation) << f.code;
        EXPECT_STREQ(again.channel, id.channel) << f.code;
    }
}

// Numbers outside the table are allowed: they give "UNKN" as the name and two blanks as the code,
// so callers need no range check of their own.
TEST(ReceiverIdentification, ModelTableAndCodes) {
    EXPECT_STREQ(ModelName(0), "UNKN");
    EXPECT_STREQ(ModelName(21), "UNKN");
    EXPECT_STREQ(ModelCode(-1), "  ");
    EXPECT_STREQ(ModelName(12), "Q-XXVIII");
    EXPECT_STREQ(ModelCode(19), "9J");
    // An exact code has to win over the wildcard row of its first letter: "JT" is the J-TOP, while
    // "J2" falls to the J-XVI. In the same way "KW" is type 2 and "K7" type 3. Exact rows ignore
    // case, as "mq" shows.
    EXPECT_EQ(EngineTypeOfCode("JT"), kEngineJTop);
    EXPECT_EQ(EngineTypeOfCode("J2"), kEngineJXvi);
    EXPECT_EQ(EngineTypeOfCode("KW"), 2);
    EXPECT_EQ(EngineTypeOfCode("K7"), 3);
    EXPECT_EQ(EngineTypeOfCode("mq"), kEngineMorvaQt);
    EXPECT_EQ(EngineTypeOfCode("kq"), 0);  // wildcard rows compare the first letter exactly
}

TEST(ReceiverIdentification, FirmwareClassAndAntennaScale) {
    // With a leading 5 the letter D still gives 0, E gives 1 and F gives 3; with a leading 6 the
    // letter E still gives 2 and F gives 3. Texts that start with neither, such as "K640" or
    // "N/A", give 3.
    struct ClassCase {
        const char* firmware;
        int expected;
    } classes[] = {{"5D10", 0}, {"5E10", 1}, {"5F10", 3}, {"6E00", 2}, {"6F00", 3}, {"K640", 3}, {"N/A", 3}};
    for (const ClassCase& c : classes) EXPECT_EQ(FirmwareClassOf(c.firmware), c.expected) << c.firmware;

    // The rows sit on both sides of each limit. The MORVA-QT changes to 1000 between 1I00 and
    // 1I01. The J-XVI has a limit for each letter: 1I18, 5J00 and 1K00, so 3J00 stays at 10000
    // although 2I00 has 1000. Type 7 keeps 10000 even for a high version.
    struct ScaleCase {
        int type;
        const char* firmware;
        double expected;
    } scales[] = {
        {kEngineMorvaQt, "2A00", 1000},  {kEngineMorvaQt, "1I01", 1000},  {kEngineMorvaQt, "1I00", 10000},
        {kEngineMorvaQt, "1H05", 10000}, {kEngineMorvaQt, "0Z99", 10000}, {kEngineJXvi, "5J00", 1000},
        {kEngineJXvi, "4J99", 10000},    {kEngineJXvi, "1I17", 10000},    {kEngineJXvi, "1I18", 1000},
        {kEngineJXvi, "2I00", 1000},     {kEngineJXvi, "1K00", 1000},     {kEngineJXvi, "0K00", 10000},
        {kEngineJXvi, "3J00", 10000},    {7, "9Z", 10000},                {kEngineMorvaQt, "N/A", 10000},
    };
    for (const ScaleCase& c : scales)
        EXPECT_EQ(AntennaUnitsOf(c.type, c.firmware), c.expected) << c.type << " " << c.firmware;
}

// Types 15 and 16 get 1 and 1 whatever was identified. For type 1 a single-frequency session gives
// 2 and 2, and a dual-frequency one goes by the suffix of the type text. For type 7, data mode 1
// gives kind 4, and kind 0 is an error in data mode 0 but accepted in data mode 2.
TEST(ReceiverIdentification, ObservationKindPerSession) {
    struct Case {
        int type;
        const char* typeText;
        int kind, blocks;  // identified
        int state, dataMode;
        int expectedKind, expectedBlocks, result;
    } cases[] = {
        {15, "ROV250", 3, 3, 0, 0, 1, 1, 0},
        {16, "Arvena", 0, 0, 0, 0, 1, 1, 0},
        {1, "YK-XVI P3", 3, 3, kRecordStateSingleFrequency, 0, 2, 2, 0},
        {1, "YK-XVI P2", 6, 2, kRecordStateSingleFrequency, 0, 2, 2, 0},
        {1, "YK-XVI P2", 2, 2, kRecordStateDualFrequency, 0, 6, 2, 0},
        {1, "YK-XVI P3", 2, 2, kRecordStateDualFrequency, 0, 3, 3, 0},
        {1, "YK-XVI C", 2, 2, kRecordStateDualFrequency, 0, 2, 2, 0},
        {7, "TOLVAR", 1, 1, 0, 1, 4, 1, 0},
        {7, "TOLVAR", 3, 3, 0, 0, 3, 3, 0},
        {7, "TOLVAR", 0, 0, 0, 2, 0, 0, 0},
        {7, "TOLVAR", 0, 0, 0, 0, 0, 0, kAnswerNoObservationKind},
    };
    for (const Case& c : cases) {
        ReceiverIdentity id = {};
        // The type text has to be in place before the call, because the dual-frequency rows differ
        // in nothing else that could select 6, 3 or 2.
        std::strcpy(id.header.receiverType, c.typeText);
        id.defaultKind = c.kind;
        id.defaultBlockCount = c.blocks;
        EXPECT_EQ(AdjustSessionObservationKind(c.type, c.state, c.dataMode, id), c.result) << c.typeText;
        EXPECT_EQ(id.observationKind, c.expectedKind) << c.typeText << " state " << c.state;
        EXPECT_EQ(id.blockCount, c.expectedBlocks) << c.typeText;
        // The default survives the adjustment, so the next session starts again from what was
        // identified and not from the kind of the session before.
        EXPECT_EQ(id.defaultKind, c.kind);
    }
}

TEST(ReceiverIdentification, EngineAnalysesKeepTheirAnswerInTheReceiveBuffer) {
    // Must stay alive for the whole test, since the engine pointer taken below belongs to the
    // loaded state.
    LoadedEngine loaded;
    ASSERT_TRUE(loaded.Loaded());
    DownloadEngine& engine = *TheEngine();
    engine.BuildIdentifyQuery();
    EXPECT_STREQ(engine.command.text, "$PBVNQ,RID\r\n");
    ReceiverTruth truth;
    std::string rid = RidAnswer(truth);
    // The analysis gets only a length; the bytes themselves must already lie in the receive buffer
    // of the engine.
    std::memcpy(engine.receive, rid.data(), rid.size());
    EXPECT_EQ(engine.AnalyzeIdentifyAnswer(static_cast<int>(rid.size())), 0);
    EXPECT_EQ(engine.engineType, kEngineNanoJ);

    // The qualified call bypasses the override and runs the base class version, which sends a
    // single byte instead of the RID text. The same engine object serves both, so the second
    // analysis must replace the type set by the first.
    engine.DownloadEngineBase::BuildIdentifyQuery();
    EXPECT_EQ(engine.command.length, 1);
    EXPECT_EQ(engine.command.text[0], 0x06);
    EXPECT_EQ(engine.command.answerMode, -2);
    // Index 7 is the "JA" row, which has to give type 8.
    std::string binary = Binary(kBinaryFamilies[7]);
    std::memcpy(engine.receive, binary.data(), binary.size());
    EXPECT_EQ(engine.DownloadEngineBase::AnalyzeIdentifyAnswer(static_cast<int>(binary.size())), 0);
    EXPECT_EQ(engine.engineType, kEngineJXvi);
    EXPECT_EQ(engine.identity.memoryLayout[2], 0x1800u);
    // A negative length is refused although the buffer still holds the valid answer from the call
    // before.
    EXPECT_EQ(engine.DownloadEngineBase::AnalyzeIdentifyAnswer(-5), kAnswerNotExpected);
}
