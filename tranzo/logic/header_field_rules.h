#pragma once
// Accepted ranges and formats of the number fields of the header-data sheet's
// Obs page and of the meteorological sample dialog.
#include "field_checks.h"

// Obs page antenna offsets, metres: shown with `shown`, corrected with the
// rule's reformat; at most kObsNumberLimit characters.
constexpr int kObsNumberLimit = 9;
struct ObsNumberField {
    int controlId;
    const char* shown;
    FloatFieldRule rule;
};
extern const ObsNumberField kObsNumberFields[5];  // north, east, vertical, radius, slant
// The Obs field of `controlId`, or null.
const ObsNumberField* ObsNumberFieldOf(int controlId);

// Sample dialog: date and time fields.
struct SampleIntegerField {
    int controlId;
    const char* shown;
    int limit;  // characters
    IntFieldRule rule;
    bool emptyIsZero;  // hour, minute, second: empty text becomes "0"
    bool partOfDate;   // year, month, day: leaving runs the day-of-month check
};
extern const SampleIntegerField kSampleIntegerFields[6];  // year, month, day, hour, minute, second

// Sample dialog: readings.
struct SampleFloatField {
    int controlId;
    const char* shown;
    int limit;  // characters
    FloatFieldRule rule;
};
extern const SampleFloatField kSampleFloatFields[4];  // pressure, dry temperature, humidity, ZWET
