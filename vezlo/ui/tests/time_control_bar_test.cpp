// The time control bar in the running planner, driven with messages:
// slider geometry and snapping, commits on leaving the bar for another
// window of the program (0x01 for the time of day, 0x80 for the date),
// nothing for moves inside the bar, "24 Hour", the day and month
// clamping, and the red interval over midnight probed by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dib_canvas.h"
#include "planner_fixture.h"
#include "time_control_bar.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

TEST(TimeBarDates, DaysInMonth) {
    struct Case {
        int month, year, days;
    } cases[] = {{2, 2001, 28}, {2, 2000, 29}, {2, 1900, 28}, {2, 2004, 29}, {4, 2001, 30},
                 {12, 2100, 31}, {13, 2001, 0}, {0, 2001, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.days, DaysInMonth(c.month, c.year)) << c.month << "/" << c.year;
}

class TimeControlBar : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlannerDialogs(&dialogs);
        planner = std::make_unique<PlannerApp>();
        client = planner->app->client;
        client->interval.Set(6, 0, 18, 0, 15, 3, 2001);
        planner->Command(CM_TIME_BAR);
        bar = dynamic_cast<NewTimeDialog*>(client->timeBar);
        ASSERT_NE(nullptr, bar);
        ChangeFlags = 0;
    }
    void TearDown() override {
        ShowWindow(bar->GetHandle(), SW_HIDE);  // closing a shown window is slow on this display
        planner.reset();
        SetPlannerDialogs(nullptr);
    }
    // The focus leaves `control` of the bar for `to`.
    void LeaveFor(owl::TWindow& control, HWND to) {
        ::SendMessageA(control.GetHandle(), WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
        planner->Pump();
    }
    // The note `text` said at `field`.
    bool NoteShown(owl::TEdit& field, const std::string& text) const {
        for (const wincore::FieldNoteCall& call : planner->notes.Calls())
            if (call.field == field.GetHandle() && call.text == text) return true;
        return false;
    }
    void Type(owl::TEdit& edit, const char* text) { ::SendMessageA(edit.GetHandle(), WM_SETTEXT, 0, (LPARAM)text); }
    // Mouse x (bar client coordinates) as the slider's own lParam.
    LPARAM SliderPoint(TimeControl& slider, int barX) { return MAKELPARAM(barX - slider.Left(), 3); }
    void Drag(TimeControl& slider, int fromX, int toX) {
        HWND h = slider.GetHandle();
        ::SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, SliderPoint(slider, fromX));
        ::SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, SliderPoint(slider, toX));
        ::SendMessageA(h, WM_LBUTTONUP, 0, SliderPoint(slider, toX));
        planner->Pump();
    }

    TimeBarDialogs dialogs;
    std::unique_ptr<PlannerApp> planner;
    VzMDIClient* client = nullptr;
    NewTimeDialog* bar = nullptr;
};

TEST_F(TimeControlBar, HourLabelsNeverTouchAndTheSlidersAreLevel) {
    HWND handle = bar->GetHandle();
    RECT begin = {}, end = {};
    GetWindowRect(bar->beginSlider->GetHandle(), &begin);
    GetWindowRect(bar->endSlider->GetHandle(), &end);
    EXPECT_EQ(begin.top, end.top);
    EXPECT_EQ(begin.bottom, end.bottom);

    // The line as the frame's default size gives it, then narrower and wider.
    RECT line = bar->TimeLineRect();
    const int defaultWidth = line.right - line.left;
    struct Case {
        int width;
        size_t labels;  // 0: not fixed, only apart
    } cases[] = {{defaultWidth, 0}, {200, 0}, {1100, 25}};
    HDC dc = GetDC(handle);
    for (const Case& c : cases) {
        MoveWindow(GetDlgItem(handle, 650), line.left, line.top, c.width, line.bottom - line.top, FALSE);
        bar->LayoutTimeLine();
        std::vector<HourLabel> labels = bar->HourLabels(dc);
        ASSERT_GE(labels.size(), 2u) << c.width;
        EXPECT_EQ(0, labels.front().hour);
        EXPECT_EQ(24, labels.back().hour);
        if (c.labels) EXPECT_EQ(c.labels, labels.size()) << c.width;
        for (size_t i = 1; i < labels.size(); ++i)
            EXPECT_LT(labels[i - 1].rect.right + 1, labels[i].rect.left)
                << "labels " << labels[i - 1].hour << " and " << labels[i].hour << " on a line of " << c.width;
    }
    ReleaseDC(handle, dc);
}

