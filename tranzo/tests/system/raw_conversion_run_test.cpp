// The raw-to-RINEX run over the stand-in library's scripted jobs, reported
// into a recording status instead of a window: what the status window is
// told, in order, and what each job is asked.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "raw_conversion_run.h"
#include "run_recording.h"
#include "standin_control.h"
#include "tranzo_ids.h"
#include "tranzolib.h"

namespace {
// The words the run looks up by id. The blanks around " Write logfile " are part of the text: with
// the recorder's "line " prefix they give the two blanks in "line  Write logfile C:\TRANZO.LOG".
// "Input files" must keep its wording, because RecordingStatus counts the sets by that line.
std::map<int, std::string> Texts() {
    return {{IDS_CANCEL_ALL_PRESSED, "Press Button CancelAll"},
            {IDS_OKAY, "Okay"},
            {IDS_WRITE_LOGFILE, " Write logfile "},
            {IDS_OBS_FILE, "Obs file"},
            {IDS_NAV_FILE, "Nav file"},
            {IDS_NAVG_FILE, "Navg file"},
            {IDS_MET_FILE, "Met file"},
            {IDS_INPUT_FILES, "Input files"},
            {IDS_OUTPUT_FILES, "Output files"},
            {IDS_WRITE_ON_DISK_ERROR, "Error Write On Disk"},
            {IDS_NO_CONVERSION_JOB, "No job"}};
}

// The session SITE, day 123 of 1998, session `session` (A, B, ...).
RawRunSet Session(char session) {
    // The raw names carry the session as a letter, the RINEX names as a digit: 'A' gives
    // "SITEA98.123" and "SITE1231.98", 'C' gives "SITEC98.123" and "SITE1233.98". The digit is
    // counted from 'A', so it stays a digit only for sessions A to I.
    const std::string rest = std::string("SITE") + session + "98.123";
    const std::string rinex = std::string("C:\\OUT\\SITE123") + static_cast<char>('1' + session - 'A') + ".98";
    RawRunSet set;
    set.bFile = "C:\\IN\\B" + rest;
    set.eFile = "C:\\IN\\E" + rest;
    set.sFile = "C:\\IN\\S" + rest;
    // The ionosphere file carries no session, so all sets of a run share one name.
    set.ionFile = "C:\\IN\\ION98.123";
    set.obsFile = rinex + "O";
    set.navFile = rinex + "N";
    set.glonassNavFile = rinex + "G";
    set.metFile = rinex + "M";
    return set;
}

// Leaves the options at their defaults. A test that depends on a system or an overwrite mode sets
// it on the returned input before the run.
RawRunInput Input(std::vector<RawRunSet> sets) {
    RawRunInput input;
    input.sets = std::move(sets);
    input.logPath = "C:\\TRANZO.LOG";
    input.texts = Texts();
    return input;
}

}  // namespace

