// A session of a block-protocol receiver downloaded live through the
// simulated link, block by block with ACK and NAK, gives the same files as
// its ".gxx" dump read back as a local source, by the same engine and by
// another that knows only the file; a YMODEM receiver's session file gives
// the same files received live as read from the PC folder; local session
// files cut short fail.
#include "bfile_reader.h"
#include "block_protocol_receiver_simulator.h"
#include "current_directory.h"
#include "download_engine.h"
#include "engine_fixture.h"
#include "folder_files.h"
#include "loaded_engine.h"
#include "local_conversion_runner.h"
#include "local_folder_list.h"
#include "step_runner.h"
#include "stream_decode_run.h"
#include "stream_sky_session.h"
#include "test_files.h"
#include "ymodem_receiver_simulator.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

constexpr int kQXvi = 10;  // host types
constexpr int kJ22 = 18;

ReceiverTruth QReceiver() {
    ReceiverTruth truth;
    truth.code = "Q1";
    truth.optionDigits = "30";
    truth.firmware = "QA10";
    return truth;
}

// The last lines of a run's transcript, each cut to 200 characters.
std::string Tail(const StepRunner& run) {
    const std::vector<std::string>& lines = run.Transcript();
    std::string tail;
    for (std::size_t i = lines.size() > 6 ? lines.size() - 6 : 0; i < lines.size(); ++i)
        tail += lines[i].substr(0, 200) + "\n";
    return tail;
}

// A download or dump ends with the send-only "E" after its last block: the
// step's last analysis answered 2, no error.
bool Completed(int result) { return result == 0 || result == kAnswerRepeat; }

// The destination folder as the engine keeps it (the program's own folder
// separator, which the native build's paths do not use).
void SetDestination(DownloadEngine& engine, const std::string& dir) {
    std::snprintf(engine.outputDir, sizeof engine.outputDir, "%s", dir.c_str());
}

// Action 5 played in local mode as the program plays it for a PC folder
// (`source`, the current directory meanwhile): every step analysed, the
// file steps again and again until they end; pieces into `destination`.
int RunLocalDownload(DownloadEngine& engine, const std::string& source, const std::string& destination) {
    SetDestination(engine, destination);
    InDirectory folder(source);
    if (!folder.Entered()) return kAnswerUnusable;
    engine.localMode = true;  // as the local list of action 1 leaves it
    const int steps = 2;
    int result = kAnswerBadAction;
    for (int step = 0; step < steps; ++step) {
        for (int pass = 0; pass < 100000; ++pass) {
            OutputDescriptor piece;
            std::memset(&piece, 0, sizeof piece);
            result = AnalyzeResponse(kActionDownload, step, "", 0, &piece, nullptr, 0, 1);
            if (piece.length > 0) WriteOutputPiece(TheEngine()->outputDir, piece);
            if (result != kAnswerLoop && result != kAnswerRepeat && result != kAnswerSkippedRecord) break;
        }
        if (result > 11) return result;
    }
    return result;
}

}  // namespace

TEST(StreamDownload, LiveDownloadEqualsItsDumpReadLocally) {
    PcClockYearScope clock(kSkyPcClockYear);
    EngineFixture fixture(kQXvi);
    DownloadEngine& engine = fixture.Engine();
    IdentifyReceiver(engine, QReceiver());

    const Bytes stream = SkySessionStream();
    BlockSession session{SessionHeaderBytes(static_cast<int32_t>(70 + stream.size()), 0, kSkySessionPackedStart),
                         stream};
    BlockProtocolReceiverSimulator receiver(QReceiver(), {session});
    receiver.breakOnce = {2, 7};

    ScratchDir live;
    SetDestination(engine, live.Dir());
    RunOptions download;
    download.quiet = false;
    StepRunner liveRun(receiver, live.Dir());
    EXPECT_TRUE(Completed(liveRun.Run(kActionDownload, 0, nullptr, nullptr, download))) << Tail(liveRun);
    EXPECT_TRUE(receiver.Faults().empty()) << receiver.Faults().front();
    EXPECT_TRUE(receiver.Ended());
    EXPECT_EQ(liveRun.SkippedRecords(), 0);

    ScratchDir dump;
    SetDestination(engine, dump.Dir());
    StepRunner dumpRun(receiver, dump.Dir());
    EXPECT_TRUE(Completed(dumpRun.Run(kActionMemoryDump, 0, nullptr, nullptr, download))) << Tail(dumpRun);
    ASSERT_GT(ReadText(dump.Path("0.gxx")).size(), 90u + stream.size());

    // The dump as the local source of the same entry.
    std::strcpy(reinterpret_cast<FileEntry*>(engine.files.At(0))->receiverFileName, "0.gxx");
    ScratchDir local;
    EXPECT_EQ(RunLocalDownload(engine, dump.Dir(), local.Dir()), 0);
    const char* base = engine.outputNames[0] + 1;
    int files = 0;
    for (char letter : {'B', 'E', 'S', 'D', 'P'}) {
        const std::string name = letter + std::string(base);
        const std::string made = ReadText(live.Path(name));
        EXPECT_FALSE(made.empty()) << name;
        EXPECT_EQ(ReadText(local.Path(name)), made) << name;
        files += !made.empty();
    }
    EXPECT_EQ(files, 5);
}

