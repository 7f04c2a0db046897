// A file-system receiver's session recorded under the synthetic sky ('U'
// raw file with its tagged records, 'Y' and 'E' sub-files), downloaded live
// by XMODEM through the receiver simulator, converted from a PC folder and
// converted from a storage-card image: the same files byte for byte; the
// almanac files per reference date, the Ion-file's name, skipped garbage
// and "error.log"; the B-, E- and S-Files read by the conversion library
// and converted to RINEX that the independent peer solves near the
// simulated receiver; the 'U' feeding fuzzed.
#include "bfile_reader.h"
#include "card_image_builder.h"
#include "current_directory.h"
#include "download_action.h"
#include "download_engine.h"
#include "engine_fixture.h"
#include "efile_reader.h"
#include "folder_files.h"
#include "ionfile_reader.h"
#include "local_conversion_runner.h"
#include "local_folder_list.h"
#include "loaded_engine.h"
#include "peer_solutions.h"
#include "planner_probe.h"
#include "position_file.h"
#include "raw_files.h"
#include "session_decoders.h"
#include "session_files_receiver_simulator.h"
#include "sfile_reader.h"
#include "step_runner.h"
#include "stream_decode_run.h"
#include "synthetic_sky.h"
#include "tagged_sky_session.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

using Files = FolderFiles;

const std::string kKey = kTaggedSkyKey;
const std::string kY = "Y" + kKey, kE = "E" + kKey, kU = "U" + kKey;

// 2016-03-29 10:00 UTC, the card file's creation time.
constexpr uint32_t kCreated = 1459245600;

// The one documented difference between the sources: live, the B-File
// header's program text (42 bytes at offset 48) is the receiver's
// identification text (empty for the simulated receiver); in local mode the
// header record's own text is kept, and it also ends the D-file's "%RID="
// line. Checks `text` there and blanks it.
void ExpectProgramText(Files& files, const std::string& text) {
    std::string& b = files["B" + kKey];
    ASSERT_GE(b.size(), 90u);
    std::string field = text;
    field.resize(42, '\0');
    EXPECT_EQ(b.substr(48, 42), field);
    b.replace(48, 42, 42, '\0');
    std::string& d = files["D" + kKey];
    const std::size_t end = d.find("\r\n", d.find("%RID="));
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(d.substr(end - text.size(), text.size()), text);
    d.erase(end - text.size(), text.size());
}

std::string AsText(const Bytes& b) { return std::string(b.begin(), b.end()); }

RunOptions Loud() {
    RunOptions options;
    options.quiet = false;
    return options;
}

struct Outcome {
    int result = -1;
    int skippedRecords = 0;
    std::string transcript;
    Files files;
};

// Live: connect, list and download entry 0 through the step runner; the
// transport server writes the sub-files into the output folder, whole or
// (`arrivalBytes` above 0) in pieces while the engine converts them.
Outcome DownloadLive(const TaggedSkySession& session, const std::string& dir, std::size_t arrivalBytes = 0) {
    Outcome o;
    SessionFilesReceiverSimulator receiver{ReceiverTruth()};
    receiver.arrivalBytes = arrivalBytes;
    receiver.files = {{kY, static_cast<long>(session.y.size())},
                      {kE, static_cast<long>(session.e.size())},
                      {kU, static_cast<long>(session.u.size())}};
    receiver.contents = {{kY, AsText(session.y)}, {kE, AsText(session.e)}, {kU, AsText(session.u)}};
    {
        LoadedEngine engine;
        StepRunner runner(receiver, dir);
        SetReceiverType(kReceiverNanoJ);
        SetOutputDir(dir.c_str());
        unsigned char count[4] = {};
        if (runner.Run(kActionConnect) == 0 && runner.Run(kActionFileList, 0, nullptr, count) == 0) {
            FileEntry entry;
            if (runner.Run(kActionFileEntry, 0, nullptr, &entry) == 0)
                o.result = runner.Run(kActionDownload, 0, nullptr, nullptr, Loud());
        }
        // The program removes the received raw files after the download.
        RemoveRawFiles();
        o.skippedRecords = runner.SkippedRecords();
        o.transcript = runner.TranscriptText();
        EXPECT_TRUE(receiver.Faults().empty());
    }
    o.files = FilesOf(dir);
    return o;
}