TEST_F(TimeControlBar, GeometryOfA200PixelLine) {
    RECT line = bar->TimeLineRect();
    MoveWindow(GetDlgItem(bar->GetHandle(), 650), line.left, line.top, 200, line.bottom - line.top, FALSE);
    bar->LayoutTimeLine();
    EXPECT_EQ(2, bar->quarterWidth);
    EXPECT_EQ(8, bar->hourWidth);
    EXPECT_EQ(line.left + 192, bar->endSlider->maxX);  // the axis: 24 hours of 8 pixels
    EXPECT_EQ(line.left + 190, bar->beginSlider->maxX);  // the begin stops at 23:45
}

TEST_F(TimeControlBar, LayoutShowsTheTargetAndReadsItBack) {
    EXPECT_GE(bar->quarterWidth, 3);
    EXPECT_EQ("15", WindowText(bar->dayEdit->GetHandle()));
    EXPECT_EQ("3", WindowText(bar->monthEdit->GetHandle()));
    EXPECT_EQ("2001", WindowText(bar->yearEdit->GetHandle()));
    bar->ReadControls();
    EXPECT_EQ(6, bar->working.beginHour);
    EXPECT_EQ(0, bar->working.beginMinute);
    EXPECT_EQ(18, bar->working.endHour);
    EXPECT_EQ(0, bar->working.endMinute);
}

TEST_F(TimeControlBar, DraggedSliderSnapsToQuarterHoursAndCommitsOnlyWhenLeavingTheBar) {
    TimeControl& begin = *bar->beginSlider;
    int x0 = bar->TimeLineRect().left;
    int q = bar->quarterWidth;
    int mark = begin.Left() + begin.Width();
    // One pixel short of 8:15 (the mouse pixel is the slider's right edge,
    // the mark the pixel after it): snaps to 8:15.
    Drag(begin, mark, x0 + 33 * q - 1);
    bar->ReadControls();
    EXPECT_EQ(8, bar->working.beginHour);
    EXPECT_EQ(15, bar->working.beginMinute);
    EXPECT_EQ(6, client->interval.beginHour);  // moves inside the bar commit nothing
    EXPECT_EQ(0, ChangeFlags);

    // Far past the end: stops at 23:45.
    Drag(begin, begin.Left() + begin.Width(), x0 + 200 * q);
    bar->ReadControls();
    EXPECT_EQ(23, bar->working.beginHour);
    EXPECT_EQ(45, bar->working.beginMinute);

    // Tabbing to the day edit commits nothing; a click into the client does.
    LeaveFor(begin, bar->dayEdit->GetHandle());
    EXPECT_EQ(0, ChangeFlags);
    LeaveFor(begin, client->GetHandle());
    EXPECT_EQ(0x01, ChangeFlags);
    EXPECT_EQ(23, client->interval.beginHour);
    EXPECT_EQ(45, client->interval.beginMinute);
    EXPECT_EQ(16, client->interval.endDay);  // 23:45 to 18:00 ends the next day
}

