// The polar projection the obstruction editor and the sky plot share, the
// closing of a finished outline along the horizon, and the editor's label
// alignment: plain functions, no window.
#include <gtest/gtest.h>

#include <cmath>

#include "polar_plot.h"
#include "sky_outline.h"

using namespace vezlo;

TEST(PolarToPixel, PlacesDirectionsOnTheCircle) {
    struct Case {
        double elevation, azimuth;
        int radius;
        bool yUp;
        long x, y;
    } cases[] = {
        {90, 0, 100, false, 0, 0},      // zenith at the centre
        {0, 0, 100, true, 0, 100},      // north up, y upwards
        {0, 0, 100, false, 0, -100},    // north up, y downwards
        {0, 90, 100, false, 100, 0},    // east right (cos 90 truncates to 0)
        {0, 180, 100, true, 0, -100},
        {0, 270, 100, true, -100, 0},
        {45, 90, 100, true, 50, 0},     // halfway up
        {30, 45, 90, false, 42, -42},   // r = 60: 42.43 truncated toward zero
        {30, 225, 90, false, -42, 42},
        {80, 135, 141, true, 11, -11},  // r = 15.67: 11.08 truncated
    };
    for (const Case& c : cases) {
        POINT p = PolarToPixel(c.elevation, c.azimuth, c.radius, c.yUp);
        EXPECT_EQ(c.x, p.x) << c.elevation << "/" << c.azimuth;
        EXPECT_EQ(c.y, p.y) << c.elevation << "/" << c.azimuth;
    }
    // A vertex read from a file may be any number: it still lands somewhere.
    POINT wild = PolarToPixel(NAN, 1e300, 100, true);
    EXPECT_EQ(0, wild.x);
}

TEST(PixelToPolar, ReadsTheEditorsCircleWithItsConstants) {
    PolarCircle circle{200, 150, 90};
    struct Case {
        POINT p;
        double elevation, azimuth;
    } cases[] = {
        {{200, 150}, 90, 0},                            // centre: el 90, az 0
        {{200, 60}, 0, 0},                              // north on the horizon
        {{290, 150}, 0, 1.5707963267948966 * 57.29564553093965},  // east: 89.9997, not 90
        {{200, 240}, 0, 3.141592653589793 * 57.29564553093965},
        {{110, 150}, 0, (-1.5707963267948966 + 6.2832) * 57.29564553093965},
        {{200, 105}, 45, 0},
    };
    for (const Case& c : cases) {
        point<double> polar = circle.PixelToPolar(c.p);
        EXPECT_NEAR(c.elevation, polar.elevation, 1e-9) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(c.azimuth, polar.azimuth, 1e-9) << c.p.x << "," << c.p.y;
    }
    EXPECT_TRUE(circle.InCircle({290, 150}));
    EXPECT_FALSE(circle.InCircle({291, 150}));
    EXPECT_TRUE(circle.InCircle({263, 213}));   // 63^2 + 63^2 = 7938 <= 8100
    EXPECT_FALSE(circle.InCircle({264, 214}));  // 8192
}

TEST(PixelToPolar, RoundTripsThroughPolarToPixelWithinAPixel) {
    PolarCircle circle{160, 120, 100};
    for (int elevation = 0; elevation <= 80; elevation += 20) {
        for (int azimuth = 0; azimuth < 360; azimuth += 30) {
            POINT offset = PolarToPixel(elevation, azimuth, circle.radius, false);
            point<double> back = circle.PixelToPolar({circle.cx + offset.x, circle.cy + offset.y});
            EXPECT_NEAR(elevation, back.elevation, 1.3) << elevation << "/" << azimuth;
            double turn = std::fabs(back.azimuth - azimuth);
            EXPECT_LT(std::fmin(turn, 360 - turn), 1.0) << elevation << "/" << azimuth;
        }
    }
}

