/*
 * Lets the user draw outlines on a polar sky picture and edits the caller's list directly.
 * SetupWindow derives circle_ and square_ from a control's place, and painting, hit tests and
 * conversions rely on them. A left press opens a drawing session with its own DC, moves drag an
 * inverted rubber line, and the release fixes a point in outline_ or drops the line. Points stay
 * client pixels until CmFinishObstruction converts them to polar values and appends the closed
 * outline. Button states follow both lists, so code that changes either must update them.
 */
#include "obstruction_editor_dialog.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "window_placement.h"
#include "owl_application.h"
#include "owl_help.h"
#include "resource_text.h"
#include "vezlo_ids.h"

namespace vezlo {
namespace {
constexpr COLORREF kOutlineMagenta = RGB(255, 0, 255);
constexpr COLORREF kHatchGrey = RGB(192, 192, 192);
constexpr COLORREF kRingGreen = RGB(0, 255, 0);
constexpr COLORREF kCompassBlue = RGB(0, 0, 255);
constexpr int kRingCount = 9;        // elevations 0, 10, ..., 80
// Must divide 90: Paint finds the compass points as ends[angle / kSpokeStep], so 270 / 15 gives
// entry 18, while a step of 25 would turn 90 into entry 3, the spoke at 75 degrees.
constexpr int kSpokeStep = 15;       // degrees between radial lines
const char kOutsideReadout[] = "   ";
constexpr int kRepaintBorder = 2;    // pixels around what is repainted

const owl::THelpContext kEditorHelp[] = {
    {HELP_OBSTRUCTION_EDITOR, 0, IDOK},
    {HELP_OBSTRUCTION_EDITOR, 0, IDCANCEL},
    {HELP_OBSTRUCTION_EDITOR, 0, 9},
    {HELP_OBSTRUCTION_EDITOR, 0, IDC_REMOVE_LAST_LINE},
    {HELP_OBSTRUCTION_EDITOR, 0, IDC_REMOVE_OBSTRUCTION},
    {HELP_OBSTRUCTION_EDITOR, 0, IDC_REMOVE_ALL},
    {HELP_OBSTRUCTION_EDITOR, 0, IDC_FINISH_OBSTRUCTION},
    {HELP_OBSTRUCTION_EDITOR, 0, IDC_ELEVATION_READOUT},
    {HELP_OBSTRUCTION_EDITOR, 0, IDC_AZIMUTH_READOUT},
    {0, 0, 0},
};

owl::THelpFileManager* HelpManager() { return dynamic_cast<owl::THelpFileManager*>(owl::TApplication::Current()); }

// The words are signed: while the mouse is captured it can be left of or above the client area,
// and a word of 65535 must become -1, not a point far to the right.
POINT PointOf(LPARAM lParam) { return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }
bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

void WriteAt(HDC dc, int x, int y, const char* text, int length) { TextOutA(dc, x, y, text, length); }
}  // namespace

// The list is borrowed, so it must outlive the dialog; pen_ and hatch_ belong to the dialog.
ObstructDialog::ObstructDialog(HWND parent, AList<Obstruction>* outlines)
    : owl::TDialog(parent, IDD_OBSTRUCTIONS),
      outlines_(outlines),
      pen_(CreatePen(PS_SOLID, 1, kOutlineMagenta)),
      hatch_(CreateHatchBrush(HS_DIAGCROSS, kHatchGrey)) {}

ObstructDialog::~ObstructDialog() { EndDrawing(); }

const owl::TResponseTableBase& ObstructDialog::Table() {
    using T = owl::TResponseTable<ObstructDialog>;
    static const T table(&owl::TDialog::Table(), {
        T::Message(WM_PAINT, &ObstructDialog::EvPaint),
        T::Message(WM_LBUTTONDOWN, &ObstructDialog::EvLButtonDown),
        T::Message(WM_MOUSEMOVE, &ObstructDialog::EvMouseMove),
        T::Message(WM_LBUTTONUP, &ObstructDialog::EvLButtonUp),
        T::Message(WM_SETCURSOR, &ObstructDialog::EvSetCursor),
        T::Command(IDC_REMOVE_LAST_LINE, &ObstructDialog::CmRemoveLastLine),
        T::Command(IDC_REMOVE_OBSTRUCTION, &ObstructDialog::CmRemoveObstruction),
        T::Command(IDC_REMOVE_ALL, &ObstructDialog::CmRemoveAll),
        T::Command(IDC_FINISH_OBSTRUCTION, &ObstructDialog::CmFinishObstruction),
        T::Command(9, &ObstructDialog::CmHelp),
    });
    return table;
}

void ObstructDialog::SetupWindow() {
    owl::TDialog::SetupWindow();
    wincore::CentreOnOwner(GetHandle());
    EnableButton(IDC_FINISH_OBSTRUCTION, false);
    EnableButton(IDC_REMOVE_LAST_LINE, false);
    if (outlines_->Count() == 0) {
        EnableButton(IDC_REMOVE_OBSTRUCTION, false);
        EnableButton(IDC_REMOVE_ALL, false);
    }

    RECT frame = {};
    if (HWND area = GetDlgItem(GetHandle(), IDC_OBSTRUCTION_AREA)) {
        GetWindowRect(area, &frame);
        MapWindowPoints(nullptr, GetHandle(), reinterpret_cast<POINT*>(&frame), 2);
    }
    int w = frame.right - frame.left;
    int h = frame.bottom - frame.top;
    circle_.cx = frame.left + w / 2;
    circle_.cy = frame.top + h / 2;
    // The smaller half keeps the circle inside the control: a 300 by 280 area gives radius 140.
    // Without the control the frame stays empty and the radius is 0.
    circle_.radius = std::min(w / 2, h / 2);
    square_ = RECT{circle_.cx - circle_.radius, circle_.cy - circle_.radius, circle_.cx + circle_.radius,
                   circle_.cy + circle_.radius};
    SetModeCursor(false);
    if (owl::THelpFileManager* help = HelpManager()) help->AddHelpContexts(GetHandle(), kEditorHelp);
}

void ObstructDialog::CleanupWindow() {
    // Done while the window still exists, since releasing the DC and the capture needs its handle.
    EndDrawing();
    if (owl::THelpFileManager* help = HelpManager()) help->RemoveHelpContexts(GetHandle());
}

void ObstructDialog::EnableButton(int id, bool on) {
    if (HWND button = GetDlgItem(GetHandle(), id)) EnableWindow(button, on ? TRUE : FALSE);
}

// Sets the cursor at once when the mouse is over the dialog itself; otherwise the new shape would
// wait for the WM_SETCURSOR of the next mouse movement.
void ObstructDialog::SetModeCursor(bool cross) {
    cursor_ = LoadCursorA(nullptr, cross ? IDC_CROSS : IDC_ARROW);
    POINT mouse = {};
    GetCursorPos(&mouse);
    if (WindowFromPoint(mouse) == GetHandle()) SetCursor(cursor_);
}

LRESULT ObstructDialog::EvSetCursor(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(wParam) != GetHandle() || LOWORD(lParam) != HTCLIENT) {
        return DefWindowProcA(GetHandle(), WM_SETCURSOR, wParam, lParam);
    }
    SetCursor(cursor_);
    return TRUE;
}

