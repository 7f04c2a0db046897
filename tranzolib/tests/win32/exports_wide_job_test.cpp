// The wide conversion job through TRANZOLIB.dll: wide names in and out,
// the ANSI run behind them, wide messages and status text, and its own
// naming of observation-only ".obs" groups.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "bfile_builder.h"
#include "efile_builder.h"
#include "rinex_fixture.h"
#include "sfile_builder.h"
#include "test_files.h"
#include "tranzolib.h"

namespace {

// Converts ANSI text for the wide interface. Given -1 as the length, MultiByteToWideChar also
// converts and counts the terminator, hence the extra place in the buffer: "SITE" gives a count of
// 5 and is cut to 4. A count of 0 means failure and gives an empty string.
std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return wide;
}

// Leaves the message queue alone, so a test can still pop the run's messages afterwards. Returns
// false if the job is still running after 60 s.
bool WaitUntilFinished(RinexBaseW* job) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (job->GetStatus() == -1 && std::chrono::steady_clock::now() < end) Sleep(1);
    return job->GetStatus() != -1;
}

class WideJob : public ::testing::Test {
protected:
    WideJob() { job_ = CreateRinexBaseW(); }
    // Runs before dir_ is destroyed, so the job is freed before the scratch directory goes.
    ~WideJob() override { DestroyRinexBaseW(job_); }

    ScratchDir dir_;
    RinexBaseW* job_ = nullptr;
};

TEST_F(WideJob, DestroyIgnoresNull) {
    ASSERT_NE(nullptr, job_);
    DestroyRinexBaseW(nullptr);
}

TEST_F(WideJob, ObservationOnlyObsGroupGetsAGpsNavigationNameOnly) {
    std::string obs = dir_.Path("SITE1230.obs");
    WriteText(obs, ObsFixture({"C1"}).Text());
    job_->SetDirection(1);
    // Nothing is to be made; the run only fills in the group's names.
    job_->SetMakeRaw(0, 0, 0);
    ASSERT_EQ(1, job_->AddGroup(Wide(obs).c_str(), L""));
    EXPECT_EQ(1, job_->Start(0));
    wchar_t buffers[8][261];
    wchar_t* in[4] = {buffers[0], buffers[1], buffers[2], buffers[3]};
    wchar_t* out[4] = {buffers[4], buffers[5], buffers[6], buffers[7]};
    // The size is counted in wide characters, not bytes.
    ASSERT_EQ(1, job_->GetGroupFiles(0, in, out, 261));
    EXPECT_EQ(Wide(obs), in[0]);
    EXPECT_EQ(Wide(dir_.Path("SITE1230.nav")), in[1]);
    EXPECT_STREQ(L"", in[2]);
    // The ANSI job names SITE1230.met in this slot for the same kind of group; the wide job leaves
    // it empty.
    EXPECT_STREQ(L"", in[3]);
    char tmpl[200];
    GetTemplateForBravontA(dir_.Dir().c_str(), "SITE1230.obs", tmpl, sizeof tmpl, 'O');
    // The first character of the template is skipped and B takes its place.
    EXPECT_EQ(Wide(dir_.Path("B" + std::string(tmpl + 1))), out[0]);
}

