/*
 * Checks CompressPath with a measuring function that counts ten units a character, so each
 * expected text follows from its length and the available width.
 */
#include "path_compression.h"

#include <gtest/gtest.h>

namespace {

// Ten units a character, as a fixed-pitch font measures.
int TenEach(const std::string& text) { return static_cast<int>(text.size()) * 10; }

TEST(PathCompression, KeepsTheDriveAndAsManyLastFoldersAsFit) {
    const std::string path = "C:\\Data\\Survey\\Sessions";  // 23 characters
    struct Case {
        int available;
        const char* shown;
    };
    // The full path needs 230 units. One unit less drops Data, which leaves 22 characters, and
    // below 220 Survey goes too, which leaves 15. Under 150 the drive and the dots remain, however
    // little room there is.
    const Case cases[] = {
        {230, "C:\\Data\\Survey\\Sessions"},
        {229, "C:\\...\\Survey\\Sessions"},
        {200, "C:\\...\\Sessions"},
        {150, "C:\\...\\Sessions"},
        {149, "C:\\..."},
        {0, "C:\\..."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, CompressPath(path, c.available, TenEach)) << c.available;
}

TEST(PathCompression, ShortAndRootPaths) {
    EXPECT_EQ("C:\\", CompressPath("C:\\", 30, TenEach));
    // The shortest form needs 60 units and is returned although 50 are available.
    EXPECT_EQ("C:\\...", CompressPath("C:\\LONGNAME", 50, TenEach));
    EXPECT_EQ("", CompressPath("", 0, TenEach));
}

}  // namespace
