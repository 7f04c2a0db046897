// The plot views' shared parts off screen: the time axis's label modes and
// grid lines, the view font's size, and the printed header block.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "dib_canvas.h"
#include "planner_host_win32.h"
#include "print_header_block.h"
#include "time_diagram.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

class TestDiagram : public TTimeDiagram {
public:
    explicit TestDiagram(owl::TMDIClient& client) : TTimeDiagram(client, "diagram", nullptr) {}
    int TableKind() const override { return 0; }
};

TEST(TimeAxis, LabelModeFollowsTheRoomPerEpoch) {
    struct Case {
        int step, perStep, lineHeight, mode;
    } cases[] = {
        // 900 s, 400 pixels over 97 epochs (4 each), lines of 16: hours only.
        {900, 4, 16, 0},
        {900, 8, 16, kLabelHalfHours},
        {900, 16, 16, kLabelHalfHours | kLabelQuarterHours},
        {900, 17, 16, kLabelHalfHours | kLabelQuarterHours | kLabelEveryEpoch},
        // 300 s with more than a line per epoch: every epoch upright.
        {300, 17, 16, kLabelHalfHours | kLabelQuarterHours | kLabelEveryEpoch},
        {300, 2, 13, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mode, TimeAxisLabelMode(c.step, c.perStep, c.lineHeight))
            << c.step << " s, " << c.perStep << " px, line " << c.lineHeight;
    }
}

TEST(TimeAxis, ReadoutShowsTheEpochLeftOfTheMouse) {
    char text[16];
    TimeReadoutText(text, sizeof text, 22 * 3600, 900, 4.0f, 9);  // two epochs in
    EXPECT_STREQ("22:30", text);
    TimeReadoutText(text, sizeof text, 23 * 3600 + 45 * 60, 900, 4.0f, 4);  // past midnight
    EXPECT_STREQ("00:00", text);
    TimeReadoutText(text, sizeof text, 3600, 900, 0.0f, 50);
    EXPECT_STREQ("01:00", text);
}

class DiagramOnCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        savedSteps = TheCalculator.displayedSteps;
        savedStep = TheCalculator.stepSeconds;
        TheCalculator.displayedSteps = 97;  // 0:00 to 24:00
        TheCalculator.stepSeconds = 900;
    }
    void TearDown() override {
        TheCalculator.displayedSteps = savedSteps;
        TheCalculator.stepSeconds = savedStep;
    }
    int savedSteps = 0;
    int savedStep = 0;
    owl::TMDIClient client;
    TestDiagram diagram{client};
    DibCanvas canvas{700, 300};
};

TEST_F(DiagramOnCanvas, EightPointsAt96DpiStoreHeightMinus11) {
    ASSERT_EQ(96, GetDeviceCaps(canvas.Dc(), LOGPIXELSY));
    diagram.SelectViewFont(canvas.Dc());
    EXPECT_EQ(-11, diagram.logFont.lfHeight);
    EXPECT_GT(diagram.lineHeight, 0);
    diagram.ReleaseViewFont(canvas.Dc());
    EXPECT_FALSE(diagram.currentFont);
}

TEST_F(DiagramOnCanvas, HoursOnlyGridWhenHalfHoursHaveNoRoom) {
    diagram.SelectViewFont(canvas.Dc());
    diagram.plotWidth = 400;
    diagram.plotHeight = 100;
    diagram.pixelsPerStep = 400.0f / 96;
    // perStep 4: two of them per half hour are less than a line.
    ASSERT_LT(8, diagram.lineHeight);
    int minGap = 3 * diagram.charWidth;
    diagram.DrawTimeAxis(canvas.Dc(), 100, true, false);
    diagram.ReleaseViewFont(canvas.Dc());
    // Full hours only, each at least three characters from the last one
    // drawn; the first and the last epoch get no grid line.
    int lastHour = -minGap;
    for (int i = 0; i < 97; ++i) {
        int x = static_cast<int>(diagram.pixelsPerStep * i);
        bool drawn = i % 4 == 0 && x - lastHour >= minGap;
        if (drawn) lastHour = x;
        EXPECT_EQ(drawn && i != 0 && i != 96 ? kGrey : kWhite, canvas.Pixel(x, 50)) << "epoch " << i;
    }
}