TEST_F(TimeControlBar, ThirtyFirstOfFebruaryBecomesTheTwentyEighthWithABeep) {
    wincore::BeepRecorder beeps;
    Type(*bar->monthEdit, "2");
    Type(*bar->dayEdit, "31");
    LeaveFor(*bar->monthEdit, bar->dayEdit->GetHandle());
    EXPECT_EQ(0, ChangeFlags);
    LeaveFor(*bar->dayEdit, client->GetHandle());
    EXPECT_EQ(std::vector<UINT>{MB_ICONWARNING}, beeps.Beeps());
    EXPECT_EQ("28", WindowText(bar->dayEdit->GetHandle()));
    EXPECT_TRUE(NoteShown(*bar->dayEdit, "Please enter a whole number from 1 to 28."));
    EXPECT_EQ(0x80, ChangeFlags);  // the date only
    EXPECT_EQ(28, client->interval.beginDay);
    EXPECT_EQ(2, client->interval.beginMonth);
    EXPECT_EQ(2001, client->interval.beginYear);
}

TEST_F(TimeControlBar, MonthLeftOutOfRangeIsClampedBeforeTheCommit) {
    wincore::BeepRecorder beeps;
    Type(*bar->monthEdit, "13");  // the focus went to another program: the edit did not correct it
    ::PostMessageA(bar->GetHandle(), RegisterWindowMessageA("CM_REDROW_AND_PAR"),
                   reinterpret_cast<WPARAM>(client->GetHandle()), 0);
    planner->Pump();
    EXPECT_FALSE(beeps.Beeps().empty());
    EXPECT_EQ("12", WindowText(bar->monthEdit->GetHandle()));
    EXPECT_TRUE(NoteShown(*bar->monthEdit, "Please enter a whole number from 1 to 12."));
    EXPECT_EQ(12, client->interval.beginMonth);
    EXPECT_EQ(2001, client->interval.beginYear);
    EXPECT_EQ(0x80, ChangeFlags);
}

TEST_F(TimeControlBar, WholeDayCommitsAtOnce) {
    ::SendMessageA(bar->GetHandle(), WM_COMMAND, MAKEWPARAM(104, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(bar->GetHandle(), 104)));
    planner->Pump();
    EXPECT_EQ(0x01, ChangeFlags);
    EXPECT_EQ(0, client->interval.beginHour);
    EXPECT_EQ(0, client->interval.beginMinute);
    EXPECT_EQ(24, client->interval.endHour);
    EXPECT_EQ(0, client->interval.endMinute);
    EXPECT_EQ(15, client->interval.endDay);  // 24:00 lies after 0:00: the same date
}

TEST_F(TimeControlBar, EqualMarksGiveTwentyFourHours) {
    client->interval.Set(6, 0, 6, 0, 15, 3, 2001);
    bar->LayoutTimeLine();
    bar->ReadControls();
    EXPECT_EQ(6, bar->working.beginHour);
    EXPECT_EQ(6, bar->working.endHour);
    EXPECT_EQ(16, bar->working.endDay);
}

TEST_F(TimeControlBar, RedIntervalWrapsMidnight) {
    client->interval.Set(22, 0, 2, 0, 15, 3, 2001);
    bar->LayoutTimeLine();
    bar->ReadControls();
    EXPECT_EQ(22, bar->working.beginHour);
    EXPECT_EQ(2, bar->working.endHour);
    EXPECT_EQ(16, bar->working.endDay);

    RECT client = {};
    GetClientRect(bar->GetHandle(), &client);
    DibCanvas canvas(client.right, client.bottom);
    bar->PaintTimeLine(canvas.Dc());
    RECT line = bar->TimeLineRect();
    int a = (line.bottom - line.top) & ~1;
    int y = line.top + a / 2;
    int x0 = line.left, hw = bar->hourWidth;
    EXPECT_EQ(kRed, canvas.Pixel(x0 + 23 * hw, y));  // 23:00
    EXPECT_EQ(kRed, canvas.Pixel(x0 + hw + hw / 4, y));  // 1:15
    EXPECT_EQ(kBlack, canvas.Pixel(x0 + 12 * hw + hw / 4, y));  // noon: the axis only
    EXPECT_EQ(kBlack, canvas.Pixel(x0 + 3 * hw + hw / 4, y));
}

}  // namespace
