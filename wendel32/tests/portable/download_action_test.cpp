// Action 5, download and convert, for every receiver family: the step
// counts, live runs through the receiver simulators and local runs from
// folders, up to the point where a family's record decoder takes over
// ("unsupported data", 22, until its records are read), with the session's
// names and S piece written on the way.
#include "action_machine.h"
#include "block_stream_receiver_simulator.h"
#include "current_directory.h"
#include "engine_fixture.h"
#include "local_conversion_runner.h"
#include "local_folder_list.h"
#include "memory_read_receiver_simulator.h"
#include "output_names.h"
#include "session_files_receiver_simulator.h"
#include "step_runner.h"
#include "sub_file_entry.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the download action live against receiver simulators and locally on files in a folder, then
// compares transcripts, commands heard, reads made and files written. The engine works from its
// file table, so a test first fills that table by running the list actions, by listing a folder or
// through the engine fixture, whose entries are then edited in place. The output folder is set
// before a session or file is downloaded, and the action gets the table index of the entry. Step
// counts and single commands are checked directly, without a simulator.
RunOptions Download() {
    RunOptions options;
    options.quiet = false;
    return options;
}

// A session start 1234 x 100,000 + day 3 x 10,000 + 10:25 as the block
// receivers pack it: Tuesday 2003-09-02, day of year 245.
constexpr int32_t kPackedStart = 1234 * 100000 + 3 * 10000 + 1025;

// Views a slot of the engine's sub-file table as its entry type and returns a reference into the
// table, so a test's edits are what the next engine call sees. The index has to name an existing
// slot.
SubFileEntry& SubFilesOf(DownloadEngine& engine, int index) {
    return *reinterpret_cast<SubFileEntry*>(engine.subFiles.At(index));
}

// Returns the table entry itself, not a copy; the pointer is dereferenced unchecked, so the index
// has to lie within the table.
FileEntry& EntryOf(DownloadEngine& engine, int index) { return *TableEntry(engine, index); }

// A text shorter than the head compares unequal, so short transcript lines need no length check
// first.
bool StartsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

}  // namespace

