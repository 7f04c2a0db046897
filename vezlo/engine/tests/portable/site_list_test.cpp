/*
 * Checks loading, converting and saving site lists in both file layouts, and the text form in
 * which a site is edited. Byte images come from CurrentFile for the current layout and from
 * OldSiteListBuilder for the older one. They are written to a scratch directory, classified by
 * ProbeSiteListFormat (1 current, 0 older, -1 neither) and opened through project. Older files are
 * converted while loading and leave in the current layout when saved. The last tests take a site
 * through SiteDialogBuf and back without any file.
 */
#include "site_list.h"

#include "old_site_list.h"
#include "old_site_list_builder.h"
#include "planner_test_host.h"
#include "sky_outline.h"
#include "site_dialog_buf.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using namespace vezlo;

namespace {

class SiteList : public testing::Test {
protected:
    // The current layout written by hand: signature, index, sites.
    std::vector<unsigned char> CurrentFile(const char* signature, int16_t index, const std::vector<SiteInfo>& sites) {
        // The layout has no site count: sites follow the 9-byte header back to back, and the
        // reader goes on until the data ends or a site is incomplete.
        std::ostringstream out;
        out.write(signature, 7);
        // Low byte first, so -1 is stored as FF FF and -32768 as 00 80.
        out.put(static_cast<char>(index & 0xFF));
        out.put(static_cast<char>((index >> 8) & 0xFF));
        for (const SiteInfo& site : sites) site.Write(out);
        std::string bytes = out.str();
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }

    ScratchDir dir;
    PlannerTestHost host{dir.Dir()};
};

TEST_F(SiteList, NewListHasOneDefaultSiteAndTheFirstFreeName) {
    // The name counts as taken because the file exists; its text is no valid site list.
    WriteText(dir.Path("proj0001.SPL"), "taken");
    project list;
    EXPECT_EQ(dir.Path("proj0002.SPL"), list.fileName);
    ASSERT_EQ(1, list.sites.Count());
    EXPECT_STREQ("new site", list.sites.At(0)->name);
    EXPECT_STREQ("new site", list.currentSiteName);
    EXPECT_EQ(0, list.currentSite);
    // The selection holds site indexes, here the index of the default site.
    ASSERT_EQ(1, list.selection.Count());
    EXPECT_EQ(0, *list.selection.At(0));
    ASSERT_EQ(1, list.siteNames.Count());
    EXPECT_STREQ("new site", list.siteNames.At(0)->c_str());
    EXPECT_EQ(0, list.loadFailed);
    EXPECT_EQ(0, list.modified);
}

TEST_F(SiteList, SavingAndReopeningKeepsTheIndexAndEveryOutline) {
    project list;
    // Removes the default site, so that the file holds exactly the two sites below.
    list.sites.Clear();
    SiteInfo first(48.1, 11.6, 520.0, "Munich", "roof", 1.0f);
    first.obstructions.Append(Outline({{0, 10}, {30, 20}, {0, 30}}));
    SiteInfo second(-33.5, 151.25, 42.0, "Sydney", "pier", 10.0f);
    second.obstructions.Append(Outline({{0, 100}, {20, 110}, {25, 120}, {0, 130}}));
    // Fractions and a step across north, from 359.75 to 1 degree, show that vertices are stored as
    // they are, without rounding or reordering.
    second.obstructions.Append(Outline({{5.5, 359.75}, {10, 1}, {0, 2}}));
    list.sites.Append(first);
    list.sites.Append(second);
    list.currentSite = 1;
    std::string path = dir.Path("two.spl");
    ASSERT_TRUE(list.WriteSiteList(path.c_str()));
    std::vector<unsigned char> bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 9u);
    EXPECT_EQ("O_V+A_V", std::string(bytes.begin(), bytes.begin() + 7));
    EXPECT_EQ(1, bytes[7]);
    EXPECT_EQ(0, bytes[8]);
    EXPECT_EQ(1, ProbeSiteListFormat(path.c_str()));

