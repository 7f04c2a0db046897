// Writes TRANZO's demo data into the current directory: a raw set (B-, E-,
// S- and Ion-file) and a RINEX set (observation and GPS navigation file) of
// one simulated sky, so that a first start shows real file sets. Built from
// the same fixture builders as the tests; run by scripts/run.sh.
#include <cstdio>
#include <string>
#include <vector>

#include "bfile_builder.h"
#include "efile_builder.h"
#include "ionfile_builder.h"
#include "rinex_fixture.h"
#include "sfile_builder.h"
#include "synthetic_sky.h"
#include "test_files.h"

namespace {
// The sky's epoch: GPS week 1890, Tuesday 2016-03-29 (day 089) 10:00:00.
constexpr int kWeek = 1890;
constexpr int kEpochs = 20;
constexpr double kStep = 30;  // s between epochs

std::string SatelliteId(int prn) {
    char id[8];
    std::snprintf(id, sizeof id, "G%02d", prn);
    return id;
}

void WriteRawSet(const std::vector<int>& prns) {
    BFileHeaderValues header;
    header.week = kWeek;
    std::vector<BFileEpochValues> epochs;
    for (int i = 0; i < kEpochs; ++i) {
        double time = kEpochTime + i * kStep;
        std::vector<BFileSatelliteValues> satellites;
        for (int prn : prns) satellites.push_back(BFileSatellite(prn, ExactRange(prn, kReceiver, nullptr, nullptr, time)));
        BFileEpochValues epoch = BFileEpochAt(time, satellites);
        epoch.siteName = "DEMO";
        epoch.x = kReceiver.x;
        epoch.y = kReceiver.y;
        epoch.z = kReceiver.z;
        epochs.push_back(epoch);
    }
    WriteBFile("BDEMOA16.089", header, epochs);

    EFileBuilder ephemerides;
    for (int prn = 1; prn <= 24; ++prn) ephemerides.AddGps(prn, TestSky().gps[prn - 1]);
    ephemerides.Write("EDEMOA16.089");

    SFileValues site;
    site.name = "DEMO";
    site.week = kWeek;
    site.time = kEpochTime;
    site.monthDay = "0329";
    WriteSFile("SDEMOA16.089", site, "\r\n");

    WriteIonFile("ION16.089", SampleIonRecord(kWeek, static_cast<int32_t>(kEpochTime)));
}

// Replaces the header line labelled `label` (columns 61-80) by `content`.
void SetHeaderLine(RinexTextBuilder& header, const std::string& content, const std::string& label) {
    for (std::string& line : header.Lines()) {
        if (line.size() > 60 && line.compare(60, label.size(), label) == 0) line = RinexHeaderLine(content, label);
    }
}

void WriteRinexSet(const std::vector<int>& prns) {
    ObsFixture observations({"C1"}, 'G', "DEMO");
    char position[61];
    std::snprintf(position, sizeof position, "%14.4f%14.4f%14.4f", kReceiver.x, kReceiver.y, kReceiver.z);
    SetHeaderLine(observations.Header(), position, "APPROX POSITION XYZ");
    SetHeaderLine(observations.Header(), "  2016     3    29    10     0    0.0000000     GPS", "TIME OF FIRST OBS");
    for (int i = 0; i < kEpochs; ++i) {
        double offset = i * kStep;
        std::vector<FixtureSatellite> satellites;
        for (int prn : prns) {
            double range = ExactRange(prn, kReceiver, nullptr, nullptr, kEpochTime + offset);
            satellites.push_back({SatelliteId(prn), {{range * kC}}});
        }
        observations.Epoch(16, 3, 29, 10, static_cast<int>(offset) / 60, static_cast<int>(offset) % 60, 0,
                           satellites);
    }
    WriteText("DEMO0891.16O", observations.Text(true));
    WriteText("DEMO0891.16N", GpsNavFixture({}).Text(true));
}
}  // namespace

int main() {
    std::vector<int> prns = VisiblePrns(false);
    WriteRawSet(prns);
    WriteRinexSet(prns);
    std::printf("demo data written: raw set DEMO A 16.089 and RINEX set DEMO0891.16O/N\n");
    return 0;
}
