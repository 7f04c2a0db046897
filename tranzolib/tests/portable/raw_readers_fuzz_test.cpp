// Mutated valid files through every reader operation, in a bounded loop
// with a fixed seed: no crash, no sanitizer report, and only the statuses
// and shapes that the readers promise.
#include "bfile_builder.h"
#include "bfile_reader.h"
#include "c_locale_scope.h"
#include "efile_builder.h"
#include "efile_reader.h"
#include "engine_message_id.h"
#include "ionfile_builder.h"
#include "ionfile_reader.h"
#include "sfile_builder.h"
#include "sfile_reader.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Rounds per test. Each test seeds its own Mutator, so the round number printed by a failed
// assertion leads to the same bytes on the next run.
constexpr int kRounds = 300;

class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    // Gives 0 to n - 1, and 0 for an empty range, so that callers can pass a remaining length
    // without checking for a modulo by zero.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(random_() % unsigned(n)); }

    // A few random edits from `from` on: bytes overwritten with random or
    // boundary values, cuts, removed or repeated pieces, appended bytes.
    std::vector<unsigned char> Mutate(std::vector<unsigned char> bytes, std::size_t from = 0) {
        // The line ends matter most to the S-file text, where one written into a line splits it
        // and shifts all lines after it.
        static const unsigned char kBoundaries[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, '\n', '\r', ' ', '-', '9'};
        int edits = 1 + Below(6);
        // The size is tested again before every edit because a cut can leave nothing after `from`.
        // The bytes before `from` are never touched.
        for (int i = 0; i < edits && bytes.size() > from; ++i) {
            std::size_t at = from + Below(int(bytes.size() - from));
            switch (Below(6)) {
                case 0: bytes[at] = static_cast<unsigned char>(random_()); break;
                case 1: bytes[at] = kBoundaries[Below(int(sizeof kBoundaries))]; break;
                case 2: bytes.resize(at); break;
                // The division binds to the draw, so less than a quarter of the rest goes: with 40
                // bytes left the draw is 0 to 39 and 0 to 9 bytes are erased.
                case 3: bytes.erase(bytes.begin() + at, bytes.begin() + at + Below(int(bytes.size() - at)) / 4); break;
                case 4: {
                    // Copied out first, because a vector must not be given a range of its own
                    // elements to insert.
                    std::vector<unsigned char> piece(bytes.begin() + at, bytes.begin() + at + Below(int(bytes.size() - at)));
                    bytes.insert(bytes.begin() + at, piece.begin(), piece.end());
                    break;
                }
                default:
                    for (int n = Below(300); n > 0; --n) bytes.push_back(static_cast<unsigned char>(random_()));
            }
        }
        return bytes;
    }

private:
    std::mt19937 random_;
};

std::vector<unsigned char> ValidBFile(int blockCount) {
    BFileHeaderValues header;
    header.blockCount = static_cast<int8_t>(blockCount);
    header.obsKind = blockCount == 3 ? 3 : 1;
    std::vector<BFileEpochValues> epochs;
    for (int i = 0; i < 6; ++i) {
        // Satellite 40, the number that the E-file test adds as GLONASS, stands between two
        // others, so RemoveGlonass has an entry to take from the middle of an epoch.
        BFileEpochValues e = BFileEpochAt(1000.0 + i, {BFileSatellite(3, 0.07), BFileSatellite(40, 13.07),
                                                       BFileSatellite(12, 0.071)});
        e.pdop = 150;
        epochs.push_back(e);
    }
    return BFileBytes(header, epochs);
}

TEST(RawReadersFuzz, BFileReaderSurvivesMutatedFiles) {
    ScratchDir dir;
    Mutator mutator(1);
    std::string path = dir.Path("fuzz.b");
    for (int round = 0; round < kRounds; ++round) {
        // Most rounds keep the header intact so that the epochs get read.
        std::size_t from = round % 4 == 0 ? 0 : kBFileHeaderSize;
        WriteBytes(path, mutator.Mutate(ValidBFile(1 + round % 3), from));
        BFileReader reader(path.c_str());
        ASSERT_TRUE(reader.Status() == 0 || reader.Status() == kMsgInvalidBFile) << round;
        if (reader.Status() != 0) continue;
        // The unary plus turns the int8_t into an int, so that a failure prints a number and not a
        // character.
        ASSERT_GE(+reader.Header().blockCount, 1);
        ASSERT_LE(+reader.Header().blockCount, 3);
        reader.EstimateInterval();
        // Left unset on purpose of the check below: VoteTimeSystem has to fill them whatever
        // epochs the file holds, and KeepTimeSystem later takes both.
        int offset, system;
        reader.VoteTimeSystem(offset, system);
        ASSERT_TRUE(system >= 0 && system <= 2) << round;
        // A valid file has six epochs, so indexes 6 to 9 also ask for epochs past its end. The
        // draw happens for accepted files only, so a change in what the reader accepts also
        // changes the mutations of later rounds.
        reader.EpochAt(mutator.Below(10));
        reader.Rewind();
        // The limit of 1000 ends the loop even if a reader kept reporting epochs. Rewind comes
        // before it so that reading starts at the first epoch whatever the calls above did to the
        // position.
        for (int epochs = 0; reader.ReadNextEpoch() && epochs < 1000; ++epochs) {
            // Compared right after the read, before KeepTimeSystem and RemoveGlonass get to work
            // on the epoch.
            ASSERT_EQ(int(reader.Satellites().size()), +reader.Epoch().satCount) << round;
            for (const rawdata& s : reader.Satellites()) ASSERT_TRUE(IsKnownPrn(s.prn)) << round;
            reader.KeepTimeSystem(offset, system);
            if (epochs % 2) reader.RemoveGlonass();
        }
    }
}

