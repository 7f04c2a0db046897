// The session words of a memory-read receiver are outside input: mutated
// sessions (flipped bytes, random words, records with valid checks around
// random type words) must end, stay in bounds (run natively under the
// sanitizers) and give the same pieces live in any block size as from the
// dump.
#include "memory_session_encoder.h"
#include "memory_session_run.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <random>

namespace {

Bytes SeedSession() {
    Bytes out;
    auto add = [&out](const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); };
    SatelliteValues a;
    add(GpsEphemerisRecord(5, 1180, 9, 302400));
    add(SatelliteRecord(a, true));
    a.prn = 9;
    add(SatelliteRecord(a, false, false));
    add(EpochRecord(EpochValues()));
    add(EventRecord('M', 302400.5e6, "mark"));
    add(NRecord(9));
    add(ARecord(3, 1));
    add(AttitudeRecord(1, 2, 3, 4, 5, 6, 7));
    return out;
}

// A word sum closing random bytes so that decoding goes past the check.
Bytes CheckedWords(std::mt19937& random, int type, int words) {
    Bytes body;
    for (int i = 0; i < 2 * words; ++i) body.push_back(static_cast<unsigned char>(random()));
    uint16_t sum = WordSum(body);
    Bytes out = WordOf(static_cast<uint16_t>(type));
    out.insert(out.end(), body.begin(), body.end());
    out.push_back(static_cast<unsigned char>(sum >> 8));
    out.push_back(static_cast<unsigned char>(sum));
    return out;
}

}  // namespace

TEST(MemorySessionRecordsFuzz, MutatedSessionsEndAndDecodeAlikeLiveAndFromTheDump) {
    std::mt19937 random(3411);
    ScratchDir dir;
    const Bytes seed = SeedSession();
    const int types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 20, 21, 22, 55};
    for (int round = 0; round < 300; ++round) {
        Bytes words = seed;
        const int mutations = 1 + int(random() % 6);
        for (int m = 0; m < mutations; ++m) {
            const std::size_t at = random() % words.size();
            switch (random() % 3) {
            case 0: words[at] ^= static_cast<unsigned char>(1u << (random() % 8)); break;
            case 1: words[at] = static_cast<unsigned char>(random()); break;
            default: {
                Bytes extra = CheckedWords(random, types[random() % 15], int(random() % 40));
                words.insert(words.begin() + static_cast<long>(at & ~std::size_t(1)), extra.begin(), extra.end());
            }
            }
        }
        MemorySessionSetup setup;
        setup.dataMode = int(random() % 3);
        MemorySessionRun local = DecodeMemorySessionLocal(words, dir.Path("dump.bin"), setup);
        ASSERT_TRUE(local.ended) << round;
        const int block = 1 + int(random() % 200);
        MemorySessionRun live = DecodeMemorySessionLive(words, block, setup);
        ASSERT_TRUE(live.ended) << round;
        for (int k = 0; k < 9; ++k) ASSERT_EQ(live.pieces[k], local.pieces[k]) << round << " slot " << k;
    }
}
