// Every receiver type through the exports as the download program drives
// them: identification (action 0), the list (action 1, then action 4 for
// each entry) and one download (action 5), played by the step runner
// against the family's receiver simulator. The sessions recorded under the
// synthetic sky must come back as B-, E-, S- and D-Files (and the record
// stream's photogrammetry marks) holding the simulator's epochs; a plain
// file must arrive byte for byte. The pseudo entries (almanac,
// photogrammetry, ionosphere) of the receivers that have them are
// downloaded into their almanac file, PHOTO.DAT and Ion-file.
#include "almanac_encoder.h"
#include "bfile_reader.h"
#include "block_protocol_receiver_simulator.h"
#include "efile_reader.h"
#include "handheld_receiver_simulator.h"
#include "ionfile_reader.h"
#include "loaded_engine.h"
#include "memory_read_receiver_simulator.h"
#include "memory_sky_session.h"
#include "receiver_encoder.h"
#include "sfile_reader.h"
#include "step_runner.h"
#include "stream_decode_run.h"
#include "stream_sky_session.h"
#include "synthetic_sky.h"
#include "tagged_stream_encoder.h"
#include "test_files.h"
#include "wendel32.h"
#include "ymodem_receiver_simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Family { kMemoryRead, kBlockProtocol, kYmodem, kFileSystem, kHandheld };

struct FamilyCase {
    int hostType;
    Family family;
    std::vector<std::string> identification;  // the sentences of action 0
    std::string model;                        // the model text kept after action 0
};

// A family's receiver and what the engine must make of it.
struct FamilyReceiver {
    std::unique_ptr<TextReceiverSimulator> link;
    int count = 0;                     // what action 1 writes
    std::vector<std::string> entries;  // per entry read by action 4: its site, else its name
    int downloaded = 0;                // the entry of action 5
    std::string downloadSentence;      // the last sentence heard (none: binary requests only)
    std::string plainFile;             // its name when it is a plain file
    std::string plainBytes;
    bool photoMarks = false;           // the session carries a photogrammetry mark
};

const std::string kPlainBytes = "notes of the day\r\nbench mark 12 checked\r\n";

// A short second session after the sky's, its data never downloaded.
Bytes ShortStream() { return Bytes(600, 0); }