// Compares the complete event list and the complete journal, so an extra, missing or moved call
// fails the test as well as a wrong text.
TEST(RawConversionRun, OneSetRowsLinesProgressOverOnePointMessagesResultsAndLog) {
    // From 0 row 1 moves to 1.5 (shown as 1); 2.4 is less than a point
    // further, 2.6 more (shown as 2); then 50. Messages are taken with each
    // row update and at the end.
    StandInSetScript(
        "progress 0.5\ndelay 150\nprogress 1.5\ndelay 150\n"
        "message early\nprogress 2.4\ndelay 150\nprogress 2.6\ndelay 150\n"
        "message later\nprogress 50\ndelay 150\n"
        "message last\nresults 8 16 0 64\nstatus 0\n");
    RawRunSet set = Session('A');
    set.bFile = "  " + set.bFile;  // leading blanks go
    set.headerData.navData.comments = "nav note";
    set.headerData.obsData.observer = "ANNA";
    // The header values are chosen to be recognisable in the journal: 1000 comes back in
    // SetMetAdditionalData, "nav note" in SetNavAdditionalData and ANNA in SetObsAdditionalData.
    set.headerData.metData.samples.front().time = 1000;
    RawRunInput input = Input({set});
    input.options.overwriteMode = 1;
    RecordingStatus status;
    RunRawToRinex(input, status, StandInJobs());

    // The results 8 16 0 64 stand for observation, navigation, GLONASS navigation and meteo. The
    // third is 0, so row 3 never reaches 100 and no "Navg file" line says Okay, although that
    // output was listed and asked for.
    const std::vector<std::string> expected = {
        "caption 1 Obs file", "caption 2 Nav file", "caption 3 Navg file", "caption 4 Met file",
        "row 1 0 SITE1231.98O", "row 2 0 SITE1231.98N", "row 3 0 SITE1231.98G", "row 4 0 SITE1231.98M",
        "line ", "line Input files",
        "line C:\\IN\\BSITEA98.123", "line C:\\IN\\ESITEA98.123", "line C:\\IN\\SSITEA98.123", "line C:\\IN\\ION98.123",
        "line Output files",
        "line C:\\OUT\\SITE1231.98O", "line C:\\OUT\\SITE1231.98N", "line C:\\OUT\\SITE1231.98G", "line C:\\OUT\\SITE1231.98M",
        "line ",
        "row 1 1 SITE1231.98O",
        "row 1 2 SITE1231.98O", "line early",
        "row 1 50 SITE1231.98O", "line later",
        "line last",
        "row 1 100 SITE1231.98O", "line Obs file C:\\OUT\\SITE1231.98O  Okay",
        "row 2 100 SITE1231.98N", "line Nav file C:\\OUT\\SITE1231.98N  Okay",
        "row 4 100 SITE1231.98M", "line Met file C:\\OUT\\SITE1231.98M  Okay",
        "line  Write logfile C:\\TRANZO.LOG", "log C:\\TRANZO.LOG", "line Okay", "finished"};
    EXPECT_EQ(expected, status.events);

    // Read after the run has returned, so the journal also shows that the job was destroyed, as
    // its last call. Overwrite mode 1 appears as the second of three flags, "0 1 0".
    const std::string journal = StandInJournal();
    EXPECT_EQ(
        "Create 0\nSetDirection 0\n"
        "AddGroupFiles C:\\IN\\BSITEA98.123|C:\\IN\\ESITEA98.123|C:\\IN\\SSITEA98.123|C:\\IN\\ION98.123 -> "
        "C:\\OUT\\SITE1231.98O|C:\\OUT\\SITE1231.98N|C:\\OUT\\SITE1231.98G|C:\\OUT\\SITE1231.98M\n"
        "SetNavAdditionalData nav note|\n"
        "SetMetAdditionalData 1010 20 50 0 1000 ||\n"
        "SetAntennaData | 0 0 0 0 0\n"
        "SetObsAdditionalData |||||ANNA| 0\n"
        "SetUseGps 1\nSetUseGlonass 1\nSetOverwriteMode 0 1 0\nSetMakeRinex 1 1 1 1\nStart 1\nDestroy 0\n",
        journal);
}

// Each case runs one set and checks the same choice from two sides: the flags the job gets and the
// names the status shows. They differ on purpose in the last case, where the name is missing but
// the make flag stays 1.
TEST(RawConversionRun, SystemRulesOverwriteModesAndEmptyNames) {
    struct Case {
        int useGps, useGlonass, overwriteMode;
        bool obsName;
        const char* makeRinex;      // what the job is told to make
        const char* overwriteLine;  // "" for no call
        // One character for each row in the order O, N, G, M, with '-' for a row without a name.
        // "O-GM" means that row 2 starts empty because GPS is off.
        const char* rows;           // which rows 1..4 show a name at the start
        int outputLines;            // outputs listed
    } cases[] = {
        {1, 1, 0, true, "SetMakeRinex 1 1 1 1", "SetOverwriteMode 1 0 0", "ONGM", 4},
        {0, 1, 2, true, "SetMakeRinex 1 0 1 1", "SetOverwriteMode 0 0 1", "O-GM", 3},
        {1, 0, 1, true, "SetMakeRinex 1 1 0 1", "SetOverwriteMode 0 1 0", "ON-M", 3},
        // Neither system: no observation or navigation file, Met still.
        {0, 0, 0, true, "SetMakeRinex 0 0 0 1", "SetOverwriteMode 1 0 0", "---M", 1},
        // The empty fourth overwrite entry: no mode passed, the job overwrites.
        {1, 1, 3, true, "SetMakeRinex 1 1 1 1", "", "ONGM", 4},
        // An empty observation name: neither listed nor shown, but the job
        // still gets the empty name with the make flag.
        {1, 1, 0, false, "SetMakeRinex 1 1 1 1", "SetOverwriteMode 1 0 0", "-NGM", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.makeRinex) + " " + c.rows);
        // The script reports no results, so no row jumps to 100 at the end. Row 1 then has exactly
        // its start and the readings 30 and 60, which makes three events.
        StandInSetScript("progress 30\ndelay 80\nprogress 60\ndelay 80\nstatus 0\n");
        RawRunSet set = Session('A');
        if (!c.obsName) set.obsFile.clear();
        RawRunInput input = Input({set});
        input.options.useGps = c.useGps;
        input.options.useGlonass = c.useGlonass;
        input.options.overwriteMode = c.overwriteMode;
        RecordingStatus status;
        RunRawToRinex(input, status, StandInJobs());

        EXPECT_EQ(std::vector<std::string>({c.makeRinex}), JournalLinesStartingWith("SetMakeRinex"));
        // An empty overwriteLine expects an empty list, meaning the call was never made. A call
        // with three zeros would fail here.
        EXPECT_EQ(*c.overwriteLine ? std::vector<std::string>({c.overwriteLine}) : std::vector<std::string>(),
                  JournalLinesStartingWith("SetOverwriteMode"));
        EXPECT_EQ(std::vector<std::string>({"SetUseGps " + std::to_string(c.useGps)}),
                  JournalLinesStartingWith("SetUseGps"));
        const char letters[] = "ONGM";
        const std::string* outputs[4] = {&set.obsFile, &set.navFile, &set.glonassNavFile, &set.metFile};
        for (int row = 1; row <= 4; ++row) {
            const bool shown = c.rows[row - 1] == letters[row - 1];
            // Rows show the file name without its folder. "C:\OUT\" is 7 characters long, so
            // substr(7) leaves "SITE1231.98O". A row that is not shown is still set, with an empty
            // name, so its event ends in the blank after the percent.
            const std::string name = shown ? outputs[row - 1]->substr(7) : "";
            EXPECT_TRUE(status.Has("row " + std::to_string(row) + " 0 " + name)) << "row " << row;
            // An empty name has to be skipped: the run also adds empty separator lines, so "line "
            // is found in the events whether or not the output was listed.
            if (!outputs[row - 1]->empty()) {
                EXPECT_EQ(shown, status.Has("line " + *outputs[row - 1])) << "row " << row;
            }
        }
        // Row 1 follows the progress while an observation file is made (with
        // the name, which may be empty: then the row shows no percent).
        EXPECT_EQ(c.useGps || c.useGlonass ? 3 : 1, status.Count("row 1 ")) << "row 1: start and two readings";
        // The four input files also start with "C:\", hence the 4 added to the outputs. The
        // closing log line does not count, as its path follows other words.
        EXPECT_EQ(c.outputLines + 4, status.Count("line C:\\"));
    }
}

