// The nine outputs of a session: serving order, open modes, re-sent
// headers, names of the special pieces, capacities and the B piece; and the
// session start: base names, letters, dates, output names and the S text.
#include "action_machine.h"
#include "decoding_resets.h"
#include "engine_fixture.h"
#include "output_names.h"
#include "output_pieces.h"
#include "receiver_encoder.h"
#include "receiver_truth.h"
#include "sub_file_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

OutputDescriptor Next(DownloadEngine& engine, int index = 0) {
    OutputDescriptor out;
    std::memset(&out, 0, sizeof out);
    // A length no piece can have: if it is still -1 after the call, nothing was served.
    out.length = -1;
    NextOutputChunk(engine, out, index);
    return out;
}

// Takes the length from the descriptor, since a piece may hold zero bytes. Call it only for a
// served piece: -1 would turn into a huge size.
std::string Data(const OutputDescriptor& out) { return std::string(out.data, static_cast<std::size_t>(out.length)); }

// A memory-read session header decoded as receiver session 1 (session 0
// must start at the session area) into `entry`, which becomes current.
int StartRecorded(DownloadEngine& engine, const RecordedSession& session, FileEntry& entry) {
    Bytes record = DirectoryRecord(session, 0x9000);
    std::memset(&entry, 0, sizeof entry);
    int r = DecodeSessionHeader(engine, record.data(), static_cast<int>(record.size()), 1, entry);
    // The entry becomes current only when the header was accepted. The next session's letter is
    // chosen against the current entry, so a refused header must not disturb the sequence.
    if (r == 0) engine.currentEntry = entry;
    return r;
}

}  // namespace

TEST(OutputPieces, ServedOnePerCallInOrderWithTheirModes) {
    EngineFixture fixture(kReceiverKXvi);
    DownloadEngine& e = fixture.Engine();
    std::strcpy(e.outputNames[kOutputB], "BPT01A02.233");
    std::strcpy(e.outputNames[kOutputE], "EPT01A02.233");
    std::strcpy(e.outputNames[kOutputD], "DPT01A02.233");
    ResetOutputModes(e.outputs);

    EXPECT_EQ(Next(e).length, -1);  // nothing pending
    SetOutputPiece(e.outputs, kOutputE, "eph", 3);
    SetOutputPiece(e.outputs, kOutputD, "evt", 3);
    // Two pieces are pending, and the E slot comes before the D slot, so E is served first.
    OutputDescriptor first = Next(e);
    EXPECT_STREQ(first.name, "EPT01A02.233");
    EXPECT_EQ(Data(first), "eph");
    EXPECT_EQ(first.openMode, kOpenCreate);

    // Drops the D piece, which was never fetched; the next call therefore finds nothing.
    ClearPendingOutputs(e.outputs);
    EXPECT_EQ(Next(e).length, -1);
    SetOutputPiece(e.outputs, kOutputB, "epoch", 5);
    OutputDescriptor b = Next(e);
    EXPECT_STREQ(b.name, "BPT01A02.233");
    // The open mode is kept per slot: the B file is still to be created although the E file
    // already exists.
    EXPECT_EQ(b.openMode, kOpenCreate);
    ClearPendingOutputs(e.outputs);
    SetOutputPiece(e.outputs, kOutputE, "eph2", 4);
    OutputDescriptor e2 = Next(e);
    EXPECT_EQ(Data(e2), "eph2");
    // The E file was created by the first piece, so this one must append; creating again would
    // lose "eph".
    EXPECT_EQ(e2.openMode, kOpenAppend);

    // A new action on the entry creates every file again.
    ResetOutputModes(e.outputs);
    ClearPendingOutputs(e.outputs);
    SetOutputPiece(e.outputs, kOutputE, "eph3", 4);
    EXPECT_EQ(Next(e).openMode, kOpenCreate);
}

