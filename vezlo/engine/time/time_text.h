#pragma once
// The planner's fixed text form of a time, "06 Jan 1980 00:00:00": 20
// characters in one static buffer that the next call of any of these
// functions overwrites (callers copy what they keep).
#include "dos_date_time.h"
#include "planner_time.h"

namespace vezlo {

// Three-letter month texts, July written "Jly".
extern const char kMonthTexts[];

const char* CalendarText(const CalendarTime& time);
const char* MjdText(const MjdTime& time);
const char* GpsText(const GpsTime& time);
const char* DosText(const DosDateTime& dos);
// From a day counted from 1 January 1992 and a time of day in 2-second units.
const char* GlonassEpochText(int32_t daysSince1992, int32_t units);

}  // namespace vezlo
