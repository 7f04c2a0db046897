// The texts shown for the engine's error codes.
#include "engine_error_text.h"

#include <gtest/gtest.h>

#include "current_application.h"
#include "downloader_app.h"

TEST(EngineErrorText, EachCodeShowsItsTextAndAnyOtherTheGeneralError) {
    CurrentApplication<CDownloaderApp> current;
    struct Case {
        int code;
        const char* text;
    };
    // Codes 12 and 18 share one text. Codes 11 and 38 lie just outside known codes and 1008 far
    // above them, so the three of them show that the general text stands in for a code without its
    // own.
    const Case cases[] = {
        {12, "Could not find receiver type."},
        {18, "Could not find receiver type."},
        {13, "Debugging information:\nRequired action is absent."},
        {31, "Impossible to change current directory."},
        {32, "Cannot determinate free space."},
        {37, "No data for Iono Corrections"},
        {38, "General error."},
        {11, "General error."},
        {1008, "General error."},
    };
    for (const Case& c : cases) EXPECT_EQ(EngineErrorText(c.code), c.text) << c.code;
}
