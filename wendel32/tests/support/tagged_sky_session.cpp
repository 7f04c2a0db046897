/*
 * Builds a session twice over: as a tagged record stream, which is then cut into the raw file, and
 * as the two sub-files that accompany it. Small helpers each encode one record body from the
 * synthetic sky, and MakeTaggedSkySession strings them together in recording order. Epochs,
 * ephemerides and almanacs draw on the same sky, so they fit each other. The ephemeris sub-file is
 * filled alongside the stream but is independent of whether the stream carries those records.
 */
#include "tagged_sky_session.h"

#include "almanac_encoder.h"
#include "bfile_format.h"
#include "bit_packed_encoder.h"
#include "synthetic_sky.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kL1 = 1575.42e6;  // Hz
constexpr double kL2 = 1227.60e6;
constexpr int kWeek = 1890;
constexpr int kMaxSatellites = 12;  // the count word holds at most 15 channels
constexpr double kClockUnit = 0.299792458;  // m, the type-9 clock field

// Pads with zeros or cuts to the width; a text that fills the field has no terminator.
Bytes TextBytes(const std::string& text, std::size_t width) {
    Bytes b(width, 0);
    std::memcpy(b.data(), text.data(), text.size() < width ? text.size() : width);
    return b;
}

// Overwrites in place and does not grow the buffer, so `b` must already reach `at` plus the length
// of `bytes`.
void Put(Bytes& b, std::size_t at, const Bytes& bytes) { std::memcpy(&b[at], bytes.data(), bytes.size()); }

// The session-information record: session start at the first epoch.
Bytes SessionInformation() {
    Bytes b(100, 0);
    BigEndianWriter head;
    head.I32(0x40);  // word count
    Put(b, 0, head.Data());
    Put(b, 4, TextBytes("SITE", 4));
    b[8] = 0;  // data mode: measurements only
    b[20] = 'A';
    Put(b, 21, TextBytes("123", 3));
    Put(b, 24, TextBytes("456", 3));
    Put(b, 27, TextBytes("0329", 4));
    Put(b, 31, TextBytes("OPR", 3));
    Put(b, 34, TextBytes("SKY SESSION", 13));
    BigEndianWriter time;
    time.I16(kWeek);
    time.I32(static_cast<int32_t>(kEpochTime));
    // Two bytes of week and four of seconds fill offsets 54 to 59, just ahead of the heights.
    Put(b, 54, time.Data());
    BigEndianWriter heights;
    const float before = 1.5f, after = 1.625f;
    uint32_t bits;
    // The float's bits go through an integer so that the writer can put them out big-endian: 1.5
    // becomes 3F C0 00 00.
    std::memcpy(&bits, &before, 4);
    heights.U32(bits);
    std::memcpy(&bits, &after, 4);
    heights.U32(bits);
    Put(b, 60, heights.Data());
    const signed char meteo[6] = {20, 21, 15, 16, 50, 55};
    std::memcpy(&b[68], meteo, 6);
    BigEndianWriter pressures;
    // Tenths of a millibar: 10132 is 1013.2 mbar.
    pressures.I16(10132);
    pressures.I16(10128);
    Put(b, 74, pressures.Data());
    // Four fixed-width texts without separators, 4 + 4 + 9 + 5 = 22 characters.
    Put(b, 78, TextBytes("N123C024OPTIONS12R9000", 22));
    return b;
}

// The B-File header as the receiver writes it (host order).
Bytes BHeader() {
    // Zeroed first, because the texts are copied without terminators and the whole structure is
    // copied out as bytes.
    BFileHeader h = {};
    std::memcpy(h.versionText, "Version:", 8);
    h.versionNumber = 3;
    std::memcpy(h.receiverType, "R9000", 5);
    std::memcpy(h.channelText, "C024", 4);
    std::memcpy(h.navVersion, "N123", 4);
    h.obsKind = 3;
    h.week = kWeek;
    h.blockCount = 3;
    std::memcpy(h.programText, "TAGGED SKY", 10);
    Bytes b(sizeof h);
    std::memcpy(b.data(), &h, sizeof h);
    return b;
}