LRESULT ObstructDialog::EvPaint(WPARAM, LPARAM) {
    wincore::PaintContext paint(GetHandle());
    Paint(paint.Dc());
    return 0;
}

void ObstructDialog::Paint(HDC dc) {
    const char* letters = LoadResourceText(IDS_HEMISPHERES);  // "NSWE"
    char compass[4] = {' ', ' ', ' ', ' '};
    for (int i = 0; i < 4 && letters[i]; ++i) compass[i] = letters[i];

    wincore::Pen green(CreatePen(PS_SOLID, 1, kRingGreen));
    HGDIOBJ penBefore = SelectObject(dc, green.Get());
    int modeBefore = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ brushBefore = SelectObject(dc, GetStockObject(WHITE_BRUSH));

    // Drawn from the outside in because Ellipse fills with white: a larger ring drawn later would
    // cover the smaller ones. With radius 135 the shrink is 15 and the radii run 135, 120, down to
    // 15.
    RECT ring = square_;
    int shrink = circle_.radius / kRingCount;
    for (int i = 0; i < kRingCount; ++i) {
        Ellipse(dc, ring.left, ring.top, ring.right, ring.bottom);
        InflateRect(&ring, -shrink, -shrink);
    }

    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    int halfAscent = (tm.tmAscent - tm.tmInternalLeading) / 2;
    const int cx = circle_.cx, cy = circle_.cy, r = circle_.radius;
    UINT alignBefore = GetTextAlign(dc);
    POINT ends[360 / kSpokeStep];
    for (int a = 0; a < 360; a += kSpokeStep) {
        float b = static_cast<float>(a * 3.1416 / 180);
        // Azimuth runs clockwise from the top, so x takes the sine, and the cosine is subtracted
        // because client y grows downward.
        POINT end = {static_cast<int>(std::sin(b) * r + cx), static_cast<int>(cy - std::cos(b) * r)};
        // Stored before the label shifts below, so that the compass letters are placed from the
        // true spoke end.
        ends[a / kSpokeStep] = end;
        MoveToEx(dc, cx, cy, nullptr);
        LineTo(dc, end.x, end.y);
        if (a == 90) end = POINT{end.x + tm.tmAveCharWidth / 2, end.y + halfAscent};
        if (a == 270) end = POINT{end.x - tm.tmAveCharWidth / 2, end.y + halfAscent};
        char text[8];
        int length = std::snprintf(text, sizeof text, "%d", a);
        SetTextAlign(dc, LabelAlign(a));
        WriteAt(dc, end.x, end.y, text, length);
    }

    COLORREF textBefore = SetTextColor(dc, kCompassBlue);
    struct Letter {
        int angle;
        char letter;
        int dx, dy;
    };
    // The text's order is north, south, west, east, hence index 3 at 90 degrees and 2 at 270. The
    // offsets push the letters outward, past the degree labels.
    const Letter compassLetters[] = {
        {0, compass[0], 0, -(tm.tmHeight + tm.tmInternalLeading)},
        {90, compass[3], 4 * tm.tmAveCharWidth, halfAscent},
        {180, compass[1], 0, tm.tmHeight + tm.tmInternalLeading},
        {270, compass[2], -5 * tm.tmAveCharWidth, halfAscent},
    };
    for (const Letter& letter : compassLetters) {
        POINT end = ends[letter.angle / kSpokeStep];
        SetTextAlign(dc, LabelAlign(letter.angle));
        WriteAt(dc, end.x + letter.dx, end.y + letter.dy, &letter.letter, 1);
    }
    SetTextColor(dc, textBefore);
    SetTextAlign(dc, alignBefore);
    SetBkMode(dc, modeBefore);
    SelectObject(dc, brushBefore);
    // The old pen must be back in the DC before green is destroyed at the end of the function, as
    // GDI does not delete a selected pen.
    SelectObject(dc, penBefore);

    DrawObstructions(dc);
}

