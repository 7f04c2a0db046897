// Printing through the printer seam onto an enhanced-metafile device
// context of a chosen page size; the text of each page is read back from
// the metafile's records. The DOP table over 97 epochs on pages of 60 body
// lines, its "****" cells, the visibility table in column strips without a
// column for a satellite that is never visible, Print Table under the sky
// plot, the graph printout, and a page too small for one row.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "change_flags.h"
#include "owl_printer.h"
#include "planner_fixture.h"
#include "planner_views.h"
#include "printed_tables.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

// A page as text: its lines, top to bottom, each the texts written at one
// height joined left to right.
using PageText = std::vector<std::string>;

// The document goes into one enhanced metafile; a comment record marks the
// end of each page.
class MetafilePrintDevice : public owl::TPrintDevice {
public:
    explicit MetafilePrintDevice(SIZE page) : page_(page) { dc_ = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr); }
    ~MetafilePrintDevice() override {
        if (dc_) DeleteEnhMetaFile(CloseEnhMetaFile(dc_));
    }
    HDC Dc() override { return dc_; }
    SIZE PageSize() override { return page_; }
    bool BeginDocument(const char* title) override {
        this->title = title;
        return true;
    }
    bool BeginPage() override { return ++pagesStarted <= 50; }  // a runaway table fails here
    bool FinishPage() override { return GdiComment(dc_, 4, reinterpret_cast<const BYTE*>("page")) != FALSE; }
    void FinishDocument() override { ReadBack(); }
    void AbortDocument() override { ReadBack(); }

    std::string title;
    int pagesStarted = 0;
    std::vector<PageText> pages;

private:
    struct Reading {
        std::vector<std::map<int, std::map<int, std::string>>> pages{1};  // y -> x -> text
        POINT origin = {};
    };
    static int CALLBACK Record(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
        auto* reading = reinterpret_cast<Reading*>(data);
        if (record->iType == EMR_SETVIEWPORTORGEX) {
            const POINTL& origin = reinterpret_cast<const EMRSETVIEWPORTORGEX*>(record)->ptlOrigin;
            reading->origin = POINT{origin.x, origin.y};
        } else if (record->iType == EMR_GDICOMMENT) {
            reading->pages.emplace_back();
        } else if (record->iType == EMR_EXTTEXTOUTW || record->iType == EMR_EXTTEXTOUTA) {
            auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
            const char* base = reinterpret_cast<const char*>(record) + text->emrtext.offString;
            std::string s;
            for (DWORD k = 0; k < text->emrtext.nChars; ++k) {
                s += record->iType == EMR_EXTTEXTOUTW ? static_cast<char>(reinterpret_cast<const WCHAR*>(base)[k])
                                                      : base[k];
            }
            int y = text->emrtext.ptlReference.y + reading->origin.y;
            int x = text->emrtext.ptlReference.x + reading->origin.x;
            reading->pages.back()[y][x] += s;
        }
        return 1;
    }
    void ReadBack() {
        HENHMETAFILE metafile = CloseEnhMetaFile(dc_);
        dc_ = nullptr;
        Reading reading;
        EnumEnhMetaFile(nullptr, metafile, Record, &reading, nullptr);
        DeleteEnhMetaFile(metafile);
        reading.pages.pop_back();  // after the last page's mark
        for (const auto& lines : reading.pages) {
            PageText page;
            for (const auto& line : lines) {
                std::string joined;
                for (const auto& piece : line.second) joined += piece.second;
                page.push_back(joined);
            }
            pages.push_back(page);
        }
    }

    SIZE page_;
    HDC dc_;
};

bool StartsWithTime(const std::string& line) {
    return line.size() >= 5 && isdigit(static_cast<unsigned char>(line[0])) && line[2] == ':';
}

std::vector<std::string> DataRows(const PageText& page) {
    std::vector<std::string> rows;
    for (const std::string& line : page) {
        if (StartsWithTime(line)) rows.push_back(line);
    }
    return rows;
}

