// The stand-in library exercised once the way a conversion thread drives
// the real one: create, set up, start, poll, read messages and results, abort.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "header_data_record.h"
#include "standin_control.h"
#include "tranzolib.h"

namespace {
// Polls like a conversion thread until the status leaves -1; the message lines.
std::vector<std::string> PollToEnd(RinexBaseA* job) {
    std::vector<std::string> lines;
    char line[256];
    for (int i = 0; i < 2000 && job->GetStatus() == kStatusRunning; ++i) {
        while (job->PopMessage(line, sizeof line)) lines.push_back(line);
        Sleep(2);
    }
    while (job->PopMessage(line, sizeof line)) lines.push_back(line);
    return lines;
}
}  // namespace

TEST(StandInLibrary, JobsPlayTheirScriptsAndTheJournalShowsTheCalls) {
    StandInSetScript(
        "check BSITEA98.123 701\n"
        "progress 40\nmessage Reading B-File\ndelay 30\nprogress 100\n"
        "message  blank-led\nresults 8 16 0 64\nstatus 0\n"
        "---\n"
        "message waiting\nwait_abort\n");
    EXPECT_EQ(701, CheckBfileA("C:\\data\\bsitea98.123"));
    EXPECT_EQ(700, CheckBfileA("C:\\no\\such\\file"));

    RinexBaseA* job = CreateRinexBaseA();
    ASSERT_NE(nullptr, job);
    EXPECT_EQ(kStatusRunning, job->GetStatus());
    int obs = -1;
    EXPECT_EQ(0, job->GetRinexResults(&obs, &obs, &obs, &obs, -1)) << "no results before Start";
    job->SetDirection(kRawToRinex);
    const char* inputs[4] = {"B", "E", "S", ""};
    const char* outputs[4] = {"O", "N", "G", "M"};
    job->AddGroupFiles(inputs, outputs);
    dataObsNavMet record;
    record.metData.samples[0].time = 1000;
    HandHeaderDataToJob(record, *job);
    job->SetOverwriteMode(0, 1, 0);
    ASSERT_NE(0, job->Start(1));
    EXPECT_EQ(std::vector<std::string>({"Reading B-File", " blank-led"}), PollToEnd(job));
    EXPECT_EQ(0, job->GetStatus());
    float percent = 0;
    job->GetProgress(&percent);
    EXPECT_EQ(100.0f, percent);
    int nav = 0, glonass = -1, met = 0;
    ASSERT_EQ(1, job->GetRinexResults(&obs, &nav, &glonass, &met, -1));
    EXPECT_EQ(8, obs);
    EXPECT_EQ(0, glonass);
    EXPECT_EQ(64, met);
    DestroyRinexBaseA(job);

    RinexBaseA* second = CreateRinexBaseA();
    ASSERT_NE(0, second->Start(1));
    // Abort only once the job is waiting: a fixed pause loses the race on a
    // loaded machine, and the job then stops before its message.
    std::vector<std::string> seen;
    char line[256];
    for (int i = 0; i < 2000 && seen.empty(); ++i) {
        if (second->PopMessage(line, sizeof line)) seen.push_back(line);
        else Sleep(2);
    }
    second->SetAbort(1);
    for (const std::string& rest : PollToEnd(second)) seen.push_back(rest);
    EXPECT_EQ(std::vector<std::string>({"waiting"}), seen);
    EXPECT_EQ(717, second->GetStatus());
    DestroyRinexBaseA(second);

    EXPECT_EQ("Create 0\nSetDirection 0\nAddGroupFiles B|E|S| -> O|N|G|M\n"
              "SetNavAdditionalData |\nSetMetAdditionalData 1010 20 50 0 1000 ||\n"
              "SetAntennaData | 0 0 0 0 0\nSetObsAdditionalData |||||| 0\n"
              "SetOverwriteMode 0 1 0\nStart 1\nDestroy 0\n"
              "Create 1\nStart 1\nSetAbort 1\nDestroy 1\n",
              StandInJournal());
}
