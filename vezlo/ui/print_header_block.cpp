/*
 * Prints the heading of a page as two blocks side by side: the site on the left, the almanac,
 * satellites and settings on the right. PrintHeaderBlock moves the viewport origin for each block,
 * so the helpers write at x = 0 and count y from the top of the header. The helpers advance y by
 * whole lines as they go. The right block's final y is returned as the height of the whole header,
 * which the caller uses to place what follows.
 */
#include "print_header_block.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "angle_helpers.h"
#include "path_helpers.h"
#include "plot_view_base.h"
#include "resource_text.h"
#include "site_list.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

namespace vezlo {
namespace {
constexpr int kTextLineSize = 100;
constexpr double kDegreesPerRadian = 57.29577951308232;
// Columns between the site block and the almanac block.
constexpr int kAlmanacBlockColumn = 40;
constexpr int kDescriptionColumns = 30;

void WriteText(HDC dc, int y, const char* text) { TextOutA(dc, 0, y, text, static_cast<int>(std::strlen(text))); }

// A copy of a string-table text (LoadResourceText reuses its buffer).
std::string Text(int id) { return LoadResourceText(id); }

bool IsListed(int index) {
    // The unhealthy mark is masked out, so a satellite with no other status bit stays in the list.
    // Without a status array nothing is listed.
    const Calculator& calc = TheCalculator;
    return calc.satStatus && (calc.satStatus[index] & ~kSatelliteUnhealthyMark) == 0;
}

void PrintSiteBlock(HDC dc, const SiteInfo& site, int charWidth, int lineHeight) {
    int y = lineHeight;
    // Passing the text as an argument to "%s" keeps a percent sign in it from being read as a
    // conversion. The altitude and time offset texts are formats themselves and must match the
    // types of their arguments.
    TextLine(dc, y, lineHeight, "%s", Text(IDS_HEADER_SITE_NAME).c_str());
    WriteText(dc, y, site.name);
    y += 2 * lineHeight;
    TextLine(dc, y, lineHeight, "%s", Text(IDS_HEADER_DESCRIPTION).c_str());
    RECT box = {0, y, kDescriptionColumns * charWidth, y + 3 * lineHeight};
    // DrawText clips at the box, so a long description ends after three lines; the step of four
    // leaves a blank one below.
    DrawTextA(dc, site.description, -1, &box, DT_WORDBREAK | DT_EXTERNALLEADING);
    y += 4 * lineHeight;
    // "NSWE": north, south, west, east.
    std::string letters = Text(IDS_HEMISPHERES);
    // Padding to four letters keeps the indexing below valid for a shorter text. East, the
    // positive longitude, is at index 3 and west at 2.
    letters.resize(4, ' ');
    TextLine(dc, y, lineHeight, "%s",
             PositionLine(Text(IDS_HEADER_LATITUDE).c_str(), site.latitude, letters[0], letters[1]).c_str());
    TextLine(dc, y, lineHeight, "%s",
             PositionLine(Text(IDS_HEADER_LONGITUDE).c_str(), site.longitude, letters[3], letters[2]).c_str());
    TextLine(dc, y, 2 * lineHeight, Text(IDS_HEADER_ALTITUDE).c_str(), site.altitude);
    TextLine(dc, y, lineHeight, Text(IDS_HEADER_TIME_OFFSET).c_str(), static_cast<double>(site.timeOffset));
}

int PrintAlmanacBlock(HDC dc, int charWidth, int lineHeight, int width) {
    const Calculator& calc = TheCalculator;
    int y = lineHeight;
    WriteText(dc, y, AlmanacNameLine(Text(IDS_HEADER_ALMANAC).c_str(), calc.almanacFile).c_str());
    y += 2 * lineHeight;
    PrintSatelliteList(dc, y, Text(IDS_HEADER_GPS_LIST).c_str(), 0, kGpsSatelliteCount, charWidth, lineHeight, width);
    PrintSatelliteList(dc, y, Text(IDS_HEADER_GLONASS_LIST).c_str(), kFirstGlonassIndex, kSatelliteCount, charWidth,
                       lineHeight, width);
    // The cut-off is held in radians. Adding 0.5 rounds it, so that 14.9999 degrees prints as 15
    // and not 14.
    TextLine(dc, y, lineHeight, Text(IDS_HEADER_CUT_OFF).c_str(),
             static_cast<int>(calc.cutOff * kDegreesPerRadian + 0.5));
    TextLine(dc, y, lineHeight, Text(IDS_HEADER_MODE).c_str(), Text(calc.mode2D == 1 ? IDS_MODE_2D : IDS_MODE_3D).c_str());
    // Without an MDI client the default-constructed interval is printed instead.
    TimeInterval today;
    const TimeInterval& interval = TheMDIClient ? *TheMDIClient->GetTimeInterval() : today;
    TextLine(dc, y, 2 * lineHeight, Text(IDS_HEADER_DATE).c_str(), interval.beginMonth, interval.beginDay,
             interval.beginYear);
    TextLine(dc, y, lineHeight, Text(IDS_HEADER_INTERVAL).c_str(), interval.beginHour, interval.beginMinute,
             interval.endHour, interval.endMinute);
    return y;
}
}  // namespace

void TextLine(HDC dc, int& y, int step, const char* format, ...) {
    char text[kTextLineSize];
    va_list args;
    va_start(args, format);
    // Longer output is cut to 99 characters and a terminating zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    WriteText(dc, y, text);
    y += step;
}

std::string PositionLine(const char* format, double degrees, char positive, char negative) {
    // The sign is carried by the letter alone: -12.5 is split as 12.5 and gets the negative
    // letter, while zero gets the positive one. The format must take degrees, minutes, seconds and
    // letter in that order.
    SplitAngle angle = SplitDegrees(std::fabs(degrees));
    char text[kTextLineSize];
    std::snprintf(text, sizeof text, format, angle.degrees, angle.minutes, angle.seconds,
                  degrees >= 0 ? positive : negative);
    return text;
}

std::string AlmanacNameLine(const char* format, const char* path) {
    std::string name = FileNameOnly(path);
    std::string extension;
    // Only the last dot separates the extension: "week.12.alm" gives "week.12" and ".alm". A name
    // without a dot passes an empty extension.
    std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos) {
        extension = name.substr(dot);
        name.erase(dot);
    }
    // Sized for the whole name: a file name reaches 255 characters.
    std::vector<char> text(std::strlen(format) + name.size() + extension.size() + 1);
    std::snprintf(text.data(), text.size(), format, name.c_str(), extension.c_str());
    return text.data();
}

