// Almanac, ionosphere, photogrammetry, vector and T records are outside
// input: random and truncated records must never read or write out of
// bounds, and every piece stays inside its buffer (run natively under the
// address and undefined-behaviour sanitizers).
#include "almanac_answers.h"
#include "almanac_pieces.h"
#include "download_engine.h"
#include "output_pieces.h"
#include "photo_marks.h"
#include "session_decoders.h"
#include "t_file.h"
#include "vector_pieces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Real prefixes are mixed with separators and pieces of numbers, so that random text often gets
// past the prefix test and into the field decoders, which plain noise would hardly reach.
const char* const kAlmanacMarkers[] = {"$PBVNR,SAL,", "$PBVNR,ALM,", "$PBVNR,SAG,", "$PBVNR,ION,", "$PSNKALM,",
                                       ",", "\r\n", "FFFF", "FF80", "1", "9", "-", "$"};

// Joins up to 11 parts, each with a marker half of the time and up to 89 bytes of noise. Two
// thirds of the noise lies between '0' and '?', ten digits and six signs just above them, so
// numeric fields are often nearly right. The generator is seeded with a constant by the callers,
// so a failing round can be repeated.
std::string RandomAlmanacText(std::mt19937& random) {
    std::string text;
    int parts = static_cast<int>(random() % 12);
    for (int i = 0; i < parts; ++i) {
        if (random() % 2) text += kAlmanacMarkers[random() % (sizeof kAlmanacMarkers / sizeof kAlmanacMarkers[0])];
        int noise = static_cast<int>(random() % 90);
        for (int j = 0; j < noise; ++j) text += static_cast<char>(random() % 3 ? '0' + random() % 16 : random() % 256);
    }
    return text;
}

// Bytes in a heap block of exactly their length, so that a read past them
// is caught.
std::vector<unsigned char> RandomBytes(std::mt19937& random, std::size_t size) {
    std::vector<unsigned char> bytes(size);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    return bytes;
}

}  // namespace

TEST(AlmanacFuzz, AnswersAndAreasTakeAnyBytes) {
    std::mt19937 random(3200);
    for (int round = 0; round < 3000; ++round) {
        std::string text = RandomAlmanacText(random);
        // The string keeps a terminator behind its text, where reading one byte too far would go
        // unnoticed; the vector has no such byte.
        std::vector<unsigned char> bytes(text.begin(), text.end());
        AlmanacStore store;
        DecodeAlmanacAnswers(store, bytes.data(), static_cast<int>(bytes.size()), random() % 2 == 0);
        FileEntry entry{};
        if (BuildAlmanacName(store, entry) == 0) {
            EXPECT_LE(std::strlen(entry.outputBaseName), 12u);
        }
        BuildIonName(store, entry);
        // Half of the rounds use the full 2240 bytes, since a shorter area is refused before its
        // records are looked at. The others try lengths from 0 to 2299.
        std::vector<unsigned char> area = RandomBytes(random, random() % 2 ? 2240 : random() % 2300);
        DecodeMemoryAlmanacArea(store, area.data(), static_cast<int>(area.size()));
        // The store still holds what the text answers left, so this also covers a name built from
        // mixed sources.
        if (BuildAlmanacName(store, entry) == 0) {
            EXPECT_LE(std::strlen(entry.outputBaseName), 12u);
        }
        std::vector<unsigned char> mark = RandomBytes(random, kPhotoMarkBytes);
        char line[kPhotoLineCapacity];
        int length = FormatStoredPhotoMark(mark.data(), line, sizeof line);
        EXPECT_LT(length, kPhotoLineCapacity);
    }
}

TEST(AlmanacFuzz, StreamRecordsKeepTheirPiecesInsideTheirBuffers) {
    ASSERT_TRUE(CreateEngine());
    DownloadEngine& engine = *TheEngine();
    engine.engineType = 13;
    // Twelve characters, the longest name the check at the end of the loop accepts.
    std::strcpy(engine.outputNames[kOutputN], "NSITEB16.089");
    std::mt19937 random(3201);
    for (int round = 0; round < 3000; ++round) {
        // The modes are reset only about once in 50 rounds, so most records meet the state that
        // earlier ones left behind.
        if (random() % 50 == 0) ResetOutputModes(engine.outputs);
        // Emptied before each record, so that the lengths checked below come from one record and
        // do not add up over the rounds.
        ClearPendingOutputs(engine.outputs);
        std::vector<unsigned char> body = RandomBytes(random, random() % 500);
        const int n = static_cast<int>(body.size());
        // Five of the seven choices decode the random body; the last two send a header again and
        // ignore it.
        switch (random() % 7) {
        case 0: DecodeObenRecord(engine, body.data(), n); break;
        case 1: DecodeCfhdRecord(engine, body.data(), n); break;
        case 2: DecodeCbenRecord(engine, body.data(), n); break;
        case 3: CollectAlmanacRecord(engine, body.data(), n); break;
        case 4: DecodeTaggedIonosphereRecord(engine, body.data(), n); break;
        case 5: ResendVectorHeader(engine); break;
        default: ResendTHead(engine); break;
        }
        for (int slot = 0; slot < kOutputCount; ++slot)
            EXPECT_LE(engine.outputs.length[slot], OutputCapacity(static_cast<OutputSlot>(slot)));
        OutputDescriptor out{};
        // Its answer is not checked: the call is there so that the sanitizers see the output being
        // collected in whatever state the record left.
        NextOutputChunk(engine, out, 0);
        EXPECT_LE(std::strlen(engine.outputNames[kOutputN]), 12u);
        const char* name = nullptr;
        const unsigned char* data = nullptr;
        int length = 0;
        if (CollectedAlmanacPiece(engine, 0, name, data, length) == 0) {
            // A piece is handed out complete or not at all: 32 records of 70 bytes.
            EXPECT_EQ(length, 2240);
        }
    }
    // The engine is shared by the whole process, so it is released for the tests that follow.
    FreeEngine();
}
