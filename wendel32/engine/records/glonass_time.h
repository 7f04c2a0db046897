#pragma once
// GLONASS-timed records (epochs without GPS ranges, events and marks in
// GLONASS time) carry Moscow seconds of the day; the B-File and the D-file
// want GPS seconds of the week. The day is not in the record: it is taken
// from a reference day near the record (the last ephemeris, or the session
// start).

// A day of the GPS week (0 Sunday .. 6) and seconds of that day (UTC).
struct DayReference {
    int dayOfWeek = 0;
    double secondsOfDay = 0.0;
};

// The reference of a GPS time of week (s, 0..604800).
DayReference DayReferenceOfWeekTime(double secondsOfWeek);

// Moscow seconds of day (0..86400) -> seconds of the GPS week: UTC is
// Moscow time less 10,800 s (wrapped into the day); the day of week is the
// reference's, one later when the time lies more than 12 h before the
// reference's time, one earlier when more than 12 h after it (Sunday and
// Saturday wrap round).
double GlonassTimeOntoWeek(double moscowSeconds, const DayReference& reference);