Bytes Concatenated(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

FamilyReceiver MemoryReadReceiver(int hostType) {
    const Bytes words = MemorySkySessionWords();
    ReceiverTruth truth = MemoryReadTruth(hostType);
    RecordedSession& sky = truth.sessions[0];
    sky.site = "SITE";
    sky.week = 1890;
    sky.startSeconds = static_cast<int32_t>(kEpochTime);
    sky.lengthWords = static_cast<int32_t>(words.size() / 2);
    auto receiver = std::make_unique<MemoryReadReceiverSimulator>(truth);
    receiver->SetSessionData(0, words);
    FamilyReceiver r;
    r.link = std::move(receiver);
    r.count = 3;  // two sessions and the almanac
    r.entries = {"SITE", "PT02"};
    return r;
}

FamilyReceiver BlockProtocolReceiver(int hostType) {
    ReceiverTruth truth;
    truth.code = hostType == kReceiverQXvi ? "Q1" : "Q2";
    truth.firmware = "QA10";
    truth.modelText = "Q-XVI 0412-00917";
    const Bytes stream = SkySessionStream();
    const int32_t start = kSkySessionPackedStart;
    std::vector<BlockSession> sessions = {
        {SessionHeaderBytes(static_cast<int32_t>(70 + stream.size()), 0, start), stream},
        {SessionHeaderBytes(70 + 600, 0, start + 100), ShortStream()}};
    FamilyReceiver r;
    r.link = std::make_unique<BlockProtocolReceiverSimulator>(truth, sessions);
    r.count = 3;  // two sessions and the almanac
    r.entries = {"SITE", "SITE"};
    r.downloadSentence = "PBVNS,DWL,0";
    r.photoMarks = true;
    return r;
}

FamilyReceiver YmodemReceiver() {
    ReceiverTruth truth;
    truth.code = "9J";
    truth.firmware = "YJ22";
    truth.modelText = "J-22 0833-10442";
    SkySessionOptions options;
    options.littleEndian = true;
    options.dataModeByte = false;
    const Bytes stream = SkySessionStream(options);
    const int32_t start = kSkySessionPackedStart;
    std::map<std::string, Bytes> files = {
        {"7", Concatenated(SessionHeaderBytes(static_cast<int32_t>(70 + stream.size()), 0, start, true), stream)},
        {"8", Concatenated(SessionHeaderBytes(70 + 600, 0, start + 100, true), ShortStream())}};
    FamilyReceiver r;
    r.link = std::make_unique<YmodemReceiverSimulator>(truth, files);
    r.count = 3;  // two session files and the almanac
    r.entries = {"SITE", "SITE"};
    r.downloadSentence = "PBVNS,FIL,DOWNLOAD,/sdp/7,YMODEM";
    r.photoMarks = true;
    return r;
}

// The listing receivers: a session of a header, an ephemeris and a
// measurement file (kind 'U' on the file-system receivers, 'R' on the
// handhelds) and a plain file; EV-36 and WristPC list a D-file in place of
// the session.
FamilyReceiver ListingReceiver(int hostType) {
    ReceiverTruth truth;
    const std::string plain = hostType == kReceiverRov250 ? "NOTES.PGJ" : "NOTES.TXT";
    std::unique_ptr<SessionFilesReceiverSimulator> receiver;
    FamilyReceiver r;
    switch (hostType) {
    case kReceiverNanoJ:
    case kReceiverJTop:
        truth.code = hostType == kReceiverNanoJ ? "NJ" : "JT";
        receiver = std::make_unique<SessionFilesReceiverSimulator>(truth);
        r.count = 2;
        break;
    case kReceiverRov250:
        truth.modelText = "ROV250 0412";
        truth.firmware = "1.23";
        receiver = std::make_unique<HandheldReceiverSimulator>(truth);
        r.count = 3;  // and the almanac
        break;
    case kReceiverArvena:
        truth.code = "AQ";
        truth.modelText = "Arvena 2.1";
        receiver = std::make_unique<HandheldReceiverSimulator>(truth);
        r.count = 4;  // and the almanac and the ionosphere
        break;
    default:
        receiver = std::make_unique<HandheldReceiverSimulator>(truth);
        r.count = 2;
        break;
    }
    const bool sessions = hostType <= kReceiverArvena;
    const char kind = hostType <= kReceiverJTop ? 'U' : 'R';
    const Bytes header = SessionInformationFile();
    if (sessions) {
        receiver->files = {{"Y0412A06.006", static_cast<long>(header.size())},
                           {"E0412A06.006", 300},
                           {kind + std::string("0412A06.006"), 2000}};
        receiver->contents["Y0412A06.006"] = std::string(header.begin(), header.end());
        r.entries = {"PT01", plain};
    } else {
        receiver->files = {{"D0412A06.006", 120}};
        r.entries = {"D0412A06.006", plain};
    }
    receiver->files.push_back({plain, static_cast<long>(kPlainBytes.size())});
    receiver->contents[plain] = kPlainBytes;
    if (hostType == kReceiverRov250 || hostType == kReceiverArvena) r.entries.push_back("Almanac");
    if (hostType == kReceiverArvena) r.entries.push_back("Iono Corrections");
    r.link = std::move(receiver);
    r.downloaded = 1;
    r.plainFile = plain;
    r.plainBytes = kPlainBytes;
    r.downloadSentence = hostType == kReceiverRov250 ? "PSNKCMD,FIL,DOWNLOAD," + plain
                                                     : "PBVNS,FIL,DOWNLOAD," + plain + ",XMODEM";
    return r;
}

FamilyReceiver MakeReceiver(const FamilyCase& c) {
    switch (c.family) {
    case Family::kMemoryRead: return MemoryReadReceiver(c.hostType);
    case Family::kBlockProtocol: return BlockProtocolReceiver(c.hostType);
    case Family::kYmodem: return YmodemReceiver();
    default: return ListingReceiver(c.hostType);
    }
}

// An entry as the receiver pane would name it: a session by its site, a
// file or pseudo entry by its name.
std::string Described(const FileEntry& entry) { return entry.site[0] ? entry.site : entry.outputBaseName; }

std::string FileStartingWith(const std::string& dir, char letter) {
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
        const std::string name = f.path().filename().string();
        if (name.size() == 12 && name[0] == letter) return name;
    }
    return "";
}