    int quietBefore = host.quietCalls;
    project reopened(path.c_str());
    // Opening a file makes exactly one quiet call on the host.
    EXPECT_EQ(quietBefore + 1, host.quietCalls);
    EXPECT_EQ(0, reopened.loadFailed);
    EXPECT_EQ(path, reopened.fileName);
    EXPECT_STREQ("O_V+A_V", reopened.signature);
    EXPECT_EQ(1, reopened.currentSite);
    EXPECT_STREQ("Sydney", reopened.currentSiteName);
    // Entry 0 of siteNames is the current site's name; site 0 itself is Munich.
    EXPECT_STREQ("Sydney", reopened.siteNames.At(0)->c_str());
    ASSERT_EQ(2, reopened.sites.Count());
    // Zero means that position, time offset and outlines agree. Compare ignores names, which is
    // why the current name is checked separately above.
    EXPECT_EQ(0, reopened.sites.At(0)->Compare(first));
    EXPECT_EQ(0, reopened.sites.At(1)->Compare(second));
}

TEST_F(SiteList, LowerCaseSignatureIsTheCurrentLayout) {
    std::string path = dir.Path("lower.spl");
    WriteBytes(path, CurrentFile("o_v+a_v", 0, {SiteInfo(1, 2, 3, "a", "", 0)}));
    EXPECT_EQ(1, ProbeSiteListFormat(path.c_str()));
    project list(path.c_str());
    EXPECT_EQ(0, list.loadFailed);
    // The signature is kept as it was read until the list is saved.
    EXPECT_STREQ("o_v+a_v", list.signature);
    ASSERT_EQ(1, list.sites.Count());
    // Saving always writes the upper-case signature.
    ASSERT_TRUE(list.WriteSiteList(path.c_str()));
    // The temporary vector lives until the full expression ends, so its pointer is still valid
    // while the string copies 7 bytes. The length is needed because an index byte follows instead
    // of a terminator.
    EXPECT_EQ("O_V+A_V", std::string(reinterpret_cast<const char*>(ReadBytes(path).data()), 7));
}

TEST_F(SiteList, CurrentIndexOutsideTheListIsHeldWithinIt) {
    std::vector<SiteInfo> sites = {SiteInfo(1, 2, 3, "a", "", 0), SiteInfo(4, 5, 6, "b", "", 0)};
    // For two sites the valid indexes are 0 and 1: anything negative becomes 0, anything from 2 up
    // becomes 1, and the load still succeeds.
    struct Case {
        int16_t stored;
        int16_t current;
        const char* name;
    } cases[] = {{-1, 0, "a"}, {-32768, 0, "a"}, {2, 1, "b"}, {32767, 1, "b"}, {1, 1, "b"}};
    for (const Case& c : cases) {
        std::string path = dir.Path("index.spl");
        WriteBytes(path, CurrentFile("O_V+A_V", c.stored, sites));
        project list(path.c_str());
        EXPECT_EQ(0, list.loadFailed) << c.stored;
        EXPECT_EQ(c.current, list.currentSite) << c.stored;
        EXPECT_STREQ(c.name, list.currentSiteName) << c.stored;
    }
}

TEST_F(SiteList, FilesWithoutASiteFailToLoad) {
    std::string noSite = dir.Path("nosite.spl");
    // Just the 9-byte header: a valid signature is not enough without a site.
    WriteBytes(noSite, CurrentFile("O_V+A_V", 0, {}));
    std::string empty = dir.Path("empty.spl");
    WriteBytes(empty, {});
    std::string longPath = dir.Path(std::string(270, 'p'));
    // All four cases end alike, with the flag set and no sites. The default site of a new list is
    // not put in as a substitute.
    for (const std::string& path : {noSite, empty, dir.Path("missing.spl"), longPath}) {
        project list(path.c_str());
        EXPECT_EQ(1, list.loadFailed) << path;
        EXPECT_EQ(0, list.sites.Count()) << path;
    }
    EXPECT_EQ(-1, ProbeSiteListFormat(dir.Path("missing.spl").c_str()));
    EXPECT_EQ(-1, ProbeSiteListFormat(empty.c_str()));
}

