// The vector file (O) and T file of the tagged stream's OBEN, CFHD and CBEN
// records: their pieces, open modes and the closing header re-sends.
#include "download_engine.h"
#include "output_pieces.h"
#include "session_decoders.h"
#include "vector_encoder.h"
#include "vector_pieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Copies the bytes instead of casting the pointer, because the records are packed: the double at
// 74 + 32 = 106, for example, is not aligned to 8. Values are read in the host's byte order.
template <typename T>
T At(const char* data, int offset) {
    T value;
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

// Gives each test a fresh engine with named O and T outputs and drives it as a download would:
// clear the pending flags, decode one record or re-send a header, then fetch the next piece. File
// state builds up in the engine between steps, so the order of the calls within a test matters.
class VectorFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateEngine());
        engine_ = TheEngine();
        engine_->engineType = 13;
        std::strcpy(engine_->outputNames[kOutputO], "OSITEB16.089");
        std::strcpy(engine_->outputNames[kOutputT], "TSITEB16.089");
        // Exactly ten characters are copied, without a terminating zero, so the decoder has to
        // limit these fields by length.
        std::memcpy(engine_->bFile.header.receiverType, "NanoJ L1L2", 10);
        std::memcpy(engine_->bFile.header.navVersion, "K640-1234Z", 10);
        ResetOutputModes(engine_->outputs);
    }
    void TearDown() override { FreeEngine(); }

    // One analysing step: flags cleared, one record decoded, the next piece.
    OutputDescriptor Step(const std::function<int(DownloadEngine&)>& decode) {
        // Without this, a piece left pending by the previous step could be fetched in place of the
        // new one.
        ClearPendingOutputs(engine_->outputs);
        EXPECT_EQ(decode(*engine_), 0);
        // Starts zeroed, so the length of -1 that a test sees when nothing is pending was set by
        // NextOutputChunk.
        OutputDescriptor out{};
        NextOutputChunk(*engine_, out, 0);
        return out;
    }
    OutputDescriptor Oben(const ObenValues& values) {
        Bytes body = ObenBody(values);
        return Step([&](DownloadEngine& e) { return DecodeObenRecord(e, body.data(), static_cast<int>(body.size())); });
    }
    OutputDescriptor Closing(bool (*resend)(DownloadEngine&)) {
        ClearPendingOutputs(engine_->outputs);
        EXPECT_TRUE(resend(*engine_));
        OutputDescriptor out{};
        NextOutputChunk(*engine_, out, 0);
        return out;
    }

    // Not owned by pointer: valid from SetUp until TearDown frees the engine.
    DownloadEngine* engine_ = nullptr;
};

}  // namespace

