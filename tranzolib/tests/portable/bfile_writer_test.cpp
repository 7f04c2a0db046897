// B-File writer from RINEX observations: the ObsKind choice, receiver texts,
// interval and time tags, site names, system selection, errors, and RINEX
// files of a synthetic sky (plain and Compact) that read back with the
// observations and a position fix at the true receiver position.
#include "bfile_reader.h"
#include "bfile_writer.h"
#include "efile_builder.h"
#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "obs_writer.h"
#include "parse_rinex_file.h"
#include "position_fix.h"
#include "rinex_fixture.h"
#include "rinex_to_raw_jobs.h"
#include "synthetic_sky.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Epochs of the synthetic sky: Tuesday 2026-12-15, GPS time, the sky's
// epoch at 10:00:00 (seconds of week kEpochTime).
constexpr int kYear2 = 26, kMonth = 12, kDay = 15, kHour = 10;
// The order matters: SkySatellite lists its observations in it, and the tests use its indexes,
// such as obs[1] for C1 and obs[4] for L2.
const std::vector<std::string> kKindThreeTypes = {"L1", "C1", "P1", "P2", "L2", "D1", "D2"};

// Indexes into the fixture's Header().Lines(), for tests that replace a header line in place. They
// hold as long as the fixture writes its lines in this order; WithLeapSeconds adds its line near
// the end and does not move them.
enum Header { kLineMarker = 3, kLineReceiver = 6, kLineApprox = 8, kLineWavelength = 10 };

// RINEX numbers each system from 1, while the PRNs here run on: 5 becomes G05 and 40 becomes R08.
std::string SatelliteId(int prn) {
    char id[16];
    std::snprintf(id, sizeof id, "%c%02d", prn > 32 ? 'R' : 'G', prn > 32 ? prn - 32 : prn);
    return id;
}

// A value on the files' 0.001 grid, so that plain and Compact files carry
// the same number.
double Millimetres(double value) { return std::round(value * 1000) / 1000; }

// The code (m) a receiver at the sky's position measures `offset` s after
// the sky's epoch, as a RINEX file in GPS time holds it: GLONASS codes
// without the leap seconds (the header's LEAP SECONDS, see WithLeapSeconds).
double ExactCode(int prn, double offset) {
    // The range is in seconds and becomes metres only in the return line. A GLONASS range of 0.07
    // s therefore gives a code of (0.07 - 13) s times kC, a large negative number of metres.
    const double range = ExactRange(prn, kReceiver, nullptr, nullptr, kEpochTime + offset);
    return Millimetres((range - (prn > 32 ? kLeapSeconds : 0)) * kC);
}

// Adds "LEAP SECONDS" (the sky's 13 s) before END OF HEADER.
template <class Fixture>
Fixture& WithLeapSeconds(Fixture& f) {
    // Needs END OF HEADER to be the last line still. The fixture is changed in place and returned
    // by reference, so the call can stand inside another one or alone.
    std::vector<std::string>& lines = f.Header().Lines();
    lines.insert(lines.end() - 1, RinexHeaderLine("    13", "LEAP SECONDS"));
    return f;
}

// One satellite with one code observation (C1 files).
FixtureSatellite CodeOnly(int prn, double offset) { return {SatelliteId(prn), {{ExactCode(prn, offset)}}}; }

std::vector<FixtureSatellite> CodeEpoch(const std::vector<int>& prns, double offset) {
    std::vector<FixtureSatellite> satellites;
    for (int prn : prns) satellites.push_back(CodeOnly(prn, offset));
    return satellites;
}

// Observations of a satellite for the kind-3 types at `offset` s after the
// sky's epoch: exact codes, phases and Dopplers derived from them.
FixtureSatellite SkySatellite(int prn, double offset) {
    // The list below must follow kKindThreeTypes. C1, P1 and P2 are code + 0.5, code and code +
    // 1.25, so a code that ends up in the wrong block is off by at least half a metre. The digits
    // '8' and '6' are the signal strengths of L1 and L2, and the Dopplers depend on the PRN so
    // that satellites can't be mixed up unnoticed.
    const double code = ExactCode(prn, offset);
    return {SatelliteId(prn),
            {{Millimetres(code / 0.19 + 0.25), ' ', '8'}, {code + 0.5}, {code}, {code + 1.25},
             {Millimetres(code / 0.244), ' ', '6'}, {-prn * 100.125}, {-prn * 78.5}}};
}

std::vector<FixtureSatellite> SkyEpoch(double offset, const std::vector<int>& prns) {
    std::vector<FixtureSatellite> satellites;
    for (int prn : prns) satellites.push_back(SkySatellite(prn, offset));
    return satellites;
}

// PRNs start at 1 and 33 but the arrays at 0, hence the subtractions. PRNs 25 to 32 get no
// ephemeris, which the test for satellites without ephemeris relies on.
EFileBuilder SkyEFile() {
    EFileBuilder b;
    for (int prn = 1; prn <= 24; ++prn) b.AddGps(prn, TestSky().gps[prn - 1]);
    for (int prn = 33; prn <= 56; ++prn) b.AddGlonass(prn, TestSky().glonass[prn - 33]);
    return b;
}

