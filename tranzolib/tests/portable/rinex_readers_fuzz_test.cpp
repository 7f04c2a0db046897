// Mutated RINEX files through every reader: under the sanitizers any write
// outside an array or undefined conversion is reported; here the readers
// must simply come to an end.
#include "nav_met_rinex_file.h"
#include "parse_rinex_file.h"
#include "rinex_fixture.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {
// Each round mutates each of the four seed files once, so 150 rounds put 600 files through the
// readers.
constexpr int kRounds = 150;
// Reads per file at most; a reader that never ends would stop the loop here
// and fail the test.
constexpr int kMaxReads = 20000;

// Applies 1 to 12 random edits to a copy of the seed. The generator comes in by reference, so each
// call goes on with its sequence and gets other edits. The result may be empty.
std::string Mutate(const std::string& seed, std::mt19937& random) {
    static const char kAlphabet[] = " 0123456789-+.DdEeGRSJC&O\r\n\t9999";
    std::string text = seed;
    // Gives an index from 0 to n - 1. The test for zero keeps the remainder from dividing by zero
    // when there is nothing to pick from.
    auto pick = [&random](size_t n) { return n == 0 ? 0 : static_cast<size_t>(random() % n); };
    int edits = 1 + static_cast<int>(random() % 12);
    // Dropping a range can empty the text, and the edits that write through an index need at least
    // one character, so the loop stops there.
    for (int e = 0; e < edits && !text.empty(); ++e) {
        switch (random() % 7) {
        case 0: case 1:
            text[pick(text.size())] = kAlphabet[pick(sizeof kAlphabet - 1)];
            break;
        case 2:
            text[pick(text.size())] = static_cast<char>(random() % 256);
            break;
        case 3: {  // drop a range
            size_t at = pick(text.size());
            // The length is 0 to 199, and erase stops at the end of the text, so a start near the
            // end needs no check of its own.
            text.erase(at, pick(200));
            break;
        }
        case 4: {  // repeat a range (shifts columns, repeats blocks)
            size_t at = pick(text.size());
            // substr makes a copy first, so the text can be inserted into itself.
            text.insert(pick(text.size()), text.substr(at, pick(400)));
            break;
        }
        case 5:  // a very long line
            text.insert(pick(text.size()), std::string(300 + pick(1500), kAlphabet[pick(sizeof kAlphabet - 1)]));
            break;
        default:  // a count field set high
            // Both replacements have three characters, so columns further on keep their places.
            // Within the last two characters fewer are replaced and the text grows.
            text.replace(pick(text.size()), 3, random() % 2 ? "999" : " -9");
            break;
        }
    }
    // One text in four is cut at a random place. The + 1 lets the pick reach the full length, so
    // the cut ranges from everything to nothing.
    if (random() % 4 == 0) text.resize(pick(text.size() + 1));
    return text;
}

// RINEX 2 puts 12 satellites on an epoch line and 5 observations on a data line, so 14 satellites
// with 7 types bring continuation lines of both kinds into the seed.
std::string ObsSeed() {
    ObsFixture file({"L1", "L2", "C1", "P1", "P2", "D1", "D2"});
    std::vector<std::string>& header = file.Header().Lines();
    // Inserted before the last line, because the line that closes the header has to stay last.
    header.insert(header.end() - 1, RinexHeaderLine("     1     2     3   G01   R02   E03", "WAVELENGTH FACT L1/2"));
    std::vector<FixtureSatellite> sats;
    const char* ids[] = {"G01", "R02", "E03", "G04", "S05", "G06", "R07", "G08", "C09", "G10", "J11", "G12", "R13", "G14"};
    for (const char* id : ids) {
        FixtureSatellite s{id, {}};
        for (int t = 0; t < 7; ++t) s.obs.push_back(FixtureObs{123456.789 * (t + 1), '1', '7'});
        sats.push_back(s);
    }
    file.Epoch(26, 12, 17, 3, 20, 0.0, 0, sats, 0.001, true);
    // The event announces two types where the header announced seven, so the reader meets a change
    // of the type count in mid-file.
    file.Event(3, {RinexHeaderLine("NEW", "MARKER NAME"), RinexHeaderLine("     2    L1    C1", "# / TYPES OF OBSERV")},
               26, 12, 17, 3, 20, 15.0);
    file.Epoch(26, 12, 17, 3, 20, 30.0, 6, {sats[0], sats[2]});
    return file.Text();
}