TEST(CloseOutline, FollowsTheHorizonTheShortWay) {
    // 90 degrees apart on the horizon: count trunc(90/2 + 1) = 46, so 45
    // horizon vertices 90/46 apart, then the first again.
    Obstruction quarter = Outline({{0, 0}, {30, 45}, {0, 90}});
    CloseOutline(quarter, 100);
    auto vertices = Vertices(quarter);
    ASSERT_EQ(3u + 45 + 1, vertices.size());
    for (int i = 1; i <= 45; ++i) {
        EXPECT_EQ(0.0, vertices[2 + i].elevation);
        EXPECT_NEAR(90.0 - i * 90.0 / 46, vertices[2 + i].azimuth, 1e-9) << i;
    }
    EXPECT_EQ(0.0, vertices.back().azimuth);

    // 350 to 10 runs through north, not through 180.
    Obstruction north = Outline({{0.5, 350}, {20, 0}, {0.5, 10}});
    CloseOutline(north, 100);
    vertices = Vertices(north);
    ASSERT_EQ(3u + 10 + 1, vertices.size());  // count trunc(20/2 + 1) = 11
    for (size_t i = 3; i + 1 < vertices.size(); ++i) {
        double a = vertices[i].azimuth;
        EXPECT_TRUE(a < 10 || a > 350) << a;
    }
    EXPECT_NEAR(10 - 20.0 / 11, vertices[3].azimuth, 1e-9);
    EXPECT_NEAR(360 + 10 - 20.0 / 11 * 10, vertices[12].azimuth, 1e-9);
    EXPECT_EQ(350.0, vertices.back().azimuth);

    // And 10 to 350 the other way round, increasing through north.
    Obstruction back = Outline({{0, 10}, {20, 0}, {0, 350}});
    CloseOutline(back, 100);
    vertices = Vertices(back);
    ASSERT_EQ(14u, vertices.size());
    EXPECT_NEAR(350 + 20.0 / 11, vertices[3].azimuth, 1e-9);
    EXPECT_NEAR(20.0 / 11 * 10 - 10, vertices[12].azimuth, 1e-9);
}

TEST(CloseOutline, ClosesStraightAwayFromTheHorizonAndNotAtAll) {
    // Last point up in the sky: only the first vertex again.
    Obstruction raised = Outline({{0, 0}, {0, 90}, {30, 90}});
    CloseOutline(raised, 100);
    EXPECT_EQ(4, raised.Count());
    // Within 90/R + 1 degrees counts as the horizon: 1.9 at R = 100.
    Obstruction low = Outline({{1.8, 0}, {1.8, 10}});
    CloseOutline(low, 100);
    EXPECT_EQ(2 + 5 + 1, low.Count());
    Obstruction above = Outline({{1.8, 0}, {2.0, 10}});
    CloseOutline(above, 100);
    EXPECT_EQ(3, above.Count());
    // Already closed: nothing added.
    Obstruction closed = Outline({{0, 0}, {40, 45}, {0, 0}});
    CloseOutline(closed, 100);
    EXPECT_EQ(3, closed.Count());
    // One vertex is no outline.
    Obstruction single = Outline({{10, 10}});
    CloseOutline(single, 100);
    EXPECT_EQ(1, single.Count());
}

TEST(LabelAlign, FollowsTheAngleTable) {
    struct Case {
        int from, to;
        UINT align;
    } cases[] = {
        {0, 0, TA_BOTTOM | TA_CENTER},    {1, 75, TA_BOTTOM | TA_LEFT},    {76, 90, TA_BASELINE | TA_LEFT},
        {91, 170, TA_TOP | TA_LEFT},      {171, 180, TA_TOP | TA_CENTER},  {181, 260, TA_TOP | TA_RIGHT},
        {261, 270, TA_BASELINE | TA_RIGHT}, {271, 350, TA_BOTTOM | TA_RIGHT},
    };
    for (const Case& c : cases) {
        for (int a = c.from; a <= c.to; ++a) EXPECT_EQ(c.align, LabelAlign(a)) << a;
    }
}