// Live and local counts differ because a local run has no transfers to ask for. For the NanoJ a
// "TOLVAR 2" session takes two steps more than a geodetic one, both live (12 against 10) and local
// (8 against 6).
TEST(DownloadAction, StepCountsOfEveryFamily) {
    struct Case {
        int hostType;
        int index;                // 0 session, 1 plain file, 2 almanac, 3 photogrammetry or ionosphere
        const char* sessionType;  // for entry 0
        int live, local;
    };
    const Case cases[] = {
        {kReceiverKXvi, 0, WENDEL32_TYPE_GEODETIC, 4, 2},  {kReceiverKXvi, 2, nullptr, 1, 1},
        {kReceiverKXvi, 3, nullptr, 4, 2},                 {kReceiverQXvi, 0, WENDEL32_TYPE_GEODETIC, 3, 2},
        {kReceiverQXxviii, 2, nullptr, 1, 1},              {kReceiverJ22, 0, WENDEL32_TYPE_GEODETIC, 2, 2},
        {kReceiverJ22, 2, nullptr, 1, 1},                  {kReceiverNanoJ, 0, WENDEL32_TYPE_GEODETIC, 10, 6},
        {kReceiverNanoJ, 0, WENDEL32_TYPE_TOLVAR2, 12, 8}, {kReceiverJTop, 0, WENDEL32_TYPE_TOLVAR4, 12, 8},
        {kReceiverNanoJ, 1, nullptr, 2, 1},                {kReceiverRov250, 0, WENDEL32_TYPE_GEODETIC, 11, 6},
        {kReceiverRov250, 2, nullptr, 2, 2},               {kReceiverArvena, 2, nullptr, 2, 2},
        {kReceiverArvena, 3, nullptr, 1, 1},               {kReceiverEv36, 0, WENDEL32_TYPE_TOLVAR2, 12, 8},
        {kReceiverWristPc, 1, nullptr, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hostType) + " entry " + std::to_string(c.index));
        // A new fixture for each case, so that the session type written into entry 0 does not
        // carry over to the next receiver.
        EngineFixture fixture(c.hostType);
        // Copies exactly eight bytes, so a type constant used in the table must be at least that
        // long, counting its terminator.
        if (c.sessionType) std::memcpy(EntryOf(fixture.Engine(), 0).sessionType, c.sessionType, 8);
        // Starts at -1, so a count the call did not write cannot pass for a real one.
        int steps = -1;
        EXPECT_EQ(GetActionStepsNumber(kActionDownload, &steps, nullptr, c.index, 0), 0);
        EXPECT_EQ(steps, c.live);
        // The last argument selects the local run; the entry and its session type stay the same.
        EXPECT_EQ(GetActionStepsNumber(kActionDownload, &steps, nullptr, c.index, 1), 0);
        EXPECT_EQ(steps, c.local);
    }
    // A directory of the listing receivers has nothing to download.
    EngineFixture fixture(kReceiverNanoJ);
    // The empty output name is what marks the entry as having nothing to download; the step count
    // is then 0 and the call reports a bad action.
    EntryOf(fixture.Engine(), 1).outputBaseName[0] = '\0';
    int steps = -1;
    EXPECT_EQ(GetActionStepsNumber(kActionDownload, &steps, nullptr, 1, 0), kAnswerBadAction);
    EXPECT_EQ(steps, 0);
    // The text lists the result code, command, command length, prefix and mode, in that order. An
    // entry without a download and an index beyond the table get the same refusal.
    EXPECT_EQ(EngineFixture::Command(kActionDownload, 0, 1), "13 \"\" -1 \"\" -2");
    EXPECT_EQ(EngineFixture::Command(kActionDownload, 0, 9), "13 \"\" -1 \"\" -2");  // beyond the table
}

namespace {

// The default truth already brings one session, which becomes entry 0. The session added here
// becomes entry 1, and the almanac follows both in the list.
ReceiverTruth MemoryTruth() {
    ReceiverTruth truth;
    truth.code = "KA";
    truth.optionDigits = "30";
    truth.firmware = "6B";
    truth.options = "A12";
    truth.channel = "08";
    truth.modelText = "XVI 0188-2203";
    RecordedSession hostile;
    hostile.site = "a\\/:";  // a site name that would leave the output folder
    hostile.letter = 'B';
    hostile.lengthWords = 300;
    truth.sessions.push_back(hostile);
    return truth;
}

// Fills the engine's table the way a host would: the file list first, then one entry query for
// each of the two sessions. A download by index depends on both. The checks are non-fatal because
// GoogleTest's fatal ones can't be used in a constructor.
struct MemoryDownload {
    MemoryDownload() : receiver(MemoryTruth()), runner(receiver, dir.Dir()) {
        SetReceiverType(kReceiverKXvi);
        SetOutputDir(dir.Dir().c_str());
        unsigned char count[4] = {};
        EXPECT_EQ(runner.Run(kActionFileList, 0, nullptr, count), 0) << runner.TranscriptText();
        for (int i = 0; i < 2; ++i) {
            FileEntry entry;
            EXPECT_EQ(runner.Run(kActionFileEntry, i, nullptr, &entry), 0) << runner.TranscriptText();
        }
    }
    ScratchDir dir;
    LoadedEngine engine;
    MemoryReadReceiverSimulator receiver;
    StepRunner runner;
};

}  // namespace

