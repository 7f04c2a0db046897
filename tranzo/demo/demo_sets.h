#pragma once
// The converter's demo data: a raw set (B-, E-, S- and Ion-file) of station
// BASE and a RINEX set (observation and GPS navigation file) of station
// ROVR, both from one simulated sky over one receiver. Each set's
// conversion names its outputs after its own station, so converting either
// set, either way, never writes over a file of the other. Made by our own
// fixture builders; scripts/run.sh writes them into the demo folder.
#include <string>
#include <vector>

// The files written, by name.
extern const std::vector<std::string> kDemoRawSet;    // BBASEA16.089, ..., ION16.089
extern const std::vector<std::string> kDemoRinexSet;  // ROVR0891.16O, ROVR0891.16N

// Epochs of each set: 30 s apart from GPS week 1890, Tuesday 2016-03-29
// (day 089) 10:00:00.
constexpr int kDemoEpochs = 20;

// Writes both sets into `folder` (with its trailing separator; empty: the
// current folder).
void WriteDemoSets(const std::string& folder);
