#pragma once
// The chosen date and window of local time that the planner computes and
// shows: one record held by the MDI client, edited by the time bar and read
// by the engine, the views' time axis and the printed header.
//
// Invariant: the end date equals the begin date when the end time of day
// lies after the begin time of day; otherwise (equal times included) the end
// lies on the next calendar day.
#include <cstdint>

namespace vezlo {

// Text form of an interval, each a zero-terminated decimal text.
struct TimeIntervalText {
    char month[3];
    char day[3];
    char year[5];
    char beginHour[3];
    char beginMinute[3];
    char endHour[3];
    char endMinute[3];
};

struct TimeInterval {
    // Today's date from the local clock, 0:00 to 24:00 on that date.
    TimeInterval();
    // From a begin and an end record of five values each (hour, minute,
    // day, month, year), copied as they are.
    TimeInterval(const int16_t begin[5], const int16_t end[5]);

    // hours 0..24, minutes 0..59, day 1..31, month 1..12, four-digit year.
    // The end lies on the same date when it is after the begin, else on the
    // next calendar day (month and year roll over).
    void Set(int beginHour, int beginMinute, int endHour, int endMinute, int day, int month, int year);
    // Reads the seven decimal texts, then Set.
    void ParseText(const TimeIntervalText& text);

    int16_t beginHour;
    int16_t beginMinute;
    int16_t beginDay;
    int16_t beginMonth;
    int16_t beginYear;
    int16_t endHour;
    int16_t endMinute;
    int16_t endDay;
    int16_t endMonth;
    int16_t endYear;
};
static_assert(sizeof(TimeInterval) == 20, "ten int16 values");

// Today's month, day and year, begin "0" "0", end "24" "0".
void FillTodayIntervalText(TimeIntervalText* text);

}  // namespace vezlo
