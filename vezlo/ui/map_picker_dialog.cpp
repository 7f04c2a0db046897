/*
 * Lets the user pick a site position on a world map drawn with GDI. The pick lives in latitude_
 * and longitude_: a click changes them, the readouts and the marker show them, and OK copies them
 * to the caller. The marker is not part of Paint: EvTimer draws and erases it directly on the
 * window, so EvPaint clears markerDrawn_ when a repaint has wiped it. While busy_ is set the timer
 * skips its tick. SetupWindow has to fill map_ before pixels and degrees can be converted.
 */
#include "map_picker_dialog.h"

#include <windowsx.h>

#include <cstdio>
#include <cstring>

#include "dialog_help.h"
#include "resource_text.h"
#include "text_helpers.h"
#include "vezlo_ids.h"
#include "world_outlines.h"

namespace vezlo {
namespace {

constexpr UINT kMarkerTimer = 1;
constexpr UINT kMarkerPeriodMs = 500;
constexpr int kSiteNameLimit = 21;  // bytes, terminator included
constexpr COLORREF kSea = RGB(0, 0, 255);
constexpr COLORREF kLand = RGB(0, 128, 0);
const char kBlankReadout[] = "               ";  // 15 blanks: the mouse is off the map

const owl::THelpContext kHelpContexts[] = {
    {HELP_MAP_PICKER, 0, IDC_HELP_BUTTON}, {HELP_MAP_PICKER, 0, IDOK}, {HELP_MAP_PICKER, 0, IDCANCEL}, {0, 0, 0}};

// The hemisphere letters of text 2014 "NSWE".
char Letter(int index) {
    // Index 0 is north, 1 south, 2 west and 3 east; a loaded text too short for the index gives
    // way to the built-in letter.
    const char* letters = LoadResourceText(kTextHemisphereLetters);
    return std::strlen(letters) > static_cast<size_t>(index) ? letters[index] : "NSWE"[index];
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return;
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    RECT r = {left, top, right, bottom};
    wincore::Brush brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush.Get());
}

}  // namespace

std::string MapDialog::LatText(double latitude) {
    return DmsText(LoadResourceText(IDS_DMS_FORMAT), latitude, Letter(0), Letter(1));
}

std::string MapDialog::LonText(double longitude) {
    return DmsText(LoadResourceText(IDS_DMS_FORMAT), longitude, Letter(3), Letter(2));
}

const owl::TResponseTableBase& MapDialog::Table() {
    using T = owl::TResponseTable<MapDialog>;
    static const T table(&owl::TDialog::Table(), {
        T::Message(WM_PAINT, &MapDialog::EvPaint),
        T::Message(WM_TIMER, &MapDialog::EvTimer),
        T::Message(WM_LBUTTONDOWN, &MapDialog::EvLButtonDown),
        T::Message(WM_MOUSEMOVE, &MapDialog::EvMouseMove),
        T::Command(IDC_HELP_BUTTON, &MapDialog::CmHelp),
    });
    return table;
}

// Null latitude or longitude pointers are accepted: that value starts at 0 degrees and CmOk skips
// it. Otherwise the caller's doubles must outlive the dialog, which keeps their addresses.
MapDialog::MapDialog(HWND parent, const char* siteName, double* latitude, double* longitude)
    : owl::TDialog(parent, IDD_MAP_PICKER),
      callerLatitude_(latitude),
      callerLongitude_(longitude),
      latitude_(latitude ? *latitude : 0.0),
      longitude_(longitude ? *longitude : 0.0),
      nullPen_(CreatePen(PS_NULL, 0, kLand)),
      landBrush_(CreateSolidBrush(kLand)),
      markerPen_(CreatePen(PS_SOLID, 1, kLand)),
      gridPen_(CreatePen(PS_DOT, 1, RGB(0, 0, 0))) {
    char name[kSiteNameLimit];
    BoundedCopy(name, siteName, sizeof name);
    siteName_ = name;
}

void MapDialog::SetupWindow() {
    owl::TDialog::SetupWindow();
    TEXTMETRICA metrics = {};
    {
        wincore::WindowContext dc(Handle());
        GetTextMetricsA(dc.Dc(), &metrics);
    }
    RECT client = {};
    GetClientRect(Handle(), &client);
    // map_ is computed here alone; painting, clicks and the timer read it, so it has to be in
    // place before the timer starts.
    map_ = MapRectForClient(client, metrics.tmAveCharWidth, metrics.tmHeight);
    SetTimer(Handle(), kMarkerTimer, kMarkerPeriodMs, nullptr);
    AddDialogHelp(Handle(), kHelpContexts);
}

void MapDialog::CleanupWindow() {
    KillTimer(Handle(), kMarkerTimer);
    RemoveDialogHelp(Handle());
    owl::TDialog::CleanupWindow();
}

void MapDialog::CmOk() {
    if (callerLatitude_) *callerLatitude_ = latitude_;
    if (callerLongitude_) *callerLongitude_ = longitude_;
    owl::TDialog::CmOk();
}