// The sections between "---" go to the jobs in order of creation. Jobs 0 and 2 finish at once,
// while job 1 can end only by an abort, so a cancel that is not passed on to the job would leave
// the run waiting.
TEST(RawConversionRun, CancelStopsOneSetCancelAllStopsTheRun) {
    // Job 1 of three waits until it is aborted.
    const char* script =
        "results 8 0 0 0\nstatus 0\n---\n"
        "message waiting\nwait_abort\n---\n"
        "results 8 0 0 0\nstatus 0\n";
    {
        SCOPED_TRACE("Cancel during the second set");
        StandInSetScript(script);
        RecordingStatus status;
        // The press comes at the first cancel question after the second "Input files" line, that
        // is while job 1 is waiting.
        status.cancelInSet = 2;
        RunRawToRinex(Input({Session('A'), Session('B'), Session('C')}), status, StandInJobs());
        EXPECT_TRUE(status.Has("line Conversion aborted"));
        EXPECT_FALSE(status.Has("line Press Button CancelAll"));
        EXPECT_TRUE(status.Has("line Obs file C:\\OUT\\SITE1233.98O  Okay")) << "the third set is converted";
        // Exactly one abort, and it goes to job 1: the press ends the second set and leaves the
        // other two alone. All three jobs are still destroyed, the aborted one included.
        EXPECT_EQ(std::vector<std::string>({"SetAbort 1"}), JournalLinesStartingWith("SetAbort"));
        EXPECT_EQ(3u, JournalLinesStartingWith("Destroy").size());
        EXPECT_EQ("finished", status.events.back());
    }
    {
        SCOPED_TRACE("Cancel All during the second set");
        StandInSetScript(script);
        RecordingStatus status;
        status.cancelAllInSet = 2;
        RunRawToRinex(Input({Session('A'), Session('B'), Session('C')}), status, StandInJobs());
        EXPECT_FALSE(status.Has("line Conversion aborted")) << "the status text gives way to the Cancel All line";
        EXPECT_EQ(2u, JournalLinesStartingWith("Create").size()) << "the third set is never started";
        EXPECT_EQ(2u, JournalLinesStartingWith("Destroy").size());
        // The last five events in order: after Cancel All the run still writes the log and reports
        // that it has finished. The lines of the first set come before them and are not compared.
        const std::vector<std::string> tail(status.events.end() - 5, status.events.end());
        EXPECT_EQ(std::vector<std::string>({"line Press Button CancelAll", "line  Write logfile C:\\TRANZO.LOG",
                                            "log C:\\TRANZO.LOG", "line Okay", "finished"}),
                  tail);
    }
    {
        SCOPED_TRACE("Cancel All that comes after the job's last look at the flag");
        // The job plays on to a normal end although it is told to abort, and the 200 ms delay
        // gives the run time to ask for the press meanwhile. The set then counts as converted, yet
        // Cancel All must still keep the next set from starting.
        StandInSetScript("ignore_abort\ndelay 200\nresults 8 0 0 0\nstatus 0\n");
        RecordingStatus status;
        status.cancelAllInSet = 1;
        RunRawToRinex(Input({Session('A'), Session('B')}), status, StandInJobs());
        EXPECT_TRUE(status.Has("line Obs file C:\\OUT\\SITE1231.98O  Okay"));
        EXPECT_TRUE(status.Has("line Press Button CancelAll"));
        EXPECT_EQ(1u, JournalLinesStartingWith("Create").size()) << "the second set is still cancelled";
    }
}