TEST(OutputPieces, ResentHeadersRewindAndTheNextPieceCreatesAnew) {
    EngineFixture fixture(kReceiverNanoJ);
    DownloadEngine& e = fixture.Engine();
    std::strcpy(e.outputNames[kOutputO], "O0412A06.006");
    // The B slot carries the position file here, whose name begins with 'C'.
    std::strcpy(e.outputNames[kOutputB], "C0412A06.006");
    ResetOutputModes(e.outputs);
    std::string header(kVectorHeaderBytes, 'h');
    SetOutputPiece(e.outputs, kOutputO, header.data(), kVectorHeaderBytes);
    EXPECT_EQ(Next(e).openMode, kOpenCreate);
    ClearPendingOutputs(e.outputs);
    SetOutputPiece(e.outputs, kOutputO, "record", 6);
    EXPECT_EQ(Next(e).openMode, kOpenAppend);

    ClearPendingOutputs(e.outputs);
    // The last piece in this slot was the 6 bytes of "record"; the length is put back to that of
    // the header, which is what the resend has to deliver.
    e.outputs.length[kOutputO] = kVectorHeaderBytes;
    RequestHeaderResend(e.outputs, kResendVectorHeader);
    OutputDescriptor resent = Next(e);
    EXPECT_STREQ(resent.name, "O0412A06.006");
    // Rewind lets the caller overwrite the start of the existing file and keep the records behind
    // it, which neither append nor create would do.
    EXPECT_EQ(resent.openMode, kOpenRewind);
    EXPECT_EQ(resent.length, kVectorHeaderBytes);
    EXPECT_EQ(Next(e).length, -1);  // served once
    SetOutputPiece(e.outputs, kOutputO, "next", 4);
    // After a resend the slot does not return to appending: its next piece opens a new file.
    EXPECT_EQ(Next(e).openMode, kOpenCreate);

    // The position header goes over the beginning of the C file.
    ClearPendingOutputs(e.outputs);
    e.outputs.length[kOutputB] = 3;
    RequestHeaderResend(e.outputs, kResendPositionHeader);
    OutputDescriptor position = Next(e);
    EXPECT_STREQ(position.name, "C0412A06.006");
    EXPECT_EQ(position.openMode, kOpenRewind);
}

TEST(OutputPieces, NamesOfTheSpecialPieces) {
    {
        // File-system receivers: the A piece takes the Ion-file name from
        // slot 5, the P piece becomes 'M', every S piece of a 'U' entry
        // creates its file.
        EngineFixture fixture(kReceiverNanoJ);
        DownloadEngine& e = fixture.Engine();
        std::strcpy(e.outputNames[kOutputN], "ION02.233XYZ");
        std::strcpy(e.outputNames[kOutputP], "P0412A06.006");
        std::strcpy(e.outputNames[kOutputS], "S0412A06.006");
        reinterpret_cast<SubFileEntry*>(e.subFiles.At(0))->measurementName[0] = 'U';
        ResetOutputModes(e.outputs);
        SetOutputPiece(e.outputs, kOutputA, "ion", 3);
        // Ten characters are taken from the slot's name: "ION02.233XYZ" gives "ION02.233X".
        EXPECT_STREQ(Next(e).name, "ION02.233X");
        ClearPendingOutputs(e.outputs);
        SetOutputPiece(e.outputs, kOutputP, "mark", 4);
        EXPECT_STREQ(Next(e).name, "M0412A06.006");
        // The second pass is the one that matters: in the other cases a slot's second piece
        // appends, but here it must create again.
        for (int i = 0; i < 2; ++i) {
            ClearPendingOutputs(e.outputs);
            SetOutputPiece(e.outputs, kOutputS, "site", 4);
            EXPECT_EQ(Next(e).openMode, kOpenCreate);
        }
    }
    {
        // Memory-read receivers: the photogrammetry marks go to the
        // entry's own name.
        EngineFixture fixture(kReceiverKXvi);
        DownloadEngine& e = fixture.Engine();
        std::strcpy(reinterpret_cast<FileEntry*>(e.files.At(3))->outputBaseName, "PHOTO.DAT");
        ResetOutputModes(e.outputs);
        SetOutputPiece(e.outputs, kOutputP, "mark", 4);
        // The index passed to the call selects the entry, so the name comes from entry 3 and not
        // from the output names.
        EXPECT_STREQ(Next(e, 3).name, "PHOTO.DAT");
    }
}