template <class Fixture>
void AddSkyEpochs(Fixture& f, const std::vector<int>& prns, int count, double step = 30) {
    // Splits the offset into minute and second, for example 90 s into 1 min 30 s, and puts the
    // fraction back on the second. The hour is fixed, so count and step must keep the offsets
    // below 3600 s.
    for (int i = 0; i < count; ++i) {
        const double offset = i * step;
        const int minute = int(offset / 60), second = int(offset) % 60;
        f.Epoch(kYear2, kMonth, kDay, kHour, minute, second + (offset - std::floor(offset)), 0,
                SkyEpoch(offset, prns));
    }
}

// One conversion in a scratch folder.
struct Conversion {
    // Has to stay the first member: the paths below are initialised from it, and members are
    // initialised in the order of their declaration.
    ScratchDir dir;
    FakeWriterJob job;
    FakeWriterHost host;
    std::string obs = dir.Path("SITE3490.26o");
    std::string efile = dir.Path("ESITE.dat");
    std::string bfile = dir.Path("BSITE.dat");
    int useGps = 1, useGlonass = 1, mode = kOverwriteAlways;
    int status = -1;

    // The E-File exists before a test gets the object, so a test can empty, remove or replace it
    // before calling Run.
    Conversion() { SkyEFile().Write(efile); }

    // Returns the constructor's error if there is one and otherwise the result of the conversion;
    // `status` keeps the constructor's part alone. The writer is local, so it is destroyed before
    // the caller looks at the B-File. With the default mode Run may be called repeatedly, each
    // time replacing both files.
    int Run(const std::string& text) {
        WriteText(obs, text);
        BFileWriter writer(obs.c_str(), bfile.c_str(), efile.c_str(), useGps, useGlonass, mode, job, host);
        status = writer.Status();
        return status != 0 ? status : writer.Run();
    }
};

// The two vectors run in parallel: satellites[i] belongs to epochs[i].
struct Written {
    BFileHeader header{};
    std::vector<BFileEpoch> epochs;
    std::vector<std::vector<rawdata>> satellites;
};

// Reads the whole file into memory, so that a test can compare epochs in any order.
Written ReadBack(const std::string& path) {
    Written w;
    BFileReader reader(path.c_str());
    // EXPECT instead of ASSERT, as ASSERT needs a function that returns void. The next line leaves
    // early with an empty result, so callers check the number of epochs before they index.
    EXPECT_EQ(reader.Status(), 0);
    if (reader.Status() != 0) return w;
    w.header = reader.Header();
    while (const BFileEpoch* e = reader.ReadNextEpoch()) {
        // Epoch and satellites are copied in the same pass, because Satellites() belongs to the
        // epoch just read and changes with the next one.
        w.epochs.push_back(*e);
        w.satellites.push_back(reader.Satellites());
    }
    return w;
}

std::vector<int> FirstGps(std::size_t n) {
    std::vector<int> prns = VisiblePrns(false);
    // The minimum keeps resize from growing the list, which would add satellites with PRN 0.
    prns.resize(std::min(n, prns.size()));
    return prns;
}

}  // namespace

// Goes the whole way from exact codes through RINEX text to the B-File and back, and checks each
// observation as well as the position that was computed from them.
TEST(BFileWriter, SyntheticSkyReadsBackWithObservationsAndTheTrueFix) {
    std::vector<int> prns = VisiblePrns(false);
    ObsFixture fixture(kKindThreeTypes);
    AddSkyEpochs(fixture, prns, 3);
    Conversion c;
    ASSERT_EQ(c.Run(fixture.Text()), 0);

    Written w = ReadBack(c.bfile);
    EXPECT_EQ(FixedText(w.header.versionText), "VERSION:");
    EXPECT_EQ(w.header.versionNumber, 3);
    EXPECT_EQ(+w.header.obsKind, 3);
    EXPECT_EQ(+w.header.blockCount, 3);
    EXPECT_EQ(FixedText(w.header.programText), "TRANZOLIB V1.0");
    EXPECT_EQ(FixedText(w.header.receiverType), "UNKNOWN");
    ASSERT_EQ(w.epochs.size(), 3u);
    // 90 bytes of header, 67 for each epoch and 97 for each satellite, which is 4 plus three
    // blocks of 31. With 8 satellites it would be 90 + 3 * (67 + 776) = 2619.
    EXPECT_EQ(ReadBytes(c.bfile).size(), 90 + 3 * (67 + prns.size() * 97));

    for (std::size_t i = 0; i < 3; ++i) {
        const BFileEpoch& e = w.epochs[i];
        EXPECT_EQ(+e.time, kEpochTime + 30.0 * i);
        EXPECT_EQ(FixedText(e.siteName, 4), "SITE");
        const Vector3 position(e.x, e.y, e.z);
        EXPECT_LT(norm(position - kReceiver), 0.05) << i;
        EXPECT_NEAR(+e.clockOffset, kGpsClock, 0.05);
        EXPECT_GT(+e.pdop, 50);
        EXPECT_LT(+e.pdop, 2000);
        ASSERT_EQ(w.satellites[i].size(), prns.size());
        for (std::size_t k = 0; k < prns.size(); ++k) {
            const rawdata& r = w.satellites[i][k];
            // Generated again from the same PRN and offset, so the expected values need no
            // storage. This also requires the B-File to keep the satellites in the order of the
            // RINEX file.
            const FixtureSatellite s = SkySatellite(prns[k], 30.0 * i);
            EXPECT_EQ(r.prn, prns[k]);
            EXPECT_EQ(r.channel, 99);
            EXPECT_GE(r.elevation, 15);
            // Ranges are stored in seconds, so they are multiplied by kC to compare metres. C1
            // goes to block 0, P1 to block 1 and P2 to block 2.
            EXPECT_NEAR(+r.blocks[0].range * kC, s.obs[1].value, 0.001);
            EXPECT_NEAR(+r.blocks[1].range * kC, s.obs[2].value, 0.001);
            EXPECT_NEAR(+r.blocks[2].range * kC, s.obs[3].value, 0.001);
            // L1 is written to both block 0 and block 1, since C1 and P1 are codes on the same
            // carrier; L2 goes to block 2. Dopplers and signal strengths follow the same rule.
            EXPECT_NEAR(+r.blocks[1].phase, s.obs[0].value, 0.001);
            EXPECT_NEAR(+r.blocks[0].phase, s.obs[0].value, 0.001);
            EXPECT_NEAR(+r.blocks[2].phase, s.obs[4].value, 0.001);
            // The Doppler changes its sign and is stored in units of 1/10000: D1 is -prn * 100.125
            // and becomes prn * 1001250, D2 is -prn * 78.5 and becomes prn * 785000.
            EXPECT_EQ(+r.blocks[1].doppler, prns[k] * 1001250);
            EXPECT_EQ(+r.blocks[0].doppler, prns[k] * 1001250);
            EXPECT_EQ(+r.blocks[2].doppler, prns[k] * 785000);
            // The strength digit 8 on L1 becomes 55 and the 6 on L2 becomes 45.
            EXPECT_EQ(r.blocks[1].snr, 55);
            EXPECT_EQ(r.blocks[0].snr, 55);
            EXPECT_EQ(r.blocks[2].snr, 45);
            EXPECT_EQ(r.blocks[1].fixStatus, kFixOffered);
            EXPECT_EQ(r.blocks[0].fixStatus, kFixOffered);
            EXPECT_EQ(r.blocks[2].fixStatus, kFixRejected);
            for (int b = 0; b < 3; ++b) EXPECT_EQ(r.blocks[b].quality, 5);
            EXPECT_EQ(+r.blocks[0].statusWord, 0);  // not one of the maker's receivers
        }
    }
    EXPECT_FLOAT_EQ(c.job.progress, 100.0f);
    EXPECT_TRUE(c.job.messages.empty());
}

