// The library's record layouts, decoded and encoded again, reproduce the
// bytes of the fixture builders (written independently, field by field):
// what the readers take apart, the writers put together alike.
#include "bfile_builder.h"
#include "bfile_format.h"
#include "efile_builder.h"
#include "efile_format.h"
#include "ionfile_builder.h"
#include "ionfile_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The bytes again after decoding them into a record and encoding it.
template <class Record>
std::vector<unsigned char> RoundTrip(const std::vector<unsigned char>& bytes,
                                     void (*decode)(const unsigned char*, Record&),
                                     void (*encode)(const Record&, unsigned char*)) {
    // `bytes` must hold one complete record, since the decoder receives a bare pointer and no
    // length.
    Record record;
    decode(bytes.data(), record);
    // The filler makes gaps visible: a byte the encoder leaves out stays 0xCC and differs from the
    // input unless that happened to be 0xCC too.
    std::vector<unsigned char> encoded(bytes.size(), 0xCC);
    encode(record, encoded.data());
    return encoded;
}

BFileSatelliteValues FullSatellite() {
    BFileSatelliteValues s = BFileSatellite(45, 13.0712345, 123456.789, -4321);
    s.elevation = 12;
    s.azimuth = 90;
    s.channel = 3;
    // Range, correction, status word, Doppler and phase differ from block to block, so blocks
    // written in the wrong order would show. Warning, signal and receiver bytes are above 127 and
    // would reveal a sign lost or added on the way.
    for (int b = 0; b < 3; ++b) {
        s.blocks[b].range = 0.07 + 0.001 * b;
        s.blocks[b].rangeCorrection = -2.5f * (b + 1);
        s.blocks[b].statusWord = static_cast<int16_t>(200 + b);
        s.blocks[b].quality = 5;
        s.blocks[b].warning = 0xA5;
        s.blocks[b].fixStatus = 24;
        s.blocks[b].snr = 215;
        s.blocks[b].receiverByte = 0xEE;
        s.blocks[b].doppler = -123456789 + b;
        s.blocks[b].phase = -98765.4321 * (b + 1);
    }
    return s;
}

TEST(RawLayout, BFileRecordsRoundTripBuilderBytes) {
    BFileHeaderValues header;
    header.versionText = "Version:";
    header.receiverType = "RCVTYPE";
    header.obsKind = 6;
    // A negative week checks that the sign survives both directions.
    header.week = -7;
    header.blockCount = 3;
    header.programText = "PROGRAM 1.0";
    std::vector<unsigned char> headerBytes = BFileHeaderBytes(header);
    ASSERT_EQ(kBFileHeaderSize, headerBytes.size());
    EXPECT_EQ(headerBytes, RoundTrip(headerBytes, DecodeBFileHeader, EncodeBFileHeader));

    // The record length depends on the block count, so each count is tried with the same
    // satellite. With one or two blocks, the remaining values must not reach the bytes.
    for (int blockCount = 1; blockCount <= 3; ++blockCount) {
        BFileEpochValues e = BFileEpochAt(604799.999, {FullSatellite()});
        e.siteName = "????";
        e.x = -1.0;
        e.vz = 3.25f;
        e.clockOffset = 2997924.58;
        e.pdop = 123;
        std::vector<unsigned char> bytes = BFileEpochBytes(e, blockCount);
        // Stops the test before the decoders could read past the end of a short buffer.
        ASSERT_EQ(kBFileEpochSize + SatelliteRecordSize(blockCount), bytes.size());
        BFileEpoch epoch;
        rawdata satellite;
        DecodeBFileEpoch(bytes.data(), epoch);
        // The satellite record follows the epoch header directly, without padding, and the encoder
        // below uses the same offset.
        DecodeSatelliteRecord(bytes.data() + kBFileEpochSize, blockCount, satellite);
        std::vector<unsigned char> encoded(bytes.size(), 0xCC);
        EncodeBFileEpoch(epoch, encoded.data());
        EncodeSatelliteRecord(satellite, blockCount, encoded.data() + kBFileEpochSize);
        EXPECT_EQ(bytes, encoded) << blockCount << " blocks";
    }
}

TEST(RawLayout, EFileRecordsRoundTripBuilderBytes) {
    // The value 4000000000 exceeds the largest signed 32-bit number, 2147483647, so handling it as
    // signed would go wrong somewhere.
    EFileGlonassRecord glonass = SampleGlonassEphemeris(2000, 4000000000u, 1234.5, 1);
    glonass.receiverSpecific = 0x1234;
    // One file mixes GPS, GLONASS and a record numbered 200, which belongs to neither system. Its
    // content must come back unchanged even though nothing interprets it.
    std::vector<unsigned char> bytes = EFileBuilder()
                                           .AddGps(32, SampleGpsEphemeris(2000, 500000, 63))
                                           .AddGlonass(33, glonass)
                                           .AddRaw(200, 0x77)
                                           .Bytes();
    ASSERT_EQ(3 * kEFileRecordSize, bytes.size());
    std::vector<unsigned char> encoded(bytes.size(), 0xCC);
    // Records have a fixed size whatever their kind, so a plain stride finds them. The size check
    // above guarantees that the last step still covers a whole record.
    for (std::size_t at = 0; at < bytes.size(); at += kEFileRecordSize) {
        EFileRecord record;
        DecodeEFileRecord(bytes.data() + at, record);
        EncodeEFileRecord(record, encoded.data() + at);
    }
    EXPECT_EQ(bytes, encoded);
}

TEST(RawLayout, IonFileRecordRoundTripsBuilderBytes) {
    IonFileRecord sample = SampleIonRecord(1023, 604799);
    // A field without a known meaning has to be carried through as well, here with all its bits
    // set.
    sample.uninterpreted[1] = -1;
    sample.secondValue = 0x7FFFFFFF;
    std::vector<unsigned char> bytes = IonFileBytes(sample);
    ASSERT_EQ(kIonFileSize, bytes.size());
    EXPECT_EQ(bytes, RoundTrip(bytes, DecodeIonFileRecord, EncodeIonFileRecord));
}

}  // namespace
