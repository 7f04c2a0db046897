// Conversion runs through TRANZOLIB.dll, driven as the converter program
// drives them: groups of files made by the fixture builders, Start on the
// worker thread, polling, messages, results and the final status.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bfile_builder.h"
#include "efile_builder.h"
#include "ionfile_builder.h"
#include "own_message_box.h"
#include "rinex_fixture.h"
#include "sfile_builder.h"
#include "test_files.h"
#include "tranzolib.h"

namespace {

// What the caller saw of a run polled to its end.
struct RunSeen {
    // Same value as a running job reports, so a result that was never filled in cannot pass for a
    // finished run.
    int status = -1;
    std::string statusText;
    std::vector<std::string> messages;
    float lastProgress = 0;
    float totalProgress = 0;
};

// Polls without sleeping (as the converter program does) for up to 60 s,
// draining the message queue, until the status leaves -1.
RunSeen PollToEnd(RinexBaseA* job) {
    RunSeen seen;
    // The deadline keeps a hung run from blocking the suite. On expiry the status is still -1,
    // which no test here expects, so the caller's check fails.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    char line[520];
    while (job->GetStatus() == -1 && std::chrono::steady_clock::now() < end) {
        job->GetProgress(&seen.lastProgress);
        while (job->PopMessage(line, sizeof line)) seen.messages.push_back(line);
    }
    while (job->PopMessage(line, sizeof line)) seen.messages.push_back(line);
    // The last reading inside the loop may predate the end of the run, so progress is read again
    // to catch the final 100.
    job->GetProgress(&seen.lastProgress);
    seen.status = job->GetStatus();
    // Copied into a std::string, so the text stays usable after the caller destroys the job.
    seen.statusText = job->GetStatusText();
    seen.totalProgress = job->GetTotalProgress();
    return seen;
}

// `epochs` one-second epochs of two GPS satellites, week 1200 from 345600 s
// (2003-01-09 00:00), with an E-File and an S-File of the same session.
void WriteRawSet(const std::string& b, const std::string& e, const std::string& s, int epochs = 20) {
    // Satellites 5 and 12 match the two ephemerides written to the E-File below, so each observed
    // satellite has navigation data.
    std::vector<BFileSatelliteValues> satellites = {BFileSatellite(5, 0.07, 110281234.5, 1000),
                                                    BFileSatellite(12, 0.071, 111857987.25, -500)};
    std::vector<BFileEpochValues> values;
    for (int i = 0; i < epochs; ++i) {
        // Epoch i falls at 345600 + i seconds, so the default 20 epochs run from 345600 to 345619,
        // that is 00:00:00 to 00:00:19.
        values.push_back(BFileEpochAt(345600.0 + i, satellites));
        values.back().siteName = "SITE";
    }
    WriteBFile(b, BFileHeaderValues(), values);
    EFileBuilder eFile;
    // The ephemerides are dated 345000 s, ten minutes before the first epoch.
    eFile.AddGps(5, SampleGpsEphemeris(1200, 345000)).AddGps(12, SampleGpsEphemeris(1200, 345000));
    eFile.Write(e);
    WriteSFile(s, SFileValues());
}

// GetFileAttributesA also succeeds for directories, so this answers whether the name is taken, not
// whether it is a plain file.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Names in `dir` that begin with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((dir + "\\" + prefix + "*").c_str(), &found);
    // Nothing matching gives an empty list. The return also keeps the invalid handle away from
    // FindClose.
    if (find == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileA has already filled in the first match, so it is stored before asking for the
    // next. The names come without their directory.
    do names.push_back(found.cFileName);
    while (FindNextFileA(find, &found));
    FindClose(find);
    return names;
}

// Waits up to 10 s for this process's box captioned "Message" and presses
// `button`, after aborting `abortFirst` when one is given (the user stopping
// the run while the question waits); returns the box's text.
std::string AnswerMessageBox(int button, RinexBaseA* abortFirst = nullptr) {
    // 1000 tries 10 ms apart make up the 10 s limit.
    for (int i = 0; i < 1000; ++i) {
        if (HWND box = FindOwnMessageBox()) {
            char text[1024] = {};
            // The text is read before the button is pressed, because the box closes once it is
            // answered.
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            // The abort is set before the answer is posted, so the run already finds it when the
            // question returns.
            if (abortFirst) abortFirst->SetAbort(1);
            // Posting queues the click for the thread that owns the box and returns at once,
            // without waiting for it to be handled.
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            return text;
        }
        Sleep(10);
    }
    // On timeout the empty text fails the caller's comparison with the expected question.
    return "";
}

// The eight names of a group as the job holds them.
struct GroupNames {
    std::string inputs[4], outputs[4];
    // The interface writes into caller-owned arrays, so eight local buffers are passed by pointer
    // and then copied into strings. All eight share the size 261. When the call fails, the strings
    // keep their former contents.
    bool Read(RinexBaseA* job, int group) {
        char buffers[8][261];
        char* in[4] = {buffers[0], buffers[1], buffers[2], buffers[3]};
        char* out[4] = {buffers[4], buffers[5], buffers[6], buffers[7]};
        if (!job->GetGroupFiles(group, in, out, 261)) return false;
        for (int i = 0; i < 4; ++i) inputs[i] = in[i], outputs[i] = out[i];
        return true;
    }
};

// One raw-to-RINEX job over the set in `dir`, observation file only.
class RawToRinexRun : public ::testing::Test {
protected:
    RawToRinexRun() {
        // The members below are initialized before this body runs, so the paths already exist when
        // the files are written.
        WriteRawSet(b_, e_, s_);
        job_ = CreateRinexBaseA();
        job_->SetDirection(0);
        job_->SetAntennaData("A1", "TYPE", 0.0f, 0.0f, 0.0f, 0.0f, 1.5f);
        // Only the observation file is asked for by default. Tests that need other outputs call
        // SetMakeRinex again before Start.
        job_->SetMakeRinex(1, 0, 0, 0);
    }
    // The body of the destructor runs before the members are destroyed, so the job is gone before
    // dir_ is.
    ~RawToRinexRun() override { DestroyRinexBaseA(job_); }

