/*
 * Turns the planner's time forms into one fixed-width text. Each form is first converted to a
 * calendar time, and CalendarText does all the formatting, so a change of layout belongs there.
 */
#include "time_text.h"

#include <cstdio>
#include <cstring>

namespace vezlo {

const char kMonthTexts[] = "JanFebMarAprMayJunJlyAugSepOctNovDec";

const char* CalendarText(const CalendarTime& time) {
    static char text[21];
    char wide[96];  // room for any int values; the text keeps 20 characters
    // A month outside 0..11 has no text of its own.
    const char* month = (time.month >= 0 && time.month <= 11) ? kMonthTexts + 3 * time.month : "???";
    // The month table has no separators, hence the offset of 3 per month and the %.3s. The year is
    // printed in two halves: 124 gives 1 + 19 = 20 and 24, so "2024".
    std::snprintf(wide, sizeof wide, "%02d %.3s %02d%02d %02d:%02d:%02d", static_cast<int>(time.day), month,
                  static_cast<int>(time.year / 100 + 19), static_cast<int>(time.year % 100),
                  static_cast<int>(time.hour), static_cast<int>(time.minute), static_cast<int>(time.second));
    std::memcpy(text, wide, sizeof text - 1);
    text[sizeof text - 1] = '\0';
    return text;
}

const char* MjdText(const MjdTime& time) { return CalendarText(CalendarFromMjd(time)); }

const char* GpsText(const GpsTime& time) { return CalendarText(CalendarFromGps(time)); }

const char* DosText(const DosDateTime& dos) { return CalendarText(CalendarFromDos(dos)); }

const char* GlonassEpochText(int32_t daysSince1992, int32_t units) {
    return CalendarText(CalendarFromGlonassEpoch(daysSince1992, units));
}

}  // namespace vezlo