void ObstructDialog::DrawObstructions(HDC dc) {
    wincore::SelectedObject selectedPen(dc, pen_.Get());
    wincore::SelectedObject selectedBrush(dc, hatch_.Get());
    if (outlines_->Count() > 0) {
        POINT origin = {};
        GetViewportOrgEx(dc, &origin);
        // Finished outlines are drawn relative to the circle's centre. The shift is added to the
        // DC's own origin and taken back before DrawOutline, whose points are client pixels.
        SetViewportOrgEx(dc, origin.x + circle_.cx, origin.y + circle_.cy, nullptr);
        for (const Node<Obstruction>* node = outlines_->HeadNode(); node; node = node->next)
            DrawObstruction(dc, node->element, circle_.radius, false);
        SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    }
    DrawOutline(dc);
}

void ObstructDialog::DrawOutline(HDC dc) {
    if (outline_.Count() == 0) return;
    const Node<POINT>* node = outline_.HeadNode();
    MoveToEx(dc, node->element.x, node->element.y, nullptr);
    for (node = node->next; node; node = node->next) LineTo(dc, node->element.x, node->element.y);
}

// Relies on the pen and R2_NOTXORPEN mode selected by EvLButtonDown: a second call with the same
// ends restores the pixels. Change start_ or end_ only after erasing, or a stray line stays
// behind.
void ObstructDialog::DrawRubberLine() const {
    if (!drawDc_) return;
    MoveToEx(drawDc_, start_.x, start_.y, nullptr);
    LineTo(drawDc_, end_.x, end_.y);
}

void ObstructDialog::ShowReadout(int id, const char* text) {
    char shown[16] = {};
    GetDlgItemTextA(GetHandle(), id, shown, sizeof shown);
    if (lstrcmpiA(shown, text) != 0) SetDlgItemTextA(GetHandle(), id, text);
}

