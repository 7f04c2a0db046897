/*
 * Builds the simulated receiver for a type number and loads it with data from one synthetic sky,
 * so that sessions and almanacs agree with each other. The type selects a family, the family's
 * builder fills in the identity, sessions or files and the answers, and a requested identity is
 * laid over the result last. In the memory-read, block-protocol and YMODEM families the first
 * session carries the sky and the further ones are fillers. The block-protocol and YMODEM builders
 * share one session maker and differ in byte order.
 */
#include "simulated_receivers.h"

#include <algorithm>
#include <map>

#include "almanac_encoder.h"
#include "block_protocol_receiver_simulator.h"
#include "handheld_receiver_simulator.h"
#include "memory_read_receiver_simulator.h"
#include "memory_sky_session.h"
#include "receiver_encoder.h"
#include "session_files_receiver_simulator.h"
#include "stream_sky_session.h"
#include "synthetic_sky.h"
#include "tagged_sky_session.h"
#include "tagged_stream_encoder.h"
#include "wendel32.h"
#include "ymodem_receiver_simulator.h"

namespace {

constexpr int kGpsAlmanacRecordBytes = 70;
// Day within the four-year period (from 1 January 2016) of Sunday 27 March
// 2016, day 0 of the sky's GPS week 1890.
constexpr int kWeek1890FirstDay = 87;
// The data of a filler session in the stream families, without its 70-byte header.
constexpr int kShortSessionBytes = 600;
constexpr uint32_t kMemoryAreaStep = 0x1000;  // bytes

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes Joined(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The sky's GPS almanac as "$PBVNR,SAL," answers, and its GLONASS almanac
// as "$PBVNR,SAG," answers.
std::string SkySalAnswers() {
    std::string answers;
    // Satellite numbers start at 1 and the array at 0.
    for (int prn : VisiblePrns(false)) answers += SalAnswer(prn, GpsAlmanacRecordFromEphemeris(TestSky().gps[prn - 1]));
    return answers;
}

std::string SkySagAnswers() {
    std::string answers;
    for (int prn : VisiblePrns(true)) {
        // GLONASS satellites are numbered on from 32 here, so 33 is slot 1, which is element 0 of
        // the array.
        const int slot = prn - 32;
        answers += SagAnswer(slot, GlonassAlmanacRecord(GlonassAlmanacFromEphemeris(TestSky().glonass[slot - 1], slot,
                                                                                    kWeek1890FirstDay)));
    }
    return answers;
}

std::unique_ptr<TextReceiverSimulator> MemoryReadReceiver(const SimulatedReceiverOptions& options) {
    ReceiverTruth truth = MemoryReadTruth(options.type);
    // The program knows the J16 by "JK" only (the engine by its 'J').
    if (options.type == kReceiverJXvi) truth.code = "JK";
    const Bytes words = MemorySkySessionWords(options.epochs);
    RecordedSession sky;
    sky.site = "SITE";
    sky.week = 1890;
    sky.startSeconds = static_cast<int32_t>(kEpochTime);
    // Lengths are counted in 16-bit words, hence half the byte count.
    sky.lengthWords = static_cast<int32_t>(words.size() / 2);
    // The filler is patterned on the last session the type comes with, and has to be copied before
    // the next line replaces the list.
    RecordedSession shortSession = truth.sessions.back();
    truth.sessions = {sky};
    for (int i = 1; i < options.sessions; ++i) {
        // The second session becomes "PT02" with letter 'B'. One digit suffices for the nine
        // sessions the command line allows, the last being "PT09" with 'I'.
        shortSession.site = "PT0" + std::to_string(i + 1);
        shortSession.letter = static_cast<char>('A' + i);
        truth.sessions.push_back(shortSession);
    }
    // The session area holds them all.
    uint32_t bytes = 0;
    for (const RecordedSession& s : truth.sessions) bytes += static_cast<uint32_t>(s.lengthWords) * 2;
    uint32_t* f = truth.memoryLayout;
    // Rounds the need up to a whole step and never shrinks the area: 5000 bytes take two steps,
    // 8192 bytes, unless f[1] is already larger.
    f[1] = std::max(f[1], (bytes + kMemoryAreaStep - 1) / kMemoryAreaStep * kMemoryAreaStep);
    // f[4] is the sum of f[0] and f[1], so it has to follow once f[1] may have grown.
    f[4] = f[0] + f[1];
    auto receiver = std::make_unique<MemoryReadReceiverSimulator>(truth);
    // Only the sky's session, index 0, is given its words here; the fillers have just their
    // directory entries.
    receiver->SetSessionData(0, words);
    receiver->SetAlmanacArea(SkyGpsAlmanacArea());
    return receiver;
}

// Returns whole sessions, each a 70-byte header followed by its data. The byte order must be the
// same for header and stream, so one flag drives both; the data mode byte is asked for only in the
// big-endian form.
std::vector<Bytes> SkyStreamSessions(const SimulatedReceiverOptions& options, bool littleEndian) {
    SkySessionOptions sky;
    sky.epochs = options.epochs;
    sky.littleEndian = littleEndian;
    sky.dataModeByte = !littleEndian;
    const Bytes stream = SkySessionStream(sky);
    const int32_t start = kSkySessionPackedStart;
    // The length in the header counts the header itself, hence the 70 added to the stream's size.
    std::vector<Bytes> sessions = {
        Joined(SessionHeaderBytes(static_cast<int32_t>(70 + stream.size()), 0, start, littleEndian), stream)};
    // Fillers are all zeros with a stated length of 670. Their starts step by 100, so the third
    // session begins at `start` + 200 and no two share a start.
    for (int i = 1; i < options.sessions; ++i)
        sessions.push_back(Joined(SessionHeaderBytes(70 + kShortSessionBytes, 0, start + 100 * i, littleEndian),
                                  Bytes(kShortSessionBytes, 0)));
    return sessions;
}

std::unique_ptr<TextReceiverSimulator> BlockProtocolReceiver(const SimulatedReceiverOptions& options) {
    ReceiverTruth truth;
    truth.code = options.type == kReceiverQXvi ? "Q1" : "Q2";
    truth.firmware = "QA10";
    truth.modelText = "Q-XVI 0412-00917";
    std::vector<BlockSession> sessions;
    // The simulator takes header and data apart, so each session is cut at byte 70.
    for (const Bytes& s : SkyStreamSessions(options, false))
        sessions.push_back({Bytes(s.begin(), s.begin() + 70), Bytes(s.begin() + 70, s.end())});
    auto receiver = std::make_unique<BlockProtocolReceiverSimulator>(truth, sessions);
    receiver->breakOnce = options.brokenBlocks;
    receiver->gpsAlmanacAnswers = SkySalAnswers();
    receiver->glonassAlmanacAnswers = SkySagAnswers();
    return receiver;
}

std::unique_ptr<TextReceiverSimulator> YmodemReceiver(const SimulatedReceiverOptions& options) {
    ReceiverTruth truth;
    truth.code = "9J";
    truth.firmware = "YJ22";
    truth.modelText = "J-22 0833-10442";
    std::map<std::string, Bytes> files;
    int number = 0;
    // Files are named "1", "2" and so on in session order. The map sorts names as text, which
    // matches that order up to "9"; a "10" would come before "2".
    for (const Bytes& s : SkyStreamSessions(options, true)) files[std::to_string(++number)] = s;
    auto receiver = std::make_unique<YmodemReceiverSimulator>(truth, files);
    receiver->gpsAlmanacAnswers = SkySalAnswers();
    receiver->glonassAlmanacAnswers = SkySagAnswers();
    return receiver;
}

const std::string kNotes = "notes of the day\r\nbench mark 12 checked\r\n";

std::unique_ptr<TextReceiverSimulator> FileSystemReceiver(const SimulatedReceiverOptions& options) {
    ReceiverTruth truth;
    truth.code = options.type == kReceiverNanoJ ? "NJ" : "JT";
    auto receiver = std::make_unique<SessionFilesReceiverSimulator>(truth);
    TaggedSkyOptions sky;
    sky.epochs = options.epochs;
    const TaggedSkySession session = MakeTaggedSkySession(sky);
    const std::string key = kTaggedSkyKey;
    // Enters a file in both the listing and the contents, so that the listed size agrees with the
    // bytes held. Listing order is the order of the calls.
    auto add = [&](const std::string& name, const std::string& content) {
        receiver->files.push_back({name, static_cast<long>(content.size())});
        receiver->contents[name] = content;
    };
    if (options.unreadableSession) {
        // A header file of the right size whose records are noise.
        add("YSITEX16.089", std::string(session.y.size(), '\x5A'));
        // This session borrows the sky's own U file; only its header is spoilt.
        add("USITEX16.089", Text(session.u));
    }
    // A name is the part's letter followed by the shared key, which is what ties the three files
    // into one session.
    const std::pair<char, const Bytes*> parts[] = {{'Y', &session.y}, {'E', &session.e}, {'U', &session.u}};
    for (const auto& part : parts) add(part.first + key, Text(*part.second));
    if (options.sessionWithoutEphemeris) {
        add("YSITEB16.089", Text(session.y));
        add("RSITEB16.089", std::string(400, '\0'));
    }
    receiver->files.push_back({"NOTES.TXT", static_cast<long>(kNotes.size())});
    receiver->contents["NOTES.TXT"] = kNotes;
    return receiver;
}

std::unique_ptr<TextReceiverSimulator> HandheldReceiver(const SimulatedReceiverOptions& options) {
    ReceiverTruth truth;
    switch (options.type) {
    case kReceiverRov250:
        // The program takes version 30 or 35 for a ROV250.
        truth.modelText = "30 ROV250";
        truth.firmware = "1.23";
        break;
    case kReceiverArvena: truth.code = "AQ", truth.modelText = "Arvena 2.1"; break;
    case kReceiverEv36: truth.code = "E3", truth.modelText = "EV-36 1.0"; break;
    default: truth.code = "WP", truth.modelText = "WristPC 1.0"; break;
    }
    auto receiver = std::make_unique<HandheldReceiverSimulator>(truth);
    const Bytes header = SessionInformationFile();
    // Types up to the Arvena list a Y, E and R file, the others a single D file. Only the Y file
    // and the notes get contents here; the remaining entries are a name and a size.
    if (options.type <= kReceiverArvena) {
        receiver->files = {{"Y0412A06.006", static_cast<long>(header.size())},
                           {"E0412A06.006", 300},
                           {"R0412A06.006", 2000}};
        receiver->contents["Y0412A06.006"] = Text(header);
    } else {
        receiver->files = {{"D0412A06.006", 120}};
    }
    const std::string plain = options.type == kReceiverRov250 ? "NOTES.PGJ" : "NOTES.TXT";
    receiver->files.push_back({plain, static_cast<long>(kNotes.size())});
    receiver->contents[plain] = kNotes;
    // Almanac and ionosphere answers are filled in for this type alone among the handhelds.
    if (options.type == kReceiverArvena) {
        receiver->gpsAlmanacAnswers = SkySalAnswers();
        receiver->ionosphereAnswer = IonAnswer(IonosphereRecord(IonosphereValues()));
    }
    return receiver;
}

}  // namespace

Bytes SkyGpsAlmanacArea() {
    // One fixed place per satellite number, 32 times 70 bytes or 2240 in all. Number 5 starts at
    // byte 280, and satellites that are not visible keep zeros. A record longer than 70 bytes
    // would run into the next place.
    Bytes area(32 * kGpsAlmanacRecordBytes, 0);
    for (int prn : VisiblePrns(false)) {
        const Bytes record = GpsAlmanacRecordFromEphemeris(TestSky().gps[prn - 1]);
        std::copy(record.begin(), record.end(), area.begin() + (prn - 1) * kGpsAlmanacRecordBytes);
    }
    return area;
}

// Relies on the type numbers being grouped by family in rising order, so the tests must stay in
// this sequence. A number that passes them all counts as a handheld, with no error for one out of
// range.
ReceiverFamily FamilyOf(int type) {
    if (type <= kReceiverRnwXvi) return ReceiverFamily::MemoryRead;
    if (type <= kReceiverQXxviii) return ReceiverFamily::BlockProtocol;
    if (type <= kReceiverJTop) return ReceiverFamily::FileSystem;
    if (type == kReceiverJ22) return ReceiverFamily::Ymodem;
    return ReceiverFamily::Handheld;
}

namespace {
std::unique_ptr<TextReceiverSimulator> MakeOfFamily(const SimulatedReceiverOptions& options) {
    switch (FamilyOf(options.type)) {
    case ReceiverFamily::MemoryRead: return MemoryReadReceiver(options);
    case ReceiverFamily::BlockProtocol: return BlockProtocolReceiver(options);
    case ReceiverFamily::Ymodem: return YmodemReceiver(options);
    case ReceiverFamily::FileSystem: return FileSystemReceiver(options);
    default: return HandheldReceiver(options);
    }
}
}  // namespace

// The identity goes on after the builder has run, so it replaces whatever code that set, even the
// "JK" of the J16. For a ROV250, "31" gives the model text "31 ROV250" and leaves the code alone.
std::unique_ptr<TextReceiverSimulator> MakeSimulatedReceiver(const SimulatedReceiverOptions& options) {
    std::unique_ptr<TextReceiverSimulator> receiver = MakeOfFamily(options);
    if (!options.identity.empty()) {
        // The ROV250's version leads its model text.
        if (options.type == kReceiverRov250) receiver->Truth().modelText = options.identity + " ROV250";
        else receiver->Truth().code = options.identity;
    }
    return receiver;
}
