#pragma once
// The header block at the top of every printed graph and table: the
// current site (name, description, position, time offset) on the left and,
// 40 characters further right, the almanac file, the usable satellites,
// the cut-off, the mode, the date and the local time interval. Written with
// the font selected in the device context, one TextOut per line.
#include <windows.h>

#include <string>

namespace vezlo {

// Formats into 100 characters (longer texts are cut), writes the text at
// (0, y) and adds `step` to y.
void TextLine(HDC dc, int& y, int step, const char* format, ...);

// The almanac line: `format` ("Almanac file name: %s%s") with the name and
// the extension of `path`'s file part, never cut short.
std::string AlmanacNameLine(const char* format, const char* path);

// A latitude or longitude line: `format` ("Latitude : %3d\xb0 %02d' %05.2lf\" %c")
// with the degrees, minutes and seconds of |degrees| and `positive` (for
// degrees >= 0) or `negative`.
std::string PositionLine(const char* format, double degrees, char positive, char negative);

// Writes the numbers of the usable satellites of indices first..end-1
// under `label`, as many on a line as fit `width` (device units) right of
// dc's viewport origin; at least three lines are used. y advances.
void PrintSatelliteList(HDC dc, int& y, const char* label, int first, int end, int charWidth, int lineHeight,
                        int width);

// The whole block from character column `column` and line `row`; returns
// its height in device units (the almanac side, which is the longer one).
int PrintHeaderBlock(HDC dc, int column, int row, int charWidth, int lineHeight, int width);

}  // namespace vezlo