TEST_F(SiteList, DamagedSiteEndsReadingAndKeepsTheSitesBefore) {
    std::vector<SiteInfo> sites = {SiteInfo(1, 2, 3, "a", "", 0), SiteInfo(4, 5, 6, "b", "", 0)};
    sites[1].obstructions.Append(Outline({{0, 1}, {2, 3}, {4, 5}}));
    std::vector<unsigned char> bytes = CurrentFile("O_V+A_V", 1, sites);
    // A vertex takes 16 bytes, so this cuts into the last vertex of the second site. That site is
    // dropped whole, not kept with a shorter outline.
    bytes.resize(bytes.size() - 5);
    std::string path = dir.Path("damaged.spl");
    WriteBytes(path, bytes);
    project list(path.c_str());
    // One complete site is enough for success. The stored index 1 now lies beyond the list and is
    // held at 0.
    EXPECT_EQ(0, list.loadFailed);
    ASSERT_EQ(1, list.sites.Count());
    EXPECT_STREQ("a", list.sites.At(0)->name);
    EXPECT_EQ(0, list.currentSite);
}

TEST_F(SiteList, WriteToAFolderThatDoesNotExistFails) {
    project list;
    EXPECT_FALSE(list.WriteSiteList(dir.Path("missing/x.spl").c_str()));
}

// --- The older layout ---

OldSiteListBuilder TwoOldSites() {
    // The first record keeps the builder's default fields, which decode to the Sydney values
    // tested below; the second sets its own.
    OldSiteListBuilder builder;
    OldSiteFields first;
    first.outlines.push_back({-1, 0, {{10, 5}, {20, 30}, {350, 0}}});
    OldSiteFields second;
    // Digits are degrees, minutes, seconds and hundredths without separators: 48 07 00 00 is 48 +
    // 7/60. The longitude below has three degree digits: 011 36 00 00 is 11.6.
    second.latitude = "48070000";
    second.northSouth = 'N';
    second.longitude = "011360000";
    // Padded with blanks on purpose: numbers must parse and the description must arrive as "roof".
    second.altitude = "  520.00";
    second.offset = "  1.";
    second.description = "  roof  ";
    // Slot 1 listed first: the directory decides the order.
    builder.entries = {{"Sydney pier", 1}, {"Munich roof", 0}};
    // Slot 0 holds Munich and slot 1 Sydney, the reverse of the directory, so a reader that
    // followed the record order would fail.
    builder.records = {OldSiteRecordBytes(second), OldSiteRecordBytes(first)};
    return builder;
}

TEST_F(SiteList, OldLayoutSitesAreConverted) {
    std::string path = dir.Path("old.spl");
    WriteBytes(path, TwoOldSites().Bytes());
    EXPECT_EQ(0, ProbeSiteListFormat(path.c_str()));
    project list(path.c_str());
    ASSERT_EQ(0, list.loadFailed);
    ASSERT_EQ(2, list.sites.Count());
    EXPECT_EQ(0, list.currentSite);
    SiteInfo& sydney = *list.sites.At(0);
    // The name comes from the directory entry, the description from the record.
    EXPECT_STREQ("Sydney pier", sydney.name);
    EXPECT_STREQ("harbour pier", sydney.description);
    EXPECT_DOUBLE_EQ(-33.5, sydney.latitude);
    // 151 degrees, 12 minutes, 34.56 seconds; a hundredth of a second is 1/360000 of a degree.
    EXPECT_DOUBLE_EQ(151 + 12 / 60.0 + 34 / 3600.0 + 56 / 360000.0, sydney.longitude);
    EXPECT_DOUBLE_EQ(100.5, sydney.altitude);
    EXPECT_EQ(10.0f, sydney.timeOffset);
    SiteInfo& munich = *list.sites.At(1);
    EXPECT_STREQ("Munich roof", munich.name);
    EXPECT_STREQ("roof", munich.description);
    EXPECT_DOUBLE_EQ(48 + 7 / 60.0, munich.latitude);
    EXPECT_DOUBLE_EQ(11.6, munich.longitude);
    EXPECT_EQ(0, munich.obstructions.Count());
    // Saved in the current layout.
    ASSERT_TRUE(list.WriteSiteList(path.c_str()));
    EXPECT_EQ(1, ProbeSiteListFormat(path.c_str()));
}

