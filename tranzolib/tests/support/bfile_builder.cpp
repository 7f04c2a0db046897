/*
 * Turns plain value structs into the bytes of a B-File. Tests fill the structs by hand or through
 * BFileSatellite and BFileEpochAt; BFileBytes then joins one header and the epoch records, and
 * WriteBFile puts the result on disk. The order of the ByteWriter calls is the file layout, so
 * moving one call shifts the fields behind it.
 */
#include "bfile_builder.h"

#include "byte_writer.h"
#include "test_files.h"

BFileSatelliteValues BFileSatellite(int prn, double range, double phase, int32_t doppler) {
    BFileSatelliteValues s;
    s.prn = static_cast<uint8_t>(prn);
    s.blocks[0].range = range;
    s.blocks[0].phase = phase;
    s.blocks[0].doppler = doppler;
    return s;
}

BFileEpochValues BFileEpochAt(double time, std::vector<BFileSatelliteValues> satellites) {
    BFileEpochValues e;
    e.time = time;
    e.satellites = std::move(satellites);
    return e;
}

// The fields add up to 90 bytes.
std::vector<unsigned char> BFileHeaderBytes(const BFileHeaderValues& h) {
    ByteWriter w;
    w.Text(h.versionText, 10);
    w.U8(h.versionNumber);
    w.Text(h.receiverType, 10);
    w.Text(h.channelText, 10);
    w.Text(h.navVersion, 10);
    w.I16(h.obsKind);
    w.I32(h.week);
    w.I8(h.blockCount);
    w.Text(h.programText, 42);
    return w.Bytes();
}

// The fixed part takes 67 bytes; each satellite then adds 4 bytes and 31 for each block written.
std::vector<unsigned char> BFileEpochBytes(const BFileEpochValues& e, int blockCount) {
    ByteWriter w;
    w.Text(e.siteName, 4);
    w.F64(e.time);
    w.F64(e.x);
    w.F64(e.y);
    w.F64(e.z);
    w.F32(e.vx);
    w.F32(e.vy);
    w.F32(e.vz);
    w.F64(e.clockOffset);
    w.F64(e.clockDrift);
    w.U16(e.pdop);
    // An override changes only the stored count: the loop below still writes the satellites
    // present, so a test can make the two disagree.
    int count = e.satCountOverride ? *e.satCountOverride : static_cast<int>(e.satellites.size());
    w.I8(static_cast<int8_t>(count));
    for (const BFileSatelliteValues& s : e.satellites) {
        w.U8(s.prn);
        w.U8(s.elevation);
        w.U8(s.azimuth);
        w.U8(s.channel);
        // Bounded by 3 as well, the size of the blocks array, whatever blockCount says.
        for (int b = 0; b < blockCount && b < 3; ++b) {
            const BFileBlockValues& k = s.blocks[b];
            w.F64(k.range);
            w.F32(k.rangeCorrection);
            w.I16(k.statusWord);
            w.U8(k.quality);
            w.U8(k.warning);
            w.U8(k.fixStatus);
            w.U8(k.snr);
            w.U8(k.receiverByte);
            w.I32(k.doppler);
            w.F64(k.phase);
        }
    }
    return w.Bytes();
}

std::vector<unsigned char> BFileBytes(const BFileHeaderValues& header, const std::vector<BFileEpochValues>& epochs) {
    std::vector<unsigned char> bytes = BFileHeaderBytes(header);
    for (const BFileEpochValues& e : epochs) {
        // Takes the block count from the header, so that the satellite records have the size the
        // header announces.
        std::vector<unsigned char> epoch = BFileEpochBytes(e, header.blockCount);
        bytes.insert(bytes.end(), epoch.begin(), epoch.end());
    }
    return bytes;
}

void WriteBFile(const std::string& path, const BFileHeaderValues& header,
                const std::vector<BFileEpochValues>& epochs) {
    WriteBytes(path, BFileBytes(header, epochs));
}