bool Contains(const PageText& page, const std::string& text) {
    return std::any_of(page.begin(), page.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        planner.OpenSiteList();
        ChangeFlags |= 0x1ff;
        planner.Command(CM_VIEW_DOP);
        ASSERT_NE(nullptr, planner.app->client->chart);
        ASSERT_EQ(97, TheCalculator.displayedSteps);  // a whole day in steps of 15 minutes
        // Body metrics of the table fonts on this kind of device context.
        DOPTable probe;
        HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
        probe.SetPrintParams(dc, SIZE{1000, 1000});
        DeleteEnhMetaFile(CloseEnhMetaFile(dc));
        charWidth = probe.bodyCharWidth;
        lineHeight = probe.bodyLineHeight;
        ASSERT_GT(lineHeight, 0);
    }
    void TearDown() override { owl::TPrinter::SetDeviceOverride(nullptr); }
    // Prints `command` on pages of `lines` body lines and `columns` body
    // characters.
    std::unique_ptr<MetafilePrintDevice> Print(int command, int lines, int columns) {
        auto device = std::make_unique<MetafilePrintDevice>(SIZE{columns * charWidth + charWidth / 2,
                                                                 lines * lineHeight + lineHeight / 2});
        owl::TPrinter::SetDeviceOverride(device.get());
        planner.Command(command);
        owl::TPrinter::SetDeviceOverride(nullptr);
        return device;
    }

    PlannerApp planner;
    int charWidth = 0;
    int lineHeight = 0;
};

TEST_F(Printing, DopTableOf97EpochsOnPagesOf60Lines) {
    Calculator& calc = TheCalculator;
    int e = calc.firstStep;
    calc.pdop[e + 5] = 123.4f;  // above 99.99
    calc.hdop[e + 6] = 0.0f;    // no solution
    calc.pdop[e + 7] = 1.234f;
    calc.svCount[e + 7] = 9;
    auto device = Print(CM_PRINT_TABLE, 60, 100);
    EXPECT_EQ("Dilution of Precision Table", device->title);
    ASSERT_GE(device->pages.size(), 2u);
    std::vector<std::string> rows;
    size_t first = DataRows(device->pages[0]).size();
    for (const PageText& page : device->pages) {
        EXPECT_TRUE(Contains(page, "GPS/GLONASS ORVANTA"));
        EXPECT_TRUE(Contains(page, "GEOMETRIC DILUTION OF PRECISION"));
        EXPECT_TRUE(Contains(page, "Local        PDOP"));
        std::vector<std::string> pageRows = DataRows(page);
        EXPECT_LE(pageRows.size(), first);
        EXPECT_LT(static_cast<int>(page.size()), 60);
        rows.insert(rows.end(), pageRows.begin(), pageRows.end());
    }
    EXPECT_EQ((97 + first - 1) / first, device->pages.size());
    ASSERT_EQ(97u, rows.size());
    EXPECT_EQ(0u, rows[0].find("00:00"));
    EXPECT_EQ(0u, rows[96].find("00:00"));  // 24:00 on the clock
    for (size_t k = 1; k < 96; ++k) {
        int minutes = std::stoi(rows[k].substr(0, 2)) * 60 + std::stoi(rows[k].substr(3, 2));
        EXPECT_EQ(static_cast<int>(k) * 15, minutes) << rows[k];
    }
    EXPECT_EQ(0u, rows[5].find("01:15        ****    "));
    EXPECT_NE(std::string::npos, rows[6].find("    ****    ")) << rows[6];
    EXPECT_EQ("01:45        1.23    ", rows[7].substr(0, 21));
    EXPECT_EQ("      9", rows[7].substr(rows[7].size() - 7));
}

TEST_F(Printing, DopCellsAreCutAtTheRightEdge) {
    auto device = Print(CM_PRINT_TABLE, 200, 40);  // room for the time and two cells
    ASSERT_EQ(1u, device->pages.size());
    std::vector<std::string> rows = DataRows(device->pages[0]);
    ASSERT_EQ(97u, rows.size());
    EXPECT_EQ(9u + 2 * 12, rows[0].size()) << rows[0];
}

