#pragma once
// One meteorological sample as a line of the header-data sheet's Met list:
// date and time in the machine's local time zone, then the four readings,
// printed with the sample-line format (string 728) and read back.
#include <cstdint>
#include <string>

#include "header_records.h"

// The ten values of a sample line, in line order.
struct MetSampleFields {
    int year = 0;    // four digits, 1980..2070 when typed in the sample dialog
    int month = 0;   // 1..12
    int day = 0;     // 1..31
    int hour = 0;    // 0..23, local time
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    float pressure = 0.0f;        // mbar
    float dryTemperature = 0.0f;  // degrees Celsius
    float humidity = 0.0f;        // relative humidity, %
    float zenithWetDelay = 0.0f;  // mm
};

// Our own sample-line format, the program's string 728.
extern const char kSampleLineFormat[];

// True when `format` prints exactly six ints and then four doubles: plain
// conversions (flags, width and precision allowed; no '*', no length
// modifier), "%%" anywhere. A language library's text is used only then.
bool IsSampleLineFormat(const std::string& format);

// The line of `fields` printed with `format`, or with kSampleLineFormat when
// `format` is not a sample-line format.
std::string FormatSampleLine(const std::string& format, const MetSampleFields& fields);
// The ten numbers of a line, every ':' read as a blank; false when the line
// does not hold ten numbers.
bool ParseSampleLine(const std::string& line, MetSampleFields* fields);

// The sample broken down in local time. A time the run time cannot break
// down (-1, the engine's "now", and whatever the local-time conversion
// refuses) gives the date and time 0:0:0 0:0:0, which reads back as -1.
MetSampleFields FieldsOfSample(const dataMetCurrent& sample);
// Seconds since 1970 of the fields' date and time as a local time (daylight
// saving decided by the system); -1 when they are no calendar date and
// time, or when the result does not fit the sample's 32-bit time.
int32_t SampleTimeOfFields(const MetSampleFields& fields);
// The sample a line's fields describe.
dataMetCurrent SampleOfFields(const MetSampleFields& fields);