// Both fixtures get the same epochs and the same leap seconds line, so the B-Files may not differ
// in a single byte. This holds only because the values lie on the 0.001 grid.
TEST(BFileWriter, CompactTwinGivesTheIdenticalBFile) {
    std::vector<int> prns = VisiblePrns(false);
    for (int prn : VisiblePrns(true)) prns.push_back(prn);
    ObsFixture plain(kKindThreeTypes, 'M');
    CompactObsFixture compact(kKindThreeTypes, 'M');
    AddSkyEpochs(WithLeapSeconds(plain), prns, 4);
    AddSkyEpochs(WithLeapSeconds(compact), prns, 4);
    Conversion a, b;
    ASSERT_EQ(a.Run(plain.Text()), 0);
    ASSERT_EQ(b.Run(compact.Text()), 0);
    const std::vector<unsigned char> bytes = ReadBytes(a.bfile), twin = ReadBytes(b.bfile);
    // Must be an ASSERT: the call of std::mismatch below gets no end for the second file and would
    // read past it if that were shorter.
    ASSERT_EQ(bytes.size(), twin.size());
    // Index of the first byte that differs, or the file size if there is none, so a failure shows
    // where to look.
    const std::size_t differs = std::mismatch(bytes.begin(), bytes.end(), twin.begin()).first - bytes.begin();
    EXPECT_EQ(differs, bytes.size()) << "first different byte";
    Written w = ReadBack(a.bfile);
    ASSERT_EQ(w.epochs.size(), 4u);
    // Both systems: five unknowns, the GLONASS clock term in the drift field.
    EXPECT_LT(norm(Vector3(w.epochs[3].x, w.epochs[3].y, w.epochs[3].z) - kReceiver), 0.05);
    EXPECT_NEAR(+w.epochs[3].clockDrift, kGlonassClock, 0.05);
}

// ConvertObsToBFile has no parameters for the systems or the overwrite mode and takes them from
// the job. Unlike a bare BFileWriter it also removes the B-File when the conversion fails after
// creating it.
TEST(BFileWriter, ConversionJobWritesTheBFileAndReadsOptionsFromTheJob) {
    ObsFixture fixture({"C1", "L1"});
    for (int i = 0; i < 2; ++i)
        fixture.Epoch(kYear2, kMonth, kDay, kHour, 0, 30.0 * i, 0, {{"G05", {{2.2e7}, {1}}}});
    Conversion c;
    WriteText(c.obs, fixture.Text());
    EXPECT_EQ(ConvertObsToBFile(c.obs.c_str(), c.bfile.c_str(), c.efile.c_str(), c.job, c.host), 0);
    EXPECT_EQ(ReadBack(c.bfile).epochs.size(), 2u);

    // A failure while writing deletes the B-File; one before creating it
    // leaves an existing one alone.
    WriteText(c.obs, ObsFixture({"S1"}).Text());
    EXPECT_EQ(ConvertObsToBFile(c.obs.c_str(), c.bfile.c_str(), c.efile.c_str(), c.job, c.host),
              kMsgUnknownObservationType);
    EXPECT_FALSE(FileExists(c.bfile));
    WriteText(c.bfile, "old");
    // The path "none" does not exist, so the E-File fails to open before the B-File is touched and
    // the text "old" survives.
    EXPECT_EQ(ConvertObsToBFile(c.obs.c_str(), c.bfile.c_str(), c.dir.Path("none").c_str(), c.job, c.host),
              kMsgOpenEFile);
    EXPECT_EQ(ReadText(c.bfile), "old");
}