TEST(DownloadMemoryRead, LiveSessionOpensReadsAndHandsTheWordsToTheDecoder) {
    MemoryDownload run;
    // The listing in the constructor has already read from the receiver and written transcript
    // lines, so both are counted here and the checks below look only at what the download adds.
    const std::size_t readsBefore = run.receiver.Reads().size();
    const std::size_t lines = run.runner.Transcript().size();
    // The simulator's pattern words decode as stray words and failed records.
    EXPECT_EQ(run.runner.Run(kActionDownload, 0, nullptr, nullptr, Download()), 0);
    EXPECT_TRUE(run.receiver.Faults().empty());
    const std::vector<std::string> t(run.runner.Transcript().begin() + static_cast<long>(lines),
                                     run.runner.Transcript().end());
    // Fatal, because the lines are indexed below.
    ASSERT_GT(t.size(), 5u);
    EXPECT_EQ(t[0], "A5 steps 4 -> 0");
    EXPECT_TRUE(StartsWith(t[1], "A5 S0 send \"\\x02\" mode 1 prefix \"\\x02\"")) << t[1];
    // The name is 'S', the site PT01, the session letter A, the two-digit year and the day of the
    // year. Week 1180 plus 302,400 seconds (three and a half days) is noon on 21 August 2002, day
    // 233.
    EXPECT_NE(t[2].find("-> 0 piece SPT01A02.233 mode 0"), std::string::npos) << t[2];
    EXPECT_TRUE(StartsWith(t[3], "A5 S2 send \"\\x04\"")) << t[3];
    EXPECT_TRUE(StartsWith(t[4], "A5 S3 send")) << t[4];
    // The session's first words, 128 at the slow link's speed, then the
    // rest of its 1,500 words.
    ASSERT_EQ(run.receiver.Reads().size(), readsBefore + 12);
    EXPECT_EQ(run.receiver.Reads()[readsBefore].wordAddress, static_cast<uint32_t>(run.receiver.SessionStartWord(0)));
    EXPECT_EQ(run.receiver.Reads()[readsBefore].wordCount, 128);
    EXPECT_EQ(run.receiver.Reads().back().wordCount, 1500 - 11 * 128);
    EXPECT_DOUBLE_EQ(GetPercentage(), 100.0);
    std::string s = ReadText(run.dir.Path("SPT01A02.233"));
    EXPECT_TRUE(StartsWith(s, "************ SITE INFORMATION")) << s;
    // The 3000 is the session length in bytes, two for each of its 1,500 words.
    EXPECT_NE(s.find("PT01    3000 1180   302400    A  017 203 0514 KLM"), std::string::npos) << s;
    char model[32], nav[8];
    GetReceiverInfo(model, nav);
}

TEST(DownloadMemoryRead, HostileSiteNameStaysInsideTheOutputFolder) {
    MemoryDownload run;
    // The backslash, the slash and the colon of the site name each become an underscore, so the
    // name holds no path separator or drive mark and the piece lands directly in the output
    // folder.
    EXPECT_EQ(run.runner.Run(kActionDownload, 1, nullptr, nullptr, Download()), 0);
    EXPECT_TRUE(FileExists(run.dir.Path("Sa___B02.233")));
    FileEntry entry;
    GetFileInfo(1, 1, &entry);
    // The table keeps the cleaned name as well, without the leading 'S' that marks the piece.
    EXPECT_STREQ(entry.outputBaseName, "a___B02.233");
}

TEST(DownloadMemoryRead, LocalSessionFromTheMemoryDump) {
    ScratchDir out;
    MemoryDownload run;
    // The live dump leaves its file in the run's folder, which then serves as the source of the
    // local conversion.
    ASSERT_EQ(run.runner.Run(kActionMemoryDump, 0, nullptr, nullptr, Download()), 0);
    LoadedEngine reloaded;
    // The list line names the dump without a folder, so the source has to be the current directory
    // before it is listed.
    InDirectory inSource(run.dir.Dir());
    LocalListResult list = ListLocalFolder({LocalListLine("ramdump.hos", 65686)});
    ASSERT_EQ(list.count, 3);  // two sessions and the almanac
    // A separate output folder, so the piece checked below can only come from the local conversion
    // and not from the live run's folder.
    SetOutputDir(out.Dir().c_str());
    LocalConversion local = RunLocalConversion(0, out.Dir());
    EXPECT_EQ(local.result, 0);
    ASSERT_GE(local.transcript.size(), 2u);
    // The dump gives the same piece name as the live download of this session.
    EXPECT_EQ(local.transcript[0], "S0 -> 0 SPT01A02.233 mode 0");
    EXPECT_TRUE(StartsWith(ReadText(out.Path("SPT01A02.233")), "************ SITE INFORMATION"));
}

