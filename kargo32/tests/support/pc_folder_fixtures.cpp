/*
 * Builds receiver files in memory with the encoders and simulators, then writes them into a test
 * folder. The writers hand pairs of name and bytes to Written, which returns the names in the
 * order given. The files of the tagged sky session share one key in their names, and that key ties
 * the separate files and the card image's entry to the same session.
 */
#include "pc_folder_fixtures.h"

#include <algorithm>

#include "bfile_format.h"
#include "block_protocol_receiver_simulator.h"
#include "card_image_builder.h"
#include "handheld_file_encoder.h"
#include "memory_read_receiver_simulator.h"
#include "memory_sky_session.h"
#include "receiver_encoder.h"
#include "simulated_receivers.h"
#include "stream_sky_session.h"
#include "synthetic_sky.h"
#include "tagged_sky_session.h"
#include "test_files.h"

const char* const kPcFolderSessionKey = kTaggedSkyKey;

namespace {
// 2016-03-29 10:00 UTC: the card file's creation time.
constexpr uint32_t kCardFileCreated = 1459245600;

// Folder and name are joined as they stand, so the folder must bring its own trailing separator.
std::vector<std::string> Written(const std::string& dir, const std::vector<std::pair<std::string, Bytes>>& files) {
    std::vector<std::string> names;
    for (const auto& file : files) {
        WriteBytes(dir + file.first, file.second);
        names.push_back(file.first);
    }
    return names;
}

// The leading letter tells the three files apart, and the rest of the name is the common key.
std::vector<std::string> SessionFilesOf(const std::string& dir, const TaggedSkySession& session) {
    const std::string key = kPcFolderSessionKey;
    return Written(dir, {{"Y" + key, session.y}, {"E" + key, session.e}, {"U" + key, session.u}});
}
}  // namespace

std::vector<std::string> WriteSessionFiles(const std::string& dir) {
    return SessionFilesOf(dir, MakeTaggedSkySession());
}

std::vector<std::string> WriteSessionFilesWithRefusedEpoch(const std::string& dir) {
    TaggedSkyOptions options;
    // The bad epoch is the one option changed, so the session otherwise uses the same defaults as
    // WriteSessionFiles.
    options.inserted = TaggedSkyBadEpoch();
    return SessionFilesOf(dir, MakeTaggedSkySession(options));
}

std::vector<std::string> WriteCardImage(const std::string& dir) {
    const TaggedSkySession session = MakeTaggedSkySession();
    // The chain runs out of block order, as on a card written over time.
    const int blocks = CardBlocksFor(static_cast<int>(session.u.size()));
    std::vector<int32_t> chain;
    // Takes block numbers alternately from the low and the high end, using each number from 1 to
    // blocks once. Five blocks give 1, 5, 2, 4, 3. A reader that ignores the chain and goes
    // straight through the image would get the data in the wrong order.
    for (int i = 0; i < blocks; ++i) chain.push_back(i % 2 ? blocks - i / 2 : 1 + i / 2);
    // The chain starts at 1, so block 0 is not part of the file and the image needs one block more
    // than the chain has.
    CardImageBuilder image(blocks + 1);
    image.AddFile("U" + std::string(kPcFolderSessionKey), kCardFileCreated, session.u, chain);
    return Written(dir, {{"nano_j.bin", image.Data()}});
}

std::vector<std::string> WriteMemoryDump(const std::string& dir) {
    const Bytes words = MemorySkySessionWords();
    // The bytes hold 16-bit words, so the count is half the size in bytes.
    MemoryReadReceiverSimulator receiver(MemorySkyReceiver(static_cast<int32_t>(words.size() / 2)));
    receiver.SetSessionData(0, words);
    receiver.SetAlmanacArea(SkyGpsAlmanacArea());
    // The dump is taken last, once the session and the almanac have been put into the receiver.
    return Written(dir, {{"ramdump.hos", receiver.DumpFile("K-XVI P3")}});
}

std::vector<std::string> WriteBlockSessions(const std::string& dir, const std::vector<std::string>& names,
                                            const std::vector<std::string>& cut) {
    ReceiverTruth truth;
    truth.code = "Q1";
    truth.optionDigits = "30";
    truth.firmware = "QA10";
    const Bytes stream = SkySessionStream();
    const Bytes file = GxxDumpFile(
        truth, {SessionHeaderBytes(static_cast<int32_t>(70 + stream.size()), 0, kSkySessionPackedStart), stream});
    std::vector<std::pair<std::string, Bytes>> files;
    for (const std::string& name : names) {
        // The names share identical contents apart from this cut. An entry of cut that is missing
        // from names has no effect and creates no file.
        const bool shortened = std::find(cut.begin(), cut.end(), name) != cut.end();
        files.push_back({name, shortened ? Bytes(file.begin(), file.begin() + 10) : file});
    }
    return Written(dir, files);
}

namespace {
// Fields not set here stay zero. The eight characters of the version text are copied without a
// terminator.
BFileHeader RawFileHeader() {
    BFileHeader header = {};
    std::copy_n("Version:", 8, header.versionText);
    header.versionNumber = 3;
    return header;
}
}  // namespace

std::vector<std::string> WriteSessionWithoutEphemeris(const std::string& dir) {
    const std::string key = kPcFolderSessionKey;
    // The 'Y' file is the full one of the tagged session, while the 'V' file consists of what
    // HandheldFileStart produces from the header.
    return Written(dir, {{"Y" + key, MakeTaggedSkySession().y}, {"V" + key, HandheldFileStart('V', RawFileHeader())}});
}

std::vector<std::string> WriteHandheldRawFile(const std::string& dir) {
    return Written(dir, {{"R0412A06.006", HandheldFileStart('R', RawFileHeader())}});
}

std::vector<std::string> WriteOrdinaryFiles(const std::string& dir) {
    auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
    // Photo.jpg is 700 equal bytes, so its name is all that suggests a picture.
    return Written(dir, {{"readme.txt", text("Field notes of the north pillar.\r\n")},
                         {"Photo.jpg", Bytes(700, 0xA5)},
                         {"levels.csv", text("pt,h\r\n1,101.25\r\n")}});
}