// The sky session's files: its epochs at the site, a readable E- and S-File,
// its event in the D-file and, from the record stream, its photogrammetry
// mark.
void ExpectSkySessionFiles(const ScratchDir& dir, bool photoMarks) {
    const std::string b = FileStartingWith(dir.Dir(), 'B'), e = FileStartingWith(dir.Dir(), 'E');
    const std::string s = FileStartingWith(dir.Dir(), 'S'), d = FileStartingWith(dir.Dir(), 'D');
    ASSERT_FALSE(b.empty());
    BFileReader reader(dir.Path(b).c_str());
    ASSERT_EQ(reader.Status(), 0);
    EXPECT_EQ(+reader.Header().week, 1890);
    int epochs = 0;
    while (const BFileEpoch* epoch = reader.ReadNextEpoch()) {
        EXPECT_DOUBLE_EQ(+epoch->time, kEpochTime + epochs);
        EXPECT_EQ(std::string(epoch->siteName, 4), "SITE");
        ++epochs;
    }
    EXPECT_EQ(epochs, 6);
    EXPECT_EQ(EFileReader(dir.Path(e).c_str()).Status(), 0) << e;
    EXPECT_EQ(SFileReader(dir.Path(s).c_str()).Status(), 0) << s;
    EXPECT_NE(ReadText(dir.Path(d)).find("pillar reached"), std::string::npos) << d;
    if (photoMarks) {
        EXPECT_EQ(ReadText(dir.Path(FileStartingWith(dir.Dir(), 'P'))), "IMG1 2 10:00: 2.2500000\r\n");
    }
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

void PrintTo(const FamilyCase& c, std::ostream* os) { *os << "engine type " << c.hostType + 1; }

// One receiver of the case's family on a loaded engine, the runner playing
// the download program's steps against it.
class FamilyCoverage : public testing::TestWithParam<FamilyCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine_.Loaded());
        receiver_ = MakeReceiver(GetParam());
        runner_ = std::make_unique<StepRunner>(*receiver_.link, dir_.Dir());
        ASSERT_EQ(SetReceiverType(GetParam().hostType), 0);
        SetOutputDir(dir_.Dir().c_str());
    }
    TextReceiverSimulator& Link() { return *receiver_.link; }

    // Action 1, then action 4 for every entry the receiver should list.
    void List() {
        unsigned char count[4] = {};
        EXPECT_EQ(runner_->Run(kActionFileList, 0, nullptr, count), 0) << runner_->TranscriptText();
        int16_t listed;
        std::memcpy(&listed, count, sizeof listed);
        EXPECT_EQ(listed, receiver_.count);
        EXPECT_EQ(GetReceiverType(), GetParam().hostType);
        std::vector<std::string> entries;
        for (int i = 0; i < static_cast<int>(receiver_.entries.size()); ++i) {
            FileEntry entry;
            std::memset(&entry, 0, sizeof entry);
            EXPECT_EQ(runner_->Run(kActionFileEntry, i, nullptr, &entry), 0) << runner_->TranscriptText();
            entries.push_back(Described(entry));
        }
        EXPECT_EQ(entries, receiver_.entries);
    }

    // Action 5 on entry `index`: its result.
    int Download(int index) {
        RunOptions download;
        download.quiet = false;
        return runner_->Run(kActionDownload, index, nullptr, nullptr, download);
    }

    PcClockYearScope clock_{kSkyPcClockYear};
    ScratchDir dir_;
    LoadedEngine engine_;
    FamilyReceiver receiver_;
    std::unique_ptr<StepRunner> runner_;
};

}  // namespace