TEST(DownloadBlockStream, LiveSessionWithABlockAskedTwice) {
    ScratchDir dir;
    EngineFixture fixture(kReceiverQXvi);
    SetOutputDir(dir.Dir().c_str());
    // 2,560 bytes with the header: five blocks of the session.
    BlockStreamReceiverSimulator receiver(2560 - 70, 0, kPackedStart, false);
    // Counted from 0: the third block arrives damaged, which is the third exchange in the list
    // below.
    receiver.corruptBlock = 2;
    StepRunner runner(receiver, dir.Dir());
    // The filler bytes hold no record: the stream skips them and the action
    // ends without a failure.
    EXPECT_LE(runner.Run(kActionDownload, 0, nullptr, nullptr, Download()), kAnswerSkippedRecord);
    EXPECT_TRUE(receiver.Faults().empty());
    EXPECT_EQ(receiver.Heard(), std::vector<std::string>{"PBVNS,DWL,0"});
    // 2,490 bytes and the 70 of the header make 2,560, exactly five blocks of 512.
    EXPECT_EQ(receiver.BlocksSent(), 6);  // the corrupted block once more
    std::vector<std::string> blockSteps;
    for (const std::string& line : runner.Transcript()) {
        if (!StartsWith(line, "A5 S2 send") || line.find(" -> ") == std::string::npos) continue;
        std::size_t end = line.find(" mode ");
        if (end == std::string::npos) end = line.find(" -> ");
        // Keeps the sent byte and the final result and drops the mode and the answer between them,
        // so the comparison does not depend on the block contents.
        blockSteps.push_back(line.substr(0, end) + line.substr(line.rfind(" -> ")));
    }
    // An ACK (0x06) asks for the next block. The damaged block gives 1 instead of 2, and the
    // following request is a NAK (0x15), which brings the same block again.
    const std::vector<std::string> expected = {
        "A5 S2 send \"\\x06\" -> 2", "A5 S2 send \"\\x06\" -> 2", "A5 S2 send \"\\x06\" -> 1",
        "A5 S2 send \"\\x15\" -> 2", "A5 S2 send \"\\x06\" -> 2", "A5 S2 send \"\\x06\" -> 2"};
    EXPECT_EQ(blockSteps, expected);
    EXPECT_DOUBLE_EQ(GetPercentage(), 100.0);
    std::string s = ReadText(dir.Path("SSITEA03.245"));
    // Day 3 at 10:25, with Sunday as day 1, is 2 x 86,400 + 10 x 3,600 + 25 x 60 = 210,300 seconds
    // of week 1234.
    EXPECT_NE(s.find("SITE    2560 1234   210300    A  042 117 0812 OPR comment text."), std::string::npos) << s;
}

