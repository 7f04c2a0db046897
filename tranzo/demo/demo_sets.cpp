/*
 * Computes two file sets from one test sky and writes them in the converter's raw and RINEX
 * formats. WriteDemoSets picks the satellite list once and hands it to both writers, which call
 * ExactRange with the same receiver and epoch times, so the two sets describe the same
 * observations. The target names are taken from the two lists by position.
 */
#include "demo_sets.h"

#include <cstdio>

#include "bfile_builder.h"
#include "efile_builder.h"
#include "ephemeris_nav_record.h"
#include "ionfile_builder.h"
#include "rinex_fixture.h"
#include "sfile_builder.h"
#include "synthetic_sky.h"
#include "test_files.h"

// The order matters: WriteRawSet writes observations to entry 0, ephemerides to 1, site data to 2
// and the ion record to 3.
const std::vector<std::string> kDemoRawSet = {"BBASEA16.089", "EBASEA16.089", "SBASEA16.089", "ION16.089"};
const std::vector<std::string> kDemoRinexSet = {"ROVR0891.16O", "ROVR0891.16N"};

namespace {
constexpr int kWeek = 1890;
// With 20 epochs the last one lies 19 * 30 = 570 s after the first, at 10:09:30.
constexpr double kStep = 30;  // s between epochs
constexpr int kGpsSatellites = 24;

// Pads to two digits, so 5 becomes "G05".
std::string SatelliteId(int prn) {
    char id[8];
    std::snprintf(id, sizeof id, "G%02d", prn);
    return id;
}

void WriteRawSet(const std::string& folder, const std::vector<int>& prns) {
    BFileHeaderValues header;
    header.week = kWeek;
    std::vector<BFileEpochValues> epochs;
    for (int i = 0; i < kDemoEpochs; ++i) {
        double time = kEpochTime + i * kStep;
        std::vector<BFileSatelliteValues> satellites;
        for (int prn : prns) satellites.push_back(BFileSatellite(prn, ExactRange(prn, kReceiver, nullptr, nullptr, time)));
        BFileEpochValues epoch = BFileEpochAt(time, satellites);
        // Name and position are set in every epoch, not once in the header.
        epoch.siteName = "BASE";
        epoch.x = kReceiver.x;
        epoch.y = kReceiver.y;
        epoch.z = kReceiver.z;
        epochs.push_back(epoch);
    }
    WriteBFile(folder + kDemoRawSet[0], header, epochs);

    EFileBuilder ephemerides;
    // Writes ephemerides for PRN 1 to 24, not just the satellites in prns; PRN 1 is at index 0.
    for (int prn = 1; prn <= kGpsSatellites; ++prn) ephemerides.AddGps(prn, TestSky().gps[prn - 1]);
    ephemerides.Write(folder + kDemoRawSet[1]);

    SFileValues site;
    site.name = "BASE";
    site.week = kWeek;
    site.time = kEpochTime;
    site.monthDay = "0329";
    WriteSFile(folder + kDemoRawSet[2], site, "\r\n");

    WriteIonFile(folder + kDemoRawSet[3], SampleIonRecord(kWeek, static_cast<int32_t>(kEpochTime)));
}

// Replaces the header line labelled `label` (columns 61-80) by `content`.
void SetHeaderLine(RinexTextBuilder& header, const std::string& content, const std::string& label) {
    for (std::string& line : header.Lines()) {
        // Column 61 is index 60. The size test comes first because compare throws when the start
        // lies beyond the end of the line. A label that is not found leaves the header unchanged.
        if (line.size() > 60 && line.compare(60, label.size(), label) == 0) line = RinexHeaderLine(content, label);
    }
}

void WriteRinexSet(const std::string& folder, const std::vector<int>& prns) {
    ObsFixture observations({"C1"}, 'G', "ROVR");
    char position[61];
    // Three fields of 14 characters make 42, which fits the 60 columns before the label.
    std::snprintf(position, sizeof position, "%14.4f%14.4f%14.4f", kReceiver.x, kReceiver.y, kReceiver.z);
    SetHeaderLine(observations.Header(), position, "APPROX POSITION XYZ");
    // This must name the same moment as the first Epoch call below, where offset is 0.
    SetHeaderLine(observations.Header(), "  2016     3    29    10     0    0.0000000     GPS", "TIME OF FIRST OBS");
    for (int i = 0; i < kDemoEpochs; ++i) {
        double offset = i * kStep;
        std::vector<FixtureSatellite> satellites;
        for (int prn : prns) {
            double range = ExactRange(prn, kReceiver, nullptr, nullptr, kEpochTime + offset);
            satellites.push_back({SatelliteId(prn), {{range * kC}}});
        }
        // The hour is fixed at 10, which holds while offset stays below 3600 s. The last offset,
        // 570, gives minute 9 and second 30.
        observations.Epoch(16, 3, 29, 10, static_cast<int>(offset) / 60, static_cast<int>(offset) % 60, 0,
                           satellites);
    }
    WriteText(folder + kDemoRinexSet[0], observations.Text(true));

    // The ephemerides of the same sky that the ranges come from.
    std::vector<FixtureGpsRecord> records;
    for (int prn = 1; prn <= kGpsSatellites; ++prn) records.push_back(GpsNavRecord(prn, TestSky().gps[prn - 1]));
    WriteText(folder + kDemoRinexSet[1], GpsNavFixture(records).Text(true));
}
}  // namespace

void WriteDemoSets(const std::string& folder) {
    const std::vector<int> prns = VisiblePrns(false);
    WriteRawSet(folder, prns);
    WriteRinexSet(folder, prns);
}