// The kind follows from the types present and from the second wavelength factor. L1, L2, C1 and P2
// give kind 6 with factor 1 but kind 2 with factor 2; C2 can stand in for P2; without either, L2
// gives kind 2. P1 beside C1 without L2 gives kind 5, and C1 alone kind 4. The kind then fixes the
// number of blocks per satellite.
TEST(BFileWriter, ObservationTypesChooseTheKind) {
    struct Case {
        std::vector<std::string> types;
        std::string wavelengths;
        int kind, blocks;
    } cases[] = {
        {{"L1", "C1", "P1", "P2", "L2", "D1", "D2"}, "     1     1", 3, 3},
        {{"L1", "L2", "C1", "P2"}, "     1     1", 6, 2},
        {{"L1", "L2", "C1", "P2"}, "     1     2", 2, 2},
        {{"L1", "C1", "C2"}, "     1     1", 6, 2},
        {{"L1", "C1", "P1", "D1"}, "     1     1", 5, 2},
        {{"L1", "L2", "C1", "D1"}, "     1     1", 2, 2},
        {{"L1", "C1", "D1", "S1"}, "     1     1", 1, 1},
        {{"C1"}, "     1     1", 4, 1},
    };
    for (const Case& k : cases) {
        ObsFixture fixture(k.types);
        fixture.Header().Lines()[kLineWavelength] = RinexHeaderLine(k.wavelengths, "WAVELENGTH FACT L1/2");
        // Every type gets the same number, as only the layout of the file is of interest here.
        std::vector<FixtureObs> obs(k.types.size(), FixtureObs{2.1e7});
        // Two epochs, because a file with just one has no interval and is refused.
        for (int i = 0; i < 2; ++i) fixture.Epoch(kYear2, kMonth, kDay, kHour, 0, 30.0 * i, 0, {{"G05", obs}});
        Conversion c;
        ASSERT_EQ(c.Run(fixture.Text()), 0) << k.kind;
        Written w = ReadBack(c.bfile);
        EXPECT_EQ(+w.header.obsKind, k.kind);
        EXPECT_EQ(+w.header.blockCount, k.blocks);
        // One satellite in each of the two epochs: 294 bytes with one block, 356 with two and 418
        // with three. A wrong block count would show here even if the header agreed with itself.
        EXPECT_EQ(ReadBytes(c.bfile).size(), 90 + 2 * (67 + 4 + 31 * k.blocks)) << k.kind;
    }
}

TEST(BFileWriter, FailuresBeforeAndAfterTheHeader) {
    {
        Conversion c;
        // Strengths without a code or phase. The writer has created the file by then but not
        // written the header, so an empty file remains; removing it is left to ConvertObsToBFile.
        EXPECT_EQ(c.Run(ObsFixture({"S1", "S2"}).Text()), kMsgUnknownObservationType);
        EXPECT_EQ(ReadBytes(c.bfile).size(), 0u);  // created, empty
    }
    {
        // One observation epoch: no interval (the text "Observation data not found.").
        ObsFixture fixture({"C1"});
        fixture.Epoch(kYear2, kMonth, kDay, kHour, 0, 0, 0, {{"G05", {{2.1e7}}}});
        Conversion c;
        EXPECT_EQ(c.Run(fixture.Text()), kMsgObsNotFound);
    }
    {
        ObsFixture fixture({"C1"});
        // Epochs half a millisecond apart, closer than the millisecond steps in which intervals
        // are counted.
        for (double s : {0.0, 0.0005, 0.001}) fixture.Epoch(kYear2, kMonth, kDay, kHour, 0, s, 0, {{"G05", {{2.1e7}}}});
        Conversion c;
        EXPECT_EQ(c.Run(fixture.Text()), kMsgIntervalTooSmall);
    }
    {
        Conversion c;
        // The E-File exists but is empty; the code returned is still the one for the observation
        // file.
        WriteText(c.efile, "");
        EXPECT_EQ(c.Run("not RINEX at all\n"), kMsgInvalidObsFile);
        EXPECT_FALSE(FileExists(c.bfile));
    }
    {
        Conversion c;
        // Removes the file that the Conversion constructor wrote. The error comes before the
        // B-File is created, so none may exist afterwards.
        std::remove(c.efile.c_str());
        EXPECT_EQ(c.Run(ObsFixture({"C1"}).Text()), kMsgOpenEFile);
        EXPECT_FALSE(FileExists(c.bfile));
    }
    {
        Conversion c;
        ObsFixture fixture({"C1"});
        fixture.Header().Lines().pop_back();  // no END OF HEADER
        // Only asks for some error, as the exact code for a header without an end is not part of
        // the rule.
        EXPECT_NE(c.Run(fixture.Text()), 0);
    }
}