TEST_F(SiteList, OldOpenOutlineIsClosedTheShortWayThroughNorth) {
    OldSiteFields fields;
    // Old vertices are written azimuth first, so {350, 5} is azimuth 350 at elevation 5. Outline,
    // used for the current layout, takes elevation first.
    fields.outlines.push_back({-1, 0, {{10, 5}, {180, 40}, {350, 5}}});
    SiteInfo site;
    ReadOldOutlines(OldSiteRecordBytes(fields).data(), site);
    ASSERT_EQ(1, site.obstructions.Count());
    std::vector<point<double>> v = Vertices(*site.obstructions.At(0));
    // Three vertices, ten horizon points, the first vertex again.
    ASSERT_EQ(14u, v.size());
    // From 350 through north to 10 is 20 degrees, and ten points in between make eleven steps of
    // about 1.818 degrees.
    const double step = 20.0 / 11;
    for (int i = 1; i <= 10; ++i) {
        double expected = 350 + i * step;
        if (expected >= 360) expected -= 360;
        // Indexes 0 to 2 are the stored vertices, 3 to 12 the added points and 13 the closing
        // vertex. Azimuths wrap at 360: the tenth is 368.182 - 360 = 8.182.
        EXPECT_NEAR(expected, v[2 + i].azimuth, 1e-9) << i;
        EXPECT_EQ(0.0, v[2 + i].elevation);
    }
    EXPECT_NEAR(351.818, v[3].azimuth, 1e-3);
    EXPECT_NEAR(8.182, v[12].azimuth, 1e-3);
    EXPECT_EQ(5.0, v[13].elevation);
    EXPECT_EQ(10.0, v[13].azimuth);
}

TEST_F(SiteList, OldOutlinesClosingRules) {
    // The number of steps follows the arc: 10 degrees take 6 steps and so 5 added points, where
    // the 20 degrees above took 11. In the wrapping case the fourth point is 5 - 40/6 = -1.67,
    // stored as 358.33.
    struct Case {
        const char* what;
        OldOutline outline;
        std::vector<double> azimuths;
    } cases[] = {
        {"first equals last: nothing added", {-1, 0, {{10, 0}, {20, 30}, {10, 0}}}, {10, 20, 10}},
        {"closed outline: the first vertex again", {-1, 1, {{10, 0}, {20, 30}, {40, 0}}}, {10, 20, 40, 10}},
        // Direct short arc downward from 40 to 30: m = 6, step -10/6.
        {"open, direct arc",
         {-1, 0, {{30, 0}, {35, 30}, {40, 0}}},
         {30, 35, 40, 40 - 10 / 6.0, 40 - 20 / 6.0, 40 - 30 / 6.0, 40 - 40 / 6.0, 40 - 50 / 6.0, 30}},
        // Last below first, short arc through north: downward from 5 to 355.
        {"open, wrapping downward",
         {-1, 0, {{355, 0}, {0, 30}, {5, 0}}},
         {355, 0, 5, 5 - 10 / 6.0, 5 - 20 / 6.0, 5 - 30 / 6.0, 5 - 40 / 6.0 + 360, 5 - 50 / 6.0 + 360, 355}},
    };
    for (const Case& c : cases) {
        OldSiteFields fields;
        fields.outlines.push_back(c.outline);
        SiteInfo site;
        ReadOldOutlines(OldSiteRecordBytes(fields).data(), site);
        ASSERT_EQ(1, site.obstructions.Count()) << c.what;
        std::vector<point<double>> v = Vertices(*site.obstructions.At(0));
        // Stops the test on a length mismatch, before the loop could index past the shorter list.
        ASSERT_EQ(c.azimuths.size(), v.size()) << c.what;
        for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(c.azimuths[i], v[i].azimuth, 1e-9) << c.what << " " << i;
    }
}