LRESULT ObstructDialog::EvMouseMove(WPARAM, LPARAM lParam) {
    POINT p = PointOf(lParam);
    bool inside = circle_.InCircle(p);
    if (inside) {
        point<double> polar = circle_.PixelToPolar(p);
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(polar.elevation));
        ShowReadout(IDC_ELEVATION_READOUT, text);
        std::snprintf(text, sizeof text, "%d", static_cast<int>(polar.azimuth));
        ShowReadout(IDC_AZIMUTH_READOUT, text);
    } else {
        ShowReadout(IDC_ELEVATION_READOUT, kOutsideReadout);
        ShowReadout(IDC_AZIMUTH_READOUT, kOutsideReadout);
    }
    // end_ keeps its last inside position when the mouse leaves the circle, so a point outside
    // cannot enter the outline.
    if (drawing_ && inside) {
        DrawRubberLine();  // erases it (R2_NOTXORPEN)
        end_ = p;
        DrawRubberLine();
    }
    return 0;
}

LRESULT ObstructDialog::EvLButtonDown(WPARAM, LPARAM lParam) {
    POINT p = PointOf(lParam);
    if (removeMode_) {
        removeMode_ = false;
        if (circle_.InCircle(p)) {
            point<double> polar = circle_.PixelToPolar(p);
            // Searched from the newest back: later outlines are painted over earlier ones, so
            // where two overlap the upper one goes. RemoveCurrent takes out the element At just
            // reached, so no other list access may come between.
            for (int i = outlines_->Count() - 1; i >= 0; --i) {
                if (outlines_->At(i)->Contains(polar)) {
                    outlines_->RemoveCurrent();
                    RepaintCircle(true);
                    if (outline_.Count() == 0 && outlines_->Count() == 0) {
                        EnableButton(IDC_REMOVE_OBSTRUCTION, false);
                        EnableButton(IDC_REMOVE_ALL, false);
                    }
                    break;
                }
            }
        }
        SetModeCursor(false);
        return 0;
    }
    if (!circle_.InCircle(p) || drawing_) return 0;
    drawing_ = true;
    // With the capture the release arrives here even when the button goes up outside the window;
    // without it the session could stay open.
    SetCapture(GetHandle());
    drawDc_ = GetDC(GetHandle());
    penBeforeDrawing_ = SelectObject(drawDc_, pen_.Get());
    savedRop_ = SetROP2(drawDc_, R2_NOTXORPEN);
    if (outline_.Count() > 0) {
        // start_ and end_ coincide between presses, so the first call draws nothing and the second
        // shows the line from the last fixed point to the press.
        if (!Same(p, end_)) {
            DrawRubberLine();
            end_ = p;
            DrawRubberLine();
        }
    } else {
        outline_.Append(p);
        start_ = end_ = p;
        SetPixel(drawDc_, p.x, p.y, kOutlineMagenta);
    }
    return 0;
}

LRESULT ObstructDialog::EvLButtonUp(WPARAM, LPARAM lParam) {
    if (!drawing_) return 0;
    drawing_ = false;
    POINT p = PointOf(lParam);
    if (circle_.InCircle(p)) {
        // A release where the line began adds no point, which keeps zero-length lines out of the
        // outline.
        if (!Same(end_, start_)) {
            outline_.Append(end_);
            // The normal mode comes back first so that the fixed line is plain magenta; drawn
            // again in R2_NOTXORPEN it would vanish.
            SetROP2(drawDc_, savedRop_);
            MoveToEx(drawDc_, start_.x, start_.y, nullptr);
            LineTo(drawDc_, end_.x, end_.y);
            start_ = end_;
            EnableButton(IDC_FINISH_OBSTRUCTION, true);
        }
    } else {
        // Released outside the circle: this erases the rubber line, and the outline keeps its
        // earlier points.
        DrawRubberLine();
        SetROP2(drawDc_, savedRop_);
        end_ = start_;
    }
    if (outline_.Count() > 0) {
        EnableButton(IDC_REMOVE_LAST_LINE, true);
        EnableButton(IDC_REMOVE_ALL, true);
    }
    EndDrawing();
    return 0;
}

// Ends a drawing session and can be called at any time, as a null drawDc_ means there is nothing
// to release. The old pen goes back before the DC is released, so pen_ is not left selected when
// it is deleted.
void ObstructDialog::EndDrawing() {
    drawing_ = false;
    if (!drawDc_) return;
    SetROP2(drawDc_, savedRop_);
    SelectObject(drawDc_, penBeforeDrawing_);
    ReleaseDC(GetHandle(), drawDc_);
    drawDc_ = nullptr;
    if (GetCapture() == GetHandle()) ReleaseCapture();
}