    // Only the B-File and the observation output vary; the E-File and S-File are those of the
    // fixture. A failed ASSERT here leaves this helper but not the calling test.
    void AddSet(const std::string& b, const std::string& obs) {
        const char* inputs[4] = {b.c_str(), e_.c_str(), s_.c_str(), ""};
        const char* outputs[4] = {obs.c_str(), "", "", ""};
        ASSERT_EQ(1, job_->AddGroupFiles(inputs, outputs));
    }
    // Joins the four results into one mask, in which each kind of file made has its own bit: 0x08
    // observation, 0x10 navigation, 0x20 GLONASS navigation, 0x40 meteorological. Group -1 asks
    // about the whole run. A failed call gives -1, so it can't be mistaken for 0, nothing made.
    int RinexResults(int group) {
        int r[4] = {};
        if (!job_->GetRinexResults(&r[0], &r[1], &r[2], &r[3], group)) return -1;
        return r[0] | r[1] | r[2] | r[3];
    }

    // Must stay ahead of the paths: members are initialized in the order of declaration, and each
    // path is built from dir_.
    ScratchDir dir_;
    std::string b_ = dir_.Path("BSITEA03.009"), e_ = dir_.Path("ESITEA03.009"), s_ = dir_.Path("SSITEA03.009");
    std::string obs_ = dir_.Path("SITE0091.03O");
    RinexBaseA* job_ = nullptr;
};

TEST_F(RawToRinexRun, RawSetBecomesAnObservationFileOnTheWorkerThread) {
    AddSet(b_, obs_);
    ASSERT_NE(0, job_->Start(1));
    RunSeen seen = PollToEnd(job_);
    EXPECT_EQ(0, seen.status);
    EXPECT_EQ("", seen.statusText);
    EXPECT_EQ(100.0f, seen.lastProgress);
    EXPECT_EQ(100.0f, seen.totalProgress);
    // The S-File's antenna height (1.2345 m) differs from the slant distance given.
    EXPECT_EQ(std::vector<std::string>{"Warning: antenna height has been updated."}, seen.messages);
    EXPECT_EQ(0x08, RinexResults(-1));
    std::string text = ReadText(obs_);
    // substr throws when it starts beyond the end of the text, so a short or empty file has to
    // stop the test here.
    ASSERT_GT(text.size(), 80u);
    // A RINEX header line carries the file type from column 21, which is index 20.
    EXPECT_EQ("OBSERVATION DATA", text.substr(20, 16));
    // This is the last of the 20 epochs: i = 19 gives 345619 s, or 00:00:19 on 9 January 2003.
    // After the seconds come epoch flag 0, the count of 2 satellites and their names G05 and G12.
    EXPECT_NE(std::string::npos, text.find(" 03  1  9  0  0 19.0000000  0  2G05G12"));
}

TEST_F(RawToRinexRun, AllFourRinexFilesFromOneRawSet) {
    EFileBuilder eFile;
    eFile.AddGps(5, SampleGpsEphemeris(1200, 345000)).AddGlonass(35, SampleGlonassEphemeris(1200, 345600, 900));
    // Replaces the fixture's E-File, which holds GPS ephemerides only, before the run reads it.
    eFile.Write(e_);
    std::string ion = dir_.Path("ION03.009");
    WriteIonFile(ion, SampleIonRecord(1200, 345600));
    std::string nav = dir_.Path("SITE0091.03N"), gnav = dir_.Path("SITE0091.03G"), met = dir_.Path("SITE0091.03M");
    job_->SetMakeRinex(1, 1, 1, 1);
    const char* inputs[4] = {b_.c_str(), e_.c_str(), s_.c_str(), ion.c_str()};
    const char* outputs[4] = {obs_.c_str(), nav.c_str(), gnav.c_str(), met.c_str()};
    ASSERT_EQ(1, job_->AddGroupFiles(inputs, outputs));
    ASSERT_NE(0, job_->Start(1));
    RunSeen seen = PollToEnd(job_);
    EXPECT_EQ(0, seen.status) << seen.statusText;
    // All four bits together make 0x78; a missing file would leave its bit clear.
    EXPECT_EQ(0x08 | 0x10 | 0x20 | 0x40, RinexResults(-1));
    EXPECT_EQ(0, CheckNavfileA(nav.c_str()));
    EXPECT_EQ(0, CheckNavgfileA(gnav.c_str()));
    EXPECT_EQ(0, CheckMetfileA(met.c_str()));
    EXPECT_NE(std::string::npos, ReadText(nav).find("ION ALPHA")) << "the Ion-file's lines";
}

TEST_F(RawToRinexRun, GlonassNavigationMissingLetsTheGroupGoOnAndDeletesItsOutput) {
    std::string nav = dir_.Path("SITE0091.03N"), gnav = dir_.Path("SITE0091.03G");
    // GLONASS navigation is asked for although the fixture's E-File has ephemerides for GPS
    // satellites 5 and 12 only.
    job_->SetMakeRinex(0, 1, 1, 0);
    const char* inputs[4] = {b_.c_str(), e_.c_str(), s_.c_str(), ""};
    const char* outputs[4] = {"", nav.c_str(), gnav.c_str(), ""};
    ASSERT_EQ(1, job_->AddGroupFiles(inputs, outputs));
    ASSERT_NE(0, job_->Start(1));
    RunSeen seen = PollToEnd(job_);
    EXPECT_EQ(0, seen.status) << seen.statusText;
    // Only the GPS navigation bit is set, although the run as a whole ends with status 0.
    EXPECT_EQ(0x10, RinexResults(-1));
    EXPECT_TRUE(Exists(nav));
    EXPECT_FALSE(Exists(gnav)) << "724: the GLONASS output is deleted";
}

TEST_F(RawToRinexRun, NavigationWantedButGpsOffEndsWith725) {
    std::string nav = dir_.Path("SITE0091.03N");
    job_->SetMakeRinex(0, 1, 0, 0);
    // The E-File does hold GPS ephemerides, so it is this switch that leaves nothing to write.
    // Unlike missing GLONASS data in the test above, this ends the run with an error.
    job_->SetUseGps(0);
    const char* inputs[4] = {b_.c_str(), e_.c_str(), s_.c_str(), ""};
    const char* outputs[4] = {"", nav.c_str(), "", ""};
    ASSERT_EQ(1, job_->AddGroupFiles(inputs, outputs));
    ASSERT_NE(0, job_->Start(1));
    RunSeen seen = PollToEnd(job_);
    EXPECT_EQ(725, seen.status);
    EXPECT_EQ("Navigation data not found.", seen.statusText);
}

TEST_F(RawToRinexRun, SynchronousStartReturnsTheRunsResult) {
    AddSet(b_, obs_);
    // With 0 the conversion is over when Start returns, so no polling is needed. The return value
    // is then the outcome: 1 here, and 0 in the tests whose run fails.
    EXPECT_EQ(1, job_->Start(0));
    EXPECT_EQ(0, job_->GetStatus());
    EXPECT_TRUE(Exists(obs_));
}

TEST_F(RawToRinexRun, OverwriteModes) {
    struct Case {
        // Exactly one of the three is set in each case.
        int always, ask, never;
        int answer;  // button pressed in the question, 0: no question expected
        bool abortWhileAsked;
        // Final status of the run: 0 finished, 723 the existing file was kept, 717 aborted.
        int status;
        bool replaced;
    } cases[] = {
        {1, 0, 0, 0, false, 0, true},
        {0, 0, 1, 0, false, 723, false},
        {0, 1, 0, IDNO, false, 723, false},
        {0, 1, 0, IDYES, false, 0, true},
        // Stopped while the question waits: the old file stays whatever
        // the answer, and the run ends as aborted.
        {0, 1, 0, IDYES, true, 717, false},
        {0, 1, 0, IDNO, true, 717, false},
    };
    for (const Case& c : cases) {
        // Written anew for each case, because an earlier one may have replaced the file.
        WriteText(obs_, "old");
        // Each case gets a job of its own, so no abort, status or overwrite mode carries over from
        // the case before.
        RinexBaseA* job = CreateRinexBaseA();
        job->SetDirection(0);
        job->SetMakeRinex(1, 0, 0, 0);
        job->SetOverwriteMode(c.always, c.ask, c.never);
        const char* inputs[4] = {b_.c_str(), e_.c_str(), s_.c_str(), ""};
        const char* outputs[4] = {obs_.c_str(), "", "", ""};
        job->AddGroupFiles(inputs, outputs);
        std::string question;
        std::thread answer;
        // The helper starts before the job so that it is already looking when the box appears.
        // Meanwhile the box holds up the worker thread, and this thread goes on polling.
        if (c.answer)
            answer = std::thread([&] { question = AnswerMessageBox(c.answer, c.abortWhileAsked ? job : nullptr); });
        ASSERT_NE(0, job->Start(1));
        RunSeen seen = PollToEnd(job);
        // The join must come before question is read, since the helper writes it, and before the
        // job is destroyed, since the helper may call SetAbort on it.
        if (answer.joinable()) answer.join();
        EXPECT_EQ(c.status, seen.status);
        if (c.status == 723) EXPECT_EQ("Error: file already exists.", seen.statusText);
        if (c.answer) EXPECT_EQ("File " + obs_ + "\n already exists.\nReplace existing file?", question);
        // Any content other than "old" counts as replaced. The aborted case answered with IDYES
        // must still find "old".
        EXPECT_EQ(c.replaced, ReadText(obs_) != "old");
        DestroyRinexBaseA(job);
    }
}

TEST_F(RawToRinexRun, AbortEndsTheRunWith717AndLeavesNoPartialFile) {
    // 20000 epochs instead of 20 keep the run busy long enough for the abort to arrive while it is
    // still converting.
    WriteRawSet(b_, e_, s_, 20000);
    AddSet(b_, obs_);
    ASSERT_NE(0, job_->Start(1));
    // Set right after Start, from this thread, while the worker is running.
    job_->SetAbort(1);
    RunSeen seen = PollToEnd(job_);
    EXPECT_EQ(717, seen.status);
    EXPECT_EQ("Conversion aborted.", seen.statusText);
    EXPECT_FALSE(Exists(obs_));
}

TEST_F(RawToRinexRun, FirstFailingGroupStopsTheRun) {
    std::string second = dir_.Path("SITE0092.03O");
    // The first group names a B-File that does not exist; the second is complete and could be
    // converted by itself.
    AddSet(dir_.Path("BMISSING.009"), obs_);
    AddSet(b_, second);
    ASSERT_NE(0, job_->Start(1));
    RunSeen seen = PollToEnd(job_);
    EXPECT_EQ(700, seen.status);
    EXPECT_EQ("Error opening B-File.", seen.statusText);
    EXPECT_FALSE(Exists(obs_));
    // The second output is missing because the run ended with the first group's error 700, not
    // because of its own input.
    EXPECT_FALSE(Exists(second));
    EXPECT_EQ(0, RinexResults(0));
    EXPECT_EQ(0, RinexResults(1));
}

TEST_F(RawToRinexRun, OutputNamingAnInputLeavesTheInputWhole) {
    const std::vector<unsigned char> before = ReadBytes(s_);
    // The S-File is given both as input and as the observation output, so opening the output for
    // writing would destroy data still to be read.
    AddSet(b_, s_);
    EXPECT_EQ(0, job_->Start(0));
    EXPECT_EQ(708, job_->GetStatus());
    EXPECT_EQ(before, ReadBytes(s_));
}

TEST_F(RawToRinexRun, NamesGeneratedOnTheRawAndRinexSides) {
    // Raw side from the B-File: E-File exists, S-File not; Ion-file by name.
    DeleteFileA(s_.c_str());
    std::string ion = dir_.Path("ION03.009");
    WriteIonFile(ion, SampleIonRecord(1200, 345600));
    // The marker text asks the job to fill in the name itself. The B-File is named in full, as the
    // others are derived from it.
    const char* inputs[4] = {b_.c_str(), "<GenerationNameFile>", "<GenerationNameFile>", "<GenerationNameFile>"};
    const char* outputs[4] = {obs_.c_str(), "<GenerationNameFile>", "<GenerationNameFile>",
                              "<GenerationNameFile>"};
    job_->AddGroupFiles(inputs, outputs);
    // No output is wanted, so the run only settles the names, which are read back afterwards.
    job_->SetMakeRinex(0, 0, 0, 0);
    EXPECT_EQ(1, job_->Start(0));
    GroupNames names;
    ASSERT_TRUE(names.Read(job_, 0));
    const std::string* in = names.inputs;
    const std::string* out = names.outputs;
    EXPECT_EQ(e_, in[1]);
    // An input whose file is not found ends up empty instead of keeping a name that can't be
    // opened.
    EXPECT_EQ("", in[2]);
    EXPECT_EQ(ion, in[3]);
    // Outputs get their names although no such files exist yet. They differ from SITE0091.03O in
    // the last letter: N, G and M.
    EXPECT_EQ(dir_.Path("SITE0091.03N"), out[1]);
    EXPECT_EQ(dir_.Path("SITE0091.03G"), out[2]);
    EXPECT_EQ(dir_.Path("SITE0091.03M"), out[3]);
}

// ---- RINEX to raw files ----

FixtureGpsRecord GpsRecord(int prn) {
    // The braces zero every field, so values not set below are 0 in the record.
    FixtureGpsRecord r{};
    r.prn = prn;
    r.year2 = 3, r.month = 1, r.day = 9, r.hour = 2;
    r.values[10] = 5153.7;  // sqrt(A)
    r.values[11] = 345600;  // toe
    r.values[21] = 1200;    // week
    return r;
}

class RinexToRawRun : public ::testing::Test {
protected:
    // Unlike the fixture above, this one sets no direction, so each test must call SetDirection(1)
    // itself before Start.
    RinexToRawRun() {
        ObsFixture obs({"C1"});
        WriteText(obs_, obs.Text());
        WriteText(nav_, GpsNavFixture({GpsRecord(5), GpsRecord(12)}).Text());
        WriteText(met_, MetFixture({"PR", "TD", "HR"}, {{3, 1, 9, 2, 0, 0, {1013.2, 20.5, 55.0}}}).Text());
        job_ = CreateRinexBaseA();
    }
    ~RinexToRawRun() override { DestroyRinexBaseA(job_); }

