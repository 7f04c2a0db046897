/*
 * Composes header lines of 80 columns. Content is built up in a TextLine, LabelledLine shapes a
 * copy of it and adds the label, and WriteHeaderLine hands the result to WriterOutput, which
 * appends CR LF.
 */
#include "rinex_header_line.h"

namespace {
constexpr const char* kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
}  // namespace

TextLine& AppendRunByDate(TextLine& line, const char* program, ProgramAlign align,
                          const char* agency, const std::tm& now) {
    if (align == ProgramAlign::kRight) line.TextRight(program, 20);
    else line.Text(program, 20);
    line.Text(agency, 20);
    const int month = now.tm_mon >= 0 && now.tm_mon < 12 ? now.tm_mon : 0;
    // With two-digit values, date and time fill exactly 20 columns: 14 up to the blank after the
    // year, 6 for "hh:mm ".
    line.Int2(now.tm_mday).Text(" - ", 3).Text(kMonthNames[month], 3).Text(" - ", 3);
    line.Int2(((now.tm_year + 1900) % 100 + 100) % 100).Char(' ');
    return line.Int2(now.tm_hour).Char(':').Int2(now.tm_min).Char(' ');
}

TextLine LabelledLine(const TextLine& content, const char* label) {
    TextLine line = content;
    // Cutting or padding first keeps the label at column 61 for any content length.
    line.Exactly(60).Text(label, 20);
    return line;
}

bool WriteHeaderLine(WriterOutput& output, const TextLine& content, const char* label) {
    const TextLine line = LabelledLine(content, label);
    return output.Line(line.Chars(), line.Length());
}
