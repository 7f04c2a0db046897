/*
 * Lets the user pick a date and a begin and end time, and hands the result to a TimeInterval owned
 * elsewhere. The slider windows' positions and the edits' texts hold the input: LayoutTimeLine
 * places them from the target, ReadControls turns them back into working. Releasing a moved slider
 * only posts a repaint; a slider losing the focus posts the registered message, whose handler
 * EvRedrawRequest corrects the date, compares working with the target and commits. LayoutTimeLine
 * has to run before a slider is moved or read, since it sets the pixel scale and the slider
 * limits.
 */
#include "time_control_bar.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "change_flags.h"
#include "field_note.h"
#include "gdi_objects.h"
#include "numeric_edit_fields.h"
#include "owl_application.h"
#include "owl_help.h"
#include "seams.h"
#include "text_helpers.h"
#include "vezlo_ids.h"

namespace vezlo {
namespace {
constexpr int kQuartersPerDay = 96;
constexpr int kRepaintTimeLine = 1000;  // command the bar posts itself
constexpr int kWholeDayButton = 104;
constexpr int kBeginSlider = 113;
constexpr int kEndSlider = 114;
constexpr int kTimeLineStatic = 650;
constexpr int kTimeBarHelp = 10069;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int32_t kChangeTimeOfDay = 0x01;  // ChangeFlags bits of a commit
constexpr int32_t kChangeDate = 0x80;

const owl::THelpContext kBarHelp[] = {
    {kTimeBarHelp, 0, kWholeDayButton}, {kTimeBarHelp, 0, kEndSlider}, {kTimeBarHelp, 0, kBeginSlider},
    {kTimeBarHelp, 0, 101},             {kTimeBarHelp, 0, 102},        {kTimeBarHelp, 0, 103},
    {0, 0, 0},
};

// Null when the running application is no THelpFileManager; SetupWindow and CleanupWindow then do
// without help contexts.
owl::THelpFileManager* HelpManager() { return dynamic_cast<owl::THelpFileManager*>(owl::TApplication::Current()); }

// Windows gives the same number for the same string, so a message posted with it arrives at the
// T::Registered entry in NewTimeDialog::Table. The string must stay identical in both places.
UINT RedrawMessageNumber() { return RegisterWindowMessageA("CM_REDROW_AND_PAR"); }

// A child window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child) {
    RECT r = {};
    // No window gives an all-zero rectangle, so Left() and Width() are 0 before the slider exists.
    if (!child) return r;
    GetWindowRect(child, &r);
    // The null source window stands for the screen; the rectangle is converted as its two corner
    // points.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Text without a leading number, empty text included, counts as 0, so callers have to check the
// range themselves.
long EditValue(const owl::TEdit& edit) { return std::atol(edit.GetText().substr(0, 79).c_str()); }

void SetNumber(owl::TEdit& edit, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    edit.SetText(text);
}

std::unique_ptr<NewTimeDialog> g_bar;  // the program's bar; replaced by each showing
}  // namespace

int DaysInMonth(int month, int year) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // ClampDay can meet this 0 too; its loop then ends at the day field's minimum.
    if (month < 1 || month > 12) return 0;
    // Century years are leap years only when divisible by 400: February has 28 days in 1900 and 29
    // in 2000.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// With hours 12 pixels apart, labels 16 wide and a gap of 4, step 1 leaves -4 pixels and step 2
// leaves 8, so the result is 2. The candidates must stay divisors of 24, or the loop in HourLabels
// would step past the label 24.
int HourLabelStep(int hourWidth, int labelWidth, int gap) {
    for (int step : {1, 2, 3, 4, 6, 8, 12}) {
        if (step * hourWidth - labelWidth >= gap) return step;
    }
    return 24;
}

// ---- TimeControl

TimeControl::TimeControl(NewTimeDialog* bar, int resourceId, bool end)
    : owl::TControl(bar, resourceId), isEnd(end ? 1 : 0), bar_(bar) {}

const owl::TResponseTableBase& TimeControl::Table() {
    using T = owl::TResponseTable<TimeControl>;
    static const T table(&owl::TWindow::Table(), {
        T::Message(WM_LBUTTONDOWN, &TimeControl::EvLButtonDown),
        T::Message(WM_MOUSEMOVE, &TimeControl::EvMouseMove),
        T::Message(WM_LBUTTONUP, &TimeControl::EvLButtonUp),
        T::Message(WM_KILLFOCUS, &TimeControl::EvKillFocus),
    });
    return table;
}

// Read from the window each time: the window's place is the slider's only position, and lastX just
// remembers where it was last painted for.
int TimeControl::Left() const { return RectInParent(GetHandle()).left; }

int TimeControl::Width() const {
    RECT r = RectInParent(GetHandle());
    return r.right - r.left;
}

// x is the time position, not the window's left edge. It is clamped first and only then turned
// into a left edge, so the limits are the same kind of value for both sliders.
void TimeControl::MoveTo(int x, bool redraw) {
    RECT r = RectInParent(GetHandle());
    int width = r.right - r.left;
    x = std::max(minX, std::min(x, maxX));
    if (!isEnd) x -= width - 1;  // the begin slider's right edge marks the position
    if (!dragging) {
        // Keeps the divisions below valid when the time line is under 96 pixels wide and
        // quarterWidth is 0.
        int q = std::max(1, bar_->quarterWidth);
        int half = q / 2;
        int x0 = bar_->TimeLineRect().left;
        // The end slider's left edge comes to rest one pixel left of its quarter, the begin
        // slider's last column exactly on it. With x0 = 10 and 6 pixels a quarter, an end position
        // of 430 gives (420 + 3 + 1) / 6 = 70 quarters, or 17:30, and a left edge of 429.
        // ReadControls relies on these offsets.
        if (isEnd) x = ((x - x0 + half + 1) / q) * q - 1 + x0;
        else x = ((x + width - x0 + half) / q) * q - (width - 1) + x0;
    }
    SetWindowPos(GetHandle(), nullptr, x, r.top, width, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (redraw ? 0 : SWP_NOREDRAW));
}

// The cast to short keeps the sign: with the mouse captured, x is negative when the pointer is
// left of the slider.
int TimeControl::MouseX(LPARAM lParam) const { return Left() + static_cast<short>(LOWORD(lParam)); }

// Taking the focus matters as much as the drag: the later loss of it is what makes EvKillFocus ask
// for a commit. The capture keeps moves and the release coming when the pointer runs off the small
// slider window.
LRESULT TimeControl::EvLButtonDown(WPARAM, LPARAM) {
    dragging = 1;
    SetFocus(GetHandle());
    SetCapture(GetHandle());
    return 0;
}

LRESULT TimeControl::EvMouseMove(WPARAM, LPARAM lParam) {
    if (dragging) MoveTo(MouseX(lParam), true);
    return 0;
}

LRESULT TimeControl::EvLButtonUp(WPARAM, LPARAM lParam) {
    if (!dragging) return 0;
    // Must be read before MoveTo shifts the window, since the mouse position counts from the
    // slider's left edge.
    int x = MouseX(lParam);
    // Cleared before MoveTo, which snaps to a quarter hour only when no drag is on.
    dragging = 0;
    MoveTo(x, true);
    ReleaseCapture();
    // A click that leaves the slider where it was last recorded causes no repaint.
    if (Left() != lastX) {
        lastX = Left();
        InvalidateRect(GetHandle(), nullptr, TRUE);
        UpdateWindow(GetHandle());
        ::PostMessageA(bar_->GetHandle(), WM_COMMAND, kRepaintTimeLine, 0);
    }
    return 0;
}

// The window gaining the focus travels along in wParam, so that EvRedrawRequest can tell a move
// inside the bar from one that leaves it. The request is posted, not sent, and so runs after the
// focus change is through.
LRESULT TimeControl::EvKillFocus(WPARAM wParam, LPARAM lParam) {
    HWND gettingFocus = reinterpret_cast<HWND>(wParam);
    if (ProgramWindowOf(gettingFocus)) ::PostMessageA(bar_->GetHandle(), RedrawMessageNumber(), wParam, 0);
    return DefProc(WM_KILLFOCUS, wParam, lParam);
}

// ---- NewTimeDialog

NewTimeDialog::NewTimeDialog(HWND parent, UINT resourceId, TimeInterval* target)
    : owl::TDialog(parent, resourceId), working(*target), target(target) {
    // These objects are made before the bar's window is created; positions and texts follow in
    // LayoutTimeLine.
    monthEdit = MakeIntegerEdit(this, kTimeBarMonthField);
    dayEdit = MakeIntegerEdit(this, kTimeBarDayField);
    yearEdit = MakeIntegerEdit(this, kTimeBarYearField);
    beginSlider = std::make_unique<TimeControl>(this, kBeginSlider, false);
    endSlider = std::make_unique<TimeControl>(this, kEndSlider, true);
    wholeDay = std::make_unique<myTControl>(this, kWholeDayButton);
}

NewTimeDialog::~NewTimeDialog() {
    // Destroyed here, while the control objects and this class's overrides still exist for
    // messages sent during destruction. The handle is tested because a bar whose Create failed is
    // deleted as well. The font goes last, when no painting can need it.
    if (GetHandle()) DestroyWindow(GetHandle());
    if (labelFont) DeleteObject(labelFont);
}

const owl::TResponseTableBase& NewTimeDialog::Table() {
    using T = owl::TResponseTable<NewTimeDialog>;
    static const T table(&owl::TDialog::Table(), {
        T::Message(WM_PAINT, &NewTimeDialog::EvPaint),
        T::Message(WM_CLOSE, &NewTimeDialog::EvClose),
        T::Command(kRepaintTimeLine, &NewTimeDialog::CmRepaintTimeLine),
        T::Command(kWholeDayButton, &NewTimeDialog::CmWholeDay),
        T::Notify(kWholeDayButton, BN_CLICKED, &NewTimeDialog::CmWholeDay),
        T::Registered("CM_REDROW_AND_PAR", &NewTimeDialog::EvRedrawRequest),
    });
    return table;
}

void NewTimeDialog::SetupWindow() {
    owl::TDialog::SetupWindow();
    labelFont = CreateFontA(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, "Courier New");
    // Comes after the base class's set-up because it measures and moves the control windows. If
    // the font could not be made, painting and measuring fall back to the system font.
    LayoutTimeLine();
    if (owl::THelpFileManager* help = HelpManager()) help->AddHelpContexts(GetHandle(), kBarHelp);
}

void NewTimeDialog::CleanupWindow() {
    if (owl::THelpFileManager* help = HelpManager()) help->RemoveHelpContexts(GetHandle());
    owl::TDialog::CleanupWindow();
}

RECT NewTimeDialog::TimeLineRect() const { return RectInParent(GetDlgItem(GetHandle(), kTimeLineStatic)); }

void NewTimeDialog::LayoutTimeLine() {
    RECT line = TimeLineRect();
    int x0 = line.left;
    quarterWidth = (line.right - line.left) / kQuartersPerDay;
    hourWidth = 4 * quarterWidth;
    // Scale and limits must be set before the MoveTo calls, which clamp and snap with them. The
    // begin can reach 23:45 at most, the end 24:00.
    beginSlider->minX = x0;
    beginSlider->maxX = x0 + 95 * quarterWidth;
    endSlider->minX = x0;
    endSlider->maxX = x0 + 24 * hourWidth;
    // Minutes are cut down to a quarter: a target of 8:20 is shown as 8:15, and ReadControls then
    // reads 8:15.
    int beginX = x0 + target->beginHour * hourWidth + (target->beginMinute / 15) * quarterWidth;
    int endX = x0 + target->endHour * hourWidth + (target->endMinute / 15) * quarterWidth;
    beginSlider->MoveTo(beginX, true);
    endSlider->MoveTo(endX, true);
    beginSlider->lastX = beginX;
    endSlider->lastX = endX;
    SetNumber(*dayEdit, target->beginDay);
    SetNumber(*monthEdit, target->beginMonth);
    SetNumber(*yearEdit, target->beginYear);
}

// Fills working from the screen and leaves the target alone. Field ranges are not checked here;
// EvRedrawRequest does that around its two calls.
void NewTimeDialog::ReadControls() {
    int month = EditValue(*monthEdit);
    int day = EditValue(*dayEdit);
    int year = EditValue(*yearEdit);
    int x0 = X0();
    int hw = std::max(1, hourWidth);
    int q = std::max(1, quarterWidth);
    // The begin slider's right edge lies one pixel past its mark, and the division drops that
    // pixel. With x0 = 10, 24 pixels an hour and 6 a quarter, a right edge of 209 gives 199: hour
    // 8, remainder 7, one quarter, so 8:15.
    int a = beginSlider->Left() + beginSlider->Width() - x0;
    int beginHour = a / hw;
    int beginMinute = ((a - beginHour * hw) / q) * 15;
    // The 1 makes up for the pixel MoveTo takes off: a left edge of 429 gives 420, hour 17 with
    // remainder 12, so 17:30. At the far right the result is hour 24, minute 0.
    int d = endSlider->Left() - x0 + 1;
    int endHour = d / hw;
    int endMinute = ((d - endHour * hw) / q) * 15;
    working.Set(beginHour, beginMinute, endHour, endMinute, day, month, year);
}

// Counts the day down until the month has it, so 31 in April becomes 30. Only the edit is changed,
// not working, which is why the caller reads the controls again. The field's minimum ends the loop
// even for a month DaysInMonth does not know.
void NewTimeDialog::ClampDay() {
    int day = working.beginDay;
    while (day > kTimeBarDayField.min && day > DaysInMonth(working.beginMonth, working.beginYear)) --day;
    if (day == working.beginDay) return;
    SetNumber(*dayEdit, day);
    InvalidateRect(dayEdit->GetHandle(), nullptr, TRUE);
    UpdateWindow(dayEdit->GetHandle());
    wincore::ShowFieldNote(dayEdit->GetHandle(), WholeNumbersAllowed(kTimeBarDayField.min, day));
}

void NewTimeDialog::ClampField(myTEdit& edit) {
    long value = EditValue(edit);
    if (value >= edit.min && value <= edit.max) return;
    wincore::Beep(MB_ICONWARNING);
    edit.Correct();
    wincore::ShowFieldNote(edit.GetHandle(), edit.AllowedText());
}

// Commits although the focus may stay in the bar: the request carries the bar's own handle, whose
// parent is not the bar, so EvRedrawRequest does not take it for a focus move between controls.
// The repaint is posted first and is therefore handled first.
void NewTimeDialog::CmWholeDay() {
    beginSlider->MoveTo(beginSlider->minX, true);
    endSlider->MoveTo(endSlider->maxX, true);
    bool changed = false;
    for (TimeControl* slider : {beginSlider.get(), endSlider.get()}) {
        if (slider->Left() == slider->lastX) continue;
        slider->lastX = slider->Left();
        InvalidateRect(slider->GetHandle(), nullptr, TRUE);
        UpdateWindow(slider->GetHandle());
        changed = true;
    }
    if (changed) ::PostMessageA(GetHandle(), WM_COMMAND, kRepaintTimeLine, 0);
    ::PostMessageA(GetHandle(), RedrawMessageNumber(), reinterpret_cast<WPARAM>(GetHandle()), 0);
}

LRESULT NewTimeDialog::EvRedrawRequest(WPARAM wParam, LPARAM lParam) {
    // A month or year left out of range (the focus went to another program,
    // so the edit did not correct it) would give a date in another month.
    ClampField(*monthEdit);
    ClampField(*yearEdit);
    // Month and year must be in range by now, because the length of the month is taken from them.
    ReadControls();
    if (working.beginDay > DaysInMonth(working.beginMonth, working.beginYear)) {
        wincore::Beep(MB_ICONWARNING);
        ClampDay();
    }
    // Picks up the day that ClampDay may have written into the edit.
    ReadControls();
    bool timeChanged = working.beginHour != target->beginHour || working.beginMinute != target->beginMinute ||
                       working.endHour != target->endHour || working.endMinute != target->endMinute;
    bool dateChanged = working.beginDay != target->beginDay || working.beginMonth != target->beginMonth ||
                       working.beginYear != target->beginYear;
    HWND focus = reinterpret_cast<HWND>(wParam);
    // The focus only moved to another control of the bar: the corrections above stay, but nothing
    // is committed yet.
    if (focus && GetParent(focus) == GetHandle()) return 0;
    // Time or date bits already pending in ChangeFlags lead to a request even when this bar
    // changed nothing.
    if (!(ChangeFlags & (kChangeTimeOfDay | kChangeDate)) && !timeChanged && !dateChanged) return 0;
    // Bits are added, never cleared, and both they and the target are up to date before the client
    // gets its messages.
    if (timeChanged) ChangeFlags |= kChangeTimeOfDay;
    if (dateChanged) ChangeFlags |= kChangeDate;
    *target = working;
    if (dateChanged) ::PostMessageA(parent_, WM_COMMAND, CM_ALMANAC_AGE, 0);
    ::PostMessageA(parent_, RedrawMessageNumber(), wParam, lParam);
    return 0;
}

void NewTimeDialog::CmRepaintTimeLine() {
    RECT line = TimeLineRect();
    // The labels and the red interval lie below and around the static.
    RECT client = {};
    GetClientRect(GetHandle(), &client);
    line.top = 0;
    line.bottom = client.bottom;
    line.right = client.right;
    // No erasing is needed for the old red interval: the black axis is drawn first, just as thick,
    // and covers it.
    InvalidateRect(GetHandle(), &line, FALSE);
    UpdateWindow(GetHandle());
}

LRESULT NewTimeDialog::EvPaint(WPARAM, LPARAM) {
    wincore::PaintContext paint(GetHandle());
    PaintTimeLine(paint.Dc());
    return 0;
}

void NewTimeDialog::PaintTimeLine(HDC dc) {
    RECT line = TimeLineRect();
    int x0 = line.left;
    int y0 = line.top;
    int a = line.bottom - line.top;
    // An even height puts the axis exactly in the middle; HourLabels rounds the same way, so its
    // labels fit the ticks.
    if (a % 2) --a;
    int half = a / 2;
    int length = 24 * hourWidth;
    wincore::Pen thin(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    wincore::Pen thick(CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
    wincore::Pen red(CreatePen(PS_SOLID, 3, kRed));
    HGDIOBJ penBefore = SelectObject(dc, thick.Get());
    HGDIOBJ fontBefore = SelectObject(dc, labelFont ? static_cast<HGDIOBJ>(labelFont) : GetStockObject(SYSTEM_FONT));
    MoveToEx(dc, x0, y0 + half, nullptr);
    LineTo(dc, x0 + length, y0 + half);

    SelectObject(dc, thin.Get());
    UINT alignBefore = SetTextAlign(dc, TA_CENTER);
    int modeBefore = SetBkMode(dc, TRANSPARENT);
    for (int k = 0; k <= 24; ++k) {
        int x = x0 + k * hourWidth;
        MoveToEx(dc, x, y0, nullptr);
        LineTo(dc, x, y0 + a);
    }
    char label[8];
    for (const HourLabel& hour : HourLabels(dc)) {
        int n = std::snprintf(label, sizeof label, "%d", hour.hour);
        TextOutA(dc, x0 + hour.hour * hourWidth, hour.rect.top, label, n);
    }
    // Half-hour ticks are half as tall as the hour ticks and centred on the axis.
    for (int x = x0 + hourWidth / 2; hourWidth > 0 && x < x0 + length; x += hourWidth) {
        MoveToEx(dc, x, y0 + half / 2, nullptr);
        LineTo(dc, x, y0 + half / 2 + half);
    }
    SetTextAlign(dc, alignBefore);
    SetBkMode(dc, modeBefore);

    SelectObject(dc, red.Get());
    RECT begin = RectInParent(beginSlider->GetHandle());
    RECT end = RectInParent(endSlider->GetHandle());
    int b = begin.right;  // one right of the begin slider's last column
    int e = end.left;
    int y = y0 + half;
    // With x0 = 10 and 24 pixels an hour, 22:00 to 6:00 gives b = 539 and e = 153, so two pieces
    // are drawn: 539 to 586 and 153 back to 10. Equal times also take the second branch and mark
    // nearly the whole line. An end at 0:00 puts e left of x0, and the left piece is dropped.
    if (b < e) {
        MoveToEx(dc, b, y, nullptr);
        LineTo(dc, e, y);
    } else {  // the window passes midnight
        MoveToEx(dc, b, y, nullptr);
        LineTo(dc, x0 + length, y);
        if (x0 < e) {
            MoveToEx(dc, e, y, nullptr);
            LineTo(dc, x0, y);
        }
    }
    // The old objects go back before the pens above leave scope, as GDI cannot delete a pen that
    // is still selected.
    SelectObject(dc, fontBefore);
    SelectObject(dc, penBefore);
}

std::vector<HourLabel> NewTimeDialog::HourLabels(HDC dc) const {
    RECT line = TimeLineRect();
    int a = line.bottom - line.top;
    if (a % 2) --a;
    // Measuring needs the very font used for drawing. The previous one is put back at the end, so
    // PaintTimeLine can call this halfway through its work.
    HGDIOBJ fontBefore = SelectObject(dc, labelFont ? static_cast<HGDIOBJ>(labelFont) : GetStockObject(SYSTEM_FONT));
    auto extent = [dc](int hour) {
        char label[8];
        int n = std::snprintf(label, sizeof label, "%d", hour);
        SIZE size = {};
        GetTextExtentPoint32A(dc, label, n, &size);
        return size;
    };
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    // Labels keep half a character apart, so that "10" and "11" never read
    // as one number.
    const int gap = std::max(2, static_cast<int>(metrics.tmAveCharWidth) / 2);
    // "24" stands in for the two-digit labels, which are equally wide in the fixed-pitch label
    // font.
    const int step = HourLabelStep(hourWidth, extent(24).cx, gap);
    std::vector<HourLabel> labels;
    for (int k = 0; k <= 24; k += step) {
        const SIZE size = extent(k);
        const int x = line.left + k * hourWidth;
        // Centred on the tick, to match the TA_CENTER alignment PaintTimeLine draws with.
        const int left = x - size.cx / 2;
        labels.push_back({k, RECT{left, line.top + a + 2, left + size.cx, line.top + a + 2 + size.cy}});
    }
    SelectObject(dc, fontBefore);
    return labels;
}

// Only the window goes; the object stays in g_bar until the next bar is made.
LRESULT NewTimeDialog::EvClose(WPARAM, LPARAM) {
    DestroyWindow(GetHandle());
    return 0;
}

INT_PTR NewTimeDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // The bar takes no focus when it appears: a control holding it
        // would commit as soon as the bar moves into the frame.
        owl::TDialog::DialogProc(message, wParam, lParam);
        return FALSE;
    case WM_CTLCOLORBTN: {
        HWND control = reinterpret_cast<HWND>(lParam);
        // Only the two sliders get red text and an empty background; other buttons keep their
        // default colours.
        if (control != beginSlider->GetHandle() && control != endSlider->GetHandle()) return FALSE;
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, kRed);
        SetBkMode(dc, TRANSPARENT);
        // A dialog answers the colour messages with the brush itself.
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    }
    case WM_ACTIVATEAPP:
        if (wParam) {
            // Noted before the main window is raised, because raising it can change the active
            // window.
            HWND active = GetActiveWindow();
            owl::TApplication* app = owl::TApplication::Current();
            HWND main = app && app->GetMainWindow() ? app->GetMainWindow()->GetHandle() : nullptr;
            if (main) {
                BringWindowToTop(main);
                ShowWindow(main, SW_SHOW);
            }
            if (active) SetActiveWindow(active);
        }
        return FALSE;
    default:
        return owl::TDialog::DialogProc(message, wParam, lParam);
    }
}

