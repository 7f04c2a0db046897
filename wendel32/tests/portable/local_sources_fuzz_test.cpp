// Local files and list lines are outside input: random storage-card images,
// memory dumps and list lines must never read or write out of bounds nor
// loop (run natively under the address and undefined-behaviour sanitizers).
#include "card_image_builder.h"
#include "current_directory.h"
#include "loaded_engine.h"
#include "local_folder_list.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

namespace {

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
    for (int k = static_cast<int>(random() % 8); k > 0; --k) {
        int32_t block = static_cast<int32_t>(random() % blocks);
        int word = static_cast<int>(random() % 2);
        image.SetWord(block, word, word == 0 && random() % 2 ? 0xF9463AE4u : RandomLink(random, blocks));
    }
    Bytes bytes = image.Data();
    if (random() % 4 == 0) bytes.resize(bytes.size() - random() % 600);
    for (int k = static_cast<int>(random() % 20); k > 0; --k) bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
    return bytes;
}

const char* const kLineParts[] = {"OK,", "1,", ",", "*", ".00,", "110000", "100000", "10500", "-", "..", "\\",
                                  "R0512345.123", "E0512345.123", "ALM", ".bin", ".gxx", "ramdump", "7", "99999999999",
                                  "\r\n", ":", "143005"};

std::string RandomLine(std::mt19937& random) {
    std::string line = random() % 4 ? "OK,1," : "";
    for (int k = static_cast<int>(random() % 12); k > 0; --k) {
        if (random() % 2) line += kLineParts[random() % (sizeof kLineParts / sizeof kLineParts[0])];
        for (int j = static_cast<int>(random() % 6); j > 0; --j) line += static_cast<char>(random() % 256);
    }
    return line;
}

}  // namespace

TEST(LocalSourcesFuzz, RandomCardImagesAreScannedAndDeletedWithinTheFile) {
    std::mt19937 random(2910);
    ScratchDir dir;
    InDirectory inside(dir.Dir());
    for (int round = 0; round < 300; ++round) {
        const Bytes image = RandomImage(random);
        WriteBytes(dir.Path("CARD.BIN"), image);
        LoadedEngine engine;
        LocalListResult list = ListLocalFolder({LocalListLine("CARD.BIN", static_cast<long>(image.size()))});
        ASSERT_GE(list.count, 0);
        ASSERT_LE(list.count, static_cast<int>(image.size() / 512));
        for (int i = 0; i < list.count; ++i)
            AnalyzeResponse(kActionDelete, 0, nullptr, 0, nullptr, nullptr, i, 1);
        EXPECT_EQ(ReadBytes(dir.Path("CARD.BIN")).size(), image.size());
    }
}

TEST(LocalSourcesFuzz, RandomMemoryDumpsAreReopenedWithinTheFile) {
    std::mt19937 random(2911);
    ScratchDir dir;
    InDirectory inside(dir.Dir());
    for (int round = 0; round < 300; ++round) {
        Bytes dump(170 + random() % 9000);
        for (auto& b : dump) b = static_cast<unsigned char>(random() % 4 ? 0 : random());
        const char* model = random() % 2 ? "YK-XVI P1" : "J-16";
        std::copy(model, model + std::strlen(model), dump.begin());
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
    LoadedEngine engine;
    for (int round = 0; round < 4000; ++round) {
        if (round % 50 == 0) AnalyzeResponse(kActionFileList, 0, nullptr, 0, nullptr, nullptr, -1, 1);
        std::string line = RandomLine(random);
        int local = static_cast<int>(random() % 2);
        if (!local) SetReceiverType(12 + static_cast<int>(random() % 6));
        int r = AnalyzeResponse(kActionFileList, local ? 1 : 2, line.data(), static_cast<int>(line.size()), nullptr,
                                nullptr, -1, local);
        EXPECT_TRUE(r == 0 || r == kAnswerLoop || r == kAnswerRepeat || r == kAnswerUnusable ||
                    r == kAnswerEntryUnreadable || r == kAnswerBadAction || r == kAnswerNoFileCount)
            << r;
    }
}
