// Local files and list lines are outside input: random storage-card images,
// memory dumps, block-protocol dumps, YMODEM session files and list lines
// must never read or write out of bounds nor loop, whether listed, read as
// entries or converted (run natively under the address and
// undefined-behaviour sanitizers).
#include "block_protocol_receiver_simulator.h"
#include "card_image_builder.h"
#include "current_directory.h"
#include "loaded_engine.h"
#include "local_conversion_runner.h"
#include "local_folder_list.h"
#include "memory_read_receiver_simulator.h"
#include "memory_sky_session.h"
#include "step_runner.h"
#include "stream_sky_session.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

// Two of the six outcomes, 4 and 5, give a plain block number inside the image, so many links stay
// plausible and a walk gets past its first check. The others are zero, a small negative value down
// to -699, a block number with bit 30 set, and any 32-bit value at all.
uint32_t RandomLink(std::mt19937& random, int blocks) {
    switch (random() % 6) {
    case 0: return 0;
    case 1: return static_cast<uint32_t>(-static_cast<int32_t>(random() % 700));
    case 2: return static_cast<uint32_t>(random() % blocks) | 0x40000000u;
    case 3: return random();
    default: return static_cast<uint32_t>(random() % blocks);
    }
}

// An image of a few real files with random words written over it.
Bytes RandomImage(std::mt19937& random) {
    // Between 4 and 31 blocks. The files fill them from block 0 upward with consecutive chains of
    // one to three blocks, and a file that would run past the end is dropped by the break below.
    const int blocks = 4 + static_cast<int>(random() % 28);
    CardImageBuilder image(blocks);
    int next = 0;
    while (next + 2 < blocks && random() % 3 != 0) {
        int count = 1 + static_cast<int>(random() % 3);
        if (next + count > blocks) break;
        std::vector<int32_t> chain;
        for (int k = 0; k < count; ++k) chain.push_back(next++);
        std::string name = std::string(1, "DEMRUVWY"[random() % 8]) + "0512345." + std::to_string(100 + random() % 300);
        image.AddFile(name, random(), CardFileBytes(count, 1 + static_cast<int>(random() % 400)), chain,
                      random() % 2 == 0);
    }
    // Up to seven link words are overwritten after the files are in place, so damage can hit a
    // real chain or a blank block. Word 0 is a block's back-link and word 1 its forward link, and
    // half of the writes to word 0 put in one fixed value instead of a link.
    for (int k = static_cast<int>(random() % 8); k > 0; --k) {
        int32_t block = static_cast<int32_t>(random() % blocks);
        int word = static_cast<int>(random() % 2);
        image.SetWord(block, word, word == 0 && random() % 2 ? 0xF9463AE4u : RandomLink(random, blocks));
    }
    Bytes bytes = image.Data();
    // Cutting up to 599 bytes leaves a part of a block at the end. The smallest image has 4
    // blocks, 2,048 bytes, so the vector cannot become empty and the modulo in the next line has a
    // divisor.
    if (random() % 4 == 0) bytes.resize(bytes.size() - random() % 600);
    for (int k = static_cast<int>(random() % 20); k > 0; --k) bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
    return bytes;
}

// Pieces of real lines, so that random text still gets through the first parsing steps.
// 99999999999 does not fit 32 bits, and the dots, backslash and colon build names that point
// outside the folder.
const char* const kLineParts[] = {"OK,", "1,", ",", "*", ".00,", "110000", "100000", "10500", "-", "..", "\\",
                                  "R0512345.123", "E0512345.123", "ALM", ".bin", ".gxx", "ramdump", "7", "99999999999",
                                  "\r\n", ":", "143005"};

// Three lines in four get the opening of a good line. Random bytes may include zero and the result
// may be empty, so callers have to pass the length and not rely on a terminator.
std::string RandomLine(std::mt19937& random) {
    std::string line = random() % 4 ? "OK,1," : "";
    for (int k = static_cast<int>(random() % 12); k > 0; --k) {
        if (random() % 2) line += kLineParts[random() % (sizeof kLineParts / sizeof kLineParts[0])];
        for (int j = static_cast<int>(random() % 6); j > 0; --j) line += static_cast<char>(random() % 256);
    }
    return line;
}

}  // namespace

