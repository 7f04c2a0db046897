/*
 * Turns a meteorological sample into one line of text and back, with MetSampleFields as the step
 * between. Going out, FieldsOfSample breaks the time down and FormatSampleLine prints the ten
 * values; coming back, ParseSampleLine reads ten numbers and SampleOfFields rebuilds the sample
 * through SampleTimeOfFields. A format text has to pass IsSampleLineFormat before it reaches
 * snprintf, because its conversions must agree with the fixed argument list. A time of -1 travels
 * through the fields as an all-zero date.
 */
#include "met_sample_line.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "field_checks.h"

const char kSampleLineFormat[] =
    "             %4d:%2d:%2d          %2d:%2d:%2d        %6.1f              %5.1f"
    "               %5.1f               %5.1f";

namespace {
// Conversion letters of each argument the line format takes, in order.
std::vector<char> ConversionsOf(const std::string& format, bool* plain) {
    std::vector<char> conversions;
    *plain = true;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        // "%%" prints a percent sign and takes no argument, so it adds nothing to the list.
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::strchr("-+ #0", format[i]) && format[i] != '\0') ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        }
        // The text ended inside a conversion, as in "%5." with no letter after it.
        if (i >= format.size()) {
            *plain = false;
            break;
        }
        // Whatever stands where the letter belongs is recorded: "%ld" gives 'l' and "%*d" gives
        // '*', and both then fail the letter tests of IsSampleLineFormat.
        conversions.push_back(format[i]);
    }
    return conversions;
}

bool IsIntConversion(char c) { return c == 'd' || c == 'i'; }
// strchr also finds the terminating null of its list, hence the extra test for '\0'.
bool IsRealConversion(char c) { return std::strchr("fFeEgG", c) != nullptr && c != '\0'; }

// The month is tested before DaysInMonth is called with it; && stops at the first false. All-zero
// fields fail on the year.
bool IsCalendarDateTime(const MetSampleFields& f) {
    return f.year >= 1970 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
           f.day <= DaysInMonth(f.year, f.month) && f.hour >= 0 && f.hour <= 23 && f.minute >= 0 &&
           f.minute <= 59 && f.second >= 0 && f.second <= 59;
}
}  // namespace

bool IsSampleLineFormat(const std::string& format) {
    bool plain = false;
    std::vector<char> conversions = ConversionsOf(format, &plain);
    if (!plain || conversions.size() != 10) return false;
    for (size_t i = 0; i < conversions.size(); ++i) {
        if (i < 6 ? !IsIntConversion(conversions[i]) : !IsRealConversion(conversions[i])) return false;
    }
    return true;
}

std::string FormatSampleLine(const std::string& format, const MetSampleFields& f) {
    const char* used = IsSampleLineFormat(format) ? format.c_str() : kSampleLineFormat;
    const double readings[4] = {f.pressure, f.dryTemperature, f.humidity, f.zenithWetDelay};
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
    // The format was checked above: six ints, then four doubles.
    int length = std::snprintf(nullptr, 0, used, f.year, f.month, f.day, f.hour, f.minute, f.second,
                               readings[0], readings[1], readings[2], readings[3]);
    // A negative length is snprintf's error result and gives an empty line.
    if (length < 0) return std::string();
    // The first call only measured; the extra byte holds the terminator that the second call
    // writes and the resize below removes.
    std::string line(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&line[0], line.size(), used, f.year, f.month, f.day, f.hour, f.minute, f.second,
                  readings[0], readings[1], readings[2], readings[3]);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    line.resize(static_cast<size_t>(length));
    return line;
}

bool ParseSampleLine(const std::string& line, MetSampleFields* fields) {
    std::string blanked = line;
    for (char& c : blanked) {
        if (c == ':') c = ' ';
    }
    // Read into a local first, so the caller's fields stay unchanged when a number is missing.
    // Text after the tenth number is ignored.
    MetSampleFields read;
    int count = std::sscanf(blanked.c_str(), "%d %d %d %d %d %d %f %f %f %f", &read.year, &read.month,
                            &read.day, &read.hour, &read.minute, &read.second, &read.pressure,
                            &read.dryTemperature, &read.humidity, &read.zenithWetDelay);
    if (count != 10) return false;
    *fields = read;
    return true;
}

MetSampleFields FieldsOfSample(const dataMetCurrent& sample) {
    MetSampleFields fields;
    fields.pressure = sample.pressure;
    fields.dryTemperature = sample.dryTemperature;
    fields.humidity = sample.humidity;
    fields.zenithWetDelay = sample.zenithWetDelay;
    // The readings are copied before this test, so a sample without a usable time still keeps
    // them.
    if (sample.time == -1) return fields;
    const std::time_t time = sample.time;
    const std::tm* local = std::localtime(&time);
    if (!local) return fields;
    // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    fields.year = local->tm_year + 1900;
    fields.month = local->tm_mon + 1;
    fields.day = local->tm_mday;
    fields.hour = local->tm_hour;
    fields.minute = local->tm_min;
    fields.second = local->tm_sec;
    return fields;
}

int32_t SampleTimeOfFields(const MetSampleFields& fields) {
    if (!IsCalendarDateTime(fields)) return -1;
    std::tm local = {};
    local.tm_year = fields.year - 1900;
    local.tm_mon = fields.month - 1;
    local.tm_mday = fields.day;
    local.tm_hour = fields.hour;
    local.tm_min = fields.minute;
    local.tm_sec = fields.second;
    // The zero left by the initializer would mean standard time and could shift a summer time by
    // an hour.
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    // Compared before narrowing, so a date in 2040 gives -1 and not a wrapped value. mktime's own
    // failure value -1 lies within the range and passes through.
    if (time < static_cast<std::time_t>(INT32_MIN) || time > static_cast<std::time_t>(INT32_MAX)) return -1;
    return static_cast<int32_t>(time);
}

dataMetCurrent SampleOfFields(const MetSampleFields& fields) {
    return dataMetCurrent(fields.pressure, fields.dryTemperature, fields.humidity, fields.zenithWetDelay,
                          SampleTimeOfFields(fields));
}
