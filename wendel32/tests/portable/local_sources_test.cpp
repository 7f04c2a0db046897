// The file table built from list lines and local folders: session files
// grouped by their key, directories, the families' plain files, the
// receiver type a folder's files imply, refused lines and names, and
// storage-card images (scan, chain walk, delete in place).
#include "card_image_builder.h"
#include "current_directory.h"
#include "download_engine.h"
#include "loaded_engine.h"
#include "local_folder_list.h"
#include "sub_file_entry.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#if defined(_WIN32)
#include <io.h>
#endif

#include <cstring>
#include <string>
#include <vector>

namespace {

// The table holds raw storage, so the entry is viewed in place and not copied. The reference is
// good only while the engine keeps that table, and the index must belong to a listed entry.
const SubFileEntry& SubFilesOf(int index) {
    return *reinterpret_cast<const SubFileEntry*>(TheEngine()->subFiles.At(index));
}

// The type is compared as exactly eight characters, padding included, without relying on a
// terminator: "ALMANAC " keeps its last blank.
std::string TypeOf(const FileEntry& entry) { return std::string(entry.sessionType, 8); }

// A live list line of the file-system receivers as received (a parsed line
// asks for the next: 1).
int LiveLine(const std::string& line) {
    // The caller's line ends with '*', so the two characters and the line end added here complete
    // the answer. Step 2 with a final argument of 0 takes the live path, not the local one.
    std::string answer = "$PBVNR,FIL,NEXT," + line + "5A\r\n";
    return AnalyzeResponse(kActionFileList, 2, answer.data(), static_cast<int>(answer.size()), nullptr, nullptr, 0, 0);
}

// A file that cannot be examined also gives false, so this does not tell a writable file from an
// absent one.
bool ReadOnly(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

void SetReadOnly(const std::string& path, bool readOnly) {
    chmod(path.c_str(), readOnly ? S_IRUSR : (S_IRUSR | S_IWUSR));
}

}  // namespace

TEST(LocalFolderList, SessionFilesOfOneKeyMakeOneEntry) {
    LoadedEngine engine;
    // The three session names differ only in their first letter, which is the kind of file; the
    // rest, 0512345.123, is the key that joins them. The text file between them must not split the
    // group.
    LocalListResult list = ListLocalFolder({LocalListLine("..", 0, true), LocalListLine("R0512345.123", 2000),
                                            LocalListLine("NOTES.TXT", 7), LocalListLine("E0512345.123", 100),
                                            LocalListLine("Y0512345.123", 150)});
    // A line that adds no entry, like that of NOTES.TXT, is still answered with 0.
    EXPECT_EQ(list.lineResults, (std::vector<int>{0, 0, 0, 0, 0}));
    ASSERT_EQ(list.count, 2);
    FileEntry up = TableEntryOf(0);
    EXPECT_STREQ(up.outputBaseName, "");
    EXPECT_STREQ(up.receiverFileName, "..");
    FileEntry session = TableEntryOf(1);
    EXPECT_STREQ(session.outputBaseName, "0512345.123");
    EXPECT_STREQ(session.receiverFileName, "0512345.123");
    EXPECT_EQ(TypeOf(session), "GEODETIC");
    // The sum of the three files, 2000 + 100 + 150, right-aligned in the text. The same total is
    // kept as a number in the sub-file entry below.
    EXPECT_STREQ(session.sizeText, "   2250");
    EXPECT_STREQ(session.timeText, "14/30/05");
    EXPECT_STREQ(session.dateText, "01/15/03");
    const SubFileEntry& sub = SubFilesOf(1);
    EXPECT_STREQ(sub.measurementName, "R0512345.123");
    EXPECT_STREQ(sub.ephemerisName, "E0512345.123");
    EXPECT_EQ(sub.ephemerisSize, 100);
    EXPECT_STREQ(sub.headerName, "Y0512345.123");
    EXPECT_EQ(sub.headerSize, 150);
    EXPECT_EQ(sub.totalSize, 2250u);
    // A first session file of kind 'R' is an Arvena's.
    EXPECT_EQ(GetReceiverType(), kReceiverArvena);
}

TEST(LocalFolderList, FilesTellTheReceiverType) {
    struct Case {
        std::vector<std::string> names;
        int hostType;
        int entries;
    };
    // The type comes from the first file that tells one. An 'E' file ahead of an 'R' file gives
    // the Nano J, although an 'R' file in first place means an Arvena.
    const Case cases[] = {
        {{"U0412A06.006", "E0412A06.006"}, kReceiverNanoJ, 1},
        {{"E0412A06.006", "R0412A06.006"}, kReceiverNanoJ, 1},  // the first file decides
        {{"7", "12"}, kReceiverJ22, 2},
        {{"3.GXX"}, kReceiverQXxviii, 1},
        {{"3.GXX", "R0412A06.006"}, kReceiverQXxviii, 1},  // later session files are not the family's
        {{"README.TXT"}, kReceiverNone, 0},
    };
    for (const Case& c : cases) {
        // Each case needs a new engine, since the type implied by one case would otherwise decide
        // the next.
        LoadedEngine engine;
        std::vector<std::string> lines;
        for (const std::string& name : c.names) lines.push_back(LocalListLine(name, 1000));
        LocalListResult list = ListLocalFolder(lines);
        EXPECT_EQ(GetReceiverType(), c.hostType) << c.names[0];
        EXPECT_EQ(list.count, c.entries) << c.names[0];
    }
}

TEST(ListLines, LiveFamiliesKeepTheirFiles) {
    LoadedEngine engine;
    ASSERT_EQ(SetReceiverType(kReceiverEv36), 0);
    EXPECT_EQ(LiveLine("OK,1,D0512345.123,143005.00,15,01,2003,100000,512*"), kAnswerLoop);
    EXPECT_EQ(LiveLine("OK,1,R0512345.123,143005.00,15,01,2003,100000,64*"), kAnswerLoop);
    EXPECT_EQ(LiveLine("OK,1,GPSALM.123,143005.00,15,01,2003,100000,2240*"), kAnswerLoop);
    EXPECT_EQ(LiveLine("OK,1,JOBS,143005.00,15,01,2003,110000,0*"), kAnswerLoop);
    DownloadEngine& e = *TheEngine();
    // The index is that of the last entry, so 3 means four entries: the unwanted 'R' file takes
    // one too, with an unknown type.
    ASSERT_EQ(e.currentIndex, 3);
    const FileEntry* entries = reinterpret_cast<const FileEntry*>(e.files.At(0));
    EXPECT_EQ(TypeOf(entries[0]), "DFILE HP");
    EXPECT_STREQ(entries[0].outputBaseName, "D0512345.123");
    EXPECT_STREQ(entries[0].sizeText, "    512");
    EXPECT_EQ(TypeOf(entries[1]), " UNKNOWN");  // no sessions on a data collector
    EXPECT_EQ(TypeOf(entries[2]), "ALMANAC ");
    EXPECT_STREQ(entries[3].outputBaseName, "");  // a directory
    EXPECT_STREQ(entries[3].receiverFileName, "JOBS");
    // The line gives day, month and year as 15,01,2003; the entry puts the month first and
    // shortens the year to two digits.
    EXPECT_STREQ(entries[0].dateText, "01/15/03");

    // The handheld keeps only its 'F' day files and photogrammetry files.
    ASSERT_EQ(SetReceiverType(kReceiverRov250), 0);
    // Setting the index back to -1 empties the table, so the handheld's first entry goes to slot 0
    // again.
    e.currentIndex = -1;
    EXPECT_EQ(LiveLine("OK,1,F0512345.123,143005.00,15,01,03,100000,10*"), kAnswerLoop);
    EXPECT_EQ(LiveLine("OK,1,NOTES.TXT,143005.00,15,01,03,100000,10*"), kAnswerLoop);
    EXPECT_EQ(LiveLine("OK,1,SITE.PGJ,143005.00,15,01,03,100000,10*"), kAnswerLoop);
    // NOTES.TXT was answered like the others but left no entry, so the photogrammetry file
    // directly follows the day file.
    EXPECT_EQ(e.currentIndex, 1);
    EXPECT_STREQ(reinterpret_cast<const FileEntry*>(e.files.At(1))->outputBaseName, "SITE.PGJ");
}

TEST(ListLines, UnusableLinesAndNamesAreRefused) {
    const std::string longName(257, 'A');
    // Each line breaks one rule in a form that is otherwise plausible. The literal with \x01 is
    // split in two because a hex escape would otherwise swallow the digits 4 and 5 after it. The
    // name ".." is refused here as a file, though it is accepted as a directory.
    const std::string lines[] = {
        "OK*1,NAME,143005.00,15,01,03,100000,10*",          // '*' before the commas
        "OK1NAME143005.00,15,01,03,100000,10*",             // no two commas
        "OK,1,NAME,1430",                                   // the line ends early
        "OK,1,NAME,143005.00,15,01,03,100000,-10*",         // negative size
        LocalListLine(longName, 10),                        // longer than the name field
        LocalListLine("R0123456789ABCD.123", 10),           // longer than its sub-file slot
        LocalListLine("Y01234567890.123", 10),              // longer than the header slot
        LocalListLine("..\\WINDOWS\\R0512345.123", 10),     // names that reach other files
        LocalListLine("SUB/R0512345.123", 10),
        LocalListLine("C:R0512345.123", 10),
        LocalListLine("R05..345.123", 10),
        LocalListLine("..", 10),
        LocalListLine(std::string("R0512\x01" "45.123"), 10),
        LocalListLine("SUB\\DIR", 0, true),
    };
    for (const std::string& line : lines) {
        LoadedEngine engine;
        // Step 0 begins the list and leaves the index at -1, the value compared after the refused
        // line.
        AnalyzeResponse(kActionFileList, 0, nullptr, 0, nullptr, nullptr, -1, 1);
        EXPECT_EQ(AnalyzeResponse(kActionFileList, 1, line.data(), static_cast<int>(line.size()), nullptr, nullptr, -1,
                                  1),
                  kAnswerUnusable)
            << line;
        // A refused line must not leave a half-filled entry behind.
        EXPECT_EQ(TheEngine()->currentIndex, -1) << line;
    }
}

namespace {

constexpr uint32_t kCreated = 1042641005;  // 2003-01-15 14:30:05 UTC

// An image of 12 blocks: a 'U' file in blocks 1, 3, 4 (1,068 bytes), a
// flagged 'E' file in blocks 2, 6 (564 bytes), nothing else.
CardImageBuilder TwoFileImage() {
    // The two chains are interleaved and have gaps, so a reader that took neighbouring blocks
    // instead of following the links would mix the files. A first block holds 464 bytes of the
    // file and a later one 504, hence 464 + 504 + 100 = 1,068 and 464 + 100 = 564.
    CardImageBuilder image(12);
    image.AddFile("U0512345.123", kCreated, CardFileBytes(3, 100), {1, 3, 4});
    // One day and one hour after the first file, so that both the date and the time of the entries
    // must differ.
    image.AddFile("E0512345.124", kCreated + 86400 + 3600, CardFileBytes(2, 100), {2, 6}, true);
    return image;
}

// The callback takes no argument, so its count and its stopping point have to be globals. The
// count starts at 0 and rises, so a stopping point of -1 is not reached.
int g_callbacks = 0;
int g_stopAt = -1;
int WENDEL32_CALL CountingCallback() { return ++g_callbacks == g_stopAt ? 1 : 0; }

// Puts an image on disk under the name its list line uses and counts the engine's callbacks. The
// folder is declared first because the current directory is set from it; on the way out the
// callback is removed first, then the directory is left, the engine goes, and the folder last.
struct ImageFolder {
    explicit ImageFolder(const CardImageBuilder& image) : inside(dir.Dir()) {
        WriteBytes(dir.Path("NANO_J.BIN"), image.Data());
        g_callbacks = 0;
        g_stopAt = -1;
        SetCallbacks(CountingCallback);
    }
    ~ImageFolder() { SetCallbacks(nullptr); }
    LocalListResult List(const std::vector<std::string>& more = {}) {
        // 6,144 bytes is 12 blocks of 512. The line says so even for the four-block image used
        // below.
        std::vector<std::string> lines = {LocalListLine("NANO_J.BIN", 6144)};
        lines.insert(lines.end(), more.begin(), more.end());
        return ListLocalFolder(lines);
    }
    ScratchDir dir;
    LoadedEngine engine;
    InDirectory inside;
};

}  // namespace

TEST(CardImage, FilesOfTheImageBecomeSessions) {
    ImageFolder folder(TwoFileImage());
    // The 'R' file comes after the image has set the receiver type. Its line is answered with 0,
    // but the count stays at the two files of the image.
    LocalListResult list = folder.List({LocalListLine("R0512345.125", 10)});
    EXPECT_EQ(list.lineResults, (std::vector<int>{0, 0}));
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(GetReceiverType(), kReceiverNanoJ);
    FileEntry first = TableEntryOf(0), second = TableEntryOf(1);
    EXPECT_STREQ(first.outputBaseName, "0512345.123");
    // The entry's file on the PC is the image itself; the name of the session inside it is kept in
    // the sub-file entry.
    EXPECT_STREQ(first.receiverFileName, "NANO_J.BIN");
    EXPECT_EQ(TypeOf(first), "GEODETIC");
    EXPECT_STREQ(first.sizeText, "1068");
    EXPECT_STREQ(first.timeText, "14/30/05");
    EXPECT_STREQ(first.dateText, "01/15/03");
    EXPECT_STREQ(SubFilesOf(0).measurementName, "U0512345.123");
    EXPECT_EQ(SubFilesOf(0).measurementSize, 1068);
    EXPECT_EQ(SubFilesOf(0).totalSize, 1068u);
    EXPECT_STREQ(second.outputBaseName, "0512345.124");
    EXPECT_STREQ(second.sizeText, "564");
    EXPECT_STREQ(second.timeText, "15/30/05");
    EXPECT_STREQ(second.dateText, "01/16/03");
    EXPECT_STREQ(SubFilesOf(1).ephemerisName, "E0512345.124");
    // One call per block scanned and per chain step; the walk ends at 100.
    EXPECT_EQ(g_callbacks, 12 + 5);
    EXPECT_DOUBLE_EQ(GetPercentage(), 100.0);
}

TEST(CardImage, BrokenChainsEndWhereTheyBreak) {
    struct Case {
        const char* what;
        int block;
        int word;
        uint32_t value;
        const char* size;
    };
    // The expected sizes follow from which blocks still count. A break after the first block
    // leaves 464, and a zero link in the second leaves 464 + 504 = 968. A last block claiming
    // 100,000 bytes is held to its 504, giving 1,472. Block 0x3FFFFFFF times 512 does not fit 32
    // bits, and its low half would read as -512.
    const Case cases[] = {
        {"back-link of the second block", 3, 0, 7, "464"},
        {"back-link without the chain's flag", 6, 0, 2, "464"},
        {"link outside the file", 1, 1, 4000, "464"},
        {"link to itself", 1, 1, 1, "464"},
        {"link beyond the 32-bit offsets", 1, 1, 0x3FFFFFFF, "464"},
        {"last block claiming more than it holds", 4, 1, static_cast<uint32_t>(-100000), "1472"},
        {"chain ended by a zero link", 3, 1, 0, "968"},
    };
    for (const Case& c : cases) {
        CardImageBuilder image = TwoFileImage();
        image.SetWord(c.block, c.word, c.value);
        ImageFolder folder(image);
        LocalListResult list = folder.List();
        // A broken chain shortens its file but does not remove it, and the other file stays
        // listed.
        ASSERT_EQ(list.count, 2) << c.what;
        // Of the blocks changed, only block 6 belongs to the second file.
        FileEntry entry = TableEntryOf(c.block == 6 ? 1 : 0);
        EXPECT_STREQ(entry.sizeText, c.size) << c.what;
    }
}

TEST(CardImage, ScanStopsWhenAskedOrEmpty) {
    {
        ImageFolder folder(TwoFileImage());
        // This must follow the construction of the folder, which sets the stopping point back to
        // -1. The third callback then asks to stop, well before the 12 blocks are scanned.
        g_stopAt = 3;
        LocalListResult list = folder.List();
        EXPECT_EQ(list.lineResults[0], kAnswerUnusable);
        EXPECT_EQ(list.count, 0);
        // A stopped scan must not leave a receiver type behind either.
        EXPECT_EQ(GetReceiverType(), kReceiverNone);
    }
    {
        // Four blank blocks contain no file start, and an image without files is refused like an
        // unusable line.
        ImageFolder folder(CardImageBuilder(4));
        LocalListResult list = folder.List();
        EXPECT_EQ(list.lineResults[0], kAnswerUnusable);
        EXPECT_EQ(list.count, 0);
    }
    {
        // A file start whose name would reach another file is passed over.
        CardImageBuilder image = TwoFileImage();
        // Block 8 is free in the two-file image, so the bad name is the only reason for the count
        // to stay at 2.
        image.AddFile("..\\R0512.123", kCreated, 10, {8});
        ImageFolder folder(image);
        EXPECT_EQ(folder.List().count, 2);
    }
}

TEST(CardImage, DeleteOverwritesTheChainAndKeepsTheAttributes) {
    // A read-only image has to be made writable for the delete and read-only again afterwards; a
    // writable one must not end up read-only.
    for (bool readOnly : {true, false}) {
        ImageFolder folder(TwoFileImage());
        const std::string path = folder.dir.Path("NANO_J.BIN");
        SetReadOnly(path, readOnly);
        ASSERT_EQ(folder.List().count, 2);
        const Bytes before = ReadBytes(path);
        ASSERT_EQ(GetActionStepsNumber(kActionDelete, &g_callbacks, nullptr, 0, 1), 0);
        EXPECT_EQ(AnalyzeResponse(kActionDelete, 0, nullptr, 0, nullptr, nullptr, 0, 1), 0);
        EXPECT_EQ(ReadOnly(path), readOnly);
        const Bytes after = ReadBytes(path);
        ASSERT_EQ(after.size(), before.size());
        for (int block : {1, 3, 4}) {
            // The first eight bytes are the two link words. Writing FF and seven zeros over them
            // unlinks the block and stops the first one from being taken as a file start.
            const unsigned char* b = &after[static_cast<std::size_t>(block) * 512];
            EXPECT_EQ(b[0], 0xFF) << block;
            EXPECT_EQ(std::memcmp(b + 1, "\0\0\0\0\0\0\0", 7), 0) << block;
        }
        // These cover the other file, blocks 2 and 6, and blank blocks before, between and after
        // the deleted chain.
        for (int block : {0, 2, 5, 6, 7})
            EXPECT_TRUE(std::equal(before.begin() + block * 512, before.begin() + block * 512 + 512,
                                   after.begin() + block * 512))
                << block;
        // Listed again, only the other file remains.
        ASSERT_EQ(folder.List().count, 1);
        EXPECT_STREQ(TableEntryOf(0).outputBaseName, "0512345.124");
        // Write permission is given back before the folder is cleaned up, because Windows refuses
        // to delete a read-only file.
        SetReadOnly(path, false);
    }
}