TEST(OutputPieces, PiecesNeverOutgrowTheirBuffers) {
    EngineFixture fixture(kReceiverKXvi);
    SessionOutputs& o = fixture.Engine().outputs;
    const struct {
        OutputSlot slot;
        int capacity;
    } cases[] = {{kOutputB, 4500}, {kOutputE, 150}, {kOutputS, 600}, {kOutputD, 500},
                 {kOutputN, 1922}, {kOutputA, 1810}, {kOutputP, 30},   {kOutputO, 4500}, {kOutputT, 4500}};
    // Longer than the largest buffer, so each case can ask for one byte too many without reading
    // past the source.
    std::string big(5000, 'x');
    for (const auto& c : cases) {
        EXPECT_EQ(OutputCapacity(c.slot), c.capacity);
        EXPECT_FALSE(SetOutputPiece(o, c.slot, big.data(), c.capacity + 1)) << c.slot;
        // Filled to one byte below the capacity: two more bytes are refused as a whole and one is
        // accepted. A piece may thus fill its buffer exactly, with no place kept for a closing
        // zero.
        EXPECT_TRUE(SetOutputPiece(o, c.slot, big.data(), c.capacity - 1)) << c.slot;
        EXPECT_FALSE(AppendOutput(o, c.slot, "ab", 2)) << c.slot;
        EXPECT_TRUE(AppendOutput(o, c.slot, "a", 1)) << c.slot;
        EXPECT_EQ(o.length[c.slot], c.capacity);
        // Formatted text follows the same rule: even one digit is refused at a full buffer, and
        // the length stays as it was.
        EXPECT_FALSE(AppendOutputText(o, c.slot, "%d", 7)) << c.slot;
        EXPECT_EQ(o.length[c.slot], c.capacity);
    }
}

TEST(OutputPieces, BPieceHeaderOnceThenEpochsWithTheUsedBlocks) {
    for (int type : {kReceiverKXvi, kReceiverRov250}) {
        SCOPED_TRACE(type);
        EngineFixture fixture(type);
        DownloadEngine& e = fixture.Engine();
        std::strcpy(e.identity.header.programText, "wendel32 test");
        BFileAssembly& b = e.bFile;
        std::memset(&b.header, 0, sizeof b.header);
        std::memcpy(b.header.programText, "receiver program", 16);
        b.header.blockCount = 2;
        b.epoch.satCount = 3;
        for (int i = 0; i < 3; ++i) b.satellites[i].prn = static_cast<uint8_t>(i + 5);
        EmitBFilePiece(e);
        const bool headerAlone = type == kReceiverRov250;
        // An epoch head of 67 bytes, then for each satellite 4 bytes and 31 for each of the two
        // used blocks: 67 + 3 x 66 = 265. Together with the 90-byte header the first piece has
        // 355.
        const int epochBytes = 67 + 3 * (4 + 31 * 2);
        // For one of the two receiver types the first call emits the header alone; its epoch comes
        // only with the next call.
        EXPECT_EQ(e.outputs.length[kOutputB], headerAlone ? 90 : 90 + epochBytes);
        std::string program(reinterpret_cast<char*>(e.outputs.bc) + 48, 16);
        // The handheld keeps its own program text; the others get the
        // identification's.
        EXPECT_EQ(program, headerAlone ? "receiver program" : std::string("wendel32 test\0\0\0", 16));
        ClearPendingOutputs(e.outputs);
        EmitBFilePiece(e);
        // The header was written by the first call, so from now on both receiver types give bare
        // epochs.
        EXPECT_EQ(e.outputs.length[kOutputB], epochBytes);
        EXPECT_EQ(e.outputs.bc[67], 5);          // first satellite's PRN
        EXPECT_EQ(e.outputs.bc[67 + 66], 6);     // second, after 4 + 2 x 31 bytes
        // Forgets that the header was written. Without this reset the next file would start with
        // an epoch and have no header.
        ResetFileDecoding(e);
        ClearPendingOutputs(e.outputs);
        EmitBFilePiece(e);
        EXPECT_EQ(e.outputs.length[kOutputB], headerAlone ? 90 : 90 + epochBytes);  // a new file
    }
}