// The seed is fixed so that a failing round comes back when the same build runs again.
TEST(LocalSourcesFuzz, RandomCardImagesAreScannedAndDeletedWithinTheFile) {
    std::mt19937 random(2910);
    ScratchDir dir;
    // List lines carry bare file names, so the scratch folder has to be the current directory
    // while the engine opens them. It is declared after the folder and therefore leaves it before
    // the folder is destroyed.
    InDirectory inside(dir.Dir());
    for (int round = 0; round < 300; ++round) {
        const Bytes image = RandomImage(random);
        WriteBytes(dir.Path("CARD.BIN"), image);
        LoadedEngine engine;
        LocalListResult list = ListLocalFolder({LocalListLine("CARD.BIN", static_cast<long>(image.size()))});
        ASSERT_GE(list.count, 0);
        // Each entry needs a block of its own to start in, so there cannot be more entries than
        // whole blocks.
        ASSERT_LE(list.count, static_cast<int>(image.size() / 512));
        // Damaged chains may share blocks, so a later delete can meet blocks that an earlier one
        // has already overwritten.
        for (int i = 0; i < list.count; ++i)
            AnalyzeResponse(kActionDelete, 0, nullptr, 0, nullptr, nullptr, i, 1);
        // Deleting works in place: whatever the links say, the file may neither grow nor shrink.
        EXPECT_EQ(ReadBytes(dir.Path("CARD.BIN")).size(), image.size());
    }
}

TEST(LocalSourcesFuzz, RandomMemoryDumpsAreReopenedWithinTheFile) {
    std::mt19937 random(2911);
    ScratchDir dir;
    InDirectory inside(dir.Dir());
    for (int round = 0; round < 300; ++round) {
        // 170 bytes is the least that keeps the write to offset 150 + 19 inside the dump.
        Bytes dump(170 + random() % 9000);
        // About three bytes in four are zero, which keeps many of the numbers read from the dump
        // small enough to be believed.
        for (auto& b : dump) b = static_cast<unsigned char>(random() % 4 ? 0 : random());
        const char* model = random() % 2 ? "YK-XVI P1" : "J-16";
        std::copy(model, model + std::strlen(model), dump.begin());
        // One byte in each of six four-byte spans is made random, so values of very different
        // magnitude turn up there.
        for (int at : {42, 54, 58, 62, 70, 74}) dump[at + random() % 4] = static_cast<unsigned char>(random());
        dump[150 + 19] = static_cast<unsigned char>(random() % 4);
        WriteBytes(dir.Path("ramdump.hos"), dump);
        LoadedEngine engine;
        LocalListResult list = ListLocalFolder({LocalListLine("ramdump.hos", static_cast<long>(dump.size()))});
        ASSERT_GE(list.count, 0);
        ASSERT_LE(list.count, 6);
    }
}

TEST(LocalSourcesFuzz, RandomListLines) {
    std::mt19937 random(2912);
    // One engine serves all rounds here, and the list is begun anew every 50 lines, so lines also
    // meet a table and a receiver type left by earlier ones.
    LoadedEngine engine;
    for (int round = 0; round < 4000; ++round) {
        if (round % 50 == 0) AnalyzeResponse(kActionFileList, 0, nullptr, 0, nullptr, nullptr, -1, 1);
        std::string line = RandomLine(random);
        int local = static_cast<int>(random() % 2);
        if (!local) SetReceiverType(12 + static_cast<int>(random() % 6));
        // Local lines are step 1 and a receiver's lines step 2. What the answer is does not
        // matter, as long as it is one of the known codes.
        int r = AnalyzeResponse(kActionFileList, local ? 1 : 2, line.data(), static_cast<int>(line.size()), nullptr,
                                nullptr, -1, local);
        EXPECT_TRUE(r == 0 || r == kAnswerLoop || r == kAnswerRepeat || r == kAnswerUnusable ||
                    r == kAnswerEntryUnreadable || r == kAnswerBadAction || r == kAnswerNoFileCount)
            << r;
    }
}

namespace {

// `bytes` with a few bytes changed and, now and then, cut anywhere.
Bytes Mutated(std::mt19937& random, Bytes bytes) {
    // The emptiness check keeps the modulo from dividing by zero. The vector is taken by value, so
    // a caller can mutate the same original in each round.
    for (int k = static_cast<int>(random() % 6); k > 0 && !bytes.empty(); --k)
        bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
    // The new length runs from 0 to the full size, so callers must expect an empty file.
    if (random() % 2) bytes.resize(random() % (bytes.size() + 1));
    return bytes;
}

// Every entry of the local list read (action 4) and converted (action 5);
// false when a conversion did not end.
bool ReadAndConvertEntries(int count, const std::string& out) {
    for (int i = 0; i < count; ++i) {
        FileEntry entry;
        AnalyzeResponse(kActionFileEntry, 0, nullptr, 0, &entry, nullptr, i, 1);
        // An error answer is a fair result for damaged input; a conversion that does not finish is
        // the one failure.
        if (RunLocalConversion(i, out, 20000).result == kRunRunaway) return false;
    }
    return true;
}

}  // namespace

