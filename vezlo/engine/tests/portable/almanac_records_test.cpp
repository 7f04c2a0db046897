/*
 * Follows almanac records from raw big-endian bytes through decoding to the check that classes
 * them as healthy, unhealthy or invalid. Field structures with plausible defaults are encoded,
 * decoded and then checked, usually with one field changed so that a wrong result points at one
 * rule. The GPS check also rewrites a record that passes, so its caller has to keep the record and
 * use it afterwards. Week resolution is tested alone first, because that rewriting depends on it.
 */
#include "almanac_records.h"

#include "almanac_file_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace vezlo;

// The bytes set by hand come first because a round trip through the builder alone would not notice
// an offset or byte order that builder and decoder had wrong in the same way.
TEST(AlmanacRecords, DecodesBigEndianFieldsAtTheirOffsets) {
    // A GPS record written by hand: a few fields with recognisable bytes.
    std::vector<unsigned char> bytes(70, 0);
    const unsigned char eccentricity[4] = {0x3C, 0x23, 0xD7, 0x0A};  // 0.01f
    std::copy(eccentricity, eccentricity + 4, bytes.begin());
    bytes[4] = 0x00; bytes[5] = 0x00; bytes[6] = 0xF0; bytes[7] = 0x00;  // 61440
    bytes[16] = 0x00; bytes[17] = 0x3F;                                  // health word 63
    const unsigned char sqrtA[8] = {0x40, 0xB4, 0x21, 0x99, 0x99, 0x99, 0x99, 0x9A};  // 5153.6
    // The double starts at offset 18, straight after a 16-bit field and not on a multiple of 8:
    // records are packed without padding.
    std::copy(sqrtA, sqrtA + 8, bytes.begin() + 18);
    // A 16-bit field with its top bit set must be sign-extended, otherwise -2 would read as 65534.
    bytes[58] = 0xFF; bytes[59] = 0xFE;  // -2
    bytes[62] = 0x04; bytes[63] = 0x2D;  // 1069
    bytes[68] = 0x00; bytes[69] = 0x01;
    GpsAlmanacRecord r = DecodeGpsAlmanacRecord(bytes.data());
    // Decoding moves bits and calculates nothing, so the floating-point comparisons here are
    // exact.
    EXPECT_EQ(0.01f, r.eccentricity);
    EXPECT_EQ(61440, r.timeOfAlmanac);
    EXPECT_EQ(63, r.healthWord);
    EXPECT_EQ(5153.6, r.sqrtSemiMajorAxis);
    EXPECT_EQ(-2, r.health);
    EXPECT_EQ(1069, r.referenceWeek);
    EXPECT_EQ(1, r.spare);

    // Signs and values differ from field to field, so two neighbouring fields of the same type
    // that were swapped would be noticed.
    GpsAlmanacFields f;
    f.rateOfRightAscension = -2.5e-9f;
    f.nodeLongitude = -0.75;
    f.argumentOfPerigee = 0.125;
    f.meanAnomaly = -0.5;
    f.clockBias = 3e-4f;
    f.clockDrift = -1e-11f;
    // 300 does not fit in 8 bits and still comes back whole: decoding leaves the week as read, and
    // reducing it is left to the check.
    f.almanacWeek = 300;
    // Above 65535, so a decoder that took only the low 16 bits would fail.
    f.referenceSeconds = 147456;
    GpsAlmanacRecord built = DecodeGpsAlmanacRecord(GpsAlmanacRecordBytes(f).data());
    EXPECT_EQ(f.inclination, built.inclination);
    EXPECT_EQ(f.rateOfRightAscension, built.rateOfRightAscension);
    EXPECT_EQ(f.nodeLongitude, built.nodeLongitude);
    EXPECT_EQ(f.argumentOfPerigee, built.argumentOfPerigee);
    EXPECT_EQ(f.meanAnomaly, built.meanAnomaly);
    EXPECT_EQ(f.clockBias, built.clockBias);
    EXPECT_EQ(f.clockDrift, built.clockDrift);
    EXPECT_EQ(300, built.almanacWeek);
    EXPECT_EQ(147456, built.referenceSeconds);

    GlonassAlmanacFields g;
    g.slot = 17;
    g.health = 0;
    g.almanacDay = 1461;
    // Half seconds have an exact float form, so the literal can be compared without a tolerance.
    g.nodeTime = 43210.5f;
    GlonassAlmanacRecord glo = DecodeGlonassAlmanacRecord(GlonassAlmanacRecordBytes(g).data());
    EXPECT_EQ(17, glo.slot);
    EXPECT_EQ(0, glo.health);
    EXPECT_EQ(g.eccentricity, glo.eccentricity);
    EXPECT_EQ(1461, glo.almanacDay);
    EXPECT_EQ(g.inclinationCorrection, glo.inclinationCorrection);
    EXPECT_EQ(g.nodeLongitude, glo.nodeLongitude);
    EXPECT_EQ(43210.5f, glo.nodeTime);
    EXPECT_EQ(g.argumentOfPerigee, glo.argumentOfPerigee);
    EXPECT_EQ(g.periodCorrection, glo.periodCorrection);
    EXPECT_EQ(g.periodRate, glo.periodRate);
    EXPECT_EQ(g.clockCorrection, glo.clockCorrection);
}