// Local: the source folder listed and entry 0 converted into `out`.
Outcome ConvertLocal(const std::vector<std::string>& lines, const std::string& source, const std::string& out) {
    Outcome o;
    LoadedEngine engine;
    InDirectory inSource(source);
    LocalListResult list = ListLocalFolder(lines);
    EXPECT_GE(list.count, 1);
    SetOutputDir(out.c_str());
    LocalConversion local = RunLocalConversion(0, out);
    o.result = local.result;
    o.skippedRecords = local.skippedRecords;
    for (const std::string& line : local.transcript) o.transcript += line + "\n";
    o.files = FilesOf(out);
    return o;
}

Outcome ConvertFolder(const TaggedSkySession& session, const std::string& source, const std::string& out) {
    WriteBytes(source + kY, session.y);
    WriteBytes(source + kE, session.e);
    WriteBytes(source + kU, session.u);
    return ConvertLocal({LocalListLine(kY, static_cast<long>(session.y.size())),
                         LocalListLine(kE, static_cast<long>(session.e.size())),
                         LocalListLine(kU, static_cast<long>(session.u.size()))},
                        source, out);
}

// The 'U' file alone inside a card image, its chain out of block order.
Bytes CardImageOf(const Bytes& u) {
    const int blocks = CardBlocksFor(static_cast<int>(u.size()));
    std::vector<int32_t> chain;
    for (int i = 0; i < blocks; ++i) chain.push_back(i % 2 ? blocks - i / 2 : 1 + i / 2);
    CardImageBuilder image(blocks + 1);
    image.AddFile(kU, kCreated, u, chain);
    return image.Data();
}

Outcome ConvertImage(const TaggedSkySession& session, const std::string& source, const std::string& out) {
    const Bytes image = CardImageOf(session.u);
    WriteBytes(source + "NANO_J.BIN", image);
    return ConvertLocal({LocalListLine("NANO_J.BIN", static_cast<long>(image.size()))}, source, out);
}

}  // namespace

TEST(TaggedSessionDownload, LiveFolderAndCardImageGiveTheSameFiles) {
    TaggedSkyOptions options;
    options.epochs = 30;  // a 'U' file of some 18 kB, received over several worker passes
    const TaggedSkySession session = MakeTaggedSkySession(options);
    PositionHeaderClockScope clock(kCreated);  // the position file's head carries the PC clock's time
    ScratchDir liveDir, arrivingDir, folder, folderOut, card, cardOut;
    const Outcome live = DownloadLive(session, liveDir.Dir());
    ASSERT_EQ(live.result, 0) << live.transcript;
    // The converting worker reads the 'U' file while it arrives: pieces
    // that end inside blocks.
    const Outcome arriving = DownloadLive(session, arrivingDir.Dir(), 1000);
    ASSERT_EQ(arriving.result, 0) << arriving.transcript;
    EXPECT_EQ(Differences(arriving.files, live.files), "");
    const Outcome local = ConvertFolder(session, folder.Dir(), folderOut.Dir());
    ASSERT_EQ(local.result, 0) << local.transcript;
    const Outcome image = ConvertImage(session, card.Dir(), cardOut.Dir());
    ASSERT_EQ(image.result, 0) << image.transcript;
    Files liveFiles = live.files, localFiles = local.files, imageFiles = image.files;
    ExpectProgramText(liveFiles, "");
    ExpectProgramText(localFiles, "TAGGED SKY");
    ExpectProgramText(imageFiles, "TAGGED SKY");
    EXPECT_EQ(Differences(localFiles, liveFiles), "");
    EXPECT_EQ(Differences(imageFiles, liveFiles), "");
}