TEST_P(FamilyCoverage, IdentifiesListsAndDownloadsOneEntry) {
    const FamilyCase& c = GetParam();
    EXPECT_EQ(runner_->Run(kActionConnect), 0) << runner_->TranscriptText();
    EXPECT_EQ(Link().Heard(), c.identification);
    char model[32] = "?", nav[8] = "?";
    GetReceiverInfo(model, nav);
    EXPECT_EQ(std::string(model), c.model);

    List();

    const int result = Download(receiver_.downloaded);
    // The block protocol's last step is the send-only "E" after a step that
    // asked for it (2).
    EXPECT_TRUE(result == 0 || (c.family == Family::kBlockProtocol && result == kAnswerRepeat))
        << result << "\n" << runner_->TranscriptText();
    EXPECT_EQ(runner_->SkippedRecords(), 0);
    EXPECT_TRUE(Link().Faults().empty()) << Joined(Link().Faults());
    if (!receiver_.downloadSentence.empty()) {
        ASSERT_FALSE(Link().Heard().empty());
        EXPECT_EQ(Link().Heard().back(), receiver_.downloadSentence);
    }
    if (receiver_.plainFile.empty()) {
        EXPECT_DOUBLE_EQ(GetPercentage(), 100.0);
        ExpectSkySessionFiles(dir_, receiver_.photoMarks);
    } else {
        EXPECT_EQ(ReadText(dir_.Path(receiver_.plainFile)), receiver_.plainBytes);
    }
}

namespace {

constexpr int kGpsAlmanacRecordBytes = 70;
constexpr int kGlonassAlmanacRecordBytes = 40;
// Day within the four-year period (from 1 January 2016) of Sunday 27 March
// 2016, day 0 of the sky's GPS week 1890.
constexpr int kWeek1890FirstDay = 87;

// The receivers whose almanac pseudo entry (and the memory-read
// receivers' photogrammetry and the Arvena's ionosphere entry) is read from
// their answers or memory.
class PseudoEntryCoverage : public FamilyCoverage {};
// The ROV250, whose almanac comes as text answers.
class HandheldAlmanacCoverage : public FamilyCoverage {};

}  // namespace