// Only the low 8 bits of the almanac week count, and the result is the matching week from 128
// before to 127 after the reference. So 1069 + 127 stays at 1196, while 1069 + 128 falls back to
// 941. A result of 512 or less is then raised by 1024: week 0 against 512 gives 512 and so 1536,
// but week 1 gives 513, which is kept.
TEST(AlmanacRecords, WeekResolution) {
    struct Case { int almanacWeek, referenceWeek, expected; } cases[] = {
        {45, 1069, 1069}, {44, 1069, 1068}, {46, 1069, 1070}, {44, 300, 1324},
        {1069, 1069, 1069}, {(1069 + 127) & 255, 1069, 1196}, {(1069 + 128) & 255, 1069, 941},
        {0, 512, 1536}, {1, 512, 513}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ResolveAlmanacWeek(c.almanacWeek, c.referenceWeek))
            << c.almanacWeek << " against " << c.referenceWeek;
    }
}

namespace {

// Starts from the plausible defaults, applies one change and returns the record unchecked, so that
// a test can look at it both before and after the check.
GpsAlmanacRecord GpsRecord(const std::function<void(GpsAlmanacFields&)>& change) {
    GpsAlmanacFields f;
    change(f);
    return DecodeGpsAlmanacRecord(GpsAlmanacRecordBytes(f).data());
}

GlonassAlmanacRecord GlonassRecord(const std::function<void(GlonassAlmanacFields&)>& change) {
    GlonassAlmanacFields f;
    change(f);
    return DecodeGlonassAlmanacRecord(GlonassAlmanacRecordBytes(f).data());
}

// Ordered comparisons with NaN are false, so a check that only rejects values below or above a
// limit would let it through. The NaN cases below cover this.
const float kNan = std::numeric_limits<float>::quiet_NaN();

}  // namespace