Bytes EphemerisBody(int prn) {
    Bytes b(kEFileBodySize);
    std::memcpy(b.data(), &TestSky().gps[prn - 1], kEFileBodySize);
    return b;
}

// An almanac record of `prn` whose reference date lies `days` after the
// ephemeris' reference time.
Bytes AlmanacRecord(int prn, int days) {
    Bytes record = GpsAlmanacRecordFromEphemeris(TestSky().gps[prn - 1]);
    BigEndianWriter seconds;
    // Replaces the four bytes of reference seconds alone; one day later adds 86,400 and carries
    // nothing into a week.
    seconds.I32(TestSky().gps[prn - 1].toe + days * 86400);
    Put(record, 64, seconds.Data());
    // Counts from 0, so PRN 5 is stored as 4.
    record.push_back(static_cast<unsigned char>(prn - 1));  // the index byte
    record.push_back(0);
    return record;
}

// Encodes one epoch of exact measurements at time `t`. The three range values of a satellite share
// one bit pattern, and phases are set for the first and third frequency.
Bytes Epoch(double t) {
    std::vector<MultiFrequencySatellite> satellites;
    const std::vector<int> prns = TaggedSkyPrns();
    for (std::size_t k = 0; k < prns.size(); ++k) {
        const double range = ExactRange(prns[k], kReceiver, nullptr, nullptr, t);  // s
        MultiFrequencySatellite s;
        // The PRN field counts from 0 but the slot from 1.
        s.prnField = prns[k] - 1;
        s.slot = static_cast<int>(k) + 1;
        for (int i = 0; i < 3; ++i) {
            s.warning[i] = 2;  // status 24: usable
            s.snr[i] = 45;
        }
        s.rangeBits = RangeBits(range);
        s.phase[0] = range * kL1;
        s.phase[2] = range * kL2;
        satellites.push_back(s);
    }
    EpochTailFields tail;
    tail.timeMs = static_cast<uint32_t>(std::lround(t * 1000));
    tail.site = "SITE";
    tail.x = static_cast<int32_t>(std::lround(kReceiver.x * 100));
    tail.y = static_cast<int32_t>(std::lround(kReceiver.y * 100));
    tail.z = static_cast<int32_t>(std::lround(kReceiver.z * 100));
    // The unit is the distance light travels in a nanosecond, so a clock of 299.792458 m is
    // written as 1000.
    tail.clock = static_cast<int32_t>(std::lround(kGpsClock / kClockUnit));
    tail.pdop = 2;
    const int d = static_cast<int>(satellites.size());
    Bytes record{'B', 'R', 0x00, 0x09};
    // Three measurement sets per satellite keep the count a multiple of 3, as the length rule
    // demands: 12 satellites give 36 sets.
    AppendBytes(record, EncodeMultiFrequencyRecord(kMaxSatellites, 3 * d, satellites, 3, tail, true,
                                                   d * 393 + 259 + 11));
    return record;
}

// The text must fit the 28 bytes; what it leaves stays zero. This record carries no check word.
Bytes Mark() {
    Bytes body(28, 0);
    std::memcpy(body.data(), kTaggedSkyMarkText, std::strlen(kTaggedSkyMarkText));
    return TaggedRecord("MREC", body, false);
}

Bytes Ionosphere(int16_t week) {
    IonosphereValues values;
    values.week = week;
    return TaggedRecord("IREC", IonosphereRecord(values));
}

// Each 512-byte block holds 4 header bytes and 508 of stream. Stream offset 600 lies 92 bytes into
// the second block: 512 + 4 + 92 = 608.
long UFileOffset(std::size_t streamOffset) {
    return static_cast<long>(streamOffset / 508 * 512 + 4 + streamOffset % 508);
}

}  // namespace