TEST(BFileWriter, OverwriteRuleOfTheRawWriters) {
    ObsFixture fixture({"C1"});
    for (int i = 0; i < 2; ++i) fixture.Epoch(kYear2, kMonth, kDay, kHour, 0, 30.0 * i, 0, {{"G05", {{2.1e7}}}});
    // A refusal by the mode and a refusal by the user must look the same: the same code, and the
    // old file unchanged. Only the ask mode may be checked for a question.
    for (int mode : {kOverwriteNever, kOverwriteAsk}) {
        Conversion c;
        c.mode = mode;
        c.host.answerYes = false;
        WriteText(c.bfile, "keep");
        EXPECT_EQ(c.Run(fixture.Text()), kMsgFileExists);
        EXPECT_EQ(ReadText(c.bfile), "keep");
        if (mode == kOverwriteAsk) {
            ASSERT_EQ(c.host.askedAs.size(), 1u);
            EXPECT_EQ(c.host.askedAs[0], ReplaceQuestion::kRawWriter);
        }
    }
    Conversion yes;
    // The fake host's default answer is left in place here and lets the file be replaced.
    yes.mode = kOverwriteAsk;
    WriteText(yes.bfile, "replace");
    EXPECT_EQ(yes.Run(fixture.Text()), 0);
    EXPECT_EQ(ReadBack(yes.bfile).epochs.size(), 2u);
    Conversion unwritable;
    // The parent folder does not exist, so the B-File can't be created even though overwriting is
    // allowed.
    unwritable.bfile = unwritable.dir.Path("no/such/dir/B.dat");
    EXPECT_EQ(unwritable.Run(fixture.Text()), kMsgOpenBFile);
}

// Tags close to a whole second are moved onto it, and the ranges move by the same amount: new
// range = code / kC + (written time - tag). 29.9995 becomes 30 and adds 0.0005 s, 60.0004 becomes
// 60 and takes off 0.0004 s. Without this the range would no longer fit its time tag.
TEST(BFileWriter, WholeSecondTagsCarryTheirCorrectionIntoTheRanges) {
    Conversion c;
    std::vector<int> prns = FirstGps(5);
    ObsFixture f({"C1"});
    auto codes = [&](double offset) { return CodeEpoch(prns, offset); };
    f.Epoch(kYear2, kMonth, kDay, kHour, 0, 29.9995, 0, codes(30));
    f.Epoch(kYear2, kMonth, kDay, kHour, 1, 0.0004, 0, codes(60));
    ASSERT_EQ(c.Run(f.Text()), 0);
    Written w = ReadBack(c.bfile);
    ASSERT_EQ(w.epochs.size(), 2u);
    EXPECT_EQ(+w.epochs[0].time, kEpochTime + 30);
    EXPECT_EQ(+w.epochs[1].time, kEpochTime + 60);
    // The tolerance of 1e-12 s is about 0.3 mm, far below the correction of 0.0005 s, so a missing
    // correction or a wrong sign fails.
    EXPECT_NEAR(+w.satellites[0][0].blocks[0].range, ExactCode(prns[0], 30) / kC + 0.0005, 1e-12);
    EXPECT_NEAR(+w.satellites[1][0].blocks[0].range, ExactCode(prns[0], 60) / kC - 0.0004, 1e-12);
}

TEST(BFileWriter, SubSecondEpochsAreAlignedToTheIntervalGrid) {
    std::vector<int> prns = FirstGps(6);
    ObsFixture f({"C1"});
    auto codes = [&](double offset) { return CodeEpoch(prns, offset); };
    // The third tag is 0.3 ms off the 0.2 s grid. Whole-second rounding would move it to 1 s;
    // instead it goes to 0.6, the nearest grid point, and its ranges lose 0.0003 s.
    for (double offset : {0.0, 0.2, 0.6003}) f.Epoch(kYear2, kMonth, kDay, kHour, 0, offset, 0, codes(offset));
    Conversion c;
    ASSERT_EQ(c.Run(f.Text()), 0);
    Written w = ReadBack(c.bfile);
    ASSERT_EQ(w.epochs.size(), 3u);
    // 0.2 has no exact binary value, so the comparison allows for a few units in the last place.
    EXPECT_DOUBLE_EQ(+w.epochs[1].time, kEpochTime + 0.2);
    EXPECT_DOUBLE_EQ(+w.epochs[2].time, kEpochTime + 0.6);
    EXPECT_NEAR(+w.satellites[2][0].blocks[0].range, ExactCode(prns[0], 0.6003) / kC - 0.0003, 1e-12);
    EXPECT_LT(norm(Vector3(w.epochs[2].x, w.epochs[2].y, w.epochs[2].z) - kReceiver), 200.0);
}

// Seconds of week fall from 604770, which is 604800 - 30, to 0, while the real step stays 30 s.
// The second epoch is also 0.2 ms late and must come out as exactly 0, neither as 604800 nor as
// 0.0002.
TEST(BFileWriter, WeekChangeKeepsTheGridGoing) {
    // Saturday 2026-12-19 23:59:30 and Sunday 00:00:00 / 00:00:30.
    ObsFixture f({"C1"});
    f.Epoch(26, 12, 19, 23, 59, 30, 0, {{"G05", {{2.1e7}}}});
    f.Epoch(26, 12, 20, 0, 0, 0.0002, 0, {{"G05", {{2.1e7}}}});
    f.Epoch(26, 12, 20, 0, 0, 30, 0, {{"G05", {{2.1e7}}}});
    Conversion c;
    ASSERT_EQ(c.Run(f.Text()), 0);
    Written w = ReadBack(c.bfile);
    ASSERT_EQ(w.epochs.size(), 3u);
    EXPECT_EQ(+w.epochs[0].time, 604770.0);
    EXPECT_EQ(+w.epochs[1].time, 0.0);
    EXPECT_EQ(+w.epochs[2].time, 30.0);
}

