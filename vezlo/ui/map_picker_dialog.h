#pragma once
// MapDialog, "Site location on the map": a small world map with the site's
// position marked by a blinking cross, a readout of the position under the
// mouse, and a new position picked by a left click. OK writes the picked
// latitude and longitude back into the caller's two values; Cancel leaves
// them as they were.
//
//   double lat = site.latitude, lon = site.longitude;  // degrees, N and E positive
//   MapDialog map(parent, site.name, &lat, &lon);
//   if (map.Execute() == IDOK) { ... lat and lon hold the picked position ... }
#include <windows.h>

#include <string>

#include "gdi_objects.h"
#include "map_projection.h"
#include "owl_dialog.h"

namespace vezlo {

class MapDialog : public owl::TDialog {
public:
    // siteName: shown in the dialog (at most 20 characters); latitude and
    // longitude: the caller's values in degrees, read now and written by OK
    // only.
    MapDialog(HWND parent, const char* siteName, double* latitude, double* longitude);

    // The picked position (degrees).
    double PickedLatitude() const { return latitude_; }
    double PickedLongitude() const { return longitude_; }
    // Where the map lies in the client area (valid once the window is set up).
    const MapRect& Map() const { return map_; }

    // The readout texts: text 2035 with N or S (latitude), E or W (longitude).
    static std::string LatText(double latitude);
    static std::string LonText(double longitude);

    static const owl::TResponseTableBase& Table();

protected:
    void SetupWindow() override;
    void CleanupWindow() override;
    void CmOk() override;
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }

private:
    void Paint(HDC dc);
    void DrawLandPolygon(HDC dc, const struct MapVertex* vertices, int count);
    void DrawGrid(HDC dc);
    void DrawMarkerShape(HDC dc, int x, int y, int shape);
    void ShowPickedPosition();
    void SetTextIfDiffers(int id, const std::string& text);
    void CmHelp();
    LRESULT EvPaint(WPARAM, LPARAM);
    LRESULT EvTimer(WPARAM, LPARAM);
    LRESULT EvLButtonDown(WPARAM, LPARAM);
    LRESULT EvMouseMove(WPARAM, LPARAM);

    double* callerLatitude_;
    double* callerLongitude_;
    double latitude_;
    double longitude_;
    std::string siteName_;
    MapRect map_;

    bool markerDrawn_ = false;
    int nextShape_ = 1;            // +1 upright cross, -1 diagonal cross
    POINT lastDrawn_ = {-1, -1};   // where the marker was last drawn
    bool busy_ = false;            // a paint or a pick is being handled

    wincore::Pen nullPen_;
    wincore::Brush landBrush_;
    wincore::Pen markerPen_;
    wincore::Pen gridPen_;
};

}  // namespace vezlo