TEST(SessionStart, SiteInformationText) {
    EngineFixture fixture(kReceiverKXvi);
    DownloadEngine& e = fixture.Engine();
    std::strcpy(e.identity.header.receiverType, "K-XVI");
    std::strcpy(e.identity.header.navVersion, "6B");
    std::strcpy(e.identity.header.channelText, "08");
    // The option letter is printed directly before the option field: 'B' and "UE" become "BUE" in
    // the text below.
    e.identity.optionLetter = 'B';
    std::strcpy(e.identity.optionField, "UE");
    FileEntry entry;
    // The header must be decoded first: the site line and the weather lines are printed from what
    // it leaves in the engine.
    ASSERT_EQ(StartRecorded(e, RecordedSession(), entry), 0);
    FormatSiteInformation(e);
    std::string text(reinterpret_cast<char*>(e.outputs.s), static_cast<std::size_t>(e.outputs.length[kOutputS]));
    EXPECT_EQ(text,
              "************ SITE INFORMATION *********************************\r\n"
              "NAME  WORDS   WEEK   TIME    SES RCR ANT MMDD OPR CODE             TYPE\r\n"
              "PT01    3000 1180   302400    A  017 203 0514 KLM north pillar   GEODETIC\r\n"
              "\r\n"
              "          HI   T-DRY T-WET  HUMIDITY  PRESSURE \r\n"
              "BEFORE  1.5320   21    15     55      1013.2 \r\n"
              "AFTER   1.5330   22    16     57      1012.9 \r\n"
              "\r\n"
              "RECEIVER Type:    K-XVI Nav: 6B  Channel: 08  Options: BUE\r\n"
              "***************************************************************\r\n");
    EXPECT_EQ(e.outputs.pending[kOutputS], 1);

    // "N/A" in any case stands alone; the attitude receiver adds its head.
    EngineFixture attitude(kReceiver6tk);
    std::strcpy(attitude.Engine().identity.optionField, "n/a");
    ASSERT_EQ(StartRecorded(attitude.Engine(), RecordedSession(), entry), 0);
    FormatSiteInformation(attitude.Engine());
    std::string tail(reinterpret_cast<char*>(attitude.Engine().outputs.s),
                     static_cast<std::size_t>(attitude.Engine().outputs.length[kOutputS]));
    EXPECT_NE(tail.find("Options: n/a\r\n"), std::string::npos);
    // The column head is 67 characters and a line end, so the last 69 bytes are exactly this line
    // and nothing follows it.
    EXPECT_EQ(tail.substr(tail.size() - 69),
              "SECOFWEEK   HEADING    PITCH     ROLL      MRMS      BRMS     RESET\r\n");
}

TEST(SessionStart, BaseNameDatesAndOutputNames) {
    EngineFixture fixture(kReceiverKXvi);
    DownloadEngine& e = fixture.Engine();
    FileEntry entry;
    RecordedSession session;
    session.site = "P?1";  // '?' and the missing fourth character become '_'
    ASSERT_EQ(StartRecorded(e, session, entry), 0);
    // Week 1180, 302,400 s: Wednesday 21 August 2002, 12:00, day 233.
    EXPECT_STREQ(entry.outputBaseName, "P_1_A02.233");
    EXPECT_STREQ(entry.dateText, "08/21/02");
    EXPECT_STREQ(entry.timeText, "12/00/00");
    EXPECT_EQ(entry.sessionLetter, 'A');
    // Padded on the left to seven characters, the same text that the site information shows in its
    // WORDS column.
    EXPECT_STREQ(entry.sizeText, "   3000");
    EXPECT_EQ(+e.bFile.header.week, 1180);
    const char* names[] = {"BP_1_A02.233", "EP_1_A02.233", "SP_1_A02.233", "DP_1_A02.233", "NP_1_A02.233",
                           "AP_1_A02.233", "OP_1_A02.233", "PP_1_A02.233", "TP_1_A02.233"};
    // All nine names are made at once from the base name, each with its slot's letter in front,
    // whether or not the session will produce that output.
    for (int slot = 0; slot < kOutputCount; ++slot) EXPECT_STREQ(e.outputNames[slot], names[slot]);

    // Data mode 2: the position file 'C', no E-File.
    session.dataMode = 2;
    session.site = "PT01";
    ASSERT_EQ(StartRecorded(e, session, entry), 0);
    // The letter is now 'B': the session is of the same day as the one before and its recorded
    // letter is already taken by it.
    EXPECT_STREQ(e.outputNames[kOutputB], "CPT01B02.233");
    EXPECT_STREQ(e.outputNames[kOutputE], "N/A");
    EXPECT_STREQ(entry.sessionType, "TOLVAR 2");

    // An unknown week: underscores in the date and letter positions.
    session.week = -1;
    ASSERT_EQ(StartRecorded(e, session, entry), 0);
    // Seven underscores stand for the letter, the year, the dot and the day, so the name keeps its
    // usual length of eleven.
    EXPECT_STREQ(entry.outputBaseName, "PT01_______");
    EXPECT_STREQ(entry.dateText, "__/__/__");
    EXPECT_STREQ(entry.timeText, "__/__/__");
}