TEST(RawReadersFuzz, EFileReaderSurvivesMutatedFiles) {
    ScratchDir dir;
    Mutator mutator(2);
    std::string path = dir.Path("fuzz.e");
    std::vector<unsigned char> valid = EFileBuilder()
                                           .AddGps(5, SampleGpsEphemeris(1200, 3600, 1))
                                           .AddGlonass(40, SampleGlonassEphemeris(1200, 3600, 900))
                                           .AddGps(6, SampleGpsEphemeris(1200, 7200))
                                           .Bytes();
    for (int round = 0; round < kRounds; ++round) {
        std::vector<unsigned char> bytes = mutator.Mutate(valid);
        WriteBytes(path, bytes);
        EFileReader reader(path.c_str());
        ASSERT_TRUE(reader.Status() == 0 || reader.Status() == kMsgInvalidEFile) << round;
        int week = 0, tow = 0;
        // Called for refused files too: unlike the B-file test, this one has no early exit, so the
        // record calls must also cope with a reader whose status is not 0.
        reader.FirstHealthyRecord(week, tow);
        std::size_t records = 0;
        reader.RecordAt(0);
        while (reader.RecordAt(-1)) ++records;
        if (reader.Status() == 0) {
            // The division drops an incomplete last record. A file shorter than one record must
            // have been refused, since the unsigned subtraction would wrap around and no count
            // could equal it.
            ASSERT_EQ(bytes.size() / kEFileRecordSize - 1, records) << round;
        }
        // Draws -2 to 5, which covers negative positions as well as ones past the three records of
        // the valid file.
        reader.RecordAt(mutator.Below(8) - 2);
    }
}

TEST(RawReadersFuzz, IonFileReaderSurvivesMutatedFiles) {
    ScratchDir dir;
    Mutator mutator(3);
    std::string path = dir.Path("fuzz.ion");
    std::vector<unsigned char> valid = IonFileBytes(SampleIonRecord(1200, 3600));
    for (int round = 0; round < kRounds; ++round) {
        std::vector<unsigned char> bytes = mutator.Mutate(valid);
        WriteBytes(path, bytes);
        IonFileReader reader(path.c_str());
        // The size alone decides: a file of the right length is accepted whatever its bytes are,
        // and one byte more or less is refused.
        ASSERT_EQ(bytes.size() == kIonFileSize ? 0 : kMsgInvalidIonFile, reader.Status()) << round;
    }
}

TEST(RawReadersFuzz, SFileReaderSurvivesMutatedFiles) {
    // Declared first and so destroyed last, which keeps it in force for every reader of the test.
    CLocaleScope locale;
    ScratchDir dir;
    Mutator mutator(4);
    std::string path = dir.Path("fuzz.s");
    std::string text = JoinLines(SFileLines(SFileValues()), "\r\n");
    std::vector<unsigned char> valid(text.begin(), text.end());
    for (int round = 0; round < kRounds; ++round) {
        WriteBytes(path, mutator.Mutate(valid));
        SFileReader reader(path.c_str());
        ASSERT_TRUE(reader.Status() == 0 || reader.Status() == kMsgInvalidSFile) << round;
        if (reader.Status() != 0) continue;
        const SFileSite& s = reader.Site();
        // The lengths prove that each text ends within its field. One without its terminator would
        // show up here as too long or as a sanitizer report.
        ASSERT_LE(std::strlen(s.name), 4u);
        ASSERT_LE(std::strlen(s.receiverNumber), 3u);
        ASSERT_LE(std::strlen(s.antennaNumber), 3u);
        ASSERT_LE(std::strlen(s.monthDay), 4u);
        ASSERT_LE(std::strlen(s.operatorId), 3u);
        ASSERT_LE(std::strlen(s.code), 13u);
        ASSERT_LE(std::strlen(s.antennaType), 8u);
    }
}

}  // namespace