wincore::WindowObject* TimeBarDialogs::CreateTimeBar(owl::TWindow& client, TimeInterval& interval) {
    return CreateTimeControlBar(client.GetHandle(), interval);
}

// The old bar is destroyed before the new one is created, so after a failure there is none at all.
// The bar keeps a pointer to interval, which must outlive it. The returned pointer does not own
// the bar and is valid until the next call.
NewTimeDialog* CreateTimeControlBar(HWND client, TimeInterval& interval) {
    g_bar.reset();
    auto bar = std::make_unique<NewTimeDialog>(client, IDD_TIME_BAR, &interval);
    if (!bar->Create()) return nullptr;
    // The bar lives inside the frame, over the strip the frame leaves free
    // above the client: a popup owned by the frame can end up beneath the
    // frame once the frame is raised, and the strip then stays empty.
    HWND handle = bar->GetHandle();
    LONG style = GetWindowLongA(handle, GWL_STYLE);
    // The style must say child before SetParent is called, which does not change WS_POPUP or
    // WS_CHILD itself. WS_CLIPSIBLINGS keeps the bar from painting over its neighbours in the
    // frame.
    SetWindowLongA(handle, GWL_STYLE, (style & ~WS_POPUP) | WS_CHILD | WS_CLIPSIBLINGS);
    if (HWND frame = GetParent(client)) SetParent(handle, frame);
    ShowWindow(handle, SW_SHOW);
    g_bar = std::move(bar);
    return g_bar.get();
}

}  // namespace vezlo