// Runs after the block-protocol download in this process, whose session
// carried the same ephemerides: the live file must still hold them.
TEST(StreamDownload, YmodemSessionFileLiveAndLocal) {
    PcClockYearScope clock(kSkyPcClockYear);
    EngineFixture fixture(kJ22);
    DownloadEngine& engine = fixture.Engine();
    ReceiverTruth truth = QReceiver();
    truth.code = "9J";
    IdentifyReceiver(engine, truth);

    SkySessionOptions options;
    options.littleEndian = true;
    options.dataModeByte = false;
    const Bytes stream = SkySessionStream(options);
    Bytes file = SessionHeaderBytes(static_cast<int32_t>(70 + stream.size()), 0, kSkySessionPackedStart, true);
    file.insert(file.end(), stream.begin(), stream.end());
    const std::string name = reinterpret_cast<FileEntry*>(engine.files.At(0))->receiverFileName;
    YmodemReceiverSimulator receiver(truth, {{name, file}});

    ScratchDir live;
    SetDestination(engine, live.Dir());
    RunOptions download;
    download.quiet = false;
    StepRunner liveRun(receiver, live.Dir());
    EXPECT_EQ(liveRun.Run(kActionDownload, 0, nullptr, nullptr, download), 0) << Tail(liveRun);
    EXPECT_TRUE(receiver.Faults().empty()) << receiver.Faults().front();
    EXPECT_FALSE(std::ifstream(live.Path(name)).good());  // the received file is deleted after reading

    ScratchDir folder, local;
    WriteBytes(folder.Path(name), file);
    EXPECT_EQ(RunLocalDownload(engine, folder.Dir(), local.Dir()), 0);
    const char* base = engine.outputNames[0] + 1;
    for (char letter : {'B', 'E', 'S', 'D', 'P'}) {
        const std::string output = letter + std::string(base);
        const std::string made = ReadText(live.Path(output));
        EXPECT_FALSE(made.empty()) << output;
        EXPECT_EQ(ReadText(local.Path(output)), made) << output;
    }
}

namespace {

// The session fields an entry shows, as one comparable line.
std::string SessionFields(const FileEntry& e) {
    char line[256];
    std::snprintf(line, sizeof line, "%s %c %s %s %s %s %.4f %.4f %d %d %d %d %d %d %.1f %.1f %s %s %.8s", e.site,
                  e.sessionLetter, e.receiverNumber, e.antennaNumber, e.operatorCode, e.comment,
                  e.antennaHeightBefore, e.antennaHeightAfter, e.dryTemperatureBefore, e.dryTemperatureAfter,
                  e.wetTemperatureBefore, e.wetTemperatureAfter, e.humidityBefore, e.humidityAfter,
                  e.pressureBefore, e.pressureAfter, e.dateText, e.timeText, e.sessionType);
    return line;
}

}  // namespace

// The program's way with a ".gxx" in a PC folder: another engine lists the
// folder, reads the entry (action 4) and converts it (action 5) knowing
// nothing of the receiver but what the file carries.
TEST(StreamDownload, GxxReopenedByAnotherEngineGivesTheLiveEntryAndFiles) {
    PcClockYearScope clock(kSkyPcClockYear);
    const Bytes stream = SkySessionStream();
    BlockSession session{SessionHeaderBytes(static_cast<int32_t>(70 + stream.size()), 0, kSkySessionPackedStart),
                         stream};
    BlockProtocolReceiverSimulator receiver(QReceiver(), {session});
    ScratchDir live, local;
    RunOptions loud;
    loud.quiet = false;
    FileEntry liveEntry;
    {
        LoadedEngine engine;
        ASSERT_EQ(SetReceiverType(kQXvi), 0);
        SetOutputDir(live.Dir().c_str());
        StepRunner run(receiver, live.Dir());
        unsigned char count[4] = {};
        ASSERT_EQ(run.Run(kActionFileList, 0, nullptr, count), 0) << run.TranscriptText();
        ASSERT_EQ(run.Run(kActionFileEntry, 0, nullptr, &liveEntry), 0) << run.TranscriptText();
        EXPECT_TRUE(Completed(run.Run(kActionDownload, 0, nullptr, nullptr, loud))) << Tail(run);
        EXPECT_TRUE(Completed(run.Run(kActionMemoryDump, 0, nullptr, nullptr, loud))) << Tail(run);
        EXPECT_TRUE(receiver.Faults().empty()) << receiver.Faults().front();
    }
    const long dumpBytes = static_cast<long>(ReadBytes(live.Path("0.gxx")).size());
    {
        LoadedEngine reloaded;
        InDirectory inSource(live.Dir());
        ASSERT_EQ(ListLocalFolder({LocalListLine("0.gxx", dumpBytes)}).count, 1);
        FileEntry entry;
        std::memset(&entry, 0, sizeof entry);
        ASSERT_EQ(AnalyzeResponse(kActionFileEntry, 0, nullptr, 0, &entry, nullptr, 0, 1), 0);
        EXPECT_EQ(SessionFields(entry), SessionFields(liveEntry));
        EXPECT_STREQ(entry.receiverFileName, "0.gxx");
        SetOutputDir(local.Dir().c_str());
        LocalConversion run = RunLocalConversion(0, local.Dir());
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.skippedRecords, 0);
    }
    FolderFiles liveFiles = FilesOf(live.Dir());
    liveFiles.erase("0.gxx");
    FolderFiles localFiles = FilesOf(local.Dir());
    int kinds = 0;
    for (const auto& file : liveFiles) {
        kinds += std::string("BESD").find(file.first[0]) != std::string::npos;
        EXPECT_TRUE(localFiles[file.first] == file.second) << file.first;
    }
    EXPECT_EQ(kinds, 4);
    EXPECT_EQ(localFiles.size(), liveFiles.size());
    for (const auto& file : liveFiles) {
        if (file.first[0] != 'B') continue;
        // The library's B-File check is this reader's status.
        BFileReader reader(local.Path(file.first).c_str());
        EXPECT_EQ(reader.Status(), 0);
        EXPECT_EQ(std::string(reader.Header().receiverType, 8), "Q-XVI P3");
    }
}