TEST(TaggedSessionDownload, FilesHoldTheRecordedTruthAndSolveNearTheReceiver) {
    const TaggedSkySession session = MakeTaggedSkySession();
    ScratchDir folder, out;
    const Outcome local = ConvertFolder(session, folder.Dir(), out.Dir());
    ASSERT_EQ(local.result, 0) << local.transcript;
    EXPECT_EQ(local.skippedRecords, 0);
    std::vector<std::string> names;
    for (const auto& f : local.files) names.push_back(f.first);
    const std::vector<std::string> expected = {"B" + kKey, "C" + kKey,          "D" + kKey,
                                               "E" + kKey, kTaggedSkyIonName,   "M" + kKey,
                                               "S" + kKey, kTaggedSkyFirstAlmanac, kTaggedSkySecondAlmanac};
    EXPECT_EQ(names, expected);

    const std::string b = out.Path("B" + kKey), e = out.Path("E" + kKey), s = out.Path("S" + kKey);
    const std::vector<int> prns = TaggedSkyPrns();
    {
        BFileReader reader(b.c_str());
        ASSERT_EQ(reader.Status(), 0);
        int epochs = 0;
        while (const BFileEpoch* epoch = reader.ReadNextEpoch()) {
            const double t = kEpochTime + epochs;
            EXPECT_DOUBLE_EQ(+epoch->time, t);
            ASSERT_EQ(reader.Satellites().size(), prns.size());
            for (std::size_t k = 0; k < prns.size(); ++k) {
                const rawdata& sat = reader.Satellites()[k];
                const int prn = sat.prn;
                const double range = sat.blocks[0].range;  // the record is packed
                EXPECT_EQ(prn, prns[k]);
                EXPECT_EQ(range, ExactRange(prns[k], kReceiver, nullptr, nullptr, t));
            }
            ++epochs;
        }
        EXPECT_EQ(epochs, 6);
    }
    EXPECT_EQ(local.files.at("E" + kKey), AsText(session.e));
    EXPECT_EQ(EFileReader(e.c_str()).Status(), 0);
    EXPECT_EQ(SFileReader(s.c_str()).Status(), 0);
    EXPECT_NE(local.files.at("S" + kKey).find("SKY SESSION"), std::string::npos);
    EXPECT_NE(local.files.at("D" + kKey).find(kTaggedSkyEventText), std::string::npos);
    EXPECT_EQ(local.files.at("M" + kKey), kTaggedSkyMarkText);
    EXPECT_EQ(IonFileReader(out.Path(kTaggedSkyIonName).c_str()).Status(), 0);

    // One almanac file per reference date, each with its own record, read
    // as the planner reads them.
    const int first = TaggedSkyAlmanacPrn(0), second = TaggedSkyAlmanacPrn(1);
    const PlannerAlmanac early = LoadWithPlanner(out.Path(kTaggedSkyFirstAlmanac).c_str());
    const PlannerAlmanac late = LoadWithPlanner(out.Path(kTaggedSkySecondAlmanac).c_str());
    ASSERT_EQ(early.loadStatus, 0);
    ASSERT_EQ(late.loadStatus, 0);
    EXPECT_EQ(early.status[first - 1], 0);
    EXPECT_NE(early.status[second - 1], 0);
    EXPECT_EQ(late.status[second - 1], 0);
    EXPECT_NE(late.status[first - 1], 0);

    PeerSolutions peer;
    ASSERT_TRUE(SolveRawFilesWithPeer(b, e, s, out.Dir(), peer));
#ifndef _WIN32
    // The independent peer: rtklib's post-processor, single point.
    if (!peer.available) GTEST_SKIP() << "rtklib not installed";
    ASSERT_TRUE(peer.ran);
    for (const Vector3& position : peer.positions) EXPECT_LT(norm(position - kReceiver), 30.0);
    EXPECT_EQ(peer.positions.size(), 6u);
#endif
}