void PrintSatelliteList(HDC dc, int& y, const char* label, int first, int end, int charWidth, int lineHeight,
                        int width) {
    int start = y;
    POINT origin = {};
    GetViewportOrgEx(dc, &origin);
    // The room is counted in characters from the block's origin to the right edge: width 2000,
    // origin 900 and 20 unit characters give 53. Entries are three characters wide, so a row may
    // pass the room by up to two, which the subtracted 2 allows for.
    int room = charWidth > 0 ? (width - origin.x) / charWidth - 2 : 0;
    std::string line;
    bool labelWritten = false;
    auto flush = [&] {
        // The label is written with the first row, so a list without satellites prints no label.
        if (!labelWritten) TextLine(dc, y, lineHeight, "%s", label);
        labelWritten = true;
        WriteText(dc, y, line.c_str());
        y += lineHeight;
        line.clear();
    };
    for (int i = first; i < end; ++i) {
        if (!IsListed(i)) continue;
        char number[16];
        // Both systems are numbered from 1, so the GLONASS index is shifted back by its starting
        // position.
        std::snprintf(number, sizeof number, "%3d", i < kFirstGlonassIndex ? i + 1 : i - (kFirstGlonassIndex - 1));
        line += number;
        if (static_cast<int>(line.size()) >= room) flush();
    }
    if (!line.empty()) flush();
    if (y - start < 3 * lineHeight) y = start + 3 * lineHeight;
}

int PrintHeaderBlock(HDC dc, int column, int row, int charWidth, int lineHeight, int width) {
    POINT before = {};
    GetViewportOrgEx(dc, &before);
    SetViewportOrgEx(dc, column * charWidth, row * lineHeight, nullptr);
    // Without a project or a current site the left side stays empty and the almanac block is still
    // printed.
    const SiteInfo* site = TheProject ? TheProject->sites.At(TheProject->currentSite) : nullptr;
    if (site) PrintSiteBlock(dc, *site, charWidth, lineHeight);
    // With column 5 and 20 unit characters, the site block starts at 100 and this one at 900.
    SetViewportOrgEx(dc, (column + kAlmanacBlockColumn) * charWidth, row * lineHeight, nullptr);
    int height = PrintAlmanacBlock(dc, charWidth, lineHeight, width);
    // The caller's origin is put back, since the plot is painted on the same DC afterwards.
    SetViewportOrgEx(dc, before.x, before.y, nullptr);
    return height;
}

}  // namespace vezlo
