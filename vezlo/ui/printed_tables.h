#pragma once
// The printed tables of the interval: the satellite visibility table (one
// column of elevation:azimuth per satellite that is visible at least once,
// printed in vertical strips when the columns do not fit across the page)
// and the DOP table (the five DOP values and the satellite count per
// epoch). Every page starts with the same head: title, subtitle and the
// header block of site and almanac. Both print until their last epoch is
// on paper; the print dialog offers no page range.
#include <windows.h>

#include <string>

#include "gdi_objects.h"
#include "owl_printer.h"

namespace vezlo {

class Table : public owl::TPrintout {
public:
    // `subtitleId`: the string under the title on every page.
    Table(const char* title, int subtitleId);

    void GetDialogInfo(int& minPage, int& maxPage) override { minPage = maxPage = 0; }
    // Fonts and page metrics for `dc`, then the calculator's interval.
    void SetPrintParams(HDC dc, SIZE pageSize) override;
    void BeginDocument() override;
    bool HasPage(int) override { return done == 0; }
    // Epoch count and step from the calculator.
    virtual void ReadCalculator();

    int bodyCharWidth = 0;     // device units, of the 9-point body font
    int bodyLineHeight = 0;    // tmHeight + tmExternalLeading
    int titleCharWidth = 0;    // 12-point bold title font
    int titleLineHeight = 0;
    int subtitleCharWidth = 0;  // 10-point bold subtitle font
    int subtitleLineHeight = 0;
    int rowsPerPage = 0;       // page height / body line height
    int charsPerLine = 0;      // page width / body character width
    int epochCount = 0;        // displayed epochs when printing starts
    int epochsDone = 0;        // displayed epochs printed on earlier pages
    int nextEpochTime = 0;     // local time of day (s) of the first epoch not yet printed
    int step = 0;              // epoch spacing (s)
    int done = 1;              // 1 once the last epoch is printed

protected:
    void CreateFonts(HDC dc);
    // Title, subtitle and header block; returns the first free body line.
    int PrintHead(HDC dc);
    // One table line at body line `line`, which then advances.
    void WriteLine(HDC dc, int& line, const std::string& text);
    // "hh:mm" of a local time of day in seconds (any day).
    static std::string ClockText(int seconds, const char* format);

    int subtitleId_;
    wincore::Font titleFont_, subtitleFont_, bodyFont_;
};

class VisibilityTable : public Table {
public:
    VisibilityTable();
    // Also collects the columns: every usable satellite visible at one or
    // more displayed epochs, GPS before GLONASS.
    void ReadCalculator() override;
    void BeginDocument() override;
    void PrintPage(HDC dc, int page, SIZE pageSize) override;

    int columns[56] = {};  // satellite indices with a column
    int columnCount = 0;
    int firstColumn = 0;   // first column of the current page strip
};

class DOPTable : public Table {
public:
    DOPTable();
    void PrintPage(HDC dc, int page, SIZE pageSize) override;

private:
    // Appends a 12-character cell of `value` when it fits; "****" for no
    // solution (0) or a value above 99.99.
    void AppendDopCell(std::string& line, int& position, float value) const;
};

}  // namespace vezlo