    void AddGroup(const std::string& nav, const std::string& met, const std::string& s) {
        // The input slots are observation, navigation, GLONASS navigation and meteorological file;
        // the third stays empty here. The outputs are B-File, E-File and S-File, with the fourth
        // slot unused.
        const char* inputs[4] = {obs_.c_str(), nav.c_str(), "", met.c_str()};
        const char* outputs[4] = {b_.c_str(), e_.c_str(), s.c_str(), ""};
        ASSERT_EQ(1, job_->AddGroupFiles(inputs, outputs));
    }
    // Mask of the raw files made over the whole run: 0x01 B-File, 0x02 E-File, 0x04 S-File. As in
    // RinexResults, -1 means the call itself failed.
    int RawResults() {
        int r[3] = {};
        if (!job_->GetRawResults(&r[0], &r[1], &r[2], -1)) return -1;
        return r[0] | r[1] | r[2];
    }

    ScratchDir dir_;
    std::string obs_ = dir_.Path("SITE0091.03O"), nav_ = dir_.Path("SITE0091.03N"),
                met_ = dir_.Path("SITE0091.03M");
    std::string b_ = dir_.Path("BSITEA03.009"), e_ = dir_.Path("ESITEA03.009"), s_ = dir_.Path("SSITEA03.009");
    RinexBaseA* job_ = nullptr;
};

TEST_F(RinexToRawRun, EFileAndSFileFromRinex) {
    AddGroup(nav_, met_, s_);
    job_->SetDirection(1);
    // The B-File has an output name but is not asked for, so it must not appear.
    job_->SetMakeRaw(0, 1, 1);
    ASSERT_NE(0, job_->Start(1));
    RunSeen seen = PollToEnd(job_);
    EXPECT_EQ(0, seen.status);
    EXPECT_EQ(0x02 | 0x04, RawResults());
    EXPECT_EQ(0, CheckEfileA(e_.c_str()));
    // One record of 129 bytes for each of satellites 5 and 12, 258 bytes in all.
    EXPECT_EQ(2u * 129u, ReadBytes(e_).size());
    EXPECT_EQ(0, CheckSfileA(s_.c_str()));
    EXPECT_FALSE(Exists(b_));
}

TEST_F(RinexToRawRun, NavigationWantedButNotGivenEndsWith725) {
    AddGroup("", met_, s_);
    job_->SetDirection(1);
    // All three files are wanted, but the group has no navigation input. The run stops before it
    // leaves an E-File or S-File behind.
    job_->SetMakeRaw(1, 1, 1);
    EXPECT_EQ(0, job_->Start(0));
    EXPECT_EQ(725, job_->GetStatus());
    EXPECT_STREQ("Navigation data not found.", job_->GetStatusText());
    EXPECT_FALSE(Exists(e_));
    EXPECT_FALSE(Exists(s_));
}

TEST_F(RinexToRawRun, TemporaryEFileIsAlwaysRemoved) {
    // E-File not wanted, and wanted but given no name: either way the
    // B-File's temporary E-File is gone after the run.
    for (bool eWanted : {false, true}) {
        RinexBaseA* job = CreateRinexBaseA();
        const char* inputs[4] = {obs_.c_str(), nav_.c_str(), "", ""};
        const char* outputs[4] = {b_.c_str(), "", "", ""};
        job->AddGroupFiles(inputs, outputs);
        job->SetDirection(1);
        job->SetMakeRaw(1, eWanted, 0);
        // The return value is left unchecked: the cleanup must hold whether or not the run
        // succeeds.
        job->Start(0);
        EXPECT_NE(-1, job->GetStatus());
        // Looks for the prefix that temporary files carry; an empty list means none was left in
        // the output directory.
        EXPECT_EQ(std::vector<std::string>{}, FilesStartingWith(dir_.Dir(), "~~~")) << eWanted;
        DestroyRinexBaseA(job);
    }
}

TEST_F(RinexToRawRun, OutputNamingAnInputFailsWithItsOpenCode) {
    const std::string before = ReadText(met_);
    // The S-File output is the meteorological input itself.
    AddGroup(nav_, met_, met_);
    job_->SetDirection(1);
    job_->SetMakeRaw(0, 1, 1);
    EXPECT_EQ(0, job_->Start(0));
    EXPECT_EQ(704, job_->GetStatus());
    EXPECT_EQ(before, ReadText(met_));
    // The E-File was finished before the S-File failed, so its bit stays set although the run ends
    // with 704.
    EXPECT_EQ(0x02, RawResults());
}

TEST_F(RinexToRawRun, ObservationOnlyGroupNamesEveryFile) {
    std::string obs = dir_.Path("SITE1230.obs");
    WriteText(obs, ObsFixture({"C1"}).Text());
    job_->SetDirection(1);
    job_->SetMakeRaw(0, 0, 0);
    ASSERT_EQ(1, job_->AddGroup(obs.c_str(), ""));
    EXPECT_EQ(1, job_->Start(0));
    char tmpl[200];
    GetTemplateForBravontA(dir_.Dir().c_str(), "SITE1230.obs", tmpl, sizeof tmpl, 'O');
    // Drops the first character of the template, so that B, E and S can each be put in its place.
    std::string name = std::string(tmpl).substr(1);
    GroupNames names;
    ASSERT_TRUE(names.Read(job_, 0));
    const std::string* in = names.inputs;
    const std::string* out = names.outputs;
    // Neither SITE1230.nav nor SITE1230.met exists. In a group added by its observation file
    // alone, the names are filled in without looking for the files.
    EXPECT_EQ(dir_.Path("SITE1230.nav"), in[1]);
    EXPECT_EQ("", in[2]);
    EXPECT_EQ(dir_.Path("SITE1230.met"), in[3]);
    EXPECT_EQ(dir_.Path("B" + name), out[0]);
    EXPECT_EQ(dir_.Path("E" + name), out[1]);
    EXPECT_EQ(dir_.Path("S" + name), out[2]);
    EXPECT_EQ("", out[3]);
}

TEST_F(RinexToRawRun, GpsNavigationFoundWithSessionZero) {
    std::string sessionZero = dir_.Path("SITE0090.03N");
    // Renames SITE0091.03N to SITE0090.03N, so the navigation file no longer has the session digit
    // 1 of the observation file.
    MoveFileA(nav_.c_str(), sessionZero.c_str());
    const char* inputs[4] = {obs_.c_str(), "<GenerationNameFile>", "<GenerationNameFile>",
                             "<GenerationNameFile>"};
    const char* outputs[4] = {b_.c_str(), "<GenerationNameFile>", "<GenerationNameFile>", ""};
    job_->AddGroupFiles(inputs, outputs);
    job_->SetDirection(1);
    job_->SetMakeRaw(0, 0, 0);
    EXPECT_EQ(1, job_->Start(0));
    GroupNames names;
    ASSERT_TRUE(names.Read(job_, 0));
    const std::string* in = names.inputs;
    const std::string* out = names.outputs;
    // No file has the name with digit 1, so the one with digit 0 is taken.
    EXPECT_EQ(sessionZero, in[1]);
    EXPECT_EQ("", in[2]) << "no GLONASS navigation file exists";
    EXPECT_EQ(met_, in[3]);
    EXPECT_EQ(e_, out[1]);
    EXPECT_EQ(s_, out[2]);
}

}  // namespace