TEST(DownloadBlockStream, YmodemSessionFileIsReadThenRemoved) {
    ScratchDir dir;
    EngineFixture fixture(kReceiverJ22);
    // The listed size has to agree with the simulator's file: 2,490 bytes plus the 70-byte header.
    std::strcpy(EntryOf(fixture.Engine(), 0).sizeText, "   2560");
    SetOutputDir(dir.Dir().c_str());
    BlockStreamReceiverSimulator receiver(2560 - 70, 0, kPackedStart, true);
    StepRunner runner(receiver, dir.Dir());
    EXPECT_EQ(runner.Run(kActionDownload, 0, nullptr, nullptr, Download()), 0);
    EXPECT_EQ(receiver.Heard(), std::vector<std::string>{"PBVNS,FIL,DOWNLOAD,/sdp/12,YMODEM"});
    // One step receives the whole file, and its repeated analysis passes are recorded on the same
    // transcript line.
    const std::string transfer = runner.Transcript().back();
    // The header pass asks for more (1), then the parts are read and handed
    // to the record stream until the file ends (0).
    EXPECT_NE(transfer.find("| pass 1 -> 1 piece SSITEA03.245 mode 0 479 bytes | pass 2 -> 1 | pass 3 -> 1 | "),
              std::string::npos)
        << transfer;
    // The line also holds the results of earlier passes, so only its last four characters tell how
    // the transfer ended.
    EXPECT_EQ(transfer.substr(transfer.size() - 4), "-> 0") << transfer;
    EXPECT_TRUE(FileExists(dir.Path("SSITEA03.245")));
    // The received session file is only an intermediate: once its records are read it is gone from
    // the output folder, while the S piece stays.
    EXPECT_FALSE(FileExists(dir.Path("12")));
}

TEST(DownloadBlockStream, LocalDumpAndSessionFilesAreReadAndKept) {
    struct Case {
        const char* name;
        int hostType;
        bool littleEndian;
        long skip;  // the identification copy before a dump's header
    };
    for (const Case& c : {Case{"3.GXX", kReceiverQXxviii, false, 20}, Case{"12", kReceiverJ22, true, 0}}) {
        SCOPED_TRACE(c.name);
        ScratchDir source, out;
        LoadedEngine engine;
        BlockStreamReceiverSimulator receiver(2560 - 70, 0, kPackedStart, c.littleEndian);
        // For the dump, 20 filler bytes stand before the session, so the header is only found if
        // the reader skips them; the plain session file starts with its header at once.
        Bytes file(static_cast<std::size_t>(c.skip), 'i');
        const Bytes session = receiver.SessionFile();
        file.insert(file.end(), session.begin(), session.end());
        WriteBytes(source.Path(c.name), file);
        InDirectory inSource(source.Dir());
        ASSERT_EQ(ListLocalFolder({LocalListLine(c.name, static_cast<long>(file.size()))}).count, 1);
        // No receiver type was set in this test, so the type has to come from listing the file.
        EXPECT_EQ(GetReceiverType(), c.hostType);
        SetOutputDir(out.Dir().c_str());
        LocalConversion run = RunLocalConversion(0, out.Dir());
        EXPECT_EQ(run.result, 0);
        ASSERT_GE(run.transcript.size(), 2u);
        EXPECT_EQ(run.transcript[0], "S0 -> 0 SSITEA03.245 mode 0");
        EXPECT_EQ(run.transcript.back(), "S1 -> 0");
        // A local source belongs to the user and must survive the conversion, unlike the received
        // copy of the live run.
        EXPECT_TRUE(FileExists(source.Path(c.name)));
    }
}

namespace {

// The runner takes the receiver and the folder, so both are declared before it. The fixture is
// built before the constructor body, so the output folder is set on an engine that already has its
// type and table.
struct FileDownload {
    explicit FileDownload(int hostType) : fixture(hostType), runner(receiver, dir.Dir()) {
        SetOutputDir(dir.Dir().c_str());
    }
    ScratchDir dir;
    EngineFixture fixture;
    SessionFilesReceiverSimulator receiver{ReceiverTruth()};
    StepRunner runner;
};

}  // namespace

