// The download's almanac, ionosphere and photogrammetry plug-ins on the
// engine object: pieces, pseudo-entry names and the tagged stream's AREC
// and IREC records.
#include "almanac_encoder.h"
#include "almanac_pieces.h"
#include "download_engine.h"
#include "pseudo_entry_decoders.h"
#include "session_decoders.h"
#include "synthetic_sky.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const unsigned char* Data(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Each test gets a newly created engine and must not keep pointers into it past the test body. The
// fixture only borrows the pointer returned by `TheEngine()`; `FreeEngine()` in `TearDown` ends
// its life.
class AlmanacPieces : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the framework skip the test body, so no test goes on to use
        // the null `engine_`.
        ASSERT_TRUE(CreateEngine());
        engine_ = TheEngine();
    }
    void TearDown() override { FreeEngine(); }

    // A pseudo entry at `index` named as action 1 lists it.
    void ListPseudoEntry(int index, const char* name) {
        // Room must be reserved before `At(index)` is written. The index counts from zero, so
        // entry 1 needs two places.
        ASSERT_EQ(engine_->files.Reserve(index + 1), 0);
        FileEntry entry{};
        std::strcpy(entry.outputBaseName, name);
        std::memcpy(engine_->files.At(index), &entry, sizeof entry);
    }
    const FileEntry& Entry(int index) { return *reinterpret_cast<const FileEntry*>(engine_->files.At(index)); }

    DownloadEngine* engine_ = nullptr;
};

}  // namespace

TEST_F(AlmanacPieces, TextAnswersRenameTheAlmanacEntryAndGiveOnePiece) {
    engine_->engineType = 16;
    engine_->almanacEntry = 0;
    ListPseudoEntry(0, "Almanac");
    // The array index is the PRN less one, so `gps[2]` goes with PRN 3. Both answers sit back to
    // back in one block, so the decoder has to find the second one itself.
    std::string block = SalAnswer(3, GpsAlmanacRecordFromEphemeris(TestSky().gps[2])) +
                        SalAnswer(4, GpsAlmanacRecordFromEphemeris(TestSky().gps[3]));
    ASSERT_EQ(DecodeAlmanacText(*engine_, Data(block), static_cast<int>(block.size())), 0);
    EXPECT_STREQ(Entry(0).outputBaseName, "alm16.089");
    const unsigned char* data = nullptr;
    int length = 0;
    ASSERT_EQ(StoredAlmanacPiece(*engine_, data, length), 0);
    // The piece has a fixed size whatever number of records arrived: 32 PRN slots of 70 bytes make
    // 2240, although only two were answered.
    EXPECT_EQ(length, 2240);
    // An empty block is refused with 30, and the piece stored by the earlier good call is no
    // longer handed out either.
    EXPECT_EQ(DecodeAlmanacText(*engine_, Data(block), 0), 30);
    EXPECT_EQ(StoredAlmanacPiece(*engine_, data, length), 30);
}

TEST_F(AlmanacPieces, IonosphereAnswerIsThePieceUnderTheIonName) {
    engine_->engineType = 16;
    engine_->ionosphereEntry = 1;
    ListPseudoEntry(1, "Iono Corrections");
    std::string answer = IonAnswer(IonosphereRecord(IonosphereValues()));
    const unsigned char* data = nullptr;
    int length = 0;
    ASSERT_EQ(DecodeIonosphereAnswer(*engine_, Data(answer), static_cast<int>(answer.size()), data, length), 0);
    EXPECT_EQ(length, 74);
    EXPECT_STREQ(Entry(1).outputBaseName, "ion14.357");
    // One flipped bit inside the answer must be enough for a refusal. `length` still holds 74 from
    // the good call, so the next check proves that a failure resets it to 0.
    answer[20] ^= 0x10;
    EXPECT_EQ(DecodeIonosphereAnswer(*engine_, Data(answer), static_cast<int>(answer.size()), data, length), 19);
    EXPECT_EQ(length, 0);
}

