// The frame with a language library beside the program: it supplies 272,
// 717 and a 722 with two placeholders; 700 it lacks.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine_message_id.h"
#include "main_app.h"
#include "message_text.h"

TEST(LanguageLibrary, IsLoadedFromTheProgramsDirectory) {
    EXPECT_NE(nullptr, TranzolibApp().languageLibrary);
}

TEST(LanguageLibrary, SuppliesItsTextsAndFallsBackToOwn) {
    EXPECT_EQ("Konvertierung abgebrochen.", MessageText(kMsgAborted));
    EXPECT_EQ("Nachricht", MessageText(kMsgMessageCaption));
    EXPECT_EQ("Error opening B-File.", MessageText(kMsgOpenBFile)) << "missing number: own text";
    EXPECT_EQ("Conversion aborted.", OwnMessageText(kMsgAborted));
    EXPECT_EQ("", MessageText(4321));
}

TEST(LanguageLibrary, BadlyPlacedPlaceholdersAreNeverUsedAsFormat) {
    const char* expected = "File C:\\A.OBS\n already exists.\nReplace existing file?";
    EXPECT_EQ(expected, OverwriteQuestionText("C:\\A.OBS", true));
    EXPECT_EQ(expected, OverwriteQuestionText("C:\\A.OBS", false));
}
