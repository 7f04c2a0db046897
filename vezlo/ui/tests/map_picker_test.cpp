// The map picker: its geometry, its outlines and the real dialog driven by
// mouse messages.
#include <gtest/gtest.h>

#include <windowsx.h>

#include "map_picker_dialog.h"
#include "map_projection.h"
#include "modal_driver.h"
#include "planner_fixture.h"
#include "vezlo_ids.h"
#include "world_outlines.h"

using namespace vezlo;

namespace {

// Fixed field widths pad small numbers with blanks, which is why the expected texts below hold
// gaps such as 0 seconds and 0 hundredths after a blank.
constexpr char kFormat[] = "%3d\xb0%2d'%2d\".%2d %s";

TEST(MapProjection, NineToFiveCentredWithTheEdgesAtTheWorldsEdges) {
    MapRect fitted = MapRectForClient(RECT{0, 0, 500, 400}, 6, 14);
    // Losing part of a pixel changes the height product by less than 9 and the width product by
    // less than 5, so 9 covers a cut on either side.
    EXPECT_NEAR(fitted.Width() * 5, fitted.Height() * 9, 9);  // 9:5 up to the truncation
    EXPECT_EQ((fitted.left + fitted.right) / 2, fitted.x0);
    // An even width and height: the top left pixel is latitude 90, longitude -180.
    MapRect map;
    // The map is 360 x 200 pixels: one degree of longitude or 0.9 degrees of latitude per pixel.
    // The centre lies 180 pixels from the left and 100 from the top, so both edges convert without
    // rounding.
    map.left = 10, map.top = 20, map.right = 370, map.bottom = 220;
    map.x0 = 190, map.y0 = 120;
    EXPECT_EQ(map.x0, LonToX(map, 0.0));
    EXPECT_EQ(map.y0, LatToY(map, 0.0));
    double latitude = 0.0, longitude = 0.0;
    PointToLatLon(map, map.left, map.top, &latitude, &longitude);
    EXPECT_DOUBLE_EQ(90.0, latitude);
    EXPECT_DOUBLE_EQ(-180.0, longitude);
    PointToLatLon(map, map.x0, map.y0, &latitude, &longitude);
    EXPECT_DOUBLE_EQ(0.0, latitude);
    EXPECT_DOUBLE_EQ(0.0, longitude);
    // The right and bottom edges lie outside the pickable area.
    EXPECT_TRUE(map.Contains(map.left, map.top));
    // The rectangle is half open: x = 370 would be longitude 180, the same meridian as the left
    // edge.
    EXPECT_FALSE(map.Contains(map.right, map.top));
    EXPECT_FALSE(map.Contains(map.left, map.bottom));
    // A wide area is cut in width, a tall one in height.
    MapRect wide = MapRectForClient(RECT{0, 0, 1000, 300}, 6, 14);
    // Here the height is the limit, and the width follows from it as 9/5, truncated.
    EXPECT_EQ(static_cast<int>(wide.Height() * 1.8), wide.Width());
    EXPECT_GT(wide.left, 42);
}

TEST(MapProjection, ReadoutTexts) {
    // The literal is split after the degree sign because a hex escape would otherwise take the
    // digits 48 as part of itself.
    EXPECT_EQ(" 33\xb0" "48' 0\". 0 S", DmsText(kFormat, -33.8, 'N', 'S'));
    EXPECT_EQ("151\xb0" "12' 0\". 0 E", DmsText(kFormat, 151.2, 'E', 'W'));
    EXPECT_EQ("  0\xb0 0' 0\". 0 N", DmsText(kFormat, 0.0, 'N', 'S'));
    // The fraction is 1.4999976 seconds, so the expected 1.50 shows that hundredths are rounded,
    // not cut.
    EXPECT_EQ(" 10\xb0 0' 1\".50 W", DmsText(kFormat, -10.000416666, 'E', 'W'));
}

TEST(WorldOutlines, SizesAndTellingRows) {
    int total = 0;
    // The polygons lie end to end in one vertex array, so the sizes must add up to its length or
    // the walk below would leave it.
    for (int size : MapOutlineSizes) total += size;
    EXPECT_EQ(kMapVertexCount, total);
    const MapVertex* v = MapOutlineVertices();
    EXPECT_EQ(21, v[0].latitude);
    EXPECT_EQ(-18, v[0].longitude);
    EXPECT_EQ(37, v[3].latitude);
    EXPECT_EQ(12, v[3].longitude);
    EXPECT_EQ(21, v[29].latitude);
    EXPECT_EQ(-18, v[29].longitude);
    int start = 0;
    for (int i = 0; i < kMapPolygonCount; ++i) {
        const MapVertex* p = v + start;
        for (int k = 0; k < MapOutlineSizes[i]; ++k) {
            EXPECT_LE(std::abs(p[k].latitude), 90);
            EXPECT_LE(std::abs(p[k].longitude), 180);
        }
        // The last vertex repeats the first, so an outline closes without an extra line.
        EXPECT_EQ(p[0].latitude, p[MapOutlineSizes[i] - 1].latitude) << "polygon " << i + 1 << " is closed";
        EXPECT_EQ(p[0].longitude, p[MapOutlineSizes[i] - 1].longitude) << "polygon " << i + 1 << " is closed";
        // The index counts from 0 while the messages count from 1: index 6 is polygon 7. These
        // spot checks would notice a polygon that has slipped in the order.
        if (i == 6) {
            EXPECT_EQ(-85, p[0].latitude);  // Antarctica
        } else if (i == 15) {
            EXPECT_EQ(-180, p[0].longitude);
        } else if (i == 22) {
            EXPECT_EQ(53, p[1].latitude);  // an island of one pixel
        }
        start += MapOutlineSizes[i];
    }
}

class MapPicker : public ::testing::Test {
protected:
    // Runs the real dialog modally, with drive acting on it while Execute is still waiting, and
    // returns the dialog's result. The dialog gets pointers to the fixture's position, so a test
    // can compare that position after the dialog has ended.
    INT_PTR Run(const std::function<void(HWND, MapDialog&)>& drive) {
        MapDialog map(planner.frame, "Harbour quay", &latitude, &longitude);
        return DriveModal("Site location on the map", [&] { return map.Execute(); },
                          [&](HWND dialog) { drive(dialog, map); });
    }
    static void Mouse(HWND dialog, UINT message, int x, int y) {
        // SendMessageA returns only once the dialog has handled the message, so a test can read
        // the texts at once without pumping. The coordinates are client pixels.
        SendMessageA(dialog, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    }
    PlannerApp planner;
    double latitude = -33.8;
    double longitude = 151.2;
};

TEST_F(MapPicker, ShowsThePositionAndPicksWithTheMouse) {
    INT_PTR result = Run([&](HWND dialog, MapDialog& map) {
        EXPECT_EQ("Harbour quay", ItemText(dialog, IDC_MAP_SITE_NAME));
        EXPECT_EQ(" 33\xb0" "48' 0\". 0 S", ItemText(dialog, IDC_MAP_PICKED_LAT));
        EXPECT_EQ("151\xb0" "12' 0\". 0 E", ItemText(dialog, IDC_MAP_PICKED_LON));
        const MapRect& r = map.Map();
        EXPECT_NEAR(r.Width() * 5, r.Height() * 9, 9);
        // Let the marker blink once, then look at the map.
        PumpFor(700);
        SaveScreenshot(dialog, "map_picker");

        // The pixel at (0, 0) reads 0 degrees; the readout blanks off the map.
        Mouse(dialog, WM_MOUSEMOVE, r.x0, r.y0);
        EXPECT_EQ("  0\xb0 0' 0\". 0 N", ItemText(dialog, IDC_MAP_MOUSE_LAT));
        EXPECT_EQ("  0\xb0 0' 0\". 0 E", ItemText(dialog, IDC_MAP_MOUSE_LON));
        Mouse(dialog, WM_MOUSEMOVE, r.right, r.y0);
        // Fifteen blanks, as many characters as a full readout in kFormat.
        EXPECT_EQ("               ", ItemText(dialog, IDC_MAP_MOUSE_LAT));
        // A click off the map picks nothing; one on it picks there.
        Mouse(dialog, WM_LBUTTONDOWN, r.left - 1, r.y0);
        // One pixel left of the map is already outside, so the starting latitude must still stand.
        EXPECT_DOUBLE_EQ(-33.8, map.PickedLatitude());
        Mouse(dialog, WM_LBUTTONDOWN, r.left, r.top);
        // The fitted map may have an odd width or height, which puts its centre half a pixel off;
        // unlike the even map above, the corner is therefore checked only to within a degree.
        EXPECT_NEAR(90.0, map.PickedLatitude(), 1.0);
        EXPECT_NEAR(-180.0, map.PickedLongitude(), 1.0);
        EXPECT_EQ(MapDialog::LatText(map.PickedLatitude()), ItemText(dialog, IDC_MAP_PICKED_LAT));
        // The last pick before OK is the one that counts. At the centre both offsets are zero, so
        // the results can be compared exactly.
        Mouse(dialog, WM_LBUTTONDOWN, r.x0, r.y0);
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_DOUBLE_EQ(0.0, latitude);
    EXPECT_DOUBLE_EQ(0.0, longitude);
}

TEST_F(MapPicker, CancelAfterPicksKeepsTheCallersPosition) {
    INT_PTR result = Run([&](HWND dialog, MapDialog& map) {
        const MapRect& r = map.Map();
        Mouse(dialog, WM_LBUTTONDOWN, r.left + 5, r.top + 5);
        Mouse(dialog, WM_LBUTTONDOWN, r.x0 + 10, r.y0 + 10);
        // Proves that the clicks did pick something; without it the checks after Cancel would also
        // pass if the mouse had no effect.
        EXPECT_NE(-33.8, map.PickedLatitude());
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    // The picks stayed in the dialog: the caller's variables still hold their starting values
    // exactly.
    EXPECT_DOUBLE_EQ(-33.8, latitude);
    EXPECT_DOUBLE_EQ(151.2, longitude);
}

}  // namespace