namespace {
// Returns -2 when the job can't be started, which differs from every status expected here and from
// the -1 of a run that timed out.
int StartAndPoll(RinexBaseA* job) {
    if (!job->Start(1)) return -2;
    return PollToEnd(job).status;
}
}  // namespace

TEST(RoundTripRun, RawSetToRinexAndBackToRawFiles) {
    ScratchDir dir;
    std::string b = dir.Path("BSITEA03.009"), e = dir.Path("ESITEA03.009"), s = dir.Path("SSITEA03.009");
    WriteRawSet(b, e, s);
    std::string obs = dir.Path("SITE0091.03O"), nav = dir.Path("SITE0091.03N"), met = dir.Path("SITE0091.03M");

    RinexBaseA* toRinex = CreateRinexBaseA();
    toRinex->SetDirection(0);
    toRinex->SetMakeRinex(1, 1, 0, 1);
    const char* rawInputs[4] = {b.c_str(), e.c_str(), s.c_str(), ""};
    const char* rinexOutputs[4] = {obs.c_str(), nav.c_str(), "", met.c_str()};
    toRinex->AddGroupFiles(rawInputs, rinexOutputs);
    EXPECT_EQ(0, StartAndPoll(toRinex));
    // The first job is finished and freed before the second reads the files it wrote.
    DestroyRinexBaseA(toRinex);

    // Named BSITEB, not BSITEA, so the new files lie beside the originals and can be compared with
    // them.
    std::string b2 = dir.Path("BSITEB03.009"), e2 = dir.Path("ESITEB03.009"), s2 = dir.Path("SSITEB03.009");
    RinexBaseA* toRaw = CreateRinexBaseA();
    toRaw->SetDirection(1);
    toRaw->SetMakeRaw(1, 1, 1);
    const char* rinexInputs[4] = {obs.c_str(), nav.c_str(), "", met.c_str()};
    const char* rawOutputs[4] = {b2.c_str(), e2.c_str(), s2.c_str(), ""};
    toRaw->AddGroupFiles(rinexInputs, rawOutputs);
    RunSeen seen;
    ASSERT_NE(0, toRaw->Start(1));
    seen = PollToEnd(toRaw);
    EXPECT_EQ(0, seen.status) << seen.statusText;
    int r[3] = {};
    ASSERT_EQ(1, toRaw->GetRawResults(&r[0], &r[1], &r[2], 0));
    // All three bits, 7 in total, for group 0, the only one added.
    EXPECT_EQ(0x01 | 0x02 | 0x04, r[0] | r[1] | r[2]);
    DestroyRinexBaseA(toRaw);
    EXPECT_EQ(0, CheckBfileA(b2.c_str()));
    EXPECT_EQ(0, CheckEfileA(e2.c_str()));
    EXPECT_EQ(0, CheckSfileA(s2.c_str()));
    // Only the sizes are compared, not the bytes. E-File records have a fixed length, so equal
    // sizes mean equal numbers of ephemerides.
    EXPECT_EQ(ReadBytes(e).size(), ReadBytes(e2).size()) << "both ephemerides come back";
    EXPECT_EQ(std::vector<std::string>{}, FilesStartingWith(dir.Dir(), "~~~"));
}
