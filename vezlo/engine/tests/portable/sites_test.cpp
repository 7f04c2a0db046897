/*
 * Checks the sky geometry of a site and its binary form. Directions and outline vertices are given
 * as elevation, azimuth; Obstruction projects them onto an integer grid and PolygonContains
 * decides by scan lines whether a point is covered, and IsBlocked asks this of a site's outlines.
 * The remaining tests cover the flags returned by Compare, the cutting of long texts, and Write,
 * Read and DecodeRecord on a fixed record followed by the outlines.
 */
#include "site_info.h"

#include "planner_test_host.h"
#include "sky_outline.h"
#include "polygon_hit_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using namespace vezlo;

namespace {

// Triangle (0, 0), (0, 90), (60, 45): projected (0, -100), (99, 0), (23, -23).
Obstruction Triangle() { return Outline({{0, 0}, {0, 90}, {60, 45}}); }

TEST(Obstruction, TriangleHidesExactlyTheDirectionsInside) {
    Obstruction triangle = Triangle();
    // The distance from the centre is 100 * (90 - elevation) / 90: here 44.4, and at azimuth 45
    // both coordinates are 31.4, cut to 31.
    EXPECT_EQ(1, triangle.Contains({50, 45}));   // projected (31, -31)
    // Edges are straight in the projection. The base passes near (50, -50), so this point lies
    // outside although it is above the horizon and between the base's azimuths.
    EXPECT_EQ(0, triangle.Contains({20, 45}));   // projected (54, -54)
    EXPECT_EQ(0, triangle.Contains({20, 200}));
    EXPECT_EQ(0, triangle.Contains({90, 0}));    // the zenith, outside the box
}

TEST(Obstruction, OutlinesWithFewerThanTwoVerticesHideNothing) {
    // Even a direction equal to the single vertex is not hidden.
    EXPECT_EQ(0, Outline({}).Contains({45, 45}));
    EXPECT_EQ(0, Outline({{45, 45}}).Contains({45, 45}));
}

TEST(Obstruction, ValuesThatAreNotNumbersHideNothingAndDoNotFail) {
    // These cannot be converted to grid integers: NaN and values beyond the integer range make
    // that conversion undefined in C++, so they need a check first.
    Obstruction odd = Outline({{-1e308, 0}, {std::nan(""), 90}, {1e308, 400}});
    EXPECT_EQ(0, odd.Contains({std::nan(""), std::nan("")}));
    EXPECT_EQ(0, Triangle().Contains({-1e308, 1e308}));
}

// Every grid cell of a 5 by 5 square from (0, 0) to (5, 5): the left and top
// sides belong to the region, the right and bottom ones do not, as with the
// platform's polygon regions.
TEST(PolygonHitTest, SquareCoversItsCellsOnly) {
    const GridPoint square[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    // Goes one cell beyond the square on each side, so that both kinds of border are tested.
    for (int y = -1; y <= 6; ++y) {
        for (int x = -1; x <= 6; ++x) {
            bool inside = x >= 0 && x < 5 && y >= 0 && y < 5;
            EXPECT_EQ(inside, PolygonContains(square, 4, {x, y})) << x << "," << y;
        }
    }
}

// Triangle (0, 0), (4, 0), (0, 4): on scan line y the span runs from x = 0
// up to the slanted edge at 4 - y, which is left out; in the mirrored
// triangle the span begins on the slanted edge, which belongs to it.
TEST(PolygonHitTest, SpansIncludeTheirLeftCrossingOnly) {
    const GridPoint triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    const GridPoint mirrored[] = {{4, 0}, {4, 4}, {0, 4}};
    for (int y = -1; y <= 4; ++y) {
        for (int x = -1; x <= 4; ++x) {
            bool rows = y >= 0 && y < 4;
            EXPECT_EQ(rows && x >= 0 && x + y < 4, PolygonContains(triangle, 3, {x, y})) << x << "," << y;
            EXPECT_EQ(rows && x + y >= 4 && x < 4, PolygonContains(mirrored, 3, {x, y})) << x << "," << y;
        }
    }
}

TEST(PolygonHitTest, EvenOddRuleLeavesTheOverlapOfASelfCrossingOutlineOut) {
    // A five-pointed star drawn in one stroke: its centre is crossed twice.
    const GridPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {20, 90}};
    EXPECT_FALSE(PolygonContains(star, 5, {50, 50}));
    EXPECT_TRUE(PolygonContains(star, 5, {50, 20}));
    // Two points enclose no area, whatever the array holds after them.
    EXPECT_FALSE(PolygonContains(star, 2, {50, 20}));
}

TEST(SiteInfo, SiteWithoutOutlinesBlocksNothing) {
    SiteInfo site;
    EXPECT_EQ(-1, site.IsBlocked({10, 10}));
    site.obstructions.Append(Outline({{0, 200}, {0, 250}, {40, 225}}));
    site.obstructions.Append(Triangle());
    // The triangle is the second outline, yet the result is 0: it says that something blocks, not
    // which outline. -1 means that nothing does.
    EXPECT_EQ(0, site.IsBlocked({50, 45}));
    EXPECT_EQ(-1, site.IsBlocked({20, 45}));
}

TEST(SiteInfo, CompareGivesTheChangeFlags) {
    PlannerTestHost host;
    SiteInfo base(48.1, 11.6, 520.0, "Munich", "roof", 1.0f);
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so each case can carry its
        // own change.
        void (*change)(SiteInfo&);
        int flags;
    } cases[] = {
        {"identical", [](SiteInfo&) {}, 0},
        {"altitude", [](SiteInfo& s) { s.altitude = 521.0; }, 0x20},
        {"latitude", [](SiteInfo& s) { s.latitude = 48.2; }, 0x20},
        {"offset", [](SiteInfo& s) { s.timeOffset = 2.0f; }, 0x40},
        {"name only", [](SiteInfo& s) { s.name[0] = 'm'; }, 0},
        {"one outline", [](SiteInfo& s) { s.obstructions.Append(Triangle()); }, 0x08},
        {"position and offset", [](SiteInfo& s) { s.longitude = 0; s.timeOffset = 0; }, 0x60},
    };
    for (const Case& c : cases) {
        SiteInfo changed(base);
        c.change(changed);
        EXPECT_EQ(c.flags, changed.Compare(base)) << c.what;
        // The result must not depend on which site is asked.
        EXPECT_EQ(c.flags, base.Compare(changed)) << c.what;
    }
    SiteInfo one(base), other(base);
    // Both sites have one outline of three vertices, differing in one azimuth, 45 against 46, so
    // comparing counts would miss it.
    one.obstructions.Append(Triangle());
    other.obstructions.Append(Outline({{0, 0}, {0, 90}, {60, 46}}));
    EXPECT_EQ(0x08, one.Compare(other));
}

