// The version exports through TRANZOLIB.dll, called from a program that has
// a version block of its own.
#include <gtest/gtest.h>

#include <cwchar>

#include "tranzolib.h"

TEST(GetVersionProg, ReportsTheCallingProgramsProductVersion) {
    char out[64] = "x";
    ASSERT_EQ(1, GetVersionProgA(out, sizeof out));
    EXPECT_STREQ("9.87 test", out);
}

TEST(GetVersionProg, CutsToTheCallersBuffer) {
    char out[5];
    ASSERT_EQ(1, GetVersionProgA(out, sizeof out));
    EXPECT_STREQ("9.87", out);
}

TEST(GetVersionProg, WideTwin) {
    wchar_t out[64] = L"x";
    ASSERT_EQ(1, GetVersionProgW(out, 64));
    EXPECT_STREQ(L"9.87 test", out);
    wchar_t small[3];
    ASSERT_EQ(1, GetVersionProgW(small, 3));
    EXPECT_STREQ(L"9.", small);
    EXPECT_EQ(0, GetVersionProgW(small, 0));
}