TEST_F(DiagramOnCanvas, NoGridWithoutTheSwitch) {
    diagram.SelectViewFont(canvas.Dc());
    diagram.plotWidth = 400;
    diagram.plotHeight = 100;
    diagram.pixelsPerStep = 400.0f / 96;
    diagram.DrawTimeAxis(canvas.Dc(), 100, false, false);
    diagram.ReleaseViewFont(canvas.Dc());
    for (int x = 0; x <= 400; ++x) ASSERT_EQ(kWhite, canvas.Pixel(x, 50)) << x;
}

TEST(HeaderBlock, PositionLinesCarryTheHemisphere) {
    const char* format = "Latitude : %3d\260 %02d' %05.2lf\" %c";
    EXPECT_EQ("Latitude :  33\260 30' 00.00\" S", PositionLine(format, -33.5, 'N', 'S'));
    EXPECT_EQ("Latitude :   0\260 00' 00.00\" N", PositionLine(format, 0.0, 'N', 'S'));
    EXPECT_EQ("Latitude :   0\260 00' 00.00\" E", PositionLine(format, 0.0, 'E', 'W'));
}

TEST(HeaderBlock, AlmanacLineHoldsALongNameWhole) {
    std::string name(251, 'a');
    std::string path = "C:\\almanacs\\" + name + ".184";
    EXPECT_EQ("Almanac file name: " + name + ".184", AlmanacNameLine("Almanac file name: %s%s", path.c_str()));
    EXPECT_EQ("Almanac file name: alm00", AlmanacNameLine("Almanac file name: %s%s", "alm00"));
}

class HeaderOnCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kSatelliteCount; ++i) savedStatus[i] = TheCalculator.satStatus[i];
        std::memcpy(savedFile, TheCalculator.almanacFile, sizeof savedFile);
        font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        SelectObject(canvas.Dc(), font);
        TEXTMETRICA metrics = {};
        GetTextMetricsA(canvas.Dc(), &metrics);
        charWidth = metrics.tmAveCharWidth;
        lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    }
    void TearDown() override {
        for (int i = 0; i < kSatelliteCount; ++i) TheCalculator.satStatus[i] = savedStatus[i];
        std::memcpy(TheCalculator.almanacFile, savedFile, sizeof savedFile);
        SelectObject(canvas.Dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
    void SetAllStatus(int status) {
        for (int i = 0; i < kSatelliteCount; ++i) TheCalculator.satStatus[i] = status;
    }

    Win32PlannerHost host;
    DibCanvas canvas{1000, 800};
    HFONT font = nullptr;
    int charWidth = 0;
    int lineHeight = 0;
    int savedStatus[kSatelliteCount] = {};
    char savedFile[sizeof TheCalculator.almanacFile] = {};
};

// Lines of the almanac side: first line, name, empty, the two lists,
// cut-off, mode, date, empty, interval.
int AlmanacSideLines(int gpsLines, int glonassLines) { return 1 + 2 + gpsLines + glonassLines + 1 + 1 + 2 + 1; }

TEST_F(HeaderOnCanvas, EmptySatelliteListsStillTakeThreeLinesEach) {
    SetAllStatus(kSatelliteNoAlmanac);
    std::string path = "C:\\" + std::string(255, 'n');
    std::snprintf(TheCalculator.almanacFile, sizeof TheCalculator.almanacFile, "%s", path.c_str());
    int height = PrintHeaderBlock(canvas.Dc(), 0, 0, charWidth, lineHeight, canvas.width);
    EXPECT_EQ(AlmanacSideLines(3, 3) * lineHeight, height);
}

TEST_F(HeaderOnCanvas, SatelliteNumbersWrapToTheWidth) {
    SetAllStatus(kSatelliteUsable);
    TheCalculator.satStatus[5] = kSatelliteDisabled;
    TheCalculator.satStatus[7] = kSatelliteUnhealthyEnabled;  // usable
    // Six numbers of three characters fit: 60 - 40 - 2 = 18 characters.
    int height = PrintHeaderBlock(canvas.Dc(), 0, 0, charWidth, lineHeight, 60 * charWidth);
    // 31 GPS numbers: label and 6 lines; 24 GLONASS numbers: label and 4.
    EXPECT_EQ(AlmanacSideLines(7, 5) * lineHeight, height);
    // With the whole width the lists are a label and one line: still three.
    height = PrintHeaderBlock(canvas.Dc(), 0, 0, charWidth, lineHeight, canvas.width);
    EXPECT_EQ(AlmanacSideLines(3, 3) * lineHeight, height);
}

}  // namespace
