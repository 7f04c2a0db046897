// File names that a receiver's list or a PC folder hands the engine become
// entries only when they name a file of the output directory or the source
// folder: every family that lists names refuses one that would reach
// another folder or drive (37, the list ends) and takes a plain one. The
// entries then listed are read (action 4) and downloaded (action 5), and a
// file beside the output directory keeps its bytes.
#include "current_directory.h"
#include "download_engine.h"
#include "handheld_receiver_simulator.h"
#include "loaded_engine.h"
#include "local_conversion_runner.h"
#include "local_folder_list.h"
#include "step_runner.h"
#include "test_files.h"
#include "wendel32.h"
#include "ymodem_receiver_simulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLocalFolder = -1;  // a PC folder in place of a receiver
const std::string kVictimBytes = "a file beside the output directory\r\n";
const std::string kListedBytes = "notes of the day\r\n";

// The family's receiver listing one file named `name`.
std::unique_ptr<ReceiverLink> ReceiverListing(int hostType, const std::string& name) {
    ReceiverTruth truth;
    if (hostType == kReceiverJ22) {
        truth.code = "9J";
        truth.firmware = "YJ22";
        const Bytes bytes(kListedBytes.begin(), kListedBytes.end());
        return std::make_unique<YmodemReceiverSimulator>(truth, std::map<std::string, Bytes>{{name, bytes}});
    }
    std::unique_ptr<SessionFilesReceiverSimulator> receiver;
    if (hostType == kReceiverNanoJ || hostType == kReceiverJTop) {
        truth.code = hostType == kReceiverNanoJ ? "NJ" : "JT";
        receiver = std::make_unique<SessionFilesReceiverSimulator>(truth);
    } else {
        if (hostType == kReceiverArvena) truth.code = "AQ";
        receiver = std::make_unique<HandheldReceiverSimulator>(truth);
    }
    receiver->files = {{name, static_cast<long>(kListedBytes.size())}};
    receiver->contents[name] = kListedBytes;
    return receiver;
}

struct Listing {
    int result = -1;                 // of the list (action 1, or the local line)
    std::vector<std::string> names;  // receiverFileName of each entry
};

// The list, then actions 4 and 5 on every entry, as the program runs them.
Listing ListAndUse(int hostType, const std::string& name, const std::string& source, const std::string& out) {
    Listing listing;
    LoadedEngine engine;
    SetOutputDir(out.c_str());
    if (hostType == kLocalFolder) {
        InDirectory inSource(source);
        listing.result = ListLocalFolder({LocalListLine(name, static_cast<long>(kListedBytes.size()))}).lineResults[0];
        for (int i = 0; i < TheEngine()->fileCount; ++i) {
            FileEntry entry;
            listing.names.push_back(TableEntryOf(i).receiverFileName);
            AnalyzeResponse(kActionFileEntry, 0, nullptr, 0, &entry, nullptr, i, 1);
            RunLocalConversion(i, out);
        }
        return listing;
    }
    SetReceiverType(hostType);
    std::unique_ptr<ReceiverLink> receiver = ReceiverListing(hostType, name);
    StepRunner run(*receiver, out);
    unsigned char count[4] = {};
    listing.result = run.Run(kActionFileList, 0, nullptr, count);
    RunOptions download;
    download.quiet = false;
    for (int i = 0; i < TheEngine()->fileCount; ++i) {
        FileEntry entry;
        listing.names.push_back(TableEntryOf(i).receiverFileName);
        run.Run(kActionFileEntry, i, nullptr, &entry);
        run.Run(kActionDownload, i, nullptr, nullptr, download);
    }
    return listing;
}

}  // namespace

TEST(ListedNames, NamesThatLeaveTheFolderAreRefusedInEveryFamily) {
    struct Family {
        int hostType;
        bool keepsPlainFiles;  // a plain file's name becomes an entry
    };
    const Family families[] = {{kReceiverNanoJ, true}, {kReceiverJTop, true},   {kReceiverRov250, false},
                               {kReceiverArvena, true}, {kReceiverEv36, true},  {kReceiverWristPc, true},
                               {kReceiverJ22, true},    {kLocalFolder, false}};
    struct Name {
        std::string name;
        bool refused;
    };
    const Name names[] = {
        {"..\\V.TXT", true}, {"../V.TXT", true}, {"C:\\V.TXT", true}, {"C:V.TXT", true},
        {"A\\B", true},      {"V.TXT", false},   {"ABCDEFGHI.TXT", false},
    };
    for (const Family& family : families) {
        for (const Name& n : names) {
            SCOPED_TRACE("engine type " + std::to_string(family.hostType + 1) + ", " + n.name);
            ScratchDir parent;
            std::filesystem::create_directory(parent.Path("out"));
            std::filesystem::create_directory(parent.Path("source"));
            const char separator = parent.Dir().back();
            WriteText(parent.Path("V.TXT"), kVictimBytes);
            const Listing listing =
                ListAndUse(family.hostType, n.name, parent.Path("source") + separator, parent.Path("out") + separator);
            EXPECT_EQ(ReadText(parent.Path("V.TXT")), kVictimBytes);
            if (n.refused) {
                EXPECT_EQ(listing.result, kAnswerUnusable);
                EXPECT_TRUE(listing.names.empty());
                continue;
            }
            EXPECT_EQ(listing.result, 0);
            // The YMODEM list keeps the first 12 characters of a name.
            const std::string kept = family.hostType == kReceiverJ22 ? n.name.substr(0, 12) : n.name;
            EXPECT_EQ(listing.names,
                      family.keepsPlainFiles ? std::vector<std::string>{kept} : std::vector<std::string>{});
        }
    }
}