TEST(LocalSourcesFuzz, RandomSessionFilesAreReadAndConvertedWithinTheFile) {
    std::mt19937 random(2913);
    ScratchDir source, out;
    InDirectory inside(source.Dir());
    ReceiverTruth truth;
    truth.code = "Q2";
    truth.firmware = "QA10";
    SkySessionOptions littleEndian;
    littleEndian.littleEndian = true;
    littleEndian.dataModeByte = false;
    // The first stream goes into .gxx dumps, the second, little-endian and without the data mode
    // byte, into bare session files.
    const Bytes streams[] = {SkySessionStream(), SkySessionStream(littleEndian)};
    for (int round = 0; round < 300; ++round) {
        const bool dump = random() % 2 == 0;
        const Bytes& stream = streams[dump ? 0 : 1];
        // The header's length now and then claims more or less than there is.
        int32_t length = static_cast<int32_t>(70 + stream.size());
        // The cast can also make the claimed length negative.
        if (random() % 4 == 0) length = static_cast<int32_t>(random());
        const int8_t dataMode = static_cast<int8_t>(random() % 3);
        const Bytes header = SessionHeaderBytes(length, dataMode, kSkySessionPackedStart, !dump);
        Bytes file;
        if (dump) {
            file = GxxDumpFile(truth, {header, stream});
        } else {
            file = header;
            file.insert(file.end(), stream.begin(), stream.end());
        }
        file = Mutated(random, file);
        // The engine is new and has no receiver type yet, so the name decides how the file is
        // read: a .gxx name and a bare number belong to different families.
        const std::string name = dump ? "3.gxx" : "7";
        WriteBytes(source.Path(name), file);
        LoadedEngine engine;
        LocalListResult list = ListLocalFolder({LocalListLine(name, static_cast<long>(file.size()))});
        // One entry is expected however the file was damaged, even if it was cut to zero bytes.
        ASSERT_EQ(list.count, 1);
        SetOutputDir(out.Dir().c_str());
        ASSERT_TRUE(ReadAndConvertEntries(list.count, out.Dir())) << round;
        // Reading and converting must leave the source file as it was.
        EXPECT_EQ(ReadBytes(source.Path(name)), file);
        std::remove(source.Path(name).c_str());
    }
}

TEST(LocalSourcesFuzz, RandomlyChangedMemoryDumpsAreConvertedWithinTheFile) {
    std::mt19937 random(2914);
    const Bytes words = MemorySkySessionWords();
    ReceiverTruth truth = MemoryReadTruth(kReceiverKXvi);
    // The length counts 16-bit words, hence half the byte count. It is set before the simulator is
    // built from these values, so the undamaged image describes its data correctly.
    for (RecordedSession& session : truth.sessions) session.lengthWords = static_cast<int32_t>(words.size() / 2);
    MemoryReadReceiverSimulator receiver(truth);
    receiver.SetSessionData(0, words);
    receiver.SetSessionData(1, words);
    const Bytes image = receiver.DumpFile("K-XVI P3");
    ScratchDir source, out;
    InDirectory inside(source.Dir());
    for (int round = 0; round < 100; ++round) {
        Bytes dump = Mutated(random, image);
        // Changes inside the session data reach the record decoders.
        const std::size_t first = 150 + 2 * static_cast<std::size_t>(receiver.SessionStartWord(0));
        // A cut may have removed the session data altogether; the size check then skips the loop
        // and avoids a zero or wrapped divisor.
        for (int k = static_cast<int>(random() % 12); k > 0 && dump.size() > first; --k)
            dump[first + random() % (dump.size() - first)] = static_cast<unsigned char>(random());
        WriteBytes(source.Path("ramdump.hos"), dump);
        LoadedEngine engine;
        LocalListResult list = ListLocalFolder({LocalListLine("ramdump.hos", static_cast<long>(dump.size()))});
        // No exact count can be asked for, because the changes may have hit the part that
        // describes the sessions.
        ASSERT_GE(list.count, 0);
        SetOutputDir(out.Dir().c_str());
        ASSERT_TRUE(ReadAndConvertEntries(list.count, out.Dir())) << round;
    }
}