void MapDialog::CmHelp() {
    ShowDialogHelp(Handle(), HELP_MAP_PICKER);
}

LRESULT MapDialog::EvPaint(WPARAM, LPARAM) {
    busy_ = true;
    {
        wincore::PaintContext paint(Handle());
        Paint(paint.Dc());
        // Painting is clipped to the invalid area, so a marker outside it survives. With its
        // centre inside the painted rectangle the marker counts as gone and EvTimer starts afresh;
        // "erasing" a wiped marker by drawing it again would make it visible instead.
        const RECT& painted = paint.Paint().rcPaint;
        if (lastDrawn_.x >= painted.left && lastDrawn_.x < painted.right && lastDrawn_.y >= painted.top &&
            lastDrawn_.y < painted.bottom) {
            markerDrawn_ = false;
        }
    }
    busy_ = false;
    return 0;
}

void MapDialog::Paint(HDC dc) {
    {
        // The brush and pen are declared before the two selections and so are destroyed after
        // them: a GDI object must not be deleted while it is selected into a DC.
        wincore::Brush sea(CreateSolidBrush(kSea));
        wincore::Pen seaPen(CreatePen(PS_SOLID, 1, kSea));
        wincore::SelectedObject brush(dc, sea.Get());
        wincore::SelectedObject pen(dc, seaPen.Get());
        Rectangle(dc, map_.left, map_.top, map_.right, map_.bottom);
    }
    const MapVertex* vertices = MapOutlineVertices();
    for (int i = 0; i < kMapPolygonCount; ++i) {
        DrawLandPolygon(dc, vertices, MapOutlineSizes[i]);
        // The outlines lie end to end in one array, so each size also leads to the next polygon's
        // start.
        vertices += MapOutlineSizes[i];
    }
    SetTextIfDiffers(IDC_MAP_SITE_NAME, siteName_);
    ShowPickedPosition();
    DrawGrid(dc);
    // A sunken two-pixel frame just outside the map.
    constexpr COLORREF kShadow = RGB(128, 128, 128);
    constexpr COLORREF kLight = RGB(255, 255, 255);
    // The order decides the corners: the light right and bottom bars come last and cover the ends
    // of the dark ones at the top right and bottom left.
    FillSolid(dc, map_.left - 2, map_.top - 2, map_.left, map_.bottom + 2, kShadow);
    FillSolid(dc, map_.left - 2, map_.top - 2, map_.right + 2, map_.top, kShadow);
    FillSolid(dc, map_.right, map_.top - 2, map_.right + 2, map_.bottom + 2, kLight);
    FillSolid(dc, map_.left - 2, map_.bottom, map_.right + 2, map_.bottom + 2, kLight);
}

void MapDialog::DrawLandPolygon(HDC dc, const MapVertex* vertices, int count) {
    if (count <= 0) return;  // the table holds no empty polygon
    POINT points[64];
    if (count > static_cast<int>(sizeof points / sizeof points[0])) count = sizeof points / sizeof points[0];
    for (int i = 0; i < count; ++i) {
        points[i].x = LonToX(map_, vertices[i].longitude);
        points[i].y = LatToY(map_, vertices[i].latitude);
    }
    // An outline of one point, or of two on the same pixel, encloses no area and its region would
    // fill nothing, so it is shown as a single land pixel.
    if (count == 1 || (count == 2 && points[0].x == points[1].x && points[0].y == points[1].y)) {
        SetPixel(dc, points[0].x, points[0].y, kLand);
        return;
    }
    wincore::Region region(CreatePolygonRgn(points, count, ALTERNATE));
    if (region) FillRgn(dc, region.Get(), landBrush_.Get());
    wincore::SelectedObject pen(dc, nullPen_.Get());
    Polyline(dc, points, count);
}

void MapDialog::DrawGrid(HDC dc) {
    wincore::SelectedObject pen(dc, gridPen_.Get());
    // In opaque mode the gaps of the dotted pen and the boxes behind the labels would be filled
    // with the background colour, hiding the map.
    int previousMode = SetBkMode(dc, TRANSPARENT);
    UINT previousAlign = GetTextAlign(dc);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    int width = map_.Width();
    int height = map_.Height();
    int equator = map_.top + height / 2;
    int meridian = map_.left + width / 2;
    char text[32];

    Line(dc, map_.left, equator, map_.left + width, equator);
    // Puts the baseline half a digit's height below the equator, which centres the label on the
    // line: ascent 13 with internal leading 3 gives 5 pixels.
    int labelY = equator + (metrics.tmAscent - metrics.tmInternalLeading) / 2;
    SetTextAlign(dc, TA_BASELINE | TA_RIGHT);
    std::snprintf(text, sizeof text, "180 %c ", Letter(2));
    TextOutA(dc, map_.left, labelY, text, static_cast<int>(std::strlen(text)));
    SetTextAlign(dc, TA_BASELINE);
    std::snprintf(text, sizeof text, " 180 %c", Letter(3));
    TextOutA(dc, map_.left + width, labelY, text, static_cast<int>(std::strlen(text)));

    Line(dc, meridian, map_.top, meridian, map_.top + height);
    SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
    std::snprintf(text, sizeof text, "90 %c", Letter(0));
    TextOutA(dc, meridian, map_.top, text, static_cast<int>(std::strlen(text)));
    SetTextAlign(dc, TA_TOP | TA_CENTER);
    std::snprintf(text, sizeof text, "90 %c", Letter(1));
    TextOutA(dc, meridian, map_.top + height, text, static_cast<int>(std::strlen(text)));

    // Latitudes -45 and 45, longitudes 90 and -90.
    Line(dc, map_.left, equator + height / 4, map_.left + width, equator + height / 4);
    Line(dc, map_.left, equator - height / 4, map_.left + width, equator - height / 4);
    Line(dc, meridian + width / 4, map_.top, meridian + width / 4, map_.top + height);
    Line(dc, meridian - width / 4, map_.top, meridian - width / 4, map_.top + height);

    SetTextAlign(dc, previousAlign);
    SetBkMode(dc, previousMode);
}

