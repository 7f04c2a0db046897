/*
 * Prints two text tables of the displayed epochs in fixed-pitch fonts, placing each row at its
 * line number times the body line height. PrintPage relies on SetPrintParams for fonts, page
 * metrics, epoch count and step, and on BeginDocument for the rewound progress counters. From page
 * to page epochsDone and nextEpochTime carry the position, until a page sets done and HasPage
 * answers false. Values are read from TheCalculator while a page is drawn, so its tracks must
 * still match the count and columns taken earlier.
 */
#include "printed_tables.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plot_view_base.h"
#include "print_header_block.h"
#include "resource_text.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

namespace vezlo {
namespace {
constexpr int kTitlePoints = 12;
constexpr int kSubtitlePoints = 10;
constexpr int kBodyPoints = 9;
constexpr int kLabelWidth = 7;       // characters of the row label ("hh:mm  ", "System ")
constexpr int kVisibilityCell = 10;  // characters per satellite column
constexpr int kTimeWidth = 9;        // characters of "hh:mm    " in the DOP table
constexpr int kDopCell = 12;
constexpr int kCountCell = 7;
constexpr double kDegreesPerRadian = 57.29577951308232;

std::string Text(int id) { return LoadResourceText(id); }

// Cuts the result at 63 characters, which is ample for the short cells and clock texts built here.
std::string Format(const char* format, ...) {
    char text[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// A font of `points` for the printer: the device height through the
// mapping mode, no face name and a fixed pitch, so that the printer's own
// fixed-pitch font is taken. Selected into dc.
HFONT MakeTableFont(HDC dc, int points, int weight, int* charWidth, int* lineHeight) {
    POINT origin = {};
    GetViewportOrgEx(dc, &origin);
    // A point is 1/72 inch, so 12 points at 600 dpi give 100 pixels. The viewport origin is added
    // because DPtoLP subtracts it again; without it the height would be off by the origin.
    POINT corner = {origin.x, origin.y + MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72)};
    DPtoLP(dc, &corner, 1);
    LOGFONTA font = {};
    // A negative height asks for the character height without internal leading; the absolute value
    // also covers mapping modes whose y axis points up.
    font.lfHeight = -std::abs(static_cast<int>(corner.y));
    font.lfWeight = weight;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    HFONT made = CreateFontIndirectA(&font);
    SelectObject(dc, made);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    *charWidth = metrics.tmAveCharWidth;
    *lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    return made;
}

// The satellite number of an index: PRN 1..32, GLONASS slot 1..24.
int SatelliteNumber(int index) { return index < kFirstGlonassIndex ? index + 1 : index - kFirstGlonassIndex + 1; }
}  // namespace

// ---- Table

Table::Table(const char* title, int subtitleId) : owl::TPrintout(title), subtitleId_(subtitleId) {}

// The fonts come first because both page metrics divide by body font sizes. ReadCalculator is
// virtual, so this call also collects the columns of a VisibilityTable.
void Table::SetPrintParams(HDC dc, SIZE pageSize) {
    CreateFonts(dc);
    rowsPerPage = bodyLineHeight > 0 ? pageSize.cy / bodyLineHeight : 0;
    charsPerLine = bodyCharWidth > 0 ? pageSize.cx / bodyCharWidth : 0;
    ReadCalculator();
}

void Table::CreateFonts(HDC dc) {
    titleFont_.Reset(MakeTableFont(dc, kTitlePoints, FW_BOLD, &titleCharWidth, &titleLineHeight));
    subtitleFont_.Reset(MakeTableFont(dc, kSubtitlePoints, FW_BOLD, &subtitleCharWidth, &subtitleLineHeight));
    bodyFont_.Reset(MakeTableFont(dc, kBodyPoints, FW_NORMAL, &bodyCharWidth, &bodyLineHeight));
}

void Table::ReadCalculator() {
    epochCount = TheCalculator.displayedSteps;
    step = TheCalculator.stepSeconds;
}

void Table::BeginDocument() {
    epochsDone = 0;
    nextEpochTime = TheCalculator.IntervalStartSeconds();
    done = 0;
}

// Hours wrap at 24 and seconds are dropped: 90300 s is hour 25 and 300 s over, which prints as
// 01:05.
std::string Table::ClockText(int seconds, const char* format) {
    return Format(format, seconds / 3600 % 24, seconds % 3600 / 60);
}

int Table::PrintHead(HDC dc) {
    int x = charsPerLine * bodyCharWidth / 2;
    UINT alignBefore = SetTextAlign(dc, TA_CENTER);
    SelectObject(dc, titleFont_.Get());
    // One average character of extra spacing stretches the headings. The value from before the
    // first change is put back below, otherwise the body columns would be spread as well.
    int extraBefore = SetTextCharacterExtra(dc, titleCharWidth);
    std::string title = Text(IDS_TABLE_TITLE);
    TextOutA(dc, x, 0, title.c_str(), static_cast<int>(title.size()));
    SelectObject(dc, subtitleFont_.Get());
    SetTextCharacterExtra(dc, subtitleCharWidth);
    std::string subtitle = Text(subtitleId_);
    TextOutA(dc, x, 2 * titleLineHeight, subtitle.c_str(), static_cast<int>(subtitle.size()));
    SetTextCharacterExtra(dc, extraBefore);
    SetTextAlign(dc, alignBefore);
    SelectObject(dc, bodyFont_.Get());

    int line = (2 * titleLineHeight + 2 * subtitleLineHeight) / bodyLineHeight + 1;
    int height = PrintHeaderBlock(dc, 0, line, bodyCharWidth, bodyLineHeight, charsPerLine * bodyCharWidth);
    return line + height / bodyLineHeight + 3;
}

void Table::WriteLine(HDC dc, int& line, const std::string& text) {
    TextOutA(dc, 0, line * bodyLineHeight, text.c_str(), static_cast<int>(text.size()));
    ++line;
}

// ---- VisibilityTable

VisibilityTable::VisibilityTable() : Table("Satellite Visibility Table", IDS_TABLE_VISIBILITY) {}

void VisibilityTable::ReadCalculator() {
    Table::ReadCalculator();
    const Calculator& calc = TheCalculator;
    columnCount = 0;
    for (int s = 0; s < kSatelliteCount; ++s) {
        // A status with a bit besides the unhealthy mark excludes the satellite, while one that is
        // merely unhealthy can still get a column. Without a status array there are no columns.
        if (!calc.satStatus || (calc.satStatus[s] & ~kSatelliteUnhealthyMark) != 0 || !calc.track[s]) continue;
        for (int e = 0; e < epochCount; ++e) {
            if (calc.track[s][calc.firstStep + e].visible) {
                columns[columnCount++] = s;
                break;
            }
        }
    }
}

void VisibilityTable::BeginDocument() {
    Table::BeginDocument();
    firstColumn = 0;
}

// Prints one strip of columns for the epochs that fit. With 80 characters a strip holds 7 columns
// (positions 7 to 67), so 12 columns take two pages for the same epochs before the epochs advance.
void VisibilityTable::PrintPage(HDC dc, int, SIZE) {
    enum Row { kSystemRow, kSvRow, kTimeRow, kDataRow };
    const Calculator& calc = TheCalculator;
    int line = PrintHead(dc);
    Row row = kSystemRow;
    bool namePending[2] = {true, true};  // GPS, GLONASS
    int r = 0;
    int cells = 0;
    std::string labels[3] = {Text(IDS_TABLE_SYSTEM), Text(IDS_TABLE_SV), Text(IDS_TABLE_TIME)};
    std::string elAz = Text(IDS_TABLE_EL_AZ);
    // The three label rows pass through this loop too, so they obey the same page limit; r counts
    // data rows alone.
    while (epochsDone + r < epochCount && line + 1 <= rowsPerPage) {
        int epoch = calc.firstStep + epochsDone + r;
        std::string text = row == kDataRow ? ClockText(nextEpochTime + r * step, "%02d:%02d  ") : labels[row];
        // Pads or cuts the label to 7 characters, so that the cells below start in the same place
        // on each row.
        text.resize(kLabelWidth, ' ');
        cells = 0;
        for (int position = kLabelWidth, c = firstColumn; c < columnCount && position + kVisibilityCell < charsPerLine;
             ++c, position += kVisibilityCell, ++cells) {
            int s = columns[c];
            int system = s < kFirstGlonassIndex ? 0 : 1;
            switch (row) {
            case kDataRow: {
                const TrackPoint& point = calc.track[s][epoch];
                if (point.visible) {
                    text += Format("  %2d:%3d  ", static_cast<int>(point.elevation * kDegreesPerRadian + 0.5),
                                   static_cast<int>(point.azimuth * kDegreesPerRadian + 0.5));
                } else {
                    text += "----|-----";
                }
                break;
            }
            case kSystemRow: {
                const char* name = system == 0 ? GpsLabel : GlonassLabel;
                // The test for the strip's first column comes first and keeps columns[c - 1] from
                // being read at index -1.
                bool firstOfSystem = c == firstColumn || (columns[c - 1] < kFirstGlonassIndex) != (system == 0);
                bool fits = position + static_cast<int>(std::strlen(name)) <= charsPerLine;
                if (firstOfSystem && namePending[system] && fits) {
                    text += Format("  %-8.8s", name);
                    namePending[system] = false;
                } else {
                    text += Format("  %-8.8s", "");
                }
                break;
            }
            case kSvRow:
                text += Format("    %-2d    ", SatelliteNumber(s));
                break;
            case kTimeRow:
                text += elAz;
                break;
            }
        }
        WriteLine(dc, line, text);
        switch (row) {
        case kDataRow: ++r; break;
        case kSystemRow: row = kSvRow; break;
        // WriteLine has already advanced, so this extra step leaves a blank line; the next case
        // does the same.
        case kSvRow: ++line; row = kTimeRow; break;
        case kTimeRow: ++line; row = kDataRow; break;
        }
    }
    // A page that holds no epoch, or no column of the ones left, would
    // print the same page again for ever: the table ends there.
    if (r == 0 || (cells == 0 && firstColumn < columnCount)) {
        done = 1;
        return;
    }
    // Columns remain for these epochs, so epochsDone stays put and the next page prints the same
    // times with the next strip.
    if (firstColumn + cells < columnCount) {
        firstColumn += cells;
        return;
    }
    firstColumn = 0;
    epochsDone += r;
    nextEpochTime += r * step;
    if (epochsDone >= epochCount) done = 1;
}

// ---- DOPTable

DOPTable::DOPTable() : Table("Dilution of Precision Table", IDS_TABLE_DOP) {}

void DOPTable::AppendDopCell(std::string& line, int& position, float value) const {
    // A cell without room leaves position unchanged, so the equally wide cells after it are
    // dropped too.
    if (position + kDopCell >= charsPerLine) return;
    if (value > 99.99f || value == 0.0f) line += "    ****    ";
    else line += Format("   %5.2f    ", value);
    position += kDopCell;
}

void DOPTable::PrintPage(HDC dc, int, SIZE) {
    const Calculator& calc = TheCalculator;
    int line = PrintHead(dc);
    // The heads use their own counter; data starts three lines down, which leaves one blank line
    // below the two heads.
    int headLine = line;
    WriteLine(dc, headLine, Text(IDS_TABLE_DOP_HEAD1));
    WriteLine(dc, headLine, Text(IDS_TABLE_DOP_HEAD2));
    line += 3;
    int printed = 0;
    while (epochsDone < epochCount && line + 1 <= rowsPerPage) {
        int e = calc.firstStep + epochsDone;
        const float* series[5] = {calc.pdop, calc.gdop, calc.hdop, calc.vdop, calc.tdop};
        std::string text;
        if (charsPerLine > kTimeWidth) text = ClockText(nextEpochTime, "%02d:%02d    ");
        int position = kTimeWidth;
        for (const float* values : series) {
            // Rounds to two decimals, 2.346 becoming 2.35, before the cell is tested, so a value
            // below 0.005 prints as stars. A missing series does too.
            float value = values ? static_cast<float>(std::floor(values[e] * 100 + 0.5) * 0.01) : 0.0f;
            AppendDopCell(text, position, value);
        }
        if (position + kCountCell < charsPerLine && calc.svCount) text += Format("     %2d", calc.svCount[e]);
        WriteLine(dc, line, text);
        ++epochsDone;
        ++printed;
        nextEpochTime += step;
    }
    // A page without room for one row ends the table instead of repeating.
    if (epochsDone >= epochCount || printed == 0) done = 1;
}

}  // namespace vezlo
