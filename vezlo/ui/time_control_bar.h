#pragma once
// NewTimeDialog, the time control bar: a modeless strip over the top of
// the MDI client with a 24-hour time line, a begin and an end slider that
// snap to quarter hours, the date edits (month, day, year) and "24 Hour".
// It writes the interval back to the client only when the keyboard focus
// leaves the bar for another window of the program, or on "24 Hour"; then
// it sets ChangeFlags 0x01 (time of day) and 0x80 (date) and asks the
// client to recompute.
#include <windows.h>

#include <memory>
#include <vector>

#include "numeric_edits.h"
#include "owl_controls.h"
#include "owl_dialog.h"
#include "planner_dialogs.h"
#include "time_interval.h"

namespace vezlo {

class NewTimeDialog;

// Days of `month` (1..12) in `year` (Gregorian); 0 for a month outside.
int DaysInMonth(int month, int year);

// Every how many hours the time line is labelled: the smallest divisor of
// 24 that leaves at least `gap` pixels between labels `labelWidth` pixels
// wide placed `hourWidth` pixels apart (so 0 and 24 always show); 24 when
// none does.
int HourLabelStep(int hourWidth, int labelWidth, int gap);

// One hour label of the time line: its hour and its rectangle in the
// bar's client coordinates.
struct HourLabel {
    int hour;
    RECT rect;
};

// A slider of the time line, bound to a push button of the bar. Positions
// are in the bar's client coordinates.
class TimeControl : public owl::TControl {
public:
    TimeControl(NewTimeDialog* bar, int resourceId, bool isEnd);

    // Moves the slider so that its mark lies at x (clamped into
    // [minX, maxX]); snapped to the nearest quarter hour unless dragging.
    void MoveTo(int x, bool redraw);
    int Left() const;
    int Width() const;

    int lastX = 0;
    int dragging = 0;
    int minX = 0;
    int maxX = 0;
    int isEnd = 0;

    static const owl::TResponseTableBase& Table();

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }
    LRESULT EvLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT EvMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT EvLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT EvKillFocus(WPARAM wParam, LPARAM lParam);

private:
    // The slider's left edge plus the mouse x of lParam.
    int MouseX(LPARAM lParam) const;
    NewTimeDialog* bar_;
};

class NewTimeDialog : public owl::TDialog {
public:
    // `parent`: the MDI client, which gets the recompute requests;
    // `target`: its interval, written only by a commit.
    NewTimeDialog(HWND parent, UINT resourceId, TimeInterval* target);
    ~NewTimeDialog() override;

    void LayoutTimeLine();
    void ReadControls();
    void ClampDay();
    void CmWholeDay();
    // The time line's rectangle in the bar's client coordinates.
    RECT TimeLineRect() const;
    // Paints the axis, hour labels, ticks and the red interval.
    void PaintTimeLine(HDC dc);
    // The hour labels PaintTimeLine draws, measured in `dc` with the label
    // font: each hour's below its tick, thinned (HourLabelStep) where they
    // would touch.
    std::vector<HourLabel> HourLabels(HDC dc) const;

    TimeInterval working;
    HFONT labelFont = nullptr;
    int hourWidth = 0;     // pixels per hour = 4 * quarterWidth
    int quarterWidth = 0;  // pixels per quarter hour = time line width / 96
    TimeInterval* target;
    std::unique_ptr<myTEdit> monthEdit, dayEdit, yearEdit;
    std::unique_ptr<TimeControl> beginSlider, endSlider;
    std::unique_ptr<myTControl> wholeDay;

    static const owl::TResponseTableBase& Table();

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }
    void SetupWindow() override;
    void CleanupWindow() override;
    void CmOk() override {}
    void CmCancel() override {}
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    LRESULT EvPaint(WPARAM wParam, LPARAM lParam);
    LRESULT EvClose(WPARAM wParam, LPARAM lParam);
    LRESULT EvRedrawRequest(WPARAM wParam, LPARAM lParam);
    void CmRepaintTimeLine();

private:
    int X0() const { return TimeLineRect().left; }
    // A month or year edit holding a value outside its range (the focus
    // went to another program): beep and the nearer bound.
    void ClampField(myTEdit& edit);
};

// Makes the program's time bar over `client` and shows it; null when its
// template is missing. The object lives until the next bar replaces it.
NewTimeDialog* CreateTimeControlBar(HWND client, TimeInterval& interval);

// The program's dialogs as far as the time bar goes.
class TimeBarDialogs : public PlannerDialogs {
public:
    wincore::WindowObject* CreateTimeBar(owl::TWindow& client, TimeInterval& interval) override;
};

}  // namespace vezlo