TEST(AlmanacRecords, GpsRecordChecks) {
    // Most limits come as a pair, one value just accepted and one just refused. The toa limit
    // 602112 is 147 times 4096, the last multiple of 4096 s within a week. Angles are in
    // semicircles, so a node of -1 is -180 degrees and still valid. Either health field can mark a
    // record unhealthy without making it invalid, and the clock bias is not examined.
    struct Case { const char* what; std::function<void(GpsAlmanacFields&)> change; int expected; } cases[] = {
        {"plausible", [](GpsAlmanacFields&) {}, kRecordHealthy},
        {"negative reference week", [](GpsAlmanacFields& f) { f.referenceWeek = -1; }, kRecordInvalid},
        {"eccentricity 0.0301", [](GpsAlmanacFields& f) { f.eccentricity = 0.0301f; }, kRecordInvalid},
        {"eccentricity 0.03", [](GpsAlmanacFields& f) { f.eccentricity = 0.03f; }, kRecordHealthy},
        {"eccentricity NaN", [](GpsAlmanacFields& f) { f.eccentricity = kNan; }, kRecordInvalid},
        {"toa negative", [](GpsAlmanacFields& f) { f.timeOfAlmanac = -1; }, kRecordInvalid},
        {"toa 602112", [](GpsAlmanacFields& f) { f.timeOfAlmanac = 602112; }, kRecordHealthy},
        {"toa 602113", [](GpsAlmanacFields& f) { f.timeOfAlmanac = 602113; }, kRecordInvalid},
        {"sqrt A 1999.9", [](GpsAlmanacFields& f) { f.sqrtSemiMajorAxis = 1999.9; }, kRecordInvalid},
        {"sqrt A 8000", [](GpsAlmanacFields& f) { f.sqrtSemiMajorAxis = 8000.0; }, kRecordHealthy},
        {"sqrt A 8000.1", [](GpsAlmanacFields& f) { f.sqrtSemiMajorAxis = 8000.1; }, kRecordInvalid},
        {"sqrt A NaN", [](GpsAlmanacFields& f) { f.sqrtSemiMajorAxis = std::nan(""); }, kRecordInvalid},
        {"inclination 0.22", [](GpsAlmanacFields& f) { f.inclination = 0.22f; }, kRecordInvalid},
        {"inclination 0.38", [](GpsAlmanacFields& f) { f.inclination = 0.38f; }, kRecordInvalid},
        {"node 1.01", [](GpsAlmanacFields& f) { f.nodeLongitude = 1.01; }, kRecordInvalid},
        {"node -1", [](GpsAlmanacFields& f) { f.nodeLongitude = -1.0; }, kRecordHealthy},
        {"perigee -1.01", [](GpsAlmanacFields& f) { f.argumentOfPerigee = -1.01; }, kRecordInvalid},
        {"anomaly 1.5", [](GpsAlmanacFields& f) { f.meanAnomaly = 1.5; }, kRecordInvalid},
        {"anomaly infinite", [](GpsAlmanacFields& f) { f.meanAnomaly = INFINITY; }, kRecordInvalid},
        {"rate NaN", [](GpsAlmanacFields& f) { f.rateOfRightAscension = kNan; }, kRecordInvalid},
        {"health 63", [](GpsAlmanacFields& f) { f.health = 63; }, kRecordUnhealthy},
        {"health 62", [](GpsAlmanacFields& f) { f.health = 62; }, kRecordHealthy},
        {"health word set", [](GpsAlmanacFields& f) { f.healthWord = 1; }, kRecordUnhealthy},
        {"clock bias NaN is not used", [](GpsAlmanacFields& f) { f.clockBias = kNan; }, kRecordHealthy}};
    for (auto& c : cases) {
        // The record needs a name of its own because the check may write to it.
        GpsAlmanacRecord r = GpsRecord(c.change);
        EXPECT_EQ(c.expected, CheckGpsAlmanacRecord(r)) << c.what;
    }
}

TEST(AlmanacRecords, PassingGpsRecordIsNormalised) {
    GpsAlmanacRecord r = GpsRecord([](GpsAlmanacFields& f) {
        f.eccentricity = -0.001f;
        f.almanacWeek = 44;
        f.referenceWeek = 300;
    });
    // A slightly negative eccentricity is accepted and set to zero, so the propagator does not
    // meet it.
    EXPECT_EQ(kRecordHealthy, CheckGpsAlmanacRecord(r));
    EXPECT_EQ(0.0f, r.eccentricity);
    // Week 44 matches the reference 300 itself (256 + 44), and as 300 is not above 512 it becomes
    // 1324.
    EXPECT_EQ(1324, r.almanacWeek);
    // Here the eccentricity could be corrected but the semi-major axis is out of range, which
    // shows that nothing is rewritten unless the whole record passes.
    GpsAlmanacRecord invalid = GpsRecord([](GpsAlmanacFields& f) {
        f.eccentricity = -0.001f;
        f.sqrtSemiMajorAxis = 100.0;
    });
    EXPECT_EQ(kRecordInvalid, CheckGpsAlmanacRecord(invalid));
    EXPECT_EQ(-0.001f, invalid.eccentricity) << "an invalid record is left as read";
}