TEST(SessionStart, RoundedSecondCarriesIntoTheHourOnly) {
    EngineFixture fixture(kReceiverQXvi);
    DownloadEngine& e = fixture.Engine();
    SessionHeader header;
    std::memcpy(header.site, "PT01", 4);
    header.week = 1180;
    // 0.4 s before midnight, so rounding to whole seconds has to carry through seconds and
    // minutes.
    header.seconds = 3 * 86400 + 86399.6;  // Wednesday 23:59:59.6
    FileEntry entry{};
    BuildOutputBaseName(e, header, entry);
    // The carry stops at the hour, giving 24 and not 00 of the next day. The date therefore stays
    // that of the unrounded start.
    EXPECT_STREQ(entry.timeText, "24/00/00");
    EXPECT_STREQ(entry.dateText, "08/21/02");
}

TEST(SessionStart, SessionLetters) {
    EngineFixture fixture(kReceiverKXvi);
    DownloadEngine& e = fixture.Engine();
    // The letters depend on the sessions decoded before, so the sequence needs a known beginning.
    ResetSessionLetters(e);
    FileEntry entry;
    RecordedSession unlettered;
    // A blank stands for a session recorded without a letter; the engine then has to assign one.
    unlettered.letter = ' ';
    RecordedSession nextDay = unlettered;
    nextDay.startSeconds += 86400;
    RecordedSession lettered = unlettered;
    lettered.letter = 'K';
    const struct {
        const RecordedSession* session;
        char letter;
    } sequence[] = {
        {&unlettered, 'A'}, {&unlettered, 'B'},  // same day
        {&nextDay, 'A'},                         // a new day starts at A
        {&lettered, 'K'},   {&lettered, 'L'},    // the previous session's letter: the next one
    };
    // The order of the steps is part of the test: each letter follows from the day and the letter
    // of the step before.
    for (const auto& step : sequence) {
        ASSERT_EQ(StartRecorded(e, *step.session, entry), 0);
        EXPECT_EQ(entry.sessionLetter, step.letter);
        // The letter stands behind the four characters of the site, so the file name and the entry
        // must agree.
        EXPECT_EQ(entry.outputBaseName[4], step.letter);
    }
    // After 'Z' comes '0'.
    e.naming.dayMemory = 234;
    e.currentEntry.sessionLetter = 'Z';
    ASSERT_EQ(StartRecorded(e, nextDay, entry), 0);
    EXPECT_EQ(entry.sessionLetter, '0');
    // The same session read again keeps its letter.
    e.naming.sessionCounter = 1;
    ASSERT_EQ(StartRecorded(e, nextDay, entry), 0);
    EXPECT_EQ(entry.sessionLetter, 'B');
    // A new download starts the letters again.
    unsigned char open[2];
    // Building the command also resets the letters: the session below gets 'A' again although
    // others of that day were named before.
    BuildOpenSessionCommand(e, 0, open);
    EXPECT_EQ(open[0], 2);
    EXPECT_EQ(open[1], 0);
    ASSERT_EQ(StartRecorded(e, unlettered, entry), 0);
    EXPECT_EQ(entry.sessionLetter, 'A');
}

