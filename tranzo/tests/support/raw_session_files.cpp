/*
 * Writes small raw files through the fixture builders, with one shared week and second so that the
 * dated records agree, and combines them into a session whose files differ only in their first
 * letter.
 */
#include "raw_session_files.h"

#include "bfile_builder.h"
#include "efile_builder.h"
#include "ionfile_builder.h"
#include "sfile_builder.h"

namespace {
constexpr int kWeek = 1200;
// Four days of 86400 s, the start of the week's fifth day.
constexpr int kSecondsOfWeek = 345600;
}  // namespace

void WriteTestBFile(const std::string& path) {
    WriteBFile(path, BFileHeaderValues(), {BFileEpochAt(kSecondsOfWeek, {BFileSatellite(5, 0.07)})});
}

void WriteTestEFile(const std::string& path) {
    EFileBuilder().AddGps(5, SampleGpsEphemeris(kWeek, kSecondsOfWeek)).Write(path);
}

void WriteTestSFile(const std::string& path) { WriteSFile(path, SFileValues()); }

void WriteTestIonFile(const std::string& path) { WriteIonFile(path, SampleIonRecord(kWeek, kSecondsOfWeek)); }

void WriteRawSession(const std::string& dir, const std::string& rest, const std::string& ionName) {
    // With dir "out/" and rest "x.01" this writes "out/Bx.01"; dir needs its own separator.
    WriteTestBFile(dir + "B" + rest);
    WriteTestEFile(dir + "E" + rest);
    WriteTestSFile(dir + "S" + rest);
    if (!ionName.empty()) WriteTestIonFile(dir + ionName);
}