TEST(DownloadSessionFiles, PlainFileIsReceivedUnchanged) {
    FileDownload run(kReceiverNanoJ);
    // The listed size equals the 11 characters of the content below. XMODEM itself carries no file
    // length, and this number comes back as the last value of the receive command.
    std::strcpy(EntryOf(run.fixture.Engine(), 1).sizeText, "     11");
    run.receiver.contents["NOTES.TXT"] = "hello notes";
    EXPECT_EQ(run.runner.Run(kActionDownload, 1, nullptr, nullptr, Download()), 0) << run.runner.TranscriptText();
    EXPECT_EQ(run.receiver.Heard(), std::vector<std::string>{"PBVNS,FIL,DOWNLOAD,NOTES.TXT,XMODEM"});
    EXPECT_EQ(ReadText(run.dir.Path("NOTES.TXT")), "hello notes");
    EXPECT_EQ(EngineFixture::Command(kActionDownload, 1, 1), "5 \"NOTES.TXT\" 100 \"\" 11");
}

TEST(DownloadSessionFiles, SessionSubFilesInOrder) {
    {
        // Kind 'R' without a header file stops at once.
        FileDownload run(kReceiverEv36);
        // Without a header name a session of this kind ends before a download is requested, which
        // the empty list of heard commands confirms.
        SubFilesOf(run.fixture.Engine(), 0).headerName[0] = '\0';
        EXPECT_EQ(run.runner.Run(kActionDownload, 0, nullptr, nullptr, Download()), kAnswerNoHeaderFile)
            << run.runner.TranscriptText();
        EXPECT_TRUE(run.receiver.Heard().empty());
    }
    {
        // A 'U' session needs none: the ephemeris file is the first received
        // and goes to its decoder.
        FileDownload run(kReceiverNanoJ);
        SubFileEntry& sub = SubFilesOf(run.fixture.Engine(), 0);
        sub.headerName[0] = '\0';
        // The first letter of the measurement file's name is the session kind, so changing this
        // one character changes which rules apply.
        sub.measurementName[0] = 'U';
        sub.ephemerisSize = 300;
        sub.totalSize = 1200;
        EXPECT_EQ(run.runner.Run(kActionDownload, 0, nullptr, nullptr, Download()), 0)
            << run.runner.TranscriptText();
        // The two header steps are skipped, which makes the ephemeris file the first one the
        // receiver sends; at() throws instead of reading past the end if nothing was sent.
        EXPECT_EQ(run.receiver.sent.at(0), "E0412A06.006");
        EXPECT_EQ(run.runner.Transcript()[1], "A5 S0 skip -> 0");
        EXPECT_EQ(run.runner.Transcript()[2], "A5 S1 skip -> 0");
        // Step 3 receives the ephemeris file, and its last value is the ephemeris size set above.
        EXPECT_EQ(EngineFixture::Command(kActionDownload, 3, 0), "5 \"E0412A06.006\" 50 \"\" 300");
    }
    {
        // A download sentence without its acknowledgement.
        FileDownload run(kReceiverNanoJ);
        SubFilesOf(run.fixture.Engine(), 0).measurementName[0] = 'V';  // 'R' and 'U' are not checked
        // Only this file is refused, and that is enough to end the whole run.
        run.receiver.refuseDownload = {"Y0412A06.006"};
        EXPECT_EQ(run.runner.Run(kActionDownload, 0, nullptr, nullptr, Download()), kAnswerNoDownloadAck)
            << run.runner.TranscriptText();
    }
    {
        // The commands of a "TOLVAR 2" session skip the ephemeris and the
        // measurement file.
        EngineFixture fixture(kReceiverNanoJ);
        std::memcpy(EntryOf(fixture.Engine(), 0).sessionType, WENDEL32_TYPE_TOLVAR2, 8);
        // A size other than 0 shows that the measurement file is skipped because of the session
        // type and not because it is empty.
        SubFilesOf(fixture.Engine(), 0).measurementSize = 500;
        EXPECT_EQ(EngineFixture::Command(kActionDownload, 2, 0), "3 \"\" -1 \"\" -2");
        EXPECT_EQ(EngineFixture::Command(kActionDownload, 3, 0), "3 \"\" -1 \"\" -2");
        EXPECT_EQ(EngineFixture::Command(kActionDownload, 9, 0), "3 \"\" -1 \"\" -2");
        // Step 10 is the first of the checked steps that sends something: the request for the W
        // file, waiting for the general "$PBVNR," prefix.
        EXPECT_EQ(EngineFixture::Command(kActionDownload, 10, 0),
                  "0 \"$PBVNS,FIL,DOWNLOAD,W0412A06.006,XMODEM\\r\\n\" -1 \"$PBVNR,\" -2");
    }
}