TEST_F(VectorFiles, HeaderFirstThenRecordsThenTheHeaderWithItsCount) {
    ObenValues noVector;
    noVector.k1 = 0;
    OutputDescriptor head = Oben(noVector);
    ASSERT_EQ(head.length, 84);  // the header alone
    EXPECT_EQ(head.openMode, kOpenCreate);
    EXPECT_STREQ(head.name, "OSITEB16.089");
    // The explicit length of 12 takes in the zero after the 11 letters, which a plain literal
    // comparison would miss.
    EXPECT_EQ(std::string(head.data, 12), std::string("VECTOR FILE\0", 12));
    EXPECT_EQ(At<int16_t>(head.data, 12), 1);
    EXPECT_EQ(std::string(head.data + 14, 10), "NanoJ L1L2");
    EXPECT_STREQ(head.data + 24, "K640-12");
    EXPECT_EQ(At<int16_t>(head.data, 58), 'B');
    EXPECT_EQ(At<int16_t>(head.data, 60), 0);
    EXPECT_EQ(At<float>(head.data, 70), 1.0f);
    EXPECT_EQ(At<int16_t>(head.data, 74), 2);
    EXPECT_EQ(At<int16_t>(head.data, 76), 5);
    // The count is still zero at this point; it can only be filled in once the records have been
    // written, hence the re-send at the end.
    EXPECT_EQ(At<int16_t>(head.data, 78), 0);

    ObenValues v;
    // The values differ by array, index and sign, so a wrong offset, a swapped array or a lost
    // sign shows up in the checks below.
    for (int i = 0; i < 12; ++i) {
        v.array16a[i] = static_cast<int16_t>(i - 6);
        v.tenths[i] = 10 * i + 5;
        v.array16b[i] = static_cast<int16_t>(-i);
        v.array32a[i] = 1000 + i;
        v.tenthsB[i] = -7 * i;
        v.array32b[i] = 2000 + i;
    }
    OutputDescriptor piece = Oben(v);
    // Two station parts of 130 bytes, two blocks of 934 and a tail of 52 add up to 2180.
    ASSERT_EQ(piece.length, 2180);
    EXPECT_EQ(piece.openMode, kOpenAppend);
    const char* r = piece.data;
    EXPECT_STREQ(r, "BASE");
    EXPECT_STREQ(r + 130, "ROVR");
    EXPECT_EQ(At<int32_t>(r, 74), 1);
    EXPECT_EQ(At<int32_t>(r, 74 + 28), 8);
    EXPECT_EQ(At<double>(r, 74 + 32), v.firstCoordinates[0]);
    // The second station repeats the layout of the first 130 bytes later: 74 + 130 = 204.
    EXPECT_EQ(At<int32_t>(r, 204), 11);
    EXPECT_EQ(At<double>(r, 204 + 48), v.secondCoordinates[2]);
    const char* block = r + 1194;
    // The block is stored twice, at 260 and at 260 + 934 = 1194. With the copies proved equal, the
    // checks below need to look at the second only.
    EXPECT_EQ(std::memcmp(r + 260, block, 934), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(At<double>(block, 8 * i), v.firstCoordinates[i] + v.vector[i]);
    EXPECT_EQ(At<uint32_t>(block, 24), 0xFFFFFFFEu);  // -2 sign-extended
    EXPECT_EQ(At<uint32_t>(block, 28), 300u);
    EXPECT_EQ(At<int16_t>(block, 32), 7);
    EXPECT_EQ(At<int16_t>(block, 34), -9);
    EXPECT_EQ(At<int16_t>(block, 36), -6);
    // Tenths become whole units: the input at index 3 is 10 * 3 + 5 = 35, stored as 3.5. Likewise
    // -14 is stored as -1.4 at 564.
    EXPECT_EQ(At<double>(block, 84 + 8 * 3), 3.5);
    EXPECT_EQ(At<int32_t>(block, 372 + 4 * 5), -5);
    EXPECT_EQ(At<int32_t>(block, 468 + 4 * 11), 1011);
    EXPECT_DOUBLE_EQ(At<double>(block, 564 + 8 * 2), -1.4);
    EXPECT_EQ(At<int32_t>(block, 756), 2000);
    EXPECT_EQ(At<float>(block, 856), v.sigmas[1]);
    EXPECT_EQ(At<int32_t>(block, 864), 424);
    // Covariances are stored as correlations, each divided by the product of its two sigmas.
    EXPECT_FLOAT_EQ(At<float>(block, 868), v.covariances[0] / (v.sigmas[0] * v.sigmas[1]));
    EXPECT_FLOAT_EQ(At<float>(block, 876), v.covariances[2] / (v.sigmas[1] * v.sigmas[2]));
    EXPECT_EQ(At<double>(block, 904 + 16), v.vector[2]);
    EXPECT_EQ(At<int32_t>(block, 928), 418);
    EXPECT_EQ(At<int16_t>(block, 932), 422);
    EXPECT_EQ(At<int16_t>(r, 2130), 3);
    EXPECT_EQ(At<int16_t>(r, 2134), 4);
    EXPECT_DOUBLE_EQ(At<double>(r, 2144), 208800.123);
    EXPECT_DOUBLE_EQ(At<double>(r, 2160), 208805.999);
    EXPECT_EQ(At<float>(r, 2176), 0.0f);

    ObenValues zeroSigma = v;
    // One zero sigma turns the scaling off for the whole set: even the first covariance, whose own
    // two sigmas are unchanged, is stored as it came. This avoids a division by zero.
    zeroSigma.sigmas[2] = 0.0f;
    // Differs from the first vector record, so the 3 found in the closing header shows that the
    // later record did not replace it.
    zeroSigma.k1 = 9;
    piece = Oben(zeroSigma);
    EXPECT_EQ(At<float>(piece.data + 1194, 868), zeroSigma.covariances[0]);  // unscaled
    EXPECT_EQ(At<float>(piece.data + 1194, 876), zeroSigma.covariances[2]);

    OutputDescriptor header = Closing(ResendVectorHeader);
    ASSERT_EQ(header.length, 84);
    // Rewinding puts these 84 bytes exactly over the header written first and leaves the records
    // after it untouched.
    EXPECT_EQ(header.openMode, kOpenRewind);
    // Three bodies were decoded, but the first produced the header alone and is not counted.
    EXPECT_EQ(At<int16_t>(header.data, 78), 2);   // two vector records
    EXPECT_EQ(At<int16_t>(header.data, 60), 3);   // k1 of the first
    EXPECT_EQ(At<double>(header.data, 62), 208800.0);  // whole seconds
    EXPECT_EQ(engine_->outputs.mode[kOutputO], kOpenCreate);  // a later download creates the file anew
    EXPECT_FALSE(ResendTHead(*engine_));  // no T file was written
}

TEST_F(VectorFiles, TRecordsBeforeTheirHeadLeaveTheHeadToTheClosingResend) {
    TRecordFields t;
    Bytes cben = CbenBody(t);
    OutputDescriptor first =
        Step([&](DownloadEngine& e) { return DecodeCbenRecord(e, cben.data(), static_cast<int>(cben.size())); });
    // The zero bytes hold the place of the head, so that it can be written later without moving
    // the records.
    ASSERT_EQ(first.length, 300);  // 200 zero bytes, then the record
    EXPECT_EQ(first.openMode, kOpenCreate);
    EXPECT_STREQ(first.name, "TSITEB16.089");
    EXPECT_EQ(std::string(first.data, 200), std::string(200, '\0'));
    const char* r = first.data + 200;
    EXPECT_EQ(static_cast<unsigned char>(r[0]), 100);
    EXPECT_EQ(r[1], 9);
    EXPECT_DOUBLE_EQ(At<double>(r, 8), 208800.13);  // rounded to 0.01 s
    EXPECT_EQ(r[16], -3);
    EXPECT_EQ(r[19], 6);
    EXPECT_DOUBLE_EQ(At<double>(r, 24), -12.5);
    EXPECT_DOUBLE_EQ(At<double>(r, 32), 300.25);
    EXPECT_DOUBLE_EQ(At<double>(r, 40), 12.3456);
    const double c = 1.5, b = 1.2, d = 0.5, a = 2.0, f = 2.5;
    EXPECT_FLOAT_EQ(At<float>(r, 48), static_cast<float>(b * c));
    EXPECT_FLOAT_EQ(At<float>(r, 52), static_cast<float>(c * d));
    EXPECT_FLOAT_EQ(At<float>(r, 56), static_cast<float>(c * a));
    // sqrt(1.44 + 0.25) = 1.3, and 1.3 * 2.5 * 100 rounds to 325; the next value is 2.5 * 2.0 *
    // 100 = 500.
    EXPECT_EQ(At<int16_t>(r, 2), std::lround(std::sqrt(b * b + d * d) * f * 100));
    EXPECT_EQ(At<int16_t>(r, 4), std::lround(f * a * 100));
    EXPECT_FLOAT_EQ(At<float>(r, 60), static_cast<float>(c * (0.10 * c)));
    EXPECT_FLOAT_EQ(At<float>(r, 68), static_cast<float>(-c * (0.20 * c)));  // e2 at 68
    EXPECT_FLOAT_EQ(At<float>(r, 64), static_cast<float>(c * (0.30 * c)));   // e3 at 64
    EXPECT_EQ(static_cast<unsigned char>(r[97]), 77);
    EXPECT_FLOAT_EQ(At<float>(r, 72), -1.0f);
    EXPECT_FLOAT_EQ(At<float>(r, 76), 2.0f);
    EXPECT_FLOAT_EQ(At<float>(r, 80), -3.0f);
    EXPECT_FLOAT_EQ(At<float>(r, 92), 0.3f);
    EXPECT_FLOAT_EQ(At<float>(r, 20), 0.25f);
    EXPECT_EQ(At<int16_t>(r, 6), 1234);
    EXPECT_EQ(r[96], 3);
    EXPECT_EQ(r[98], 0);

    // The head arrives later: kept, not written now.
    BigEndianWriter head;
    // The big-endian body has 64 leading bytes, doubles at 64, 72 and 80 and integers from 88.
    // Filling it to 210 makes it longer than the 200 bytes kept for the head.
    head.Text("HEAD", 4);
    for (int i = 4; i < 64; ++i) head.U8(static_cast<uint8_t>(i));
    head.F64(1.25);
    head.F64(-2.5);
    head.F64(3.75);
    for (int i = 0; i < 7; ++i) head.I32(100 + i);
    while (head.Data().size() < 210) head.U8(0xEE);
    OutputDescriptor none = Step([&](DownloadEngine& e) {
        return DecodeCfhdRecord(e, head.Data().data(), static_cast<int>(head.Data().size()));
    });
    // The place of the head has already been passed in the file, so appending it now would put it
    // among the records.
    EXPECT_EQ(none.length, -1);

    OutputDescriptor closing = Closing(ResendTHead);
    ASSERT_EQ(closing.length, 200);
    EXPECT_EQ(closing.openMode, kOpenRewind);
    EXPECT_EQ(std::string(closing.data, 4), "HEAD");
    EXPECT_EQ(At<double>(closing.data, 72), -2.5);
    EXPECT_EQ(At<int32_t>(closing.data, 88 + 24), 106);
    // The last byte kept is filler, and the ten beyond it are dropped. The cast is needed because
    // 0xEE reads as negative where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(closing.data[199]), 0xEE);
}