TEST_F(WideJob, RawSetConvertsWithWideNamesMessagesAndStatus) {
    std::string b = dir_.Path("BSITEA03.009"), e = dir_.Path("ESITEA03.009"), s = dir_.Path("SSITEA03.009");
    std::string obs = dir_.Path("SITE0091.03O");
    std::vector<BFileSatelliteValues> satellites = {BFileSatellite(5, 0.07, 110281234.5, 1000)};
    WriteBFile(b, BFileHeaderValues(), {BFileEpochAt(345600.0, satellites), BFileEpochAt(345601.0, satellites)});
    EFileBuilder().AddGps(5, SampleGpsEphemeris(1200, 345000)).Write(e);
    WriteSFile(s, SFileValues());

    // The arrays below hold bare pointers into these strings, and the second job uses them again,
    // so the strings must live until the end of the test.
    std::wstring wb = Wide(b), we = Wide(e), ws = Wide(s), wobs = Wide(obs);
    const wchar_t* inputs[4] = {wb.c_str(), we.c_str(), ws.c_str(), L""};
    const wchar_t* outputs[4] = {wobs.c_str(), L"", L"", L""};
    ASSERT_EQ(1, job_->AddGroupFiles(inputs, outputs));
    job_->SetDirection(0);
    job_->SetMakeRinex(1, 0, 0, 0);
    job_->SetAntennaData(L"A1", L"TYPE", 0, 0, 0, 0, 1.5f);
    job_->SetObsAdditionalData(L"RUN BY", L"AGENCY", L"", L"MARKER", L"", L"", L"", 0);
    wchar_t marker[16], unused[16];
    int all = 1;
    // 16 is the room in each buffer in wide characters; sizeof would give the count in bytes,
    // which is larger.
    job_->GetObsAdditionalData(unused, unused, unused, marker, unused, unused, unused, &all, 16);
    EXPECT_STREQ(L"MARKER", marker);

    ASSERT_NE(0, job_->Start(1));
    ASSERT_TRUE(WaitUntilFinished(job_));
    EXPECT_EQ(0, job_->GetStatus());
    EXPECT_STREQ(L"", job_->GetStatusText());
    wchar_t line[520];
    ASSERT_EQ(1, job_->PopMessage(line, 520));
    EXPECT_STREQ(L"Warning: antenna height has been updated.", line);
    // The antenna warning is the only message, so the second pop finds the queue empty.
    EXPECT_EQ(0, job_->PopMessage(line, 520));
    int results[4] = {};
    EXPECT_EQ(1, job_->GetRinexResults(&results[0], &results[1], &results[2], &results[3], -1));
    // The first result belongs to the observation file and carries the same 0x08 as in the ANSI
    // job.
    EXPECT_EQ(0x08, results[0]);
    EXPECT_EQ("OBSERVATION DATA", ReadText(obs).substr(20, 16));

    // Again, never overwriting: the status text comes back wide.
    RinexBaseW* again = CreateRinexBaseW();
    again->AddGroupFiles(inputs, outputs);
    again->SetDirection(0);
    again->SetMakeRinex(1, 0, 0, 0);
    // The observation file now exists from the first run, so forbidding overwriting makes this run
    // end with 723.
    again->SetOverwriteMode(0, 0, 1);
    EXPECT_EQ(0, again->Start(0));
    EXPECT_EQ(723, again->GetStatus());
    EXPECT_STREQ(L"Error: file already exists.", again->GetStatusText());
    DestroyRinexBaseW(again);
}

TEST_F(WideJob, BuffersAreCutToTheirWideLength) {
    job_->AddMessage(L"abcdef");
    job_->AddMessage(L"second");
    wchar_t small[4] = {L'x', L'x', L'x', L'x'};
    // Room for 4 leaves three characters and the terminator, so "abcdef" arrives as "abc". The
    // rest is dropped, and the next successful pop gives the next message.
    ASSERT_EQ(1, job_->PopMessage(small, 4));
    EXPECT_STREQ(L"abc", small);
    // With no room at all the call reports 0 and keeps "second" in the queue, as the next pop
    // shows.
    EXPECT_EQ(0, job_->PopMessage(small, 0));
    // Room for 1 holds just the terminator. The pop succeeds with empty text and uses up the
    // message, so the queue is empty afterwards.
    ASSERT_EQ(1, job_->PopMessage(small, 1));
    EXPECT_STREQ(L"", small);
    EXPECT_EQ(0, job_->PopMessage(small, 4));

    job_->SetNavAdditionalData(L"comment", L"agency");
    wchar_t comments[5], agency[5];
    // One size applies to both buffers, so each text is cut to four characters separately.
    job_->GetNavAdditionalData(comments, agency, 5);
    EXPECT_STREQ(L"comm", comments);
    EXPECT_STREQ(L"agen", agency);

    std::wstring longText(3000, L'a');
    job_->SetStatus(5, longText.c_str());
    // Of the 3000 characters 519 remain, which with the terminator just fill a buffer of 520, the
    // size these tests use for lines.
    EXPECT_EQ(519u, std::wstring(job_->GetStatusText()).size());
}

}  // namespace