namespace {

enum class Source { Live, Folder, Image };

Outcome Convert(Source source, const TaggedSkySession& session, const ScratchDir& in, const ScratchDir& out) {
    switch (source) {
    case Source::Live: return DownloadLive(session, out.Dir());
    case Source::Folder: return ConvertFolder(session, in.Dir(), out.Dir());
    default: return ConvertImage(session, in.Dir(), out.Dir());
    }
}

}  // namespace

namespace {

// Refused records: a "BR" record whose measurement count is not a multiple
// of 3; a "DRC " count that would overrun the D buffer; an EREC record
// whose check word fails; a WRDT length beyond the record buffer.
Bytes OverlongEventCount() { return Bytes{'D', 'R', 'C', ' ', 250}; }

Bytes EphemerisWithBadCheck() {
    Bytes body(130, 0x11);
    Bytes record = TaggedRecord("EREC", body);
    record.back() ^= 0x01;
    return record;
}

Bytes OverlongPositionLength() { return Bytes{'W', 'R', 'D', 'T', 0x7F, 0xFF, 0x00, 0x00}; }

}  // namespace

TEST(TaggedSessionDownload, GarbageAndRefusedRecordsAreSkippedAndLoggedExceptFromCardImages) {
    PositionHeaderClockScope clock(kCreated);  // the position file's head carries the PC clock's time
    ScratchDir plainIn, plainOut;
    const Outcome plain = ConvertFolder(MakeTaggedSkySession(), plainIn.Dir(), plainOut.Dir());
    ASSERT_EQ(plain.result, 0) << plain.transcript;
    struct Case {
        const char* what;
        Source source;
        bool garbage;
        Bytes inserted;
        const char* logName;  // the record's name in "error.log"
        // The offset logged is where reading stopped: past the tag and the
        // first part (count or length), or past a whole record whose check
        // word failed.
        long readPast;
    };
    const Case cases[] = {
        {"garbage between records", Source::Folder, true, {}, nullptr, 0},
        {"garbage between records, card image", Source::Image, true, {}, nullptr, 0},
        {"BR count, live", Source::Live, false, TaggedSkyBadEpoch(), "BRX00X09", 4 + 2},
        {"BR count among garbage, folder", Source::Folder, true, TaggedSkyBadEpoch(), "BRX00X09", 4 + 2},
        {"BR count, card image: no error.log", Source::Image, false, TaggedSkyBadEpoch(), nullptr, 0},
        {"event count beyond the D buffer", Source::Folder, false, OverlongEventCount(), "DRC_", 4 + 1},
        {"ephemeris check word", Source::Folder, false, EphemerisWithBadCheck(), "EREC", 4 + 132},
        {"position length beyond the buffer", Source::Folder, false, OverlongPositionLength(), "WRDT", 4 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaggedSkyOptions options;
        options.garbage = c.garbage;
        options.inserted = c.inserted;
        const TaggedSkySession session = MakeTaggedSkySession(options);
        ScratchDir in, out;
        const Outcome o = Convert(c.source, session, in, out);
        // The download goes on past the skipped record.
        EXPECT_EQ(o.result, 0) << o.transcript;
        EXPECT_EQ(o.skippedRecords, c.inserted.empty() ? 0 : 1);
        Files files = o.files;
        // The engine puts a backslash behind the output folder: outside
        // Windows it stays in the file's name.
        const std::string log = files.count("error.log") ? "error.log" : "\\error.log";
        EXPECT_EQ(files.count(log), c.logName ? 1u : 0u);
        if (c.logName && files.count(log)) {
            // A text file: its line ends are CR LF under Windows.
            std::string text = files[log];
            text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
            EXPECT_EQ(text, "\n\n Name:                    " + kKey + "\n Data type:               " + c.logName +
                                "\n Index in raw data:       " + std::to_string(session.insertedAt + c.readPast));
        }
        files.erase(log);
        // Nothing of a refused record reaches the files.
        Files expected = plain.files;
        if (c.source == Source::Live) {
            ExpectProgramText(files, "");
            ExpectProgramText(expected, "TAGGED SKY");
        }
        EXPECT_EQ(Differences(files, expected), "");
    }
}

TEST(TaggedSessionDownload, ASecondIonosphereRecordKeepsTheIonFileName) {
    TaggedSkyOptions options;
    options.secondIonosphere = true;
    const TaggedSkySession session = MakeTaggedSkySession(options);
    ScratchDir in, out;
    const Outcome o = ConvertFolder(session, in.Dir(), out.Dir());
    ASSERT_EQ(o.result, 0) << o.transcript;
    int ionFiles = 0;
    for (const auto& f : o.files) ionFiles += f.first.compare(0, 3, "ION") == 0;
    EXPECT_EQ(ionFiles, 1);
    ASSERT_EQ(o.files.count(kTaggedSkyIonName), 1u);
    const std::string ion = o.files.at(kTaggedSkyIonName);
    ASSERT_EQ(ion.size(), 74u);
    int16_t week;
    std::memcpy(&week, ion.data() + 62, 2);
    EXPECT_EQ(week, 1900);
}

namespace {

const char* const kTags[] = {"YREC", "BHDR", "BR\x00\x09", "WH\x00\x16", "WRDT", "EREC", "AREC",
                             "MREC", "DRC ", "CFHD",      "CBEN",      "OBEN", "IREC"};

// The sky session's stream with random damage: flipped bytes, tags with
// random first parts (counts, lengths) dropped in, cut or doubled pieces.
Bytes MutatedStream(const Bytes& stream, std::mt19937& random) {
    Bytes s = stream;
    for (int k = static_cast<int>(random() % 12); k > 0 && !s.empty(); --k) {
        const std::size_t at = random() % s.size();
        switch (random() % 4) {
        case 0: s[at] = static_cast<unsigned char>(random()); break;
        case 1: {
            const char* t = kTags[random() % 13];
            Bytes tag(t, t + 4);
            for (int n = static_cast<int>(random() % 6); n > 0; --n) tag.push_back(static_cast<unsigned char>(random()));
            s.insert(s.begin() + static_cast<long>(at), tag.begin(), tag.end());
            break;
        }
        case 2: s.resize(at); break;
        default: {
            const std::size_t n = std::min<std::size_t>(random() % 700, s.size() - at);
            Bytes piece(s.begin() + static_cast<long>(at), s.begin() + static_cast<long>(at + n));
            s.insert(s.begin() + static_cast<long>(random() % s.size()), piece.begin(), piece.end());
        }
        }
    }
    return s;
}

Bytes RandomUFile(const Bytes& stream, std::mt19937& random) {
    switch (random() % 5) {
    case 0: {
        Bytes noise(random() % 3000);
        for (unsigned char& b : noise) b = static_cast<unsigned char>(random());
        return noise;
    }
    case 1: {
        // Whole-file damage, block headers included.
        Bytes u = UFileOf(MutatedStream(stream, random));
        for (int k = static_cast<int>(random() % 8); k > 0 && !u.empty(); --k)
            u[random() % u.size()] = static_cast<unsigned char>(random());
        return u;
    }
    default: return UFileOf(MutatedStream(stream, random));
    }
}

}  // namespace

// 'U' files are outside input: mutated and random files fed through the
// session decoder and served as the download serves them must stay in
// bounds (natively under the sanitizers) and end; so must mutated files
// inside card images, converted as a whole.
TEST(TaggedSessionFuzz, MutatedUFilesAreDecodedInBoundsAndEnd) {
    const TaggedSkySession session = MakeTaggedSkySession();
    std::mt19937 random(35);
    {
        ScratchDir dir;
        EngineFixture fixture(kReceiverNanoJ);
        DownloadEngine& engine = fixture.Engine();
        SetOutputDir(dir.Dir().c_str());
        const std::string path = dir.Path("U0412A06.006");
        for (int round = 0; round < 300; ++round) {
            const Bytes u = RandomUFile(session.stream, random);
            // Every other file arrives in random pieces while it is read,
            // as a received file does.
            const bool arriving = round % 2 == 1;
            engine.localMode = !arriving;
            engine.download.currentFileSize = arriving ? static_cast<int32_t>(u.size()) : 0;
            std::size_t arrived = arriving && !u.empty() ? 1 + random() % u.size() : u.size();
            WriteBytes(path, Bytes(u.begin(), u.begin() + static_cast<long>(arrived)));
            engine.download.decodeState = kDecodeCollecting;
            OutputDescriptor out;
            int r = 0;
            long calls = 0;
            const long limit = 4 * static_cast<long>(u.size()) + 100;
            do {
                if (arrived < u.size() && random() % 3 == 0) {
                    const std::size_t more = std::min<std::size_t>(1 + random() % 3000, u.size() - arrived);
                    std::FILE* f = std::fopen(path.c_str(), "ab");
                    ASSERT_NE(f, nullptr);
                    std::fwrite(u.data() + arrived, 1, more, f);
                    std::fclose(f);
                    arrived += more;
                }
                r = DecodeSessionSubFile(engine, 0, 'U', path.c_str());
                std::memset(&out, 0, sizeof out);
                ReturnNextPiece(engine, &out, 0);
            } while (r != kAnswerDone && r != kAnswerUnusable && ++calls < limit);
            EXPECT_LT(calls, limit) << "round " << round;
            EXPECT_EQ(r == kAnswerUnusable, u.empty()) << "round " << round;
            CloseRawFiles(engine.rawFiles);
            ResetSessionFileFile(engine);
        }
    }
    for (int round = 0; round < 40; ++round) {
        ScratchDir in, out;
        const Bytes u = UFileOf(MutatedStream(session.stream, random));
        if (u.empty()) continue;
        const Bytes image = CardImageOf(u);
        WriteBytes(in.Path("NANO_J.BIN"), image);
        const Outcome o = ConvertLocal({LocalListLine("NANO_J.BIN", static_cast<long>(image.size()))}, in.Dir(),
                                       out.Dir());
        EXPECT_TRUE(o.result == 0 || o.result > 11) << "round " << round << "\n" << o.transcript;
    }
}

TEST(TaggedSessionDownload, AnEphemerisFileStillArrivingIsReadWhole) {
    TaggedSkyOptions options;
    options.ephemerisRecords = false;  // the elevations come from the 'E' sub-file alone
    options.ephemerisFileLead = 48;    // GLONASS records ahead of the GPS ones: some 7 kB
    const TaggedSkySession session = MakeTaggedSkySession(options);
    PositionHeaderClockScope clock(kCreated);  // the position file's head carries the PC clock's time
    ScratchDir whole, arriving;
    const Outcome received = DownloadLive(session, whole.Dir());
    ASSERT_EQ(received.result, 0) << received.transcript;
    const Outcome read = DownloadLive(session, arriving.Dir(), 1000);
    ASSERT_EQ(read.result, 0) << read.transcript;
    EXPECT_EQ(Differences(read.files, received.files), "");
    BFileReader reader(arriving.Path("B" + kKey).c_str());
    ASSERT_EQ(reader.Status(), 0);
    int epochs = 0;
    while (reader.ReadNextEpoch()) {
        ++epochs;
        for (const rawdata& sat : reader.Satellites()) EXPECT_GT(sat.elevation, 15) << int(sat.prn);
    }
    EXPECT_EQ(epochs, 6);
}
