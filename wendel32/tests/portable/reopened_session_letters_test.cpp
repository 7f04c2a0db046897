// Sessions of one site and one day downloaded live, and the same sessions
// reopened from a PC folder in local mode: the engine's own ".gxx" dumps of
// a block-protocol receiver, and a YMODEM receiver's numbered session
// files. Every reopened entry gets the letter the live list gave it, and
// every converted session the live files under the live names, byte for
// byte, whichever entries are read (action 4) and converted (action 5), in
// whichever order.
#include "block_protocol_receiver_simulator.h"
#include "current_directory.h"
#include "folder_files.h"
#include "loaded_engine.h"
#include "local_conversion_runner.h"
#include "local_folder_list.h"
#include "receiver_encoder.h"
#include "session_letter_cases.h"
#include "step_runner.h"
#include "stream_decode_run.h"
#include "stream_sky_session.h"
#include "test_files.h"
#include "wendel32.h"
#include "ymodem_receiver_simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

enum class Source { kGxxDumps, kYmodemFiles };

// Session i of a case: the sky's stream with 3 + i epochs, so that no two
// sessions make the same files.
Bytes SessionStream(Source source, int i) {
    SkySessionOptions options;
    options.epochs = 3 + i;
    if (source == Source::kYmodemFiles) {
        options.littleEndian = true;
        options.dataModeByte = false;
    }
    return SkySessionStream(options);
}

Bytes SessionHeader(Source source, const Bytes& stream, char letter) {
    return SessionHeaderBytes(static_cast<int32_t>(70 + stream.size()), 0, kSkySessionPackedStart,
                              source == Source::kYmodemFiles, letter);
}

// The YMODEM receiver's firmware is the one that local mode supposes for
// session files, which carry no identification.
ReceiverTruth Receiver(Source source) {
    ReceiverTruth truth;
    truth.code = source == Source::kGxxDumps ? "Q2" : "9J";
    truth.firmware = source == Source::kGxxDumps ? "QA10" : "YJ22";
    return truth;
}

RunOptions Loud() {
    RunOptions options;
    options.quiet = false;
    return options;
}

// A download or dump of the block protocol ends with the send-only "E"
// after the step that asked for it (2).
bool Completed(int result) { return result == 0 || result == kAnswerRepeat; }

// What the live download made: the session files of the PC folder (by name,
// in the receiver's order), each session's letter, and the files of all
// sessions converted.
struct LiveDownload {
    std::vector<std::string> sessionFiles;
    std::string letters;
    FolderFiles outputs;
};

// Lists the receiver, reads every session's entry, downloads every session
// into `live` and leaves its session files in `folder`: dumped by action 11
// (block protocol) or, as the receiver keeps them, written there.
LiveDownload DownloadLive(Source source, const std::string& recorded, const ScratchDir& live,
                          const ScratchDir& folder) {
    LiveDownload made;
    const int sessions = static_cast<int>(recorded.size());
    std::vector<BlockSession> blockSessions;
    std::map<std::string, Bytes> ymodemFiles;
    for (int i = 0; i < sessions; ++i) {
        const Bytes stream = SessionStream(source, i);
        const Bytes header = SessionHeader(source, stream, recorded[static_cast<std::size_t>(i)]);
        if (source == Source::kGxxDumps) {
            blockSessions.push_back({header, stream});
        } else {
            Bytes file = header;
            file.insert(file.end(), stream.begin(), stream.end());
            ymodemFiles[std::to_string(i)] = file;
            WriteBytes(folder.Path(std::to_string(i)), file);
        }
    }
    BlockProtocolReceiverSimulator block(Receiver(source), blockSessions);
    YmodemReceiverSimulator ymodem(Receiver(source), ymodemFiles);
    TextReceiverSimulator& receiver =
        source == Source::kGxxDumps ? static_cast<TextReceiverSimulator&>(block) : ymodem;

    EXPECT_EQ(SetReceiverType(source == Source::kGxxDumps ? kReceiverQXxviii : kReceiverJ22), 0);
    SetOutputDir(live.Dir().c_str());
    StepRunner run(receiver, live.Dir());
    unsigned char count[4] = {};
    EXPECT_EQ(run.Run(kActionFileList, 0, nullptr, count), 0) << run.TranscriptText();
    for (int i = 0; i < sessions; ++i) {
        FileEntry entry;
        std::memset(&entry, 0, sizeof entry);
        EXPECT_EQ(run.Run(kActionFileEntry, i, nullptr, &entry), 0) << run.TranscriptText();
        made.letters += entry.sessionLetter;
        made.sessionFiles.push_back(source == Source::kGxxDumps ? std::to_string(i) + ".gxx"
                                                                : std::string(entry.receiverFileName));
    }
    for (int i = 0; i < sessions; ++i)
        EXPECT_TRUE(Completed(run.Run(kActionDownload, i, nullptr, nullptr, Loud()))) << run.TranscriptText();
    if (source == Source::kGxxDumps) {
        StepRunner dump(receiver, folder.Dir());
        for (int i = 0; i < sessions; ++i)
            EXPECT_TRUE(Completed(dump.Run(kActionMemoryDump, i, nullptr, nullptr, Loud()))) << dump.TranscriptText();
    }
    EXPECT_TRUE(receiver.Faults().empty()) << receiver.Faults().front();
    made.outputs = FilesOf(live.Dir());
    return made;
}

