/*
 * Checks that a message format is accepted only with one plain %s, and that filling it turns %%
 * into % while text put in for %s is not read as a format again.
 */
#include "message_format.h"

#include <gtest/gtest.h>

TEST(MessageFormat, AcceptsOnlyExactlyOneStringPlaceholder) {
    struct Case { const char* format; bool ok; } cases[] = {
        {"File %s\n already exists.\nReplace existing file?", true},
        {"100%% sure: %s", true},
        {"no placeholder", false},
        {"%s and %s", false},
        {"%d", false},
        {"%s %n", false},
        {"%ls", false},
        {"%5s", false},
        {"trailing %", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.ok, HasSingleStringPlaceholder(c.format)) << c.format;
}

TEST(MessageFormat, FillsPathLiterally) {
    EXPECT_EQ("File C:\\a%d.obs\n already exists.",
              FillStringPlaceholder("File %s\n already exists.", "C:\\a%d.obs"));
    // The %% becomes one percent sign, giving "50% of x".
    EXPECT_EQ("50% of x", FillStringPlaceholder("50%% of %s", "x"));
}