TEST(RawConversionRun, FailedSetShowsTheLibraryTextAndTheRunGoesOn) {
    // Only the first blank after "message" separates it from the text, so the second one belongs
    // to the message and must survive into the line. The second job reports only a meteo result,
    // whose Okay line shows that the run went on after the failure.
    StandInSetScript("message  blank-led note\nstatus 723 Error: file already exists.\n---\nresults 0 0 0 64\nstatus 0\n");
    RecordingStatus status;
    // A result other than 0 from WriteLog is the id of the text that is then shown in place of
    // "Okay".
    status.writeLogResult = IDS_WRITE_ON_DISK_ERROR;
    RunRawToRinex(Input({Session('A'), Session('B')}), status, StandInJobs());
    EXPECT_TRUE(status.Has("line  blank-led note"));
    EXPECT_TRUE(status.Has("line Error: file already exists."));
    EXPECT_TRUE(status.Has("line Met file C:\\OUT\\SITE1232.98M  Okay"));
    // The last event is "finished", so the outcome of the log is the one before it.
    EXPECT_EQ("line Error Write On Disk", status.events[status.events.size() - 2]) << "a failed log append";
}

TEST(RawConversionRun, NullJobSkipsItsSetWithALine) {
    StandInSetScript("results 8 0 0 0\nstatus 0\n");
    RawRunJobs jobs = StandInJobs();
    int made = 0;
    jobs.create = [&made]() -> RinexBaseA* { return ++made == 2 ? nullptr : CreateRinexBaseA(); };
    RecordingStatus status;
    RunRawToRinex(Input({Session('A'), Session('B'), Session('C')}), status, jobs);
    EXPECT_EQ(1, status.Count("line No job"));
    EXPECT_TRUE(status.Has("line Obs file C:\\OUT\\SITE1231.98O  Okay"));
    EXPECT_FALSE(status.Has("line Obs file C:\\OUT\\SITE1232.98O  Okay"));
    EXPECT_TRUE(status.Has("line Obs file C:\\OUT\\SITE1233.98O  Okay"));
    // Two for three sets: the set without a job has nothing to destroy.
    EXPECT_EQ(2u, JournalLinesStartingWith("Destroy").size());
    EXPECT_EQ("finished", status.events.back());
}

// The status code decides which path follows the text: 708 names the observation output, 700 the
// B-File input. A code that belongs to no single file, such as 723, leaves the text alone.
TEST(RawConversionRun, AFileThatCannotBeOpenedIsNamedAfterTheLibraryText) {
    const RawRunSet set = Session('A');
    struct Case {
        const char* status;  // the job's final status and text
        std::string file;    // named after the text; empty: the text alone
    } cases[] = {
        {"708 Error opening observation file.", set.obsFile},
        {"710 Error opening navigation file.", set.navFile},
        {"712 Error opening GLONASS navigation file.", set.glonassNavFile},
        {"715 Error opening meteo data file.", set.metFile},
        {"700 Error opening B-File.", set.bFile},
        {"702 Error opening E-File.", set.eFile},
        {"704 Error opening S-File.", set.sFile},
        {"720 Error opening iono-file.", set.ionFile},
        {"723 Error: file already exists.", ""},
    };
    for (const Case& c : cases) {
        StandInSetScript((std::string("status ") + c.status + "\n").c_str());
        RecordingStatus status;
        RunRawToRinex(Input({set}), status, StandInJobs());
        // Drops the three-digit code and the blank behind it, so "708 Error opening observation
        // file." becomes "Error opening observation file.", which is what the run shows.
        const std::string text = std::string(c.status).substr(4);
        EXPECT_TRUE(status.Has("line " + (c.file.empty() ? text : text + " " + c.file))) << c.status;
    }
}