// The orders in which the PC folder is listed, its entries read and
// converted.
struct Order {
    const char* what;
    bool folderReversed;  // the folder lists the session files last first
    bool reversed;        // entries read and converted last first
    bool eachAlone;       // every entry in a list of its own: listed, read, converted
    bool read;            // action 4 before action 5
};

const Order kOrders[] = {
    {"read and converted in list order", false, false, false, true},
    {"read and converted last first", false, true, false, true},
    {"each entry alone after a fresh list", false, false, true, true},
    {"converted last first without being read", false, true, false, false},
    {"a folder listing the dumps last first", true, false, false, true},
};

std::vector<std::string> ListLines(const ScratchDir& folder, std::vector<std::string> names, bool reversed) {
    if (reversed) std::reverse(names.begin(), names.end());
    std::vector<std::string> lines;
    for (const std::string& name : names)
        lines.push_back(LocalListLine(name, static_cast<long>(ReadBytes(folder.Path(name)).size())));
    return lines;
}

// The position of each listed session file in the engine's file table.
std::map<std::string, int> Positions(int count) {
    std::map<std::string, int> at;
    for (int i = 0; i < count; ++i) at[TableEntryOf(i).receiverFileName] = i;
    return at;
}

// One order played on the folder in local mode, as the download program
// plays a PC folder: the letters action 4 gave each session file, the
// files converted into `out`.
std::map<std::string, char> ReopenLocally(const Order& order, const ScratchDir& folder,
                                          const std::vector<std::string>& files, const ScratchDir& out) {
    std::map<std::string, char> letters;
    InDirectory inFolder(folder.Dir());
    EXPECT_TRUE(inFolder.Entered());
    SetOutputDir(out.Dir().c_str());
    const std::vector<std::string> lines = ListLines(folder, files, order.folderReversed);
    const int sessions = static_cast<int>(files.size());
    std::vector<int> entries;
    for (int i = 0; i < sessions; ++i) entries.push_back(order.reversed ? sessions - 1 - i : i);
    auto read = [&](int index) {
        FileEntry entry;
        std::memset(&entry, 0, sizeof entry);
        EXPECT_EQ(AnalyzeResponse(kActionFileEntry, 0, nullptr, 0, &entry, nullptr, index, 1), 0);
        letters[entry.receiverFileName] = entry.sessionLetter;
    };
    auto convert = [&](int index) {
        const LocalConversion run = RunLocalConversion(index, out.Dir());
        EXPECT_EQ(run.result, 0) << (run.transcript.empty() ? "" : run.transcript.back());
        EXPECT_EQ(run.skippedRecords, 0);
    };
    if (order.eachAlone) {
        for (int index : entries) {
            EXPECT_EQ(ListLocalFolder(lines).count, sessions);
            read(index);
            convert(index);
        }
        return letters;
    }
    EXPECT_EQ(ListLocalFolder(lines).count, sessions);
    if (order.read)
        for (int index : entries) read(index);
    for (int index : entries) convert(index);
    if (!order.read) {
        // The letters the entries show once converted.
        for (const auto& at : Positions(sessions)) letters[at.first] = TableEntryOf(at.second).sessionLetter;
    }
    return letters;
}

}  // namespace

TEST(ReopenedSessionLetters, LocalEntriesAndFilesKeepTheLiveLetters) {
    PcClockYearScope clock(kSkyPcClockYear);
    for (Source source : {Source::kGxxDumps, Source::kYmodemFiles}) {
        for (const SessionLetterCase& c : SessionLetterCases()) {
            SCOPED_TRACE(std::string(source == Source::kGxxDumps ? ".gxx dumps, " : "YMODEM files, ") + c.what);
            LoadedEngine engine;
            ASSERT_TRUE(engine.Loaded());
            ScratchDir live, folder;
            const LiveDownload made = DownloadLive(source, c.recorded, live, folder);
            EXPECT_EQ(made.letters, c.letters);
            ASSERT_EQ(made.outputs.size(), 5 * c.recorded.size()) << Differences(made.outputs, {});
            for (const Order& order : kOrders) {
                // The numbered files name no receiver order; the folder's is taken.
                if (order.folderReversed && source == Source::kYmodemFiles) continue;
                SCOPED_TRACE(order.what);
                ScratchDir out;
                const std::map<std::string, char> letters = ReopenLocally(order, folder, made.sessionFiles, out);
                std::string given;
                for (const std::string& file : made.sessionFiles)
                    given += letters.count(file) ? letters.at(file) : '?';
                EXPECT_EQ(given, c.letters);
                EXPECT_EQ(Differences(FilesOf(out.Dir()), made.outputs), "");
            }
        }
    }
}
