/*
 * Converts between sky directions and pixels, and draws and completes obstruction outlines. The
 * drawing routines place vertices with PolarToPixel and expect the DC origin at the circle's
 * centre, while PixelToPolar goes the other way from client points. CloseOutline works on the
 * degrees themselves and needs the radius just to judge what is near the horizon.
 */
#include "polar_plot.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "gdi_objects.h"
#include "site_info.h"

namespace vezlo {
namespace {
constexpr double kPi = 3.14159265358979323846;
// The editor's conversion takes pi as 3.1416: 180 / 3.1416 and 2 * 3.1416.
constexpr double kEditorDegreesPerRadian = 57.29564553093965;
constexpr double kEditorFullTurn = 6.2832;
// Keeps a projected coordinate of a vertex read from a file (which may be
// any number) within the range GDI takes.
constexpr double kCoordinateLimit = 1e7;

int Truncated(double value) {
    // Infinities and NaN have no integer value and become 0. The limits apply before the cast,
    // which is undefined for values outside the int range.
    if (!std::isfinite(value)) return 0;
    if (value > kCoordinateLimit) value = kCoordinateLimit;
    if (value < -kCoordinateLimit) value = -kCoordinateLimit;
    return static_cast<int>(value);
}

double WrapDegrees(double azimuth) {
    while (azimuth < 0.0) azimuth += 360.0;
    while (azimuth >= 360.0) azimuth -= 360.0;
    return azimuth;
}
}  // namespace

POINT PolarToPixel(double elevation, double azimuth, int radius, bool yUp) {
    // At elevation 30, azimuth 90 and radius 100, r is about 66.7 and the point becomes (66, 0).
    double r = (1.0 - elevation * kPi / 180.0 * 2.0 / kPi) * radius;
    double a = azimuth * kPi / 180.0;
    int y = Truncated(std::cos(a) * r);
    return POINT{Truncated(std::sin(a) * r), yUp ? y : -y};
}

point<double> PolarCircle::PixelToPolar(POINT p) const {
    double dx = p.x - cx;
    double dy = cy - p.y;
    double d = std::sqrt(dx * dx + dy * dy);
    // Outside the circle the elevation turns negative. With centre (100, 100) and radius 50, the
    // point (75, 100) gives elevation 45 and an azimuth just over 270.
    double elevation = (1.0 - d * (1.0 / radius)) * 90.0;
    double g = std::atan2(dx, dy);  // 0 at the centre itself
    double azimuth = g >= 0.0 ? g * kEditorDegreesPerRadian : (g + kEditorFullTurn) * kEditorDegreesPerRadian;
    return point<double>(elevation, azimuth);
}

bool PolarCircle::InCircle(POINT p) const {
    long long dx = p.x - cx;
    long long dy = p.y - cy;
    // Comparing squares in 64 bits avoids both overflow and a rounded root.
    return dx * dx + dy * dy <= static_cast<long long>(radius) * radius;
}

void DrawObstruction(HDC dc, const Obstruction& outline, int radius, bool yUp) {
    if (outline.Count() == 0) return;
    std::vector<POINT> points;
    points.reserve(outline.Count());
    for (const Node<point<double>>* node = outline.HeadNode(); node; node = node->next)
        points.push_back(PolarToPixel(node->element.elevation, node->element.azimuth, radius, yUp));
    // Polygon joins the last point to the first, so an outline need not be closed to be filled.
    Polygon(dc, points.data(), static_cast<int>(points.size()));
}

void DrawSiteObstructions(HDC dc, const SiteInfo& site, int radius) {
    // Locals are destroyed in reverse order, so the DC gets its old pen and brush back before
    // these are deleted. Keep the selections declared last.
    wincore::Pen pen(CreatePen(PS_SOLID, 1, kObstructionRed));
    wincore::Brush hatch(CreateHatchBrush(HS_DIAGCROSS, kObstructionRed));
    wincore::SelectedObject selectedPen(dc, pen.Get());
    wincore::SelectedObject selectedBrush(dc, hatch.Get());
    for (const Node<Obstruction>* node = site.obstructions.HeadNode(); node; node = node->next)
        DrawObstruction(dc, node->element, radius, true);
}

void CloseOutline(Obstruction& outline, int radius) {
    if (outline.Count() < 2) return;
    point<double> first = *outline.At(0);
    point<double> last = *outline.At(outline.Count() - 1);
    if (first.elevation == last.elevation && first.azimuth == last.azimuth) return;
    // One pixel spans 90 / radius degrees, so this allows a pixel and a degree: 1.9 at radius 100.
    double nearHorizon = 90.0 / radius + 1.0;
    if (first.elevation <= nearHorizon && last.elevation <= nearHorizon) {
        // From last 350 to first 10, direct is 340, so the way leads through north with o = 20.
        // That makes 11 steps of 1.82 degrees and adds 10 vertices, from 351.8 through 0.9 to 8.2.
        double direct = std::fabs(first.azimuth - last.azimuth);
        bool throughNorth = 360.0 - direct < direct;
        double o = throughNorth ? 360.0 - direct : direct;
        int count = static_cast<int>(o / 2.0 + 1.0);
        double step = o / count;
        // The short way from the last azimuth to the first decreases it.
        if ((last.azimuth >= first.azimuth) != throughNorth) step = -step;
        for (int i = 1; i < count; ++i) outline.Append(point<double>(0.0, WrapDegrees(last.azimuth + i * step)));
    }
    outline.Append(first);
}

UINT LabelAlign(int a) {
    // The tests run upwards, so each needs just its upper limit.
    if (a == 0) return TA_BOTTOM | TA_CENTER;
    if (a <= 75) return TA_BOTTOM | TA_LEFT;
    if (a <= 90) return TA_BASELINE | TA_LEFT;
    if (a <= 170) return TA_TOP | TA_LEFT;
    if (a <= 180) return TA_TOP | TA_CENTER;
    if (a <= 260) return TA_TOP | TA_RIGHT;
    if (a <= 270) return TA_BASELINE | TA_RIGHT;
    return TA_BOTTOM | TA_RIGHT;
}

}  // namespace vezlo