Bytes TaggedSkyBadEpoch() {
    Bytes record{'B', 'R', 0x00, 0x09};
    AppendBytes(record, EncodeMultiFrequencyRecord(kMaxSatellites, 7, {}, 3, EpochTailFields(), true, 0));
    return record;
}

std::vector<int> TaggedSkyPrns() {
    std::vector<int> prns = VisiblePrns(false);
    if (prns.size() > kMaxSatellites) prns.resize(kMaxSatellites);
    return prns;
}

// Throws std::out_of_range when fewer satellites are visible than `which` needs.
int TaggedSkyAlmanacPrn(int which) { return VisiblePrns(false).at(static_cast<std::size_t>(which)); }

TaggedSkySession MakeTaggedSkySession(const TaggedSkyOptions& options) {
    TaggedSkySession session;
    Bytes& s = session.stream;
    auto add = [&](const Bytes& record) {
        AppendBytes(s, record);
        if (options.garbage) AppendBytes(s, Bytes{'Y', 'R', 'E', 'x', 0x00, 'B', 'R', 0xFF, 'A'});
    };
    // Puts the first real tag at offset 5, behind bytes that begin like a tag.
    if (options.garbage) AppendBytes(s, Bytes{0x00, 'E', 'R', 'E', 'E'});
    add(TaggedRecord("YREC", SessionInformation()));
    add(TaggedRecord("BHDR", BHeader()));
    for (int k = 0; k < options.ephemerisFileLead; ++k) {
        // Slots run from 1 to 24 and start over, so the 25th record is slot 1 again. Their leading
        // byte is 33 to 56, which sets them apart from GPS PRNs.
        const int slot = k % 24 + 1;
        session.e.push_back(static_cast<unsigned char>(32 + slot));
        const auto* glonass = reinterpret_cast<const unsigned char*>(&TestSky().glonass[slot - 1]);
        session.e.insert(session.e.end(), glonass, glonass + kEFileBodySize);
    }
    for (int prn : VisiblePrns(false)) {
        Bytes body = EphemerisBody(prn);
        // The stream puts a zero-based index behind the body, while the sub-file puts the PRN
        // itself ahead of it: PRN 5 is 4 here and 5 there.
        body.push_back(static_cast<unsigned char>(prn - 1));
        body.push_back(0);
        if (options.ephemerisRecords) add(TaggedRecord("EREC", body));
        session.e.push_back(static_cast<unsigned char>(prn));
        AppendBytes(session.e, EphemerisBody(prn));
    }
    add(TaggedRecord("AREC", AlmanacRecord(TaggedSkyAlmanacPrn(0), 0)));
    add(TaggedRecord("AREC", AlmanacRecord(TaggedSkyAlmanacPrn(1), 1)));
    for (int i = 0; i < options.epochs; ++i) {
        const double t = kEpochTime + i;
        add(Epoch(t));
        if (i == 1) {
            char text[80];
            std::snprintf(text, sizeof text, "%.6f\r\n%s\r\n", t + 0.5, kTaggedSkyEventText);
            add(TaggedEventRecord(text));
            if (!options.inserted.empty()) {
                // Taken before the record is added, when the stream's size is still the offset of
                // its tag; garbage after the preceding event is already counted.
                session.insertedAt = UFileOffset(s.size());
                add(options.inserted);
            }
        }
        if (i == 2) add(Mark());
    }
    add(Ionosphere(kWeek));
    if (options.secondIonosphere) add(Ionosphere(kWeek + 10));
    // Cut once the stream is complete, since records added later would not reach the raw file.
    session.u = UFileOf(s);
    session.y = TaggedRecord("YREC", SessionInformation());
    // The sub-file has no tag; removing it leaves the 100-byte body and its 2-byte check.
    session.y.erase(session.y.begin(), session.y.begin() + 4);
    return session;
}