// The results of CheckType and ReadHeader are ignored on purpose of coverage: records are read
// even from a file whose header was refused. The first status other than kNavMetRecordOk ends the
// loop.
template <class Reader, class Record>
void ReadNavMet(const std::string& path) {
    Reader reader(path.c_str());
    reader.CheckType();
    reader.ReadHeader();
    Record record;
    int reads = 0;
    while (reader.ReadRecord(record) == kNavMetRecordOk) ASSERT_LT(++reads, kMaxReads);
}

void ReadObs(const std::string& path) {
    CParseRinexFile reader(path.c_str());
    reader.CheckFormat();
    if (reader.ReadHeader(-1) != 0) return;
    // Being static, the record is shared by all calls, so a file starts with what the one before
    // left in it.
    static ObsEpoch epoch;
    // The second pass reads the same file again after Rewind, with its own count of reads.
    for (int pass = 0; pass < 2; ++pass) {
        int reads = 0;
        // Only 751 ends a pass. After any other result reading goes on, so a damaged epoch does
        // not hide the ones behind it.
        while (reader.ReadEpoch(epoch) != 751) {
            ASSERT_LT(++reads, kMaxReads);
            // Checked after failed reads too. From flag 2 on the count may be any number of three
            // digits; below that it has to fit the satellite limit.
            ASSERT_LE(epoch.count, epoch.flag >= 2 ? 999 : kObsMaxSatellites);
            reader.GetReadPercent();
        }
        reader.Rewind();
    }
}
}  // namespace

TEST(RinexReadersFuzz, MutatedFilesEndWithoutFault) {
    ScratchDir dir;
    std::mt19937 random(20261217);
    FixtureGpsRecord gps{5, 26, 12, 17, 2, 0, 0.0, {}};
    FixtureGlonassRecord glonass{3, 26, 12, 17, 22, 30, 0.0, {}};
    for (int i = 0; i < 29; ++i) gps.values[i] = 1.0e-5 * (i + 1);
    for (int i = 0; i < 15; ++i) glonass.values[i] = 1.5 * (i + 1);
    FixtureMetRecord met{26, 12, 17, 3, 20, 5, {}};
    for (int i = 0; i < 12; ++i) met.values.push_back(1000.0 + i);
    std::vector<std::string> metTypes = {"PR", "TD", "HR", "ZW", "ZD", "ZT", "WD", "WS", "RI", "HI", "PR", "TD"};

    // The order matters: the index is the kind that the switch below uses to choose the reader.
    const std::string seeds[] = {ObsSeed(), GpsNavFixture({gps, gps}).Text(true),
                                 GlonassNavFixture({glonass, glonass}).Text(),
                                 MetFixture(metTypes, {met, met},
                                            {MetSensorModelLine("M", "T", 0.1, "PR"),
                                             MetSensorPositionLine(1, 2, 3, 4, "TD")})
                                     .Text(false, false)};
    const std::string path = dir.Path("fuzz.rnx");
    for (int round = 0; round < kRounds; ++round) {
        for (int kind = 0; kind < 4; ++kind) {
            WriteText(path, Mutate(seeds[kind], random));
            switch (kind) {
            case 0: ReadObs(path); break;
            case 1: ReadNavMet<GpsNavReader, NavGPSRecord>(path); break;
            case 2: ReadNavMet<GlonassNavReader, NavGLORecord>(path); break;
            default: ReadNavMet<MetReader, MetRecord>(path); break;
            }
            // A fatal assertion in a helper only returns from that helper, so the test has to ask
            // for it here to stop and name the round.
            if (HasFatalFailure()) FAIL() << "round " << round << " kind " << kind;
        }
    }
}