TEST(SessionStart, HeaderFailures) {
    EngineFixture fixture(kReceiverKXvi);
    DownloadEngine& e = fixture.Engine();
    FileEntry entry{};
    Bytes record = DirectoryRecord(RecordedSession(), 0x9000);
    // Changes one bit in the last byte of the 80-byte record, so the check no longer agrees.
    record[79] ^= 1;
    EXPECT_EQ(DecodeSessionHeader(e, record.data(), 80, 1, entry), kAnswerChecksum);
    // Built afresh, because the record above is damaged and would fail the check before its start
    // is looked at.
    record = DirectoryRecord(RecordedSession(), 0x9000);
    EXPECT_EQ(DecodeSessionHeader(e, record.data(), 80, 0, entry), kAnswerTransferFault);  // not at f0 / 2
    RecordedSession empty;
    empty.lengthWords = 0;
    record = DirectoryRecord(empty, 0x9000);
    EXPECT_EQ(DecodeSessionHeader(e, record.data(), 80, 1, entry), kAnswerTransferFault);
    // None of the three refused headers may leave an output name behind, since a later piece would
    // otherwise go to a file of a session that was never opened.
    EXPECT_EQ(e.outputNames[kOutputB][0], '\0');  // nothing named
}

TEST(SessionStart, ForbiddenNameCharactersBecomeUnderscores) {
    // Covers the characters that Windows forbids in file names and, with the last three, control
    // characters.
    for (char c : std::string("\\/:*?\"<>|\x01\x1f\x7f")) EXPECT_EQ(FileNameSafe(c), '_') << int(c);
    // One character is replaced by one, and blanks and dots are kept, so the fixed positions
    // within a name do not move.
    for (char c : std::string("AZaz09._-~ ")) EXPECT_EQ(FileNameSafe(c), c);
}

TEST(SessionStart, EditedEntryReturnsItsSiteInformationAsOnePiece) {
    EngineFixture fixture(kReceiverKXvi);
    DownloadEngine& e = fixture.Engine();
    FileEntry entry;
    ASSERT_EQ(StartRecorded(e, RecordedSession(), entry), 0);
    ResetOutputModes(e.outputs);
    FormatSiteInformation(e);
    // Only the caller's entry is edited; the text already formatted in the engine still says
    // "KLM".
    std::strcpy(entry.operatorCode, "JKL");
    OutputDescriptor piece;
    std::memset(&piece, 0, sizeof piece);
    // The call names no engine and works on the one the fixture has loaded. The edited entry is
    // turned into a complete S piece, returned directly and not through the serving of pending
    // outputs.
    ASSERT_EQ(SetFileInfo(0, 0, &entry, &piece), 0);
    EXPECT_STREQ(piece.name, "SPT01A02.233");
    EXPECT_EQ(piece.openMode, kOpenCreate);
    std::string text = Data(piece);
    EXPECT_NE(text.find("PT01    3000 1180   302400    A  017 203 0514 JKL north pillar"), std::string::npos) << text;

    // Before any session was decoded the header values come from the entry.
    EngineFixture fresh(kReceiverQXvi);
    FileEntry listed{};
    // With no decoded header, the site "PT02" and the letter 'C' are taken out of this name.
    std::strcpy(listed.outputBaseName, "PT02C02.233");
    std::strcpy(listed.sizeText, "   3000");
    std::strcpy(listed.dateText, "08/21/02");
    std::memcpy(listed.sessionType, WENDEL32_TYPE_GEODETIC, 8);
    ASSERT_EQ(SetFileInfo(0, 0, &listed, &piece), 0);
    EXPECT_STREQ(piece.name, "SPT02C02.233");
    // Week and time are unknown and print as 0. The ten blanks hold the letter's spacing and the
    // empty receiver and antenna columns, the twenty the empty operator and code columns. Month
    // and day, 0821, come from the date text.
    const std::string line = "PT02    3000    0        0    C" + std::string(10, ' ') + "0821" + std::string(20, ' ') +
                             "GEODETIC\r\n";
    EXPECT_NE(Data(piece).find(line), std::string::npos) << Data(piece);
}
