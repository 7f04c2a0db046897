#pragma once
// The handheld-format pages' records: the eight names of one file set, the
// set with its RINEX header data, the pages' options and job lists, and the
// request a run hands to the outside converter's worker thread. Plain
// values: copying a job list gives an independent list.
#include <string>
#include <vector>

#include "header_data_record.h"
#include "raw_conversion_run.h"

// Four inputs then four outputs; "" means "no file".
//   handheld to RINEX: input 0 the handheld file; outputs 0 obs, 1 GPS nav,
//                      2 unused (GLONASS nav), 3 met.
//   RINEX to handheld: inputs 0 obs, 1 GPS nav; output 0 the handheld file.
struct InputOutputFiles {
    std::string inputs[4];
    std::string outputs[4];

    void Clear() { *this = InputOutputFiles(); }
    // 1 when all four inputs (outputs) are empty, else 0.
    int NoInput() const;
    int NoOutput() const;
};

// A set of the handheld-to-RINEX page with its header data.
struct InputOutputAdditionalData {
    InputOutputFiles files;
    dataObsNavMet headerData;
};

// The pages' options: the seven of the other runs (raw_conversion_run.h),
// all 1 at construction; overwriteMode 1 is "Prompt for overwrite".
struct HandheldOptions : RawRunOptions {
    HandheldOptions() { overwriteMode = 1; }
};

// Set i belongs to list line i of the page.
struct HandheldToRinexJobs {
    HandheldOptions options;
    std::vector<InputOutputAdditionalData> sets;
};

struct RinexToHandheldJobs {
    HandheldOptions options;
    std::vector<InputOutputFiles> sets;
};

// One outside conversion as its worker thread runs it. The converter gets
// the addresses of abortFlag (written by the run: 1 asks it to stop) and
// progress (written by the converter: percent, 0..100); each int has one
// writer and is read and written whole (ReadShared / WriteShared).
struct HandheldConvertRequest {
    HandheldConvertRequest(std::string first, std::string second, std::string third, int abortFlag, int progress,
                           int overwriteMode)
        : first(std::move(first)), second(std::move(second)), third(std::move(third)), abortFlag(abortFlag),
          progress(progress), overwriteMode(overwriteMode) {}

    std::string first;   // B-File (to write or to read)
    std::string second;  // E-File
    std::string third;   // the handheld file
    alignas(sizeof(int)) int abortFlag;
    alignas(sizeof(int)) int progress;
    int overwriteMode;
};

// Whole-int reads and writes of an int shared with another thread.
int ReadShared(const int& value);
void WriteShared(int& value, int newValue);