void MapDialog::DrawMarkerShape(HDC dc, int x, int y, int shape) {
    if (shape > 0) {
        Line(dc, x - 4, y, x + 4, y);
        Line(dc, x, y - 4, x, y + 4);
    } else {
        Line(dc, x - 3, y - 3, x + 3, y + 3);
        Line(dc, x - 3, y + 3, x + 3, y - 3);
    }
}

// Every half second the marker alternates between an upright cross (arm 4
// pixels) and a diagonal one (arm 3), drawn and erased in NOT-XOR.
LRESULT MapDialog::EvTimer(WPARAM, LPARAM) {
    if (busy_) return 0;
    int x = LonToX(map_, longitude_);
    int y = LatToY(map_, latitude_);
    if (!markerDrawn_) {
        // Whatever is left of an old marker is painted over first.
        RECT old = {lastDrawn_.x - 5, lastDrawn_.y - 5, lastDrawn_.x + 5, lastDrawn_.y + 5};
        InvalidateRect(Handle(), &old, TRUE);
        // Runs EvPaint at once. Left in the queue, the repaint would come after the drawing below
        // and could wipe part of the new marker.
        UpdateWindow(Handle());
    }
    wincore::WindowContext window(Handle());
    HDC dc = window.Dc();
    // Drawing the same shape twice at the same place in this mode restores the pixels, so no
    // background is saved. Shape, place and pen must therefore match the first drawing exactly.
    int previousRop = SetROP2(dc, R2_NOTXORPEN);
    {
        wincore::SelectedObject pen(dc, markerPen_.Get());
        if (!markerDrawn_) {
            nextShape_ = 1;
            DrawMarkerShape(dc, x, y, nextShape_);
            markerDrawn_ = true;
        } else {
            // nextShape_ still holds the shape on screen here, and lastDrawn_ its place; the sign
            // flips only after the erasing. If a pick was made since the last tick, the old cross
            // vanishes at the old place and the other shape appears at the new one.
            DrawMarkerShape(dc, lastDrawn_.x, lastDrawn_.y, nextShape_);
            nextShape_ = -nextShape_;
            DrawMarkerShape(dc, x, y, nextShape_);
        }
    }
    SetROP2(dc, previousRop);
    lastDrawn_ = {x, y};
    return 0;
}

LRESULT MapDialog::EvLButtonDown(WPARAM, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    if (!map_.Contains(x, y)) return 0;
    busy_ = true;
    // On a map 360 wide and 200 high centred at (200, 120), a click at (290, 70) gives longitude
    // 90 and latitude 45. The marker is not moved here; the next timer tick that draws takes it
    // there.
    PointToLatLon(map_, x, y, &latitude_, &longitude_);
    ShowPickedPosition();
    busy_ = false;
    return 0;
}

LRESULT MapDialog::EvMouseMove(WPARAM, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    if (map_.Contains(x, y)) {
        double latitude = 0.0, longitude = 0.0;
        PointToLatLon(map_, x, y, &latitude, &longitude);
        SetTextIfDiffers(IDC_MAP_MOUSE_LAT, LatText(latitude));
        SetTextIfDiffers(IDC_MAP_MOUSE_LON, LonText(longitude));
    } else {
        SetTextIfDiffers(IDC_MAP_MOUSE_LAT, kBlankReadout);
        SetTextIfDiffers(IDC_MAP_MOUSE_LON, kBlankReadout);
    }
    return 0;
}

void MapDialog::ShowPickedPosition() {
    SetTextIfDiffers(IDC_MAP_PICKED_LAT, LatText(latitude_));
    SetTextIfDiffers(IDC_MAP_PICKED_LON, LonText(longitude_));
}

void MapDialog::SetTextIfDiffers(int id, const std::string& text) {
    char shown[128] = {};
    // Writing only on a change spares the control a repaint on every mouse move and every paint of
    // the map.
    GetDlgItemTextA(Handle(), id, shown, sizeof shown);
    if (lstrcmpiA(shown, text.c_str()) != 0) SetDlgItemTextA(Handle(), id, text.c_str());
}

}  // namespace vezlo