TEST(BFileWriter, SystemsNotInUseLeaveAnEpochWithoutSatellitesOrPosition) {
    ObsFixture f({"C1"}, 'M');
    WithLeapSeconds(f);
    std::vector<int> glonass = VisiblePrns(true);
    auto codes = [&](double offset) { return CodeEpoch(glonass, offset); };
    f.Epoch(kYear2, kMonth, kDay, kHour, 0, 0, 0, codes(0));
    f.Epoch(kYear2, kMonth, kDay, kHour, 0, 30, 0, codes(30));
    Conversion c;
    // The file holds GLONASS satellites only, so switching the system off leaves nothing to write.
    // The epochs are kept all the same, with a count of 0 and a zero position, which makes 90 + 2
    // * 67 = 224 bytes.
    c.useGlonass = 0;
    ASSERT_EQ(c.Run(f.Text()), 0);
    Written w = ReadBack(c.bfile);
    ASSERT_EQ(w.epochs.size(), 2u);
    EXPECT_EQ(+w.epochs[1].satCount, 0);
    EXPECT_EQ(+w.epochs[1].x, 0.0);
    EXPECT_EQ(+w.epochs[1].pdop, 0);
    EXPECT_EQ(ReadBytes(c.bfile).size(), 90u + 2 * 67);

    // The same text with both systems on, to show that the empty epochs above come from the
    // switch. It also covers a fix from GLONASS alone.
    Conversion both;
    ASSERT_EQ(both.Run(f.Text()), 0);
    Written g = ReadBack(both.bfile);
    EXPECT_EQ(g.satellites[1].size(), glonass.size());
    EXPECT_LT(norm(Vector3(g.epochs[1].x, g.epochs[1].y, g.epochs[1].z) - kReceiver), 0.05);
}

TEST(BFileWriter, SatellitesWithoutEphemerisAreLeftOutAndMoreThanTwentyFourAreCut) {
    std::vector<int> prns = VisiblePrns(false);
    ObsFixture f({"C1"}, 'M');
    WithLeapSeconds(f);
    // Builds the satellites in file order, which decides who is cut: first the eight unknown ones,
    // then the visible GPS satellites, then all 24 GLONASS ones.
    auto epoch = [&](double offset) {
        std::vector<FixtureSatellite> s;
        // Satellites 25..32 are not in the E-File; then more than 24 in all.
        for (int prn = 25; prn <= 32; ++prn) s.push_back({SatelliteId(prn), {{2.1e7}}});
        for (int prn : prns) s.push_back(CodeOnly(prn, offset));
        for (int prn = 33; prn <= 56; ++prn) s.push_back(CodeOnly(prn, offset));
        return s;
    };
    f.Epoch(kYear2, kMonth, kDay, kHour, 0, 0, 0, epoch(0));
    f.Epoch(kYear2, kMonth, kDay, kHour, 0, 30, 0, epoch(30));
    Conversion c;
    ASSERT_EQ(c.Run(f.Text()), 0);
    Written w = ReadBack(c.bfile);
    ASSERT_EQ(w.epochs.size(), 2u);
    // 24 records: 8 without ephemeris (dropped), the GPS ones, GLONASS up to 24.
    const std::size_t glonassKept = 24 - 8 - prns.size();
    // The cut to 24 comes before the ephemeris check, so the eight unknown satellites use up
    // places although none is written. With 10 visible GPS satellites, 24 - 8 - 10 = 6 GLONASS
    // ones remain, PRNs 33 to 38. The sum needs fewer than 16 visible GPS satellites, as it is
    // unsigned and back() needs a record.
    ASSERT_EQ(w.satellites[1].size(), prns.size() + glonassKept);
    EXPECT_EQ(w.satellites[1][0].prn, prns[0]);
    EXPECT_EQ(w.satellites[1].back().prn, 32 + glonassKept);
    EXPECT_LT(norm(Vector3(w.epochs[1].x, w.epochs[1].y, w.epochs[1].z) - kReceiver), 0.05);
}

// In the first two cases the last field of the line is split: "2.05" in its first ten columns is
// the version and "40" after them the channel text, which stays blank if nothing is there. These
// receivers also get the status word 200. In the third case only the type is taken over and the
// version 7.19 is not; a blank or unrecognised type gives UNKNOWN throughout.
TEST(BFileWriter, ReceiverTextsOfTheHeader) {
    struct Case {
        std::string line;
        const char *type, *channels, *version;
        int16_t statusWord;
    } cases[] = {
        {"RCV123              NANOJ GD            2.05      40", "NANOJ", "40", "2.05", 200},
        {"RCV123              NANOJ               2.05", "NANOJ", "  ", "2.05", 200},
        {"RCV123              TRIMBLE 4000SSE     7.19", "4000SSE", "UNKNOWN", "UNKNOWN", 0},
        {"RCV123                                  7.19", "UNKNOWN", "UNKNOWN", "UNKNOWN", 0},
        {"RCV123              ACME X5", "UNKNOWN", "UNKNOWN", "UNKNOWN", 0},
    };
    for (const Case& k : cases) {
        ObsFixture f({"C1"});
        f.Header().Lines()[kLineReceiver] = RinexHeaderLine(k.line, "REC # / TYPE / VERS");
        for (int i = 0; i < 2; ++i) f.Epoch(kYear2, kMonth, kDay, kHour, 0, 30.0 * i, 0, {{"G05", {{2.1e7}}}});
        Conversion c;
        ASSERT_EQ(c.Run(f.Text()), 0);
        Written w = ReadBack(c.bfile);
        EXPECT_EQ(FixedText(w.header.receiverType), k.type) << k.line;
        EXPECT_EQ(FixedText(w.header.channelText), k.channels) << k.line;
        EXPECT_EQ(FixedText(w.header.navVersion), k.version) << k.line;
        EXPECT_EQ(+w.satellites[1][0].blocks[0].statusWord, k.statusWord) << k.line;
    }
}

