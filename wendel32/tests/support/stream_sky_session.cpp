/*
 * Encodes a session as one run of bytes: the optional data mode, the GPS and GLONASS ephemerides,
 * then the epochs. Each epoch computes its ranges anew for its own time, and code and phase come
 * from the same range, so they agree. The event follows the second epoch and the mark the third,
 * so shorter sessions lack them.
 */
#include "stream_sky_session.h"

#include "synthetic_sky.h"

#include <cmath>

namespace {

constexpr double kL1 = 1575.42e6;  // Hz
constexpr double kL2 = 1227.60e6;

// Positions, velocities and accelerations are divided by 1000 for the stream; the last two are
// also narrowed to float.
StreamGlonassValues GlonassValues(const EFileGlonassRecord& r, int slot) {
    StreamGlonassValues v;
    v.frameTime = r.frameTime;
    v.dayInPeriod = static_cast<int16_t>(r.dayOfPeriod);
    v.tb = static_cast<uint32_t>(r.tb);
    v.gammaN = r.gammaN, v.tauN = r.tauN;
    v.x = r.x / 1000, v.y = r.y / 1000, v.z = r.z / 1000;
    v.vx = static_cast<float>(r.vx / 1000), v.vy = static_cast<float>(r.vy / 1000);
    v.vz = static_cast<float>(r.vz / 1000);
    v.ax = static_cast<float>(r.ax / 1000), v.ay = static_cast<float>(r.ay / 1000);
    v.az = static_cast<float>(r.az / 1000);
    v.timeCorrection = r.timeCorrection;
    v.age = r.age;
    v.k = r.k;
    v.slot = static_cast<int16_t>(slot);
    return v;
}

// The range is in seconds, so range times frequency gives cycles: 0.07 s on L1 is 110,279,400. A
// frequency of 0 gives a block with a range but zero phase.
RawObsBlock Block(double range, double frequency) {
    RawObsBlock b = {};
    b.range = range;
    b.phase = range * frequency;
    b.doppler = 0;
    b.fixStatus = 24;
    b.snr = 45;
    b.quality = 9;
    return b;
}

}  // namespace

Bytes SkySessionStream(const SkySessionOptions& options) {
    const bool le = options.littleEndian;
    const Sky& sky = TestSky();
    Bytes stream;
    auto add = [&stream](const Bytes& record) { stream.insert(stream.end(), record.begin(), record.end()); };
    if (options.dataModeByte) stream.push_back(options.dataMode);
    const std::vector<int> gps = VisiblePrns(false);
    for (int prn : gps) add(StreamGpsEphemerisRecord(prn, sky.gps[prn - 1], le));
    // GLONASS satellites are numbered from 33: PRN 33 is element 0 of the sky's table and slot 1.
    for (int prn : VisiblePrns(true)) add(StreamGlonassEphemerisRecord(GlonassValues(sky.glonass[prn - 33], prn - 32), le));
    for (int i = 0; i < options.epochs; ++i) {
        const double t = kEpochTime + i * options.intervalSeconds;
        StreamEpochValues e;
        e.timeMs = static_cast<int32_t>(std::lround(t * 1000));
        e.x = kReceiver.x, e.y = kReceiver.y, e.z = kReceiver.z;
        e.clock = static_cast<float>(kGpsClock);
        e.pdop = 150;
        // Satellites past the twelfth are left out of the epochs, though their ephemerides were
        // sent above.
        for (std::size_t k = 0; k < gps.size() && k < 12; ++k) {
            const int prn = gps[k];
            const double range = ExactRange(prn, kReceiver, nullptr, nullptr, t);
            StreamSatelliteValues s;
            s.prn = static_cast<uint8_t>(prn);
            s.channel = static_cast<uint8_t>(k + 1);
            s.blocks[0] = Block(range, kL1);
            s.blocks[1] = Block(range, 0);
            s.blocks[2] = Block(range, kL2);
            e.satellites.push_back(s);
        }
        add(StreamEpochRecord(options.epochType, e, le));
        if (i == 1) add(StreamEventRecord(static_cast<uint32_t>(t), false, 500000, "pillar reached", le));
        if (i == 2) add(StreamPhotoMarkRecord("IMG1", static_cast<uint32_t>(t), false, 250000, le));
    }
    return stream;
}