// The almanac of the sky's visible satellites, as the receiver keeps it
// (memory area) or answers it ("$PBVNR,SAL," and "$PBVNR,SAG,"), comes back
// as the almanac file "alm16.089" (Tuesday 29 March 2016, the records'
// date) with the records in place; the memory-read receiver's
// photogrammetry marks become PHOTO.DAT, the Arvena's ionosphere answer
// its Ion-file.
TEST_P(PseudoEntryCoverage, PseudoEntriesBecomeTheirFiles) {
    const Family family = GetParam().family;
    const bool glonass = family == Family::kBlockProtocol || family == Family::kYmodem;
    const bool ionosphere = GetParam().hostType == kReceiverArvena;
    const bool photogrammetry = family == Family::kMemoryRead;
    Bytes gpsRecords(32 * kGpsAlmanacRecordBytes, 0), glonassRecords(24 * kGlonassAlmanacRecordBytes, 0);
    for (int prn : VisiblePrns(false)) {
        const Bytes record = GpsAlmanacRecordFromEphemeris(TestSky().gps[prn - 1]);
        std::copy(record.begin(), record.end(), gpsRecords.begin() + (prn - 1) * kGpsAlmanacRecordBytes);
        Link().gpsAlmanacAnswers += SalAnswer(prn, record);
    }
    for (int prn : glonass ? VisiblePrns(true) : std::vector<int>()) {
        const int slot = prn - 32;
        const Bytes record =
            GlonassAlmanacRecord(GlonassAlmanacFromEphemeris(TestSky().glonass[slot - 1], slot, kWeek1890FirstDay));
        std::copy(record.begin(), record.end(), glonassRecords.begin() + (slot - 1) * kGlonassAlmanacRecordBytes);
        Link().glonassAlmanacAnswers += SagAnswer(slot, record);
    }
    if (photogrammetry) {
        auto& memory = static_cast<MemoryReadReceiverSimulator&>(Link());
        memory.SetAlmanacArea(gpsRecords);
        // The area after the sessions' (bytes), then the marks at 10:00:02.25
        // on Tuesday and 00:01:30.5 on Wednesday.
        memory.Truth().memoryLayout[2] = 0xF000;
        memory.Truth().memoryLayout[3] = 0x1000;
        memory.SetPhotogrammetryMarks({{"IMG1", 208802.25e6}, {"IMG2", 259290.5e6}});
        ++receiver_.count;  // PHOTO.DAT before the almanac
    }
    const IonosphereValues ion;
    if (ionosphere) Link().ionosphereAnswer = IonAnswer(IonosphereRecord(ion));

    List();
    const int almanac = receiver_.count - (ionosphere ? 2 : 1);
    FileEntry entry;
    std::memset(&entry, 0, sizeof entry);
    EXPECT_EQ(runner_->Run(kActionFileEntry, almanac, nullptr, &entry), 0) << runner_->TranscriptText();
    EXPECT_EQ(Download(almanac), 0) << runner_->TranscriptText();
    EXPECT_EQ(GetFileInfo(1, almanac, &entry), kFileInfoNoSessionInfo);
    EXPECT_STREQ(entry.outputBaseName, "alm16.089");
    const Bytes file = ReadBytes(dir_.Path("alm16.089"));
    ASSERT_EQ(file.size(), gpsRecords.size() + (glonass ? glonassRecords.size() : 0));
    for (int prn = 1; prn <= 32; ++prn) {
        // The answers' records are kept with their own markers at bytes 58,
        // 59, 68 and 69; the memory area's as they are.
        const int at = (prn - 1) * kGpsAlmanacRecordBytes;
        const int marked = family == Family::kMemoryRead ? kGpsAlmanacRecordBytes : 58;
        EXPECT_TRUE(std::equal(file.begin() + at, file.begin() + at + marked, gpsRecords.begin() + at)) << prn;
        EXPECT_TRUE(std::equal(file.begin() + at + 60, file.begin() + at + 68, gpsRecords.begin() + at + 60)) << prn;
    }
    if (glonass) {
        EXPECT_TRUE(std::equal(glonassRecords.begin(), glonassRecords.end(), file.begin() + gpsRecords.size()));
    }

    if (photogrammetry) {
        const int photo = almanac - 1;
        EXPECT_EQ(runner_->Run(kActionFileEntry, photo, nullptr, &entry), 0) << runner_->TranscriptText();
        EXPECT_STREQ(entry.outputBaseName, "PHOTO.DAT");
        EXPECT_EQ(Download(photo), 0) << runner_->TranscriptText();
        EXPECT_EQ(ReadText(dir_.Path("PHOTO.DAT")), "IMG1 2 10:00: 2.2500000\r\nIMG2 3 00:01:30.5000000\r\n");
    }
    if (ionosphere) {
        EXPECT_EQ(Download(almanac + 1), 0) << runner_->TranscriptText();
        IonFileReader reader(dir_.Path("ion14.357").c_str());  // receiver week 800 + 1,024
        ASSERT_EQ(reader.Status(), 0);
        EXPECT_EQ(+reader.Record().alpha[2], ion.alpha[2]);
        EXPECT_EQ(+reader.Record().leapSeconds, ion.leapSeconds);
        EXPECT_EQ(+reader.Record().secondsOfWeek, ion.seconds);
    }
    EXPECT_TRUE(Link().Faults().empty()) << Joined(Link().Faults());
}

// Two "$PSNKALM," answers to "$PSNKCMD,ALM": PRN 5 and PRN 9 of week 300
// (1,324), toa 0x90 x 4,096 s (Saturday 28 May 2005), their hexadecimal
// fields scaled into big-endian records at their PRN.
TEST_P(HandheldAlmanacCoverage, TextAnswersBecomeTheAlmanacFile) {
    for (int prn : {5, 9})
        Link().gpsAlmanacAnswers += Sentence("PSNKALM,1," + std::to_string(prn) +
                                             ",300,0,2A00,90,1000,FFFFFF80,A10D00,400000,C00000,000001,0,0");
    List();
    const int almanac = receiver_.count - 1;
    EXPECT_EQ(Download(almanac), 0) << runner_->TranscriptText();
    EXPECT_EQ(Link().Heard().back(), "PSNKCMD,ALM");
    FileEntry entry;
    EXPECT_EQ(GetFileInfo(1, almanac, &entry), kFileInfoNoSessionInfo);
    EXPECT_STREQ(entry.outputBaseName, "alm05.148");
    const Bytes file = ReadBytes(dir_.Path("alm05.148"));
    ASSERT_EQ(file.size(), 2240u);
    for (int prn = 1; prn <= 32; ++prn) {
        const unsigned char* r = file.data() + (prn - 1) * kGpsAlmanacRecordBytes;
        if (prn != 5 && prn != 9) {
            EXPECT_EQ(ReadBigEndianFloat(r + 8), 0.0f) << prn;  // no record
            continue;
        }
        EXPECT_FLOAT_EQ(ReadBigEndianFloat(r + 0), 0x2A00 / 2097152.0f) << prn;              // e: / 2^21
        EXPECT_EQ(r[4] << 24 | r[5] << 16 | r[6] << 8 | r[7], 0x90 * 4096) << prn;  // toa, s
        EXPECT_FLOAT_EQ(ReadBigEndianFloat(r + 8), static_cast<float>(0x1000 / 524288.0 + 0.3)) << prn;  // / 2^19 + 0.3
    }
    EXPECT_TRUE(Link().Faults().empty()) << Joined(Link().Faults());
}

