// The short name and extension the panes sort by.
#include "short_name.h"

#include <gtest/gtest.h>

// Compares both upper-case parts for names with none, one or several points; archive.tar.gz gives
// ARCHIVE and GZ, and the middle part is lost.
TEST(ShortName, TakesEightBeforeTheFirstPointAndThreeAfterTheLast) {
    struct Case {
        const char* name;
        const char* shortName;
        const char* shortExt;
    };
    const Case cases[] = {
        {"bsitea03.123", "BSITEA03", "123"},
        {"longfilename.text", "LONGFILE", "TEX"},
        {"archive.tar.gz", "ARCHIVE", "GZ"},
        {"readme", "README", ""},
        {"verylongname", "VERYLONG", ""},
        {"name.", "NAME", ""},
        {".profile", "", "PRO"},
        {"", "", ""},
        {"Mixed_Case-1.Dat", "MIXED_CA", "DAT"},
    };
    for (const Case& c : cases) {
        // Eight and three characters plus the closing NUL: the caller must supply at least these
        // sizes.
        char shortName[9];
        char shortExt[4];
        SplitShortName(c.name, shortName, shortExt);
        EXPECT_STREQ(shortName, c.shortName) << c.name;
        EXPECT_STREQ(shortExt, c.shortExt) << c.name;
    }
}
