#pragma once
// The value fields of RINEX 2 navigation records, shared by the GPS and the
// GLONASS writer: reals in the "%19.11le" D-exponent form of WriteRinexNumber.
#include "text_line.h"

// Appends one 19-column value.
TextLine& AppendNavValue(TextLine& line, double value);

// Clears `line` and builds a broadcast-orbit line: three blanks and four
// values (79 columns).
TextLine& NavOrbitLine(TextLine& line, double a, double b, double c, double d);
