#pragma once
// The numeric fields of the planner's time bar, Options dialog and Site
// Editor: control id, text limit (buffer bytes, terminator included),
// range, step and the characters their filter validator admits. The
// owners build their edits with MakeIntegerEdit and MakeDecimalEdit.
#include <memory>

#include "numeric_edits.h"

namespace vezlo {

constexpr char kDigitCharacters[] = "0-9";
// Digits, plus, minus, point and blank in the class library's range syntax.
constexpr char kSignedDecimalCharacters[] = "0-9+-+---.-. - ";

template <class Number>
struct NumericEditField {
    int id;
    int textLimit;
    Number min;
    Number max;
    Number step;
    const char* characters;
};
using IntegerEditField = NumericEditField<int32_t>;
using DecimalEditField = NumericEditField<float>;

// Time control bar: date of the interval.
constexpr IntegerEditField kTimeBarMonthField{101, 3, 1, 12, 1, kDigitCharacters};
constexpr IntegerEditField kTimeBarDayField{102, 3, 1, 31, 1, kDigitCharacters};
constexpr IntegerEditField kTimeBarYearField{103, 5, 1900, 2100, 1, kDigitCharacters};
// Options: elevation cut-off, whole degrees.
constexpr IntegerEditField kOptionsCutOffField{164, 3, 0, 89, 1, kDigitCharacters};
// Site Editor: latitude and longitude as degrees, minutes, seconds and
// hundredths of a second.
constexpr IntegerEditField kLatitudeDegreesField{103, 3, 0, 90, 1, kDigitCharacters};
constexpr IntegerEditField kLatitudeMinutesField{112, 3, 0, 59, 1, kDigitCharacters};
constexpr IntegerEditField kLatitudeSecondsField{113, 3, 0, 59, 1, kDigitCharacters};
constexpr IntegerEditField kLatitudeHundredthsField{102, 3, 0, 99, 1, kDigitCharacters};
constexpr IntegerEditField kLongitudeDegreesField{105, 4, 0, 180, 1, kDigitCharacters};
constexpr IntegerEditField kLongitudeMinutesField{115, 3, 0, 59, 1, kDigitCharacters};
constexpr IntegerEditField kLongitudeSecondsField{116, 3, 0, 59, 1, kDigitCharacters};
constexpr IntegerEditField kLongitudeHundredthsField{106, 3, 0, 99, 1, kDigitCharacters};
// Site Editor: altitude in whole metres, time offset in half hours.
constexpr DecimalEditField kAltitudeField{104, 9, -10000.0f, 10000.0f, 1.0f, kSignedDecimalCharacters};
constexpr DecimalEditField kTimeOffsetField{108, 7, -12.0f, 12.0f, 0.5f, kSignedDecimalCharacters};

// An edit bound to the dialog's control field.id, with the field's limits
// and filter.
std::unique_ptr<myTEdit> MakeIntegerEdit(owl::TDialog* dialog, const IntegerEditField& field);
std::unique_ptr<myTEditFloat> MakeDecimalEdit(owl::TDialog* dialog, const DecimalEditField& field);

}  // namespace vezlo