// A local session file that ends before the data its header announced (a
// copy cut short) fails with 21 in action 5; one that does not hold its
// header whole fails already in action 4. The whole file and one cut in
// the last part's padding, after the announced data, convert.
TEST(StreamDownload, CutLocalSessionFilesFailWith21) {
    PcClockYearScope clock(kSkyPcClockYear);
    const Bytes stream = SkySessionStream();
    const int32_t length = static_cast<int32_t>(70 + stream.size());
    const Bytes gxx = GxxDumpFile(QReceiver(), {SessionHeaderBytes(length, 0, kSkySessionPackedStart), stream});
    SkySessionOptions options;
    options.littleEndian = true;
    options.dataModeByte = false;
    const Bytes ymodemStream = SkySessionStream(options);
    Bytes numbered =
        SessionHeaderBytes(static_cast<int32_t>(70 + ymodemStream.size()), 0, kSkySessionPackedStart, true);
    numbered.insert(numbered.end(), ymodemStream.begin(), ymodemStream.end());
    const std::size_t dumpData = 20 + static_cast<std::size_t>(length);  // the copy, the header, the stream
    ASSERT_LT(dumpData, gxx.size());  // the last part is padded

    struct Case {
        const char* what;
        const char* name;
        const Bytes* file;
        std::size_t keep;  // bytes left
        int entryResult;
        int conversionResult;
    };
    const Case cases[] = {
        {"whole dump", "0.gxx", &gxx, gxx.size(), 0, 0},
        {"dump cut in the padding after its data", "0.gxx", &gxx, dumpData, 0, 0},
        {"dump cut inside the identification copy", "0.gxx", &gxx, 12, kAnswerTransferFault, kAnswerTransferFault},
        {"dump cut inside the session header", "0.gxx", &gxx, 20 + 40, kAnswerTransferFault, kAnswerTransferFault},
        {"dump cut inside a record", "0.gxx", &gxx, 90 + stream.size() / 2, 0, kAnswerTransferFault},
        {"dump cut at a part's end", "0.gxx", &gxx, 90 + 512, 0, kAnswerTransferFault},
        {"dump one byte short of its data", "0.gxx", &gxx, dumpData - 1, 0, kAnswerTransferFault},
        {"whole session file", "7", &numbered, numbered.size(), 0, 0},
        {"session file cut inside its header", "7", &numbered, 30, kAnswerTransferFault, kAnswerTransferFault},
        {"session file cut inside a record", "7", &numbered, 70 + ymodemStream.size() / 2, 0, kAnswerTransferFault},
        {"session file one byte short", "7", &numbered, numbered.size() - 1, 0, kAnswerTransferFault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir source, out;
        const Bytes cut(c.file->begin(), c.file->begin() + static_cast<long>(c.keep));
        WriteBytes(source.Path(c.name), cut);
        LoadedEngine engine;
        InDirectory inSource(source.Dir());
        ASSERT_EQ(ListLocalFolder({LocalListLine(c.name, static_cast<long>(cut.size()))}).count, 1);
        FileEntry entry;
        EXPECT_EQ(AnalyzeResponse(kActionFileEntry, 0, nullptr, 0, &entry, nullptr, 0, 1), c.entryResult);
        SetOutputDir(out.Dir().c_str());
        LocalConversion run = RunLocalConversion(0, out.Dir());
        EXPECT_EQ(run.result, c.conversionResult) << (run.transcript.empty() ? "" : run.transcript.back());
        EXPECT_EQ(ReadBytes(source.Path(c.name)), cut);  // the source is kept as it is
    }
}