TEST(DownloadSessionFiles, LocalFilesAreNamedForCopyingByTheirWholeNames) {
    ScratchDir source, out;
    EngineFixture fixture(kReceiverNanoJ);
    const std::string longName = "SURVEY_NOTES_2003.TXT";
    // The copy goes by the receiver's file name, not by the output base name, so the 21 characters
    // have to survive unshortened.
    std::strcpy(EntryOf(fixture.Engine(), 1).receiverFileName, longName.c_str());
    WriteText(source.Path(longName), "notes");
    InDirectory inSource(source.Dir());
    SetOutputDir(out.Dir().c_str());
    LocalConversion plain = RunLocalConversion(1, out.Dir());
    // The engine does not copy the file itself: it answers with the copy code, and the conversion
    // runner acts as the host and copies.
    EXPECT_EQ(plain.result, kAnswerCopyLocal);
    EXPECT_EQ(plain.copied, std::vector<std::string>{longName});
    EXPECT_EQ(ReadText(out.Path(longName)), "notes");

    // A session without its header file: named from the list; 'M' and 'D'
    // copied unchanged.
    SubFilesOf(fixture.Engine(), 0).headerName[0] = '\0';
    OutputDescriptor piece;
    std::memset(&piece, 0, sizeof piece);
    // With no header to read, step 0 still succeeds and takes the S name from the listed session,
    // so the later pieces have their names.
    EXPECT_EQ(EngineFixture::Analyze(kActionDownload, 0, "", &piece, 0, 1), 0);
    EXPECT_STREQ(fixture.Engine().outputNames[kOutputS], "S0412A06.006");
    // Local steps are numbered differently from live ones: steps 2 and 3 name the 'M' and 'D'
    // files, while live step 3 receives the ephemeris file.
    EXPECT_EQ(EngineFixture::Analyze(kActionDownload, 2, "", &piece, 0, 1), kAnswerCopyLocal);
    EXPECT_STREQ(piece.name, "M0412A06.006");
    EXPECT_EQ(EngineFixture::Analyze(kActionDownload, 3, "", &piece, 0, 1), kAnswerCopyLocal);
    EXPECT_STREQ(piece.name, "D0412A06.006");
}

TEST(DownloadAction, AlmanacEntriesWithoutAStoredAlmanacEnd30) {
    for (int type : {kReceiverKXvi, kReceiverQXvi, kReceiverJ22}) {
        EngineFixture fixture(type);
        // The command step has nothing to send and is skipped; it is the analysis after it that
        // reports the absent almanac.
        EXPECT_EQ(EngineFixture::Command(kActionDownload, 0, 2), "3 \"\" -1 \"\" -2") << type;
        EXPECT_EQ(EngineFixture::Analyze(kActionDownload, 0, "", nullptr, 2), kAnswerNoAlmanac) << type;
    }
    // The handheld's almanac query: nothing received.
    EngineFixture handheld(kReceiverRov250);
    // The query goes out with mode 0, so no answer is awaited in this step; the next step collects
    // it, and an empty answer there ends the action the same way.
    EXPECT_EQ(EngineFixture::Command(kActionDownload, 0, 2), "0 \"$PSNKCMD,ALM\\r\\n\" -1 \"\" 0");
    EXPECT_EQ(EngineFixture::Command(kActionDownload, 1, 2), "4 \"\" 100 \"\" 2240");
    EXPECT_EQ(EngineFixture::Analyze(kActionDownload, 1, "", nullptr, 2), kAnswerNoAlmanac);
}