void ObstructDialog::RepaintCircle(bool erase) {
    RECT area = square_;
    InflateRect(&area, kRepaintBorder, kRepaintBorder);
    InvalidateRect(GetHandle(), &area, erase ? TRUE : FALSE);
    UpdateWindow(GetHandle());
}

void ObstructDialog::CmRemoveLastLine() {
    int count = outline_.Count();
    if (count == 0) return;
    POINT removed = *outline_.At(count - 1);
    POINT before = count > 1 ? *outline_.At(count - 2) : removed;
    // At(count - 2) may have moved the current element, so the last one is made current again for
    // RemoveCurrent.
    outline_.At(count - 1);
    outline_.RemoveCurrent();
    // A lone point is no line, so removing the first line drops its start too: 2 points leave
    // none, while 3 leave 2 and drawing goes on from the second.
    if (outline_.Count() <= 1) {
        outline_.Clear();
        EnableButton(IDC_REMOVE_LAST_LINE, false);
        EnableButton(IDC_FINISH_OBSTRUCTION, false);
        if (outlines_->Count() == 0) {
            EnableButton(IDC_REMOVE_ALL, false);
            EnableButton(IDC_REMOVE_OBSTRUCTION, false);
        }
    } else {
        start_ = end_ = before;
    }
    RECT segment = {std::min(removed.x, before.x), std::min(removed.y, before.y), std::max(removed.x, before.x),
                    std::max(removed.y, before.y)};
    // Keeps the rectangle of a vertical or horizontal line from being empty: (100,50) to (100,90)
    // becomes 98..102 by 48..92.
    InflateRect(&segment, kRepaintBorder, kRepaintBorder);
    InvalidateRect(GetHandle(), &segment, FALSE);
    UpdateWindow(GetHandle());
}

void ObstructDialog::CmRemoveObstruction() {
    // The guard stops switching on with nothing to remove; a second click still leaves the mode.
    if (!removeMode_ && outline_.Count() == 0 && outlines_->Count() == 0) return;
    removeMode_ = !removeMode_;
    SetModeCursor(removeMode_);
}

void ObstructDialog::CmRemoveAll() {
    if (outline_.Count() == 0 && outlines_->Count() == 0) return;
    outlines_->Clear();
    outline_.Clear();
    EndDrawing();
    removeMode_ = false;
    SetModeCursor(false);
    RepaintCircle(true);
    for (int id : {IDC_FINISH_OBSTRUCTION, IDC_REMOVE_LAST_LINE, IDC_REMOVE_OBSTRUCTION, IDC_REMOVE_ALL})
        EnableButton(id, false);
}

void ObstructDialog::CmFinishObstruction() {
    if (outline_.Count() < 2) return;
    Obstruction finished;
    for (const Node<POINT>* node = outline_.HeadNode(); node; node = node->next)
        finished.Append(circle_.PixelToPolar(node->element));
    // Closing needs the converted polar points and must come before Append, so that the list
    // receives the closed outline.
    CloseOutline(finished, circle_.radius);
    outlines_->Append(finished);
    {
        wincore::WindowContext client(GetHandle());
        wincore::SelectedObject selectedPen(client.Dc(), pen_.Get());
        wincore::SelectedObject selectedBrush(client.Dc(), hatch_.Get());
        // DrawObstruction takes the centre as origin; drawing here shows the hatched outline
        // without repainting the picture.
        SetViewportOrgEx(client.Dc(), circle_.cx, circle_.cy, nullptr);
        DrawObstruction(client.Dc(), finished, circle_.radius, false);
    }
    outline_.Clear();
    EnableButton(IDC_REMOVE_LAST_LINE, false);
    EnableButton(IDC_FINISH_OBSTRUCTION, false);
    EnableButton(IDC_REMOVE_OBSTRUCTION, true);
    EnableButton(IDC_REMOVE_ALL, true);
}

void ObstructDialog::CmHelp() {
    if (owl::THelpFileManager* help = HelpManager()) help->ActivateHelp(GetHandle(), HELP_OBSTRUCTION_EDITOR);
}

// Points reach `outlines` through CmFinishObstruction, so an outline still in progress when the
// dialog ends is not in it.
INT_PTR RunObstructionEditor(HWND parent, AList<Obstruction>& outlines) {
    ObstructDialog dialog(parent, &outlines);
    return dialog.Execute();
}

}  // namespace vezlo
