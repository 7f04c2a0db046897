/*
 * Builds small RINEX files in memory with the fixture classes and writes each out as text. The
 * records share one date and hour, so the files of a session fit together.
 */
#include "rinex_session_files.h"

#include <vector>

#include "rinex_fixture.h"
#include "test_files.h"

namespace {
FixtureGpsRecord GpsRecord(int prn) {
    // The empty braces zero each value not set below.
    FixtureGpsRecord record{};
    record.prn = prn;
    record.year2 = 3, record.month = 1, record.day = 9, record.hour = 2;
    record.values[10] = 5153.7;  // square root of the semi-major axis, m^0.5
    // Four days into week 1200 is 9 January 2003, 0 h, two hours before the record's own time.
    record.values[11] = 345600;  // time of ephemeris, s of week
    record.values[21] = 1200;    // GPS week
    return record;
}

std::vector<FixtureSatellite> Satellites(int epoch) {
    // Values grow with the epoch so that no two are alike: at epoch 2, G05 has 21000020 and
    // 110000100.
    return {{"G05", {{21000000.0 + 10.0 * epoch}, {110000000.0 + 50.0 * epoch}}},
            {"G12", {{22000000.0 + 20.0 * epoch}, {115000000.0 + 80.0 * epoch}}}};
}
}  // namespace

void WriteTestObsFile(const std::string& path) {
    ObsFixture obs({"C1", "L1"});
    for (int epoch = 0; epoch < 3; ++epoch) obs.Epoch(3, 1, 9, 2, 0, 30.0 * epoch, 0, Satellites(epoch));
    WriteText(path, obs.Text());
}

void WriteTestCompactObsFile(const std::string& path) {
    CompactObsFixture obs({"C1", "L1"});
    // The same epochs and satellites as the plain observation file, so the two differ only in
    // format.
    for (int epoch = 0; epoch < 3; ++epoch) obs.Epoch(3, 1, 9, 2, 0, 30.0 * epoch, 0, Satellites(epoch));
    WriteText(path, obs.Text());
}

void WriteTestNavFile(const std::string& path) { WriteText(path, GpsNavFixture({GpsRecord(5), GpsRecord(12)}).Text()); }

void WriteTestNavgFile(const std::string& path) {
    FixtureGlonassRecord record{3, 3, 1, 9, 2, 0, 0.0, {}};
    WriteText(path, GlonassNavFixture({record}).Text());
}

void WriteTestMetFile(const std::string& path) {
    WriteText(path, MetFixture({"PR", "TD", "HR"}, {{3, 1, 9, 2, 0, 0, {1013.2, 20.5, 55.0}}}).Text());
}

void WriteRinexSession(const std::string& dir, const std::string& stem, bool glonass) {
    // The type letter is appended to the stem: "test0090.03" becomes "test0090.03O". The compact
    // file is not part of a session.
    WriteTestObsFile(dir + stem + "O");
    WriteTestNavFile(dir + stem + "N");
    WriteTestMetFile(dir + stem + "M");
    if (glonass) WriteTestNavgFile(dir + stem + "G");
}
