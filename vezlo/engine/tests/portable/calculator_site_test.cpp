// Compute for a SiteInfo end to end: the site's position and offset reach
// the computation and its outlines hide satellites.
#include "calculator.h"

#include "almanac_file_builder.h"
#include "planner_test_host.h"
#include "site_info.h"
#include "sky_outline.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vezlo;

namespace {

constexpr double kDegreesPerRad = 180.0 / 3.14159265358979323846;

class CalculatorSite : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadSpreadConstellation(calc, dir.Path("alm00.185")));
        calc.cutOff = static_cast<float>(10.0 / kDegreesPerRad);
        host.SetInterval(0, 0, 24, 0, 3, 7, 2000);  // 3 July 2000, the whole day
    }

    // A satellite index and epoch well above the cut-off, found in the
    // results of the last computation.
    bool FindHighSatellite(int& satellite, int& epoch) {
        for (int i = 0; i < calc.epochCount; ++i) {
            for (int s = 0; s < kSatelliteCount; ++s) {
                const TrackPoint& p = calc.track[s][i];
                double elevation = p.elevation * kDegreesPerRad;
                if (p.visible == 1 && elevation > 30 && elevation < 70) {
                    satellite = s;
                    epoch = i;
                    return true;
                }
            }
        }
        return false;
    }

    ScratchDir dir;
    PlannerTestHost host;
    Calculator calc;
};

TEST_F(CalculatorSite, ComputeUsesTheSiteAndStoresIt) {
    SiteInfo site(48.1, 11.6, 520.0, "Munich", "", 2.0f);
    ASSERT_EQ(1, calc.Compute(&site, kRecomputePositions));
    EXPECT_EQ(&site, calc.site);

    // The same site through ComputeForSite gives the same results.
    Calculator reference;
    ASSERT_TRUE(LoadSpreadConstellation(reference, dir.Path("alm00.185")));
    reference.cutOff = calc.cutOff;
    ComputeSite plain;
    plain.latitude = 48.1;
    plain.longitude = 11.6;
    plain.altitude = 520.0;
    plain.timeOffset = 2.0f;
    ASSERT_EQ(1, reference.ComputeForSite(plain, kRecomputePositions));
    for (int s = 0; s < kSatelliteCount; ++s) {
        for (int i = 0; i < calc.epochCount; ++i) {
            ASSERT_EQ(reference.track[s][i].elevation, calc.track[s][i].elevation) << s << " " << i;
            ASSERT_EQ(reference.track[s][i].visible, calc.track[s][i].visible) << s << " " << i;
        }
    }
    for (int i = 0; i < calc.epochCount; ++i) ASSERT_EQ(reference.svCount[i], calc.svCount[i]) << i;
}

TEST_F(CalculatorSite, AnOutlineAroundASatelliteHidesIt) {
    SiteInfo site(48.1, 11.6, 520.0, "Munich", "", 2.0f);
    ASSERT_EQ(1, calc.Compute(&site, kRecomputePositions));
    int s = 0, epoch = 0;
    ASSERT_TRUE(FindHighSatellite(s, epoch));
    int countBefore = calc.svCount[epoch];
    double elevation = calc.track[s][epoch].elevation * kDegreesPerRad;
    double azimuth = calc.track[s][epoch].azimuth * kDegreesPerRad;

    // A small box on the sky around that direction.
    site.obstructions.Append(Outline({{elevation - 5, azimuth - 8},
                                      {elevation - 5, azimuth + 8},
                                      {elevation + 5, azimuth + 8},
                                      {elevation + 5, azimuth - 8}}));
    ASSERT_EQ(0, site.IsBlocked(point<double>(elevation, azimuth)));

    ASSERT_EQ(1, calc.Compute(&site, kRecomputeVisibility));
    EXPECT_EQ(0, calc.track[s][epoch].visible);
    EXPECT_EQ(countBefore - 1, calc.svCount[epoch]);
    EXPECT_EQ(0, calc.IsVisible(calc.track[s][epoch].elevation, calc.track[s][epoch].azimuth));

    // With the obstruction switch off the outline hides nothing.
    calc.useObstructions = 0;
    ASSERT_EQ(1, calc.Compute(&site, kRecomputeVisibility));
    EXPECT_EQ(1, calc.track[s][epoch].visible);
    EXPECT_EQ(countBefore, calc.svCount[epoch]);
}

TEST_F(CalculatorSite, NoSiteOrNoAlmanacComputesNothing) {
    EXPECT_EQ(0, calc.Compute(nullptr, kRecomputePositions));
    EXPECT_EQ(nullptr, calc.site);
    Calculator empty;
    empty.LoadAlmanac(dir.Path("missing").c_str());
    SiteInfo site;
    EXPECT_EQ(0, empty.Compute(&site, kRecomputePositions));
}

// A site that cannot be computed (position not a number) still replaces
// the one IsVisible tests against, so a deleted earlier site is never used.
TEST_F(CalculatorSite, RefusedSiteStillBecomesTheSiteOfIsVisible) {
    SiteInfo* first = new SiteInfo(48.1, 11.6, 520.0, "first", "", 0.0f);
    first->obstructions.Append(Outline({{0, 0}, {0, 120}, {89, 240}}));
    ASSERT_EQ(1, calc.Compute(first, kRecomputePositions));
    delete first;
    SiteInfo broken(std::nan(""), 0, 0, "broken", "", 0.0f);
    broken.obstructions.Append(Outline({{0, 0}, {0, 90}, {60, 45}}));
    EXPECT_EQ(0, calc.Compute(&broken, kRecomputeVisibility));
    EXPECT_EQ(&broken, calc.site);
    const float rad = static_cast<float>(1.0 / kDegreesPerRad);
    EXPECT_EQ(0, calc.IsVisible(50 * rad, 45 * rad));
    EXPECT_EQ(1, calc.IsVisible(20 * rad, 45 * rad));
}

}  // namespace