TEST_F(Printing, VisibilityTableInColumnStripsWithoutNeverVisibleSatellites) {
    Calculator& calc = TheCalculator;
    // A usable GPS satellite that is visible somewhere: hidden everywhere.
    int hidden = -1;
    for (int s = 0; s < kFirstGlonassIndex && hidden < 0; ++s) {
        if (calc.satStatus[s] != 0) continue;
        for (int i = 0; i < calc.displayedSteps; ++i) {
            if (calc.track[s][calc.firstStep + i].visible) hidden = s;
        }
    }
    ASSERT_GE(hidden, 0);
    for (int i = 0; i < calc.epochCount; ++i) calc.track[hidden][i].visible = 0;
    planner.Command(CM_VIEW_VISIBILITY);

    // 7 + 3 cells of 10 fit 40 characters: strips of three satellites.
    auto device = Print(CM_PRINT_TABLE, 200, 40);
    EXPECT_EQ("Satellite Visibility Table", device->title);
    VisibilityTable reference;
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    reference.SetPrintParams(dc, SIZE{40 * charWidth, 200 * lineHeight});
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    int columns = reference.columnCount;
    ASSERT_GT(columns, 3);
    EXPECT_EQ(std::find(reference.columns, reference.columns + columns, hidden), reference.columns + columns);
    ASSERT_EQ(static_cast<size_t>((columns + 2) / 3), device->pages.size());

    std::string allSvs;
    for (const PageText& page : device->pages) {
        EXPECT_TRUE(Contains(page, "SATELLITE VISIBILITY"));
        auto sv = std::find_if(page.begin(), page.end(), [](const std::string& l) { return l.find("SV     ") == 0; });
        ASSERT_NE(page.end(), sv);
        allSvs += sv->substr(7);
        std::vector<std::string> rows = DataRows(page);
        ASSERT_EQ(97u, rows.size());  // every strip carries every epoch
        EXPECT_TRUE(Contains(page, "Time     EL:AZ   "));
        EXPECT_TRUE(Contains(page, "System "));
    }
    EXPECT_EQ(static_cast<size_t>(columns * 10), allSvs.size());
    // The first strip names GPS over its first column.
    EXPECT_TRUE(Contains(device->pages.front(), "System   GPS"));
    // Cells: visible "el:az" or "----|-----".
    std::string firstRow = DataRows(device->pages.front())[0];
    for (size_t at = 7; at + 10 <= firstRow.size(); at += 10) {
        std::string cell = firstRow.substr(at, 10);
        EXPECT_TRUE(cell == "----|-----" || cell[4] == ':') << cell;
    }
}

TEST_F(Printing, SkyPlotPrintsTheVisibilityTable) {
    planner.Command(CM_VIEW_SKYPLOT);
    auto device = Print(CM_PRINT_TABLE, 60, 300);
    EXPECT_EQ("Satellite Visibility Table", device->title);
    EXPECT_TRUE(Contains(device->pages.front(), "SATELLITE VISIBILITY"));
}

TEST_F(Printing, GraphPrintoutIsOnePageUnderTheHeaderBlock) {
    auto device = Print(CM_PRINT_GRAPH, 80, 120);
    ASSERT_EQ(1u, device->pages.size());
    EXPECT_EQ("_Print", device->title);
    EXPECT_TRUE(Contains(device->pages[0], "PDOP"));
    EXPECT_TRUE(Contains(device->pages[0], "Quay"));
}

TEST_F(Printing, PageTooSmallForOneRowEndsTheTable) {
    auto device = Print(CM_PRINT_TABLE, 8, 100);
    EXPECT_EQ(1, device->pagesStarted);
    planner.Command(CM_VIEW_VISIBILITY);
    device = Print(CM_PRINT_TABLE, 8, 100);
    EXPECT_EQ(1, device->pagesStarted);
}

}  // namespace
