/*
 * Turns the reals of navigation records into fixed columns, handing each value in argument order
 * to WriteRinexNumber with one shared width and precision.
 */
#include "nav_record_line.h"

#include <initializer_list>

namespace {
constexpr int kValueWidth = 19;
constexpr int kValuePrecision = 11;
}  // namespace

TextLine& AppendNavValue(TextLine& line, double value) {
    return WriteRinexNumber(line, value, kValueWidth, kValuePrecision);
}

TextLine& NavOrbitLine(TextLine& line, double a, double b, double c, double d) {
    line.Clear();
    line.Blanks(3);
    for (double value : {a, b, c, d}) AppendNavValue(line, value);
    return line;
}
