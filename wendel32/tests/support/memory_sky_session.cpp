/*
 * Turns the synthetic sky into the words of one recorded session, and describes a receiver that
 * holds such a session. The ephemerides come first, then the epochs one second apart from
 * kEpochTime. Times, code ranges and carrier fractions derive from the same exact range, so they
 * agree with one another. The receiver's start time uses the same kEpochTime and must stay in step
 * with the words.
 */
#include "memory_sky_session.h"

#include "memory_session_encoder.h"
#include "record_stream_encoder.h"
#include "synthetic_sky.h"

#include <cmath>

namespace {

constexpr double kL1 = 1575.42e6;  // Hz

// The 128-byte E-File GPS body in the receiver's big-endian order, as the
// stream encoder lays it behind its type byte.
Bytes GpsBody(int prn) {
    const Bytes stream = StreamGpsEphemerisRecord(prn, TestSky().gps[prn - 1], false);
    // Skips the type byte at index 0 and takes the 128 bytes after it.
    return Bytes(stream.begin() + 1, stream.begin() + 129);
}

}  // namespace

Bytes MemorySkySessionWords(int epochs) {
    Bytes out;
    auto add = [&out](const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); };
    const std::vector<int> gps = VisiblePrns(false);
    for (int prn : gps) {
        Bytes body = GpsBody(prn);
        body.push_back(static_cast<unsigned char>(prn - 1));
        body.push_back(0);
        // Covers 130 bytes: the ephemeris, the PRN byte and the spare byte, but not the type word.
        const uint16_t sum = WordSum(body);
        add(WordOf(3));
        add(body);
        add(WordOf(sum));
    }
    // An epoch carries at most 12 satellites, although ephemerides are written for every PRN in
    // the visible list.
    const std::size_t used = gps.size() < 12 ? gps.size() : 12;
    for (int i = 0; i < epochs; ++i) {
        const double t = kEpochTime + i;
        for (std::size_t k = 0; k < used; ++k) {
            const double range = ExactRange(gps[k], kReceiver, nullptr, nullptr, t);  // s
            SatelliteValues s;
            s.prn = static_cast<uint8_t>(gps[k]);
            s.channel = static_cast<uint8_t>(k + 1);
            s.lockCounter = static_cast<uint32_t>(1000 + i);
            s.transmissionTime = t - range;
            s.doppler = 0;
            // The range is in seconds, so the L1 frequency turns it into cycles: 0.07 s gives
            // 110,279,400.
            s.codeRange = range * kL1;
            double whole;
            // A fraction of 0.25 cycle becomes 2500. One such as 0.99996 rounds up to 10000, which
            // the remainder brings back to 0.
            s.fraction1 = static_cast<uint16_t>(std::lround(std::modf(s.codeRange, &whole) * 1e4) % 10000);
            s.fraction2 = 0;
            s.elevation = 4500;
            // The first satellite alone has a type word, and the last alone has its "more" byte at
            // 0. The reader finds the end of the chain by that byte.
            add(SatelliteRecord(s, k + 1 < used, k == 0));
        }
        EpochValues e;
        e.milliseconds = static_cast<int32_t>(std::lround(t * 1000));
        e.site = "SITE";
        e.x = kReceiver.x, e.y = kReceiver.y, e.z = kReceiver.z;
        e.clock = static_cast<float>(kGpsClock);
        e.pdop = 150;
        add(EpochRecord(e));
        // The event falls half a second after the second epoch, so a session of fewer than two
        // epochs has none.
        if (i == 1) add(EventRecord('E', (t + 0.5) * 1e6, "pillar reached"));
    }
    return out;
}

ReceiverTruth MemorySkyReceiver(int32_t lengthWords) {
    ReceiverTruth truth;
    truth.code = "KA";
    truth.optionDigits = "30";
    truth.firmware = "6B";
    truth.options = "A12";
    truth.channel = "08";
    truth.modelText = "XVI 0188-2203";
    truth.sessions.resize(1);
    RecordedSession& session = truth.sessions[0];
    session.site = "SITE";
    session.week = 1890;
    session.startSeconds = static_cast<int32_t>(kEpochTime);
    session.lengthWords = lengthWords;
    return truth;
}
