#pragma once
// The DOS packed date and time (4 bytes: a little-endian time word, then a
// little-endian date word) and its conversions to the planner's time forms.
#include "planner_time.h"

#include <cstdint>

namespace vezlo {

struct DosDateTime {
    uint16_t time;  // bits 0..4 seconds / 2, 5..10 minutes, 11..15 hours
    uint16_t date;  // bits 0..4 day, 5..8 month 1..12, 9..15 years since 1980
};
static_assert(sizeof(DosDateTime) == 4, "two 16-bit words");

// The 4 bytes as stored, and back.
DosDateTime DosFromBytes(const unsigned char bytes[4]);
void DosToBytes(const DosDateTime& dos, unsigned char bytes[4]);

CalendarTime CalendarFromDos(const DosDateTime& dos);
// Seconds are halved (truncated); years before 1980 or after 2107 do not fit
// the 7 bits and are cut to them.
DosDateTime DosFromCalendar(const CalendarTime& time);
MjdTime MjdFromDos(const DosDateTime& dos);
GpsTime GpsFromDos(const DosDateTime& dos);
DosDateTime DosFromMjd(const MjdTime& time);

}  // namespace vezlo
