// Conversion jobs made and freed through TRANZOLIB.dll and driven only
// through the interface, in the order the converter program keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "test_files.h"
#include "tranzolib.h"

// There is nothing to compare here: the test passes when the call returns without crashing.
TEST(JobExports, DestroyIgnoresNull) { DestroyRinexBaseA(nullptr); }

TEST(JobExports, RawToRinexJobDrivenAsTheConverterProgramDoes) {
    ScratchDir dir;
    // These paths are only names. No file is written under them, so the job has no real input and
    // the test checks that the run ends, not that it succeeds.
    std::string b = dir.Path("BSITEA05.123"), e = dir.Path("ESITEA05.123"),
                s = dir.Path("SSITEA05.123"), obs = dir.Path("SITE1231.05O"),
                nav = dir.Path("SITE1231.05N");
    RinexBaseA* job = CreateRinexBaseA();
    ASSERT_NE(nullptr, job);
    // A job that has not been started already reports -1, the value the polling loop below takes
    // as unfinished, so polling only makes sense after Start.
    EXPECT_EQ(-1, job->GetStatus());

    // Configuration, slot by slot, as the converter program calls them.
    job->SetDirection(0);
    const char* inputs[4] = {b.c_str(), e.c_str(), s.c_str(), ""};
    const char* outputs[4] = {obs.c_str(), nav.c_str(), "", ""};
    ASSERT_EQ(1, job->AddGroupFiles(inputs, outputs));
    job->SetNavAdditionalData("nav comment", "NAV AGENCY");
    job->SetMetAdditionalData(1013.25f, 15.0f, 60.0f, 0.0f, 1120000000, "SITE", "met", "MET AG");
    job->SetAntennaData("A1", "TYPE", 0.1f, 0.2f, 0.3f, 0.4f, 1.5f);
    job->SetObsAdditionalData("RUN BY", "AGENCY", "obs comment", "MARKER", "NUMBER", "OBSERVER",
                              "RCV", 0);
    job->SetUseGps(1);
    job->SetUseGlonass(0);
    job->SetOverwriteMode(0, 0, 1);
    job->SetMakeRinex(1, 1, 0, 0);

    // Read back through the DLL's own copies.
    EXPECT_EQ(0, job->GetDirection());
    EXPECT_EQ(1, job->GetGroupCount());
    char in[261], out[261];
    // One size serves both buffers, so they must be equally long. The call pairs the first input
    // with the first output, here the B name with the observation name.
    ASSERT_EQ(1, job->GetGroup(0, in, out, sizeof in));
    EXPECT_EQ(b, in);
    EXPECT_EQ(obs, out);
    EXPECT_EQ(1, job->GetUseGps());
    EXPECT_EQ(0, job->GetUseGlonass());
    int always, ask, never;
    job->GetOverwriteMode(&always, &ask, &never);
    EXPECT_EQ(1, never);
    int makeObs, makeNav, makeGlonass, makeMet;
    job->GetMakeRinex(&makeObs, &makeNav, &makeGlonass, &makeMet);
    EXPECT_EQ(1, makeObs);
    EXPECT_EQ(0, makeGlonass);
    char comments[64], agency[64];
    job->GetNavAdditionalData(comments, agency, sizeof comments);
    EXPECT_STREQ("NAV AGENCY", agency);
    char marker[64], unused[64];
    // Starts at 1 so that reading 0 later proves the call wrote it.
    int all = 1;
    // The six texts of no interest share one buffer. Since a single size covers every text, that
    // buffer must be as large as marker.
    job->GetObsAdditionalData(unused, unused, unused, marker, unused, unused, unused, &all,
                              sizeof marker);
    EXPECT_STREQ("MARKER", marker);
    EXPECT_EQ(0, all);

    // Start, poll without sleeping, drain, read the results.
    ASSERT_NE(0, job->Start(1));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char line[520];
    while (job->GetStatus() == -1 && std::chrono::steady_clock::now() < end) {
        float percent;
        job->GetProgress(&percent);
        while (job->PopMessage(line, sizeof line)) {
        }
    }
    // The loop also ends at its 30 s deadline, so this tells a finished run from one that is still
    // going.
    ASSERT_NE(-1, job->GetStatus());
    // Messages may be queued between the last pop and the change of status, so the queue is
    // emptied once more.
    while (job->PopMessage(line, sizeof line)) {
    }
    // Filled with 7 so that a 0 read back must come from the call.
    int rinex[4] = {7, 7, 7, 7};
    EXPECT_EQ(1, job->GetRinexResults(&rinex[0], &rinex[1], &rinex[2], &rinex[3], -1));
    EXPECT_EQ(0, rinex[2]) << "GLONASS navigation was not asked for";
    EXPECT_NE(nullptr, job->GetStatusText());
    DestroyRinexBaseA(job);
}