TEST_F(SiteList, OldOutlineCountsOutsideTheirLimitsCountAsNone) {
    OldSiteFields tooMany;
    // Overrides the count in the record. 11 exceeds the limit of 10, so even the valid outline
    // that is present is not read.
    tooMany.outlineCount = 11;
    tooMany.outlines.push_back({-1, 1, {{10, 0}, {20, 30}, {10, 0}}});
    OldSiteFields emptyStops;
    emptyStops.outlines.push_back({-1, 1, {{10, 0}, {20, 30}, {10, 0}}});
    // 16 vertices exceed the limit of 15 and end the reading: the first outline is kept and the
    // valid third one is never reached.
    emptyStops.outlines.push_back({16, 1, {}});
    emptyStops.outlines.push_back({-1, 1, {{10, 0}, {20, 30}, {10, 0}}});
    OldSiteFields negative;
    // The count is a signed byte, so 0xF0 reads as -16.
    negative.outlines.push_back({0xF0, 1, {}});
    struct Case {
        const char* what;
        OldSiteFields fields;
        int outlines;
    } cases[] = {{"more than 10 outlines", tooMany, 0},
                 {"an outline of more than 15 vertices stops the outlines", emptyStops, 1},
                 {"a negative vertex count", negative, 0}};
    for (const Case& c : cases) {
        SiteInfo site;
        ReadOldOutlines(OldSiteRecordBytes(c.fields).data(), site);
        EXPECT_EQ(c.outlines, site.obstructions.Count()) << c.what;
    }
}

TEST_F(SiteList, OldLayoutSizeRuleAndBadRecords) {
    OldSiteListBuilder builder = TwoOldSites();
    std::string path = dir.Path("size.spl");
    // Up to 255 bytes may follow the last record; from 256 on the file is taken for neither
    // layout, and loading fails too.
    struct Case {
        int padding;
        int probe;
    } sizes[] = {{0, 0}, {255, 0}, {256, -1}};
    for (const Case& c : sizes) {
        builder.paddingBytes = c.padding;
        WriteBytes(path, builder.Bytes());
        // A fixed part of 1783 bytes plus 605 per record gives 2993 bytes for two sites.
        EXPECT_EQ(1783u + 2 * 605 + c.padding, ReadBytes(path).size());
        EXPECT_EQ(c.probe, ProbeSiteListFormat(path.c_str())) << c.padding;
        project list(path.c_str());
        EXPECT_EQ(c.probe == 0 ? 0 : 1, list.loadFailed) << c.padding;
    }
    // 2993 to 3248 bytes for N = 2; 3249 is implausible.
    EXPECT_TRUE(IsPlausibleOldSiteListSize(2, 2993));
    EXPECT_TRUE(IsPlausibleOldSiteListSize(2, 3248));
    EXPECT_FALSE(IsPlausibleOldSiteListSize(2, 3249));
    EXPECT_FALSE(IsPlausibleOldSiteListSize(2, 2992));

    // A record with a bad hemisphere letter is skipped; the other stays.
    builder.paddingBytes = 0;
    // Replaces slot 1, which is Sydney and first in the directory, so this also shows that reading
    // goes on after a rejected record.
    OldSiteFields bad;
    bad.northSouth = 'X';
    builder.records[1] = OldSiteRecordBytes(bad);
    WriteBytes(path, builder.Bytes());
    project list(path.c_str());
    ASSERT_EQ(1, list.sites.Count());
    EXPECT_STREQ("Munich roof", list.sites.At(0)->name);
}

TEST_F(SiteList, OldLayoutClaimingMoreSitesThanItsDirectoryIsRefused) {
    OldSiteListBuilder builder;
    // The file does contain 100 records, so its size fits the count. The refusal must come from
    // the count itself.
    builder.countByte = 100;
    builder.entries = {{"one", 0}};
    builder.records.assign(100, OldSiteRecordBytes(OldSiteFields()));
    std::string path = dir.Path("hundred.spl");
    WriteBytes(path, builder.Bytes());
    EXPECT_EQ(-1, ProbeSiteListFormat(path.c_str()));
    project list(path.c_str());
    EXPECT_EQ(1, list.loadFailed);
}

