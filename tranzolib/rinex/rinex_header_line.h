#pragma once
// What the headers of every RINEX writer share: the 80-column header line
// (content in columns 1-60, label in 61-80) and the content of
// "PGM / RUN BY / DATE".
#include <ctime>

#include "text_line.h"
#include "writer_output.h"

// How the program text sits in its 20 columns of "PGM / RUN BY / DATE".
enum class ProgramAlign { kLeft, kRight };

// Appends the program text (20 columns, cut), the agency (20 columns, cut)
// and "dd - MON - yy hh:mm " of `now` (the computer's local time): columns
// 1-60 of "PGM / RUN BY / DATE".
TextLine& AppendRunByDate(TextLine& line, const char* program, ProgramAlign align,
                          const char* agency, const std::tm& now);

// `content` cut or padded to 60 columns and `label` in columns 61-80.
TextLine LabelledLine(const TextLine& content, const char* label);

// Writes LabelledLine(content, label) as the next line; false on a write
// error (then every later write fails too).
bool WriteHeaderLine(WriterOutput& output, const TextLine& content, const char* label);