TEST_F(AlmanacPieces, PhotogrammetryMarksComeOnePerCallAcrossBlocks) {
    // The count is a big-endian pair of bytes: {0, 3} announces three marks. At 12 bytes a mark
    // that gives the 36 shown in the entry's size text.
    unsigned char count[2] = {0, 3};
    FileEntry entry{};
    ASSERT_EQ(DecodePhotogrammetryDirectory(*engine_, count, 2, entry), 0);  // starts the marks' reader
    EXPECT_STREQ(entry.outputBaseName, "PHOTO.DAT");
    EXPECT_STREQ(entry.sizeText, "     36");
    BigEndianWriter marks;
    for (int i = 0; i < 3; ++i) {
        marks.Text("CAM" + std::to_string(i), 4);
        // Times are in microseconds: 1.5e11 is 150000 s, which is day 1 (86400 s) plus 63600 s, or
        // 17:40:00. The step of 1e6 moves each mark on by one second, so the third prints
        // 2.0000000.
        marks.F64(1.5e11 + i * 1e6);
    }
    const Bytes& bytes = marks.Data();
    // The first block ends inside the second mark.
    ASSERT_EQ(DecodePhotogrammetryRecords(*engine_, bytes.data(), 20), 1);
    // Twenty bytes hold one whole mark and 8 bytes of the next. Only the whole one is written; the
    // 8 bytes have to be kept for the following call.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(engine_->outputs.p), engine_->outputs.length[kOutputP]),
              "CAM0 1 17:40: 0.0000000\r\n");
    EXPECT_EQ(engine_->download.decodeState, kDecodeCollecting);
    // The 8 kept bytes and these 16 complete marks two and three. One call delivers one mark, so
    // the third stays behind and the state becomes buffered instead of collecting.
    ASSERT_EQ(DecodePhotogrammetryRecords(*engine_, bytes.data() + 20, 16), 1);
    EXPECT_EQ(engine_->download.decodeState, kDecodeBuffered);
    // A call without data drains the buffered mark. It returns 0 because this is the last one, yet
    // the output still has to be taken.
    EXPECT_EQ(DecodePhotogrammetryRecords(*engine_, nullptr, 0), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(engine_->outputs.p), engine_->outputs.length[kOutputP]),
              "CAM2 1 17:40: 2.0000000\r\n");
    EXPECT_EQ(engine_->progress, 100.0);
    EXPECT_EQ(DecodePhotogrammetryRecords(*engine_, bytes.data(), 12), 0);  // nothing beyond the marks

    unsigned char none[2] = {0, 0};
    EXPECT_EQ(DecodePhotogrammetryDirectory(*engine_, none, 2, entry), 11);
}

TEST_F(AlmanacPieces, TaggedRecordsCollectAlmanacsByDateAndNameTheIonFile) {
    engine_->engineType = 13;
    std::strcpy(engine_->outputNames[kOutputN], "NSITEB16.089");
    for (int prn : {5, 6}) {
        Bytes arec = GpsAlmanacRecordFromEphemeris(TestSky().gps[prn - 1]);
        // A tagged record is the 70-byte almanac followed by one byte with the PRN less one; that
        // byte selects the slot.
        arec.push_back(static_cast<unsigned char>(prn - 1));
        ASSERT_EQ(CollectAlmanacRecord(*engine_, arec.data(), static_cast<int>(arec.size())), 0);
    }
    Bytes ignored = GpsAlmanacRecordFromEphemeris(TestSky().gps[0]);
    // The trailing byte 32 would mean PRN 33, one past the last slot. The call still succeeds, but
    // PRN 1's data must not turn up in the file.
    ignored.push_back(32);
    ASSERT_EQ(CollectAlmanacRecord(*engine_, ignored.data(), static_cast<int>(ignored.size())), 0);
    EXPECT_EQ(engine_->almanacFiles.Allocated(), 1);
    EXPECT_STREQ(engine_->outputNames[kOutputA], "alm16.089");
    const char* name = nullptr;
    const unsigned char* data = nullptr;
    int length = 0;
    ASSERT_EQ(CollectedAlmanacPiece(*engine_, 0, name, data, length), 0);
    EXPECT_STREQ(name, "alm16.089");
    ASSERT_EQ(length, 2240);
    Bytes record5 = GpsAlmanacRecordFromEphemeris(TestSky().gps[4]);
    EXPECT_EQ(std::memcmp(data + 4 * 70, record5.data(), 70), 0);
    EXPECT_EQ(data[0], 0);  // PRN 1's record was not stored

    Bytes irec = IonosphereRecord(IonosphereValues());
    // Emptying the outputs first makes the length checked below come from the ionosphere record
    // alone.
    ClearPendingOutputs(engine_->outputs);
    ASSERT_EQ(DecodeTaggedIonosphereRecord(*engine_, irec.data(), static_cast<int>(irec.size())), 0);
    EXPECT_EQ(engine_->outputs.length[kOutputA], 74);
    EXPECT_STREQ(engine_->outputNames[kOutputN], "ION16.089");
    ASSERT_EQ(DecodeTaggedIonosphereRecord(*engine_, irec.data(), static_cast<int>(irec.size())), 0);
    EXPECT_STREQ(engine_->outputNames[kOutputN], "ION16.089");  // once per session
}