TEST_F(SiteList, OldLayoutSlotBeyondTheFileEndsReading) {
    OldSiteListBuilder builder = TwoOldSites();
    // Three records fill slots 0 to 2, so slot 127 lies past the end. Unlike a bad record it ends
    // the reading, and "second" is lost although slot 0 is valid.
    builder.entries = {{"first", 1}, {"far", 127}, {"second", 0}};
    builder.countByte = 3;
    // Keeps the file size right for three sites, so that the load gets past the size rule and
    // reaches the bad slot.
    builder.records.push_back(OldSiteRecordBytes(OldSiteFields()));
    std::string path = dir.Path("slot.spl");
    WriteBytes(path, builder.Bytes());
    project list(path.c_str());
    ASSERT_EQ(0, list.loadFailed);
    ASSERT_EQ(1, list.sites.Count());
    EXPECT_STREQ("first", list.sites.At(0)->name);
}

// --- The site editor's text form ---

TEST(SiteDialogBuf, SouthernLatitudeShowsSAndConvertsBack) {
    PlannerTestHost host;
    SiteInfo site(-33.5, -151.25, 42.126, "Sydney", "pier", 10.5f);
    SiteDialogBuf buffer(site);
    // The sign moves into the letter and the degrees are shown unsigned: -33.5 becomes S 33 30 and
    // -151.25 becomes W 151 15.
    EXPECT_STREQ("S", buffer.northSouth.SelectedText());
    EXPECT_EQ(1, buffer.northSouth.selected);
    EXPECT_STREQ("N", buffer.northSouth.strings.At(0)->c_str());
    EXPECT_STREQ("33", buffer.latitudeDegrees);
    EXPECT_STREQ("30", buffer.latitudeMinutes);
    EXPECT_STREQ("0", buffer.latitudeSeconds);
    EXPECT_STREQ("0", buffer.latitudeHundredths);
    EXPECT_STREQ("W", buffer.eastWest.SelectedText());
    EXPECT_STREQ("E", buffer.eastWest.strings.At(0)->c_str());
    EXPECT_STREQ("151", buffer.longitudeDegrees);
    EXPECT_STREQ("15", buffer.longitudeMinutes);
    EXPECT_STREQ("42.13", buffer.altitude);
    EXPECT_STREQ("10.50", buffer.timeOffset);

    SiteInfo back;
    buffer.ToSiteInfo(back);
    EXPECT_DOUBLE_EQ(-33.5, back.latitude);
    EXPECT_DOUBLE_EQ(-151.25, back.longitude);
    // The form keeps two decimals, so 42.126 comes back as 42.13. A trip through the editor can
    // change an altitude nobody touched.
    EXPECT_DOUBLE_EQ(42.13, back.altitude);
    EXPECT_EQ(10.5f, back.timeOffset);
    EXPECT_STREQ("Sydney", back.name);
}

TEST(SiteDialogBuf, OutOfRangeValuesStayWithinTheirFields) {
    PlannerTestHost host;
    SiteInfo site(95.5, 400.0, 123456789.0, "x", "", -12345.0f);
    SiteDialogBuf buffer(site);
    EXPECT_STREQ("5", buffer.latitudeDegrees);  // 95.5 modulo 90
    // 400 degrees is shown less one full turn.
    EXPECT_STREQ("40", buffer.longitudeDegrees);
    // Text too long for its field is cut, not rounded: "123456789.00" keeps 8 characters, so the
    // number shown is a different one.
    EXPECT_STREQ("12345678", buffer.altitude);
    EXPECT_STREQ("-12345", buffer.timeOffset);
    // Comparisons with NaN are false, and 1e300 does not fit an integer, where C++ leaves the
    // conversion undefined. Both must be caught before the degrees are split.
    SiteInfo odd(std::nan(""), 1e300, 0, "y", "", 0);
    SiteDialogBuf guarded(odd);
    EXPECT_STREQ("N", guarded.northSouth.SelectedText());
    EXPECT_STREQ("0", guarded.latitudeDegrees);
}

}  // namespace