// Without events the name is the start of the header's marker name, cut to four characters, in
// capitals and with an underscore for the space: "ab c-long" becomes "AB_C".
TEST(BFileWriter, SiteNamesFromTheHeaderEventsAndMovingAntenna) {
    ObsFixture f({"C1"}, 'G', "ab c-long");
    f.Epoch(kYear2, kMonth, kDay, kHour, 0, 0, 0, {{"G05", {{2.1e7}}}});
    f.Epoch(kYear2, kMonth, kDay, kHour, 0, 30, 0, {{"G05", {{2.1e7}}}});
    Conversion still;
    ASSERT_EQ(still.Run(f.Text()), 0);
    EXPECT_EQ(FixedText(ReadBack(still.bfile).epochs[0].siteName, 4), "AB_C");

    f.Event(3, {RinexHeaderLine("Nw pt", "MARKER NAME")}, kYear2, kMonth, kDay, kHour, 0, 45);
    f.Epoch(kYear2, kMonth, kDay, kHour, 1, 0, 0, {{"G05", {{2.1e7}}}});
    f.Event(2, {}, kYear2, kMonth, kDay, kHour, 1, 15);
    f.Epoch(kYear2, kMonth, kDay, kHour, 1, 30, 0, {{"G05", {{2.1e7}}}});
    Conversion c;
    ASSERT_EQ(c.Run(f.Text()), 0);
    Written w = ReadBack(c.bfile);
    ASSERT_EQ(w.epochs.size(), 4u);
    EXPECT_EQ(FixedText(w.epochs[0].siteName, 4), "????");
    EXPECT_EQ(FixedText(w.epochs[1].siteName, 4), "????");
    // A name from an event keeps its small letters, unlike the one from the header: "Nw pt"
    // becomes "Nw_p".
    EXPECT_EQ(FixedText(w.epochs[2].siteName, 4), "Nw_p");
    EXPECT_EQ(FixedText(w.epochs[3].siteName, 4), "????");
}

// Damage in the middle is not a failure: the conversion returns 0, keeps the three epochs before
// the bad line, and the job gets one message. The good epoch after the bad line is not written.
TEST(BFileWriter, DamagedFileKeepsTheEpochsBeforeAndSaysWhereItEnded) {
    ObsFixture f({"C1"});
    for (int i = 0; i < 3; ++i) f.Epoch(kYear2, kMonth, kDay, kHour, 0, 30.0 * i, 0, {{"G05", {{2.1e7}}}});
    f.Body().Line(" 26 12 15 10  1 30.0000000  9  1G05");  // flag 9: not an epoch
    f.Epoch(kYear2, kMonth, kDay, kHour, 2, 0, 0, {{"G05", {{2.1e7}}}});
    Conversion c;
    ASSERT_EQ(c.Run(f.Text()), 0);
    EXPECT_EQ(ReadBack(c.bfile).epochs.size(), 3u);
    ASSERT_EQ(c.job.messages.size(), 1u);
    // The message gives the time of the last good epoch as the file has it. The fixture wrote that
    // one as minute 0, second 60, hence 60.0000000 and not minute 1.
    EXPECT_NE(c.job.messages[0].find("26 12 15 10 00 60.0000000"), std::string::npos) << c.job.messages[0];
}

// The job is asked once before the header and then once for each epoch. Stopping at call 1 leaves
// an empty file; at call 3 the header and the first epoch are already written, so a readable file
// with one epoch remains.
TEST(BFileWriter, AbortIsSeenBeforeTheHeaderAndAtEveryEpoch) {
    ObsFixture f({"C1"});
    for (int i = 0; i < 4; ++i) f.Epoch(kYear2, kMonth, kDay, kHour, 0, 30.0 * i, 0, {{"G05", {{2.1e7}}}});
    Conversion first;
    first.job.abortAtCall = 1;
    EXPECT_EQ(first.Run(f.Text()), kMsgAborted);
    EXPECT_EQ(ReadBytes(first.bfile).size(), 0u);
    Conversion later;
    later.job.abortAtCall = 3;
    EXPECT_EQ(later.Run(f.Text()), kMsgAborted);
    EXPECT_EQ(ReadBack(later.bfile).epochs.size(), 1u);
}

// Changes characters at random and asks for no particular result, only that the writer returns 0
// or a code from the message range, and that a file reported as good can be read.
TEST(BFileWriter, MutatedFilesNeverBreakTheWriter) {
    std::vector<int> prns = FirstGps(5);
    ObsFixture fixture({"L1", "C1", "P1", "P2", "L2", "D1", "D2"});
    AddSkyEpochs(fixture, prns, 4);
    const std::string text = fixture.Text();
    // A fixed seed, and the raw output with % instead of a standard distribution: the generator's
    // numbers are laid down by the standard, so each round is the same on all platforms.
    std::mt19937 random(1234);
    const char alphabet[] = "0123456789 .-+DE&GRS\n*9";
    Conversion c;
    for (int round = 0; round < 60; ++round) {
        std::string mutated = text;
        const int changes = 1 + int(random() % 12);
        for (int k = 0; k < changes; ++k) {
            std::size_t at = random() % mutated.size();
            // sizeof counts the closing zero of the string, so one is taken off to keep it out of
            // the file. The newline in the alphabet also splits lines.
            mutated[at] = alphabet[random() % (sizeof alphabet - 1)];
        }
        // Every fifth round, starting with the first, also cuts the file at a random place,
        // possibly down to nothing.
        if (round % 5 == 0) mutated.resize(random() % mutated.size());
        int code = c.Run(mutated);
        EXPECT_TRUE(code == 0 || (code >= 533 && code <= 729)) << code;
        // ReadBack expects status 0, so a conversion that reports success must leave a valid
        // header.
        if (code == 0) ReadBack(c.bfile);
    }
}