namespace {

const std::vector<std::string> kSerial = {"PBVNQ,SID"};
const std::vector<std::string> kGis = {"PBVNQ,GIS"};
const std::string kXvi = "XVI 0188-2203";

const FamilyCase kFamilyCases[] = {
    {kReceiverYkXvi, Family::kMemoryRead, {}, ""},
    {kReceiverKwXvi, Family::kMemoryRead, {}, ""},
    {kReceiverKXvi, Family::kMemoryRead, {}, ""},
    {kReceiverHXvi, Family::kMemoryRead, kSerial, kXvi},
    {kReceiverBXvi, Family::kMemoryRead, kSerial, kXvi},
    {kReceiver6tk, Family::kMemoryRead, kSerial, kXvi},
    {kReceiverTolvar, Family::kMemoryRead, kSerial, kXvi},
    {kReceiverJXvi, Family::kMemoryRead, kGis, kXvi.substr(0, 12)},
    {kReceiverMorvaQt, Family::kMemoryRead, kSerial, kXvi},
    {kReceiverRnwXvi, Family::kMemoryRead, kSerial, kXvi},
    {kReceiverQXvi, Family::kBlockProtocol, {"PBVNQ,GIS", "PBVNQ,RAW", "PBVNS,REC,N"}, "Q-XVI 0412-0"},
    {kReceiverQXxviii, Family::kBlockProtocol, {"PBVNQ,GIS", "PBVNQ,RAW", "PBVNS,REC,N"}, "Q-XVI 0412-0"},
    {kReceiverNanoJ, Family::kFileSystem, {"PBVNQ,SID", "PBVNQ,RAW", "PBVNS,REC,Y", "PBVNS,FIL,STOP"},
     "NanoJ 0412-00917"},
    {kReceiverJTop, Family::kFileSystem, {"PBVNQ,SID", "PBVNQ,RAW", "PBVNS,REC,Y", "PBVNS,FIL,STOP"},
     "NanoJ 0412-00917"},
    {kReceiverRov250, Family::kHandheld, {"PSNKCMD,VERSION", "PSNKCMD,HANDOFF"}, "ROV250 0412"},
    {kReceiverArvena, Family::kHandheld, {"PBVNQ,HST", "PBVNS,FIL,STOP"}, "Arvena 2.1"},
    {kReceiverEv36, Family::kHandheld, {}, ""},
    {kReceiverWristPc, Family::kHandheld, {}, ""},
    {kReceiverJ22, Family::kYmodem, {"PBVNQ,SID", "PBVNQ,RAW", "PBVNS,REC,N"}, "J-22 0833-10442"},
};

std::string CaseName(const testing::TestParamInfo<FamilyCase>& info) {
    return "EngineType" + std::to_string(info.param.hostType + 1);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryReceiverType, FamilyCoverage, testing::ValuesIn(kFamilyCases), CaseName);
// K-XVI, Q-XVI, Q-XXVIII, Arvena, J-22.
INSTANTIATE_TEST_SUITE_P(AlmanacReceivers, PseudoEntryCoverage,
                         testing::Values(kFamilyCases[kReceiverKXvi], kFamilyCases[kReceiverQXvi],
                                         kFamilyCases[kReceiverQXxviii], kFamilyCases[kReceiverArvena],
                                         kFamilyCases[kReceiverJ22]),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Rov250, HandheldAlmanacCoverage, testing::Values(kFamilyCases[kReceiverRov250]), CaseName);
