// The frame with a language library beside the program: it supplies 272,
// 717 and a 722 with two placeholders; 700 it lacks.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bfile_builder.h"
#include "efile_builder.h"
#include "engine_message_id.h"
#include "main_app.h"
#include "message_text.h"
#include "rinex_data_conver.h"
#include "test_files.h"

// The fallback and status tests below rest on this: without the library every lookup would give
// the own text.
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

// The library's text 722 has two placeholders but there is a single path to fill in. Used as a
// printf format it would read an argument that was not passed, so the own question is expected for
// both values of the flag.
TEST(LanguageLibrary, BadlyPlacedPlaceholdersAreNeverUsedAsFormat) {
    const char* expected = "File C:\\A.OBS\n already exists.\nReplace existing file?";
    EXPECT_EQ(expected, OverwriteQuestionText("C:\\A.OBS", true));
    EXPECT_EQ(expected, OverwriteQuestionText("C:\\A.OBS", false));
}

// The run's final status text: the language library's where it has the
// number (717), the own text where it lacks it (700).
TEST(LanguageLibrary, RunStatusTextsComeFromItFirst) {
    ScratchDir dir;
    std::string b = dir.Path("BSITEA03.009"), e = dir.Path("ESITEA03.009");
    std::vector<BFileEpochValues> epochs;
    // 20000 epochs one second apart, from 345600 to 365599, give the run enough work for the abort
    // set right after Start to reach it before it finishes.
    for (int i = 0; i < 20000; ++i) epochs.push_back(BFileEpochAt(345600.0 + i, {BFileSatellite(5, 0.07)}));
    WriteBFile(b, BFileHeaderValues(), epochs);
    EFileBuilder().AddGps(5, SampleGpsEphemeris(1200, 345000)).Write(e);
    struct Case {
        std::string bFile;
        int status;
        const char* text;
    } cases[] = {{b, kMsgAborted, "Konvertierung abgebrochen."},
                 {dir.Path("BNONE.009"), kMsgOpenBFile, "Error opening B-File."}};
    // The first case has a readable B-file and ends through the abort. In the second the B-file
    // does not exist, and the open error must be reported although an abort is set there too.
    for (const Case& c : cases) {
        RinexDataConverA job;
        RinexBaseA& api = job;
        std::string obs = dir.Path("OUT.03O");
        const char* inputs[4] = {c.bFile.c_str(), e.c_str(), "", ""};
        const char* outputs[4] = {obs.c_str(), "", "", ""};
        api.AddGroupFiles(inputs, outputs);
        api.SetDirection(0);
        // Of the four outputs just the observation file is asked for, which matches the single
        // output name given above.
        api.SetMakeRinex(1, 0, 0, 0);
        ASSERT_NE(0, api.Start(1));
        api.SetAbort(1);
        // Status -1 means no final status yet. 6000 waits of 10 ms cap the polling at about 60 s,
        // so a hung run fails the next check instead of blocking the program.
        for (int i = 0; i < 6000 && api.GetStatus() == -1; ++i) Sleep(10);
        EXPECT_EQ(c.status, api.GetStatus());
        EXPECT_STREQ(c.text, api.GetStatusText());
    }
}