// Takes the B-File back to RINEX with ObsWriter and compares with the values the first file was
// made from, so errors that cancel out within one direction are also caught.
TEST(BFileWriter, RinexToBFileAndBackKeepsTheObservations) {
    std::vector<int> prns = VisiblePrns(false);
    for (int prn : VisiblePrns(true)) prns.push_back(prn);
    ObsFixture fixture(kKindThreeTypes, 'M');
    AddSkyEpochs(WithLeapSeconds(fixture), prns, 3);
    Conversion c;
    ASSERT_EQ(c.Run(fixture.Text()), 0);

    const std::string back = c.dir.Path("BACK.26O");
    ObsWriter writer(ObsAdditionalData(), back.c_str(), c.bfile.c_str(), 1, 1, kOverwriteAlways, c.job,
                     c.efile.c_str(), "", c.host);
    ASSERT_EQ(writer.Status(), 0);
    ASSERT_EQ(writer.Run(), 0);

    CParseRinexFile reader(back.c_str());
    ASSERT_EQ(reader.ReadHeader(-1), 0);
    ObsHeader header;
    reader.GetSavedHeader(header);
    std::unique_ptr<ObsEpoch> epoch(new ObsEpoch);
    int epochs = 0;
    while (reader.ReadEpoch(*epoch) == 0) {
        // Records with another flag are events; they are passed over before `epochs` is raised, so
        // the offset stays in step with the observation epochs: 0, 30 and 60 s.
        if (epoch->flag != 0) continue;
        const double offset = 30.0 * epochs++;
        ASSERT_EQ(epoch->count, int(prns.size()));
        for (int s = 0; s < epoch->count; ++s) {
            // Looked up by the PRN that was read, so the order of the satellites in the new file
            // does not matter.
            const FixtureSatellite expected = SkySatellite(epoch->prn[s], offset);
            for (int t = 0; t < header.typeCount; ++t) {
                char code[3];
                header.TypeCode(t, code);
                // The new file may list its types in another order or have additional ones, so
                // each is found by its code. The position in kKindThreeTypes is also the index of
                // the expected value.
                const auto at = std::find(kKindThreeTypes.begin(), kKindThreeTypes.end(), std::string(code));
                if (at == kKindThreeTypes.end()) continue;
                const double want = expected.obs[at - kKindThreeTypes.begin()].value;
                EXPECT_NEAR(epoch->obs[s][t], want, 0.002) << code << " of " << epoch->prn[s];
            }
        }
    }
    EXPECT_EQ(epochs, 3);
}

TEST(BFileWriter, NonFiniteNumbersInTheFileStayHarmless) {
    std::vector<int> prns = FirstGps(6);
    ObsFixture f({"C1", "L1", "D1"});
    for (int i = 0; i < 3; ++i) {
        std::vector<FixtureSatellite> sats;
        for (int prn : prns) sats.push_back({SatelliteId(prn), {{ExactCode(prn, 30.0 * i)}, {1e6}, {-5}}});
        f.Epoch(kYear2, kMonth, kDay, kHour, 0, 30.0 * i, 0, sats);
    }
    const std::string text = f.Text();
    // Each text is exactly 14 characters, the width of an observation value, so replacing one
    // moves nothing else in the file. The last one is far beyond the range of a double.
    for (const char* bad : {"           nan", "           inf", "          -inf", "   1.0e+300000"}) {
        for (int field = 0; field < 3; ++field) {
            std::string mutated = text;
            // The same field of every satellite line, from the second epoch on.
            std::size_t at = mutated.find(" 26 12 15 10  0 30.0000000");
            // An observation takes 16 columns, 14 for the value and two for its flags, so field 2
            // (D1) starts at column 32. `at` steps from one line end to the next, and the size
            // check stops before a line too short to hold the field, at the end of the file.
            while ((at = mutated.find('\n', at)) != std::string::npos && at + 1 + 16 * (field + 1) < mutated.size()) {
                ++at;
                // Epoch lines begin with " 26" and have to stay intact, or the test would check
                // damaged epoch lines instead of bad observations.
                if (mutated[at] == ' ' && mutated[at + 1] == '2') continue;  // epoch line
                mutated.replace(at + 16 * field, 14, bad);
            }
            Conversion c;
            // A number that is not finite must cost no more than the observation itself, so the
            // conversion still has to succeed.
            EXPECT_EQ(c.Run(mutated), 0) << bad << " in field " << field;
        }
        std::string seconds = text;
        // The seconds have 10 characters, so the first 4 of the 14 are left out and the line keeps
        // its length: the last text becomes ".0e+300000".
        seconds.replace(seconds.find("30.0000000"), 10, std::string(bad).substr(4));
        Conversion c;
        // The result is left open, since a bad time tag may end in an error or in fewer epochs;
        // what counts is that the call returns.
        c.Run(seconds);
    }
}