TEST(SiteInfo, SetCutsNameAndDescriptionAndDefaultsUseTheNewSiteText) {
    PlannerTestHost host;
    SiteInfo site(1, 2, 3, "a name of more than twenty", std::string(70, 'd').c_str(), 4.5f);
    // 20 characters are kept, the last of them a blank, and the description keeps 60.
    EXPECT_STREQ("a name of more than ", site.name);
    EXPECT_EQ(std::string(60, 'd'), site.description);
    site.SetDefaults();
    EXPECT_STREQ("new site", site.name);
    EXPECT_STREQ("", site.description);
    EXPECT_EQ(0.0, site.latitude);
    EXPECT_EQ(0.0f, site.timeOffset);
}

SiteInfo SiteWithTwoOutlines() {
    SiteInfo site(-33.5, 151.25, 42.125, "Sydney", "harbour", 10.5f);
    site.obstructions.Append(Outline({{0, 10}, {30, 20}, {0, 30}}));
    site.obstructions.Append(Outline({{0, 100}, {20, 110}, {25, 120}, {0, 130}}));
    return site;
}

TEST(SiteInfo, BinaryFormRoundTripsExactly) {
    SiteInfo site = SiteWithTwoOutlines();
    std::stringstream stream;
    ASSERT_TRUE(site.Write(stream));
    std::string bytes = stream.str();
    // A record of 110 bytes, a 2-byte outline count, then for each outline a 2-byte vertex count
    // and 16 bytes per vertex: 228 bytes in all.
    ASSERT_EQ(110u + 2 + (2 + 48) + (2 + 64), bytes.size());
    EXPECT_EQ("Sydney", bytes.substr(0, 6));
    EXPECT_EQ('\0', bytes[6]);
    // The name field takes 21 bytes, 20 characters and the terminator, so the description starts
    // at 21.
    EXPECT_EQ("harbour", bytes.substr(21, 7));
    EXPECT_EQ(2, bytes[110]);   // outline count, little-endian
    EXPECT_EQ(3, bytes[112]);   // vertices of the first outline
    SiteInfo back;
    ASSERT_TRUE(back.Read(stream));
    EXPECT_EQ(0, back.Compare(site));
    EXPECT_STREQ("Sydney", back.name);
    EXPECT_STREQ("harbour", back.description);
}

TEST(SiteInfo, ReadFailsWhenTheStreamEndsInsideAnOutline) {
    std::stringstream full;
    SiteWithTwoOutlines().Write(full);
    std::string bytes = full.str();
    // The cuts fall inside the last vertex, before it, inside the first vertex, inside the outline
    // count and inside the fixed record.
    for (size_t cut : {bytes.size() - 1, bytes.size() - 16, size_t{120}, size_t{111}, size_t{109}}) {
        std::stringstream cutStream(bytes.substr(0, cut));
        SiteInfo site;
        EXPECT_FALSE(site.Read(cutStream)) << cut;
    }
}

TEST(SiteInfo, RecordFieldsWithoutTerminatorAreTerminated) {
    unsigned char record[kSiteRecordSize];
    // No byte is zero, so the terminators found below must come from DecodeRecord, not from the
    // data.
    for (unsigned char& b : record) b = 'z';
    SiteInfo site;
    site.DecodeRecord(record);
    EXPECT_EQ(20u, std::string(site.name).size());
    EXPECT_EQ(60u, std::string(site.description).size());
}

}  // namespace