TEST(AlmanacRecords, GlonassRecordChecks) {
    // The rules differ from the GPS ones in three ways. Health 0 means unhealthy, and other values
    // such as -5 mean healthy. A negative eccentricity is refused and not set to zero. The clock
    // correction is checked, so NaN there makes the record invalid. Days run from 1 to 1461, the
    // length of four years with one leap day, and slots from 1 to 24.
    struct Case { const char* what; std::function<void(GlonassAlmanacFields&)> change; int expected; } cases[] = {
        {"plausible", [](GlonassAlmanacFields&) {}, kRecordHealthy},
        {"health 0", [](GlonassAlmanacFields& f) { f.health = 0; }, kRecordUnhealthy},
        {"health -5", [](GlonassAlmanacFields& f) { f.health = -5; }, kRecordHealthy},
        {"day 0", [](GlonassAlmanacFields& f) { f.almanacDay = 0; }, kRecordInvalid},
        {"day 1461", [](GlonassAlmanacFields& f) { f.almanacDay = 1461; }, kRecordHealthy},
        {"day 1462", [](GlonassAlmanacFields& f) { f.almanacDay = 1462; }, kRecordInvalid},
        {"slot 0", [](GlonassAlmanacFields& f) { f.slot = 0; }, kRecordInvalid},
        {"slot 25", [](GlonassAlmanacFields& f) { f.slot = 25; }, kRecordInvalid},
        {"slot 24", [](GlonassAlmanacFields& f) { f.slot = 24; }, kRecordHealthy},
        {"eccentricity negative", [](GlonassAlmanacFields& f) { f.eccentricity = -0.001f; }, kRecordInvalid},
        {"eccentricity 0.031", [](GlonassAlmanacFields& f) { f.eccentricity = 0.031f; }, kRecordInvalid},
        {"node time negative", [](GlonassAlmanacFields& f) { f.nodeTime = -1.0f; }, kRecordInvalid},
        {"node time 44100", [](GlonassAlmanacFields& f) { f.nodeTime = 44100.0f; }, kRecordHealthy},
        {"node time 44101", [](GlonassAlmanacFields& f) { f.nodeTime = 44101.0f; }, kRecordInvalid},
        {"node 1.1", [](GlonassAlmanacFields& f) { f.nodeLongitude = 1.1f; }, kRecordInvalid},
        {"inclination 0.071", [](GlonassAlmanacFields& f) { f.inclinationCorrection = 0.071f; }, kRecordInvalid},
        {"inclination -0.069", [](GlonassAlmanacFields& f) { f.inclinationCorrection = -0.069f; }, kRecordHealthy},
        {"period 3601", [](GlonassAlmanacFields& f) { f.periodCorrection = 3601.0f; }, kRecordInvalid},
        {"period rate 0.0041", [](GlonassAlmanacFields& f) { f.periodRate = 0.0041f; }, kRecordInvalid},
        {"perigee -1.1", [](GlonassAlmanacFields& f) { f.argumentOfPerigee = -1.1f; }, kRecordInvalid},
        {"clock 0.0021", [](GlonassAlmanacFields& f) { f.clockCorrection = 0.0021f; }, kRecordInvalid},
        {"clock NaN", [](GlonassAlmanacFields& f) { f.clockCorrection = kNan; }, kRecordInvalid},
        {"period NaN", [](GlonassAlmanacFields& f) { f.periodCorrection = kNan; }, kRecordInvalid}};
    for (auto& c : cases) {
        // Only the class is compared and nothing is read back from the record, so a temporary is
        // enough.
        EXPECT_EQ(c.expected, CheckGlonassAlmanacRecord(GlonassRecord(c.change))) << c.what;
    }
}
