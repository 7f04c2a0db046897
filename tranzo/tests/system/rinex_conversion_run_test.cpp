// The RINEX-to-raw run over the stand-in library's scripted jobs, reported
// into a recording status: rows, lines, job set-up, the system rule, Cancel
// and Cancel All, the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rinex_conversion_run.h"
#include "run_recording.h"
#include "tranzo_ids.h"

namespace {
// Has texts for three file kinds, since this direction writes only B, E and S. "Input files" must
// stay as it is here too, because the recording status counts sets by it.
std::map<int, std::string> RinexTexts() {
    return {{IDS_CANCEL_ALL_PRESSED, "Press Button CancelAll"},
            {IDS_OKAY, "Okay"},
            {IDS_WRITE_LOGFILE, " Write logfile "},
            {IDS_B_FILE, "B file"},
            {IDS_E_FILE, "E file"},
            {IDS_S_FILE, "S file"},
            {IDS_INPUT_FILES, "Input files"},
            {IDS_OUTPUT_FILES, "Output files"},
            {IDS_WRITE_ON_DISK_ERROR, "Error Write On Disk"},
            {IDS_NO_CONVERSION_JOB, "No job"}};
}

// Site SITE, day 123 of 2002, session `session` ('0', '1', ...).
RinBvnFilesData RinexSession(char session) {
    // Here the session comes as a digit and the raw names turn it into a letter: '0' gives
    // "SITE1230.02" and "SITEA02.123", '1' gives "SITE1231.02" and "SITEB02.123". No GLONASS
    // navigation input is set, so a test that needs one adds it.
    const std::string rinex = std::string("C:\\IN\\SITE123") + session + ".02";
    const std::string rest = std::string("SITE") + static_cast<char>('A' + session - '0') + "02.123";
    RinBvnFilesData set;
    set.obsInput = rinex + "O";
    set.navInput = rinex + "N";
    set.metInput = rinex + "M";
    set.bOutput = "C:\\OUT\\B" + rest;
    set.eOutput = "C:\\OUT\\E" + rest;
    set.sOutput = "C:\\OUT\\S" + rest;
    return set;
}

// The options keep their defaults, which the first test's journal shows as both systems switched
// on.
RinexRunInput RinexInput(std::vector<RinBvnFilesData> sets) {
    RinexRunInput input;
    input.sets = std::move(sets);
    input.logPath = "C:\\TRANZO.LOG";
    input.texts = RinexTexts();
    return input;
}
}  // namespace

TEST(RinexConversionRun, OneSetRowsLinesJobAndLog) {
    // The reading 0.5 is less than a point above 0 and gives no row event, 40 does. The results 1
    // 2 4 are the B, E and S files, so all three rows end at 100 with an Okay line.
    StandInSetScript("progress 0.5\ndelay 150\nprogress 40\ndelay 150\nmessage note\nresults 1 2 4 0\nstatus 0\n");
    RinBvnFilesData set = RinexSession('0');
    set.obsInput = " " + set.obsInput;  // leading blanks go
    RinexRunInput input = RinexInput({set});
    input.options.overwriteMode = 2;
    RecordingStatus status;
    RunRinexToRaw(input, status, StandInJobs());

    // The window has four rows but this run fills three, so the fourth is hidden before any set
    // starts. The order counts: a message is taken after the row update of the same poll, and the
    // log is written before its Okay.
    const std::vector<std::string> expected = {
        "caption 1 B file", "caption 2 E file", "caption 3 S file", "showrow 4 0",
        "row 1 0 BSITEA02.123", "row 2 0 ESITEA02.123", "row 3 0 SSITEA02.123",
        "line ", "line Input files",
        "line C:\\IN\\SITE1230.02O", "line C:\\IN\\SITE1230.02N", "line C:\\IN\\SITE1230.02M",
        "line Output files",
        "line C:\\OUT\\BSITEA02.123", "line C:\\OUT\\ESITEA02.123", "line C:\\OUT\\SSITEA02.123",
        "line ",
        "row 1 40 BSITEA02.123", "line note",
        "row 1 100 BSITEA02.123", "line B file C:\\OUT\\BSITEA02.123  Okay",
        "row 2 100 ESITEA02.123", "line E file C:\\OUT\\ESITEA02.123  Okay",
        "row 3 100 SSITEA02.123", "line S file C:\\OUT\\SSITEA02.123  Okay",
        "line  Write logfile C:\\TRANZO.LOG", "log C:\\TRANZO.LOG", "line Okay", "finished"};
    EXPECT_EQ(expected, status.events);
    // The empty third input is the missing GLONASS navigation file and the empty fourth output is
    // unused in this direction; both keep their places, so the names behind them do not move up.
    // Overwrite mode 2 sets the third flag.
    EXPECT_EQ(
        "Create 0\n"
        "AddGroupFiles C:\\IN\\SITE1230.02O|C:\\IN\\SITE1230.02N||C:\\IN\\SITE1230.02M -> "
        "C:\\OUT\\BSITEA02.123|C:\\OUT\\ESITEA02.123|C:\\OUT\\SSITEA02.123|\n"
        "SetDirection 1\nSetUseGps 1\nSetUseGlonass 1\nSetOverwriteMode 0 0 1\nSetMakeRaw 1 1 1\nStart 1\nDestroy 0\n",
        StandInJournal());
}

// Unlike the raw-to-RINEX run, an empty B name also clears its make flag. One system is enough for
// B and E, so the case with GPS off still asks for all three files.
TEST(RinexConversionRun, NoSystemMakesOnlyTheSFileAndAnUnnamedBHasNoProgress) {
    struct Case {
        int useGps, useGlonass;
        bool bName;
        const char* makeRaw;
        // Two events are the start at 0 and the reading 30. One event means that the row was set
        // empty at the start and never touched again, even though the job reported progress.
        int row1Events;  // start and progress reading
    } cases[] = {
        {1, 1, true, "SetMakeRaw 1 1 1", 2},
        {0, 1, true, "SetMakeRaw 1 1 1", 2},
        // Neither system: rows 1 and 2 stay empty, only the S-File is made.
        {0, 0, true, "SetMakeRaw 0 0 1", 1},
        // No B-File name: an empty row 1 without percentages, B not made.
        {1, 1, false, "SetMakeRaw 0 1 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.makeRaw);
        // Only the S-File is reported as made, so row 1 gets no closing 100 that would upset the
        // count, and the S line can be expected in every case.
        StandInSetScript("progress 30\ndelay 80\nresults 0 0 4 0\nstatus 0\n");
        RinBvnFilesData set = RinexSession('0');
        if (!c.bName) set.bOutput.clear();
        RinexRunInput input = RinexInput({set});
        input.options.useGps = c.useGps;
        input.options.useGlonass = c.useGlonass;
        RecordingStatus status;
        RunRinexToRaw(input, status, StandInJobs());
        EXPECT_EQ(std::vector<std::string>({c.makeRaw}), JournalLinesStartingWith("SetMakeRaw"));
        const bool systems = c.useGps || c.useGlonass;
        // Has compares the whole event, so "row 1 0 " matches only a row with no name behind the
        // percent.
        EXPECT_TRUE(status.Has(systems && c.bName ? "row 1 0 BSITEA02.123" : "row 1 0 "));
        EXPECT_TRUE(status.Has(systems ? "row 2 0 ESITEA02.123" : "row 2 0 "));
        EXPECT_EQ(c.row1Events, status.Count("row 1 "));
        EXPECT_TRUE(status.Has("line S file C:\\OUT\\SSITEA02.123  Okay"));
    }
}

TEST(RinexConversionRun, CancelStopsOneSetCancelAllStopsTheRunAndTheLogIsStillWritten) {
    // The first job ends only when it is aborted; the second succeeds at once, which shows whether
    // the run reached it.
    const char* script = "message waiting\nwait_abort\n---\nresults 1 0 0 0\nstatus 0\n";
    {
        SCOPED_TRACE("Cancel during the first set");
        StandInSetScript(script);
        RecordingStatus status;
        status.cancelInSet = 1;
        RunRinexToRaw(RinexInput({RinexSession('0'), RinexSession('1')}), status, StandInJobs());
        EXPECT_TRUE(status.Has("line Conversion aborted"));
        EXPECT_TRUE(status.Has("line B file C:\\OUT\\BSITEB02.123  Okay")) << "the second set runs";
    }
    {
        SCOPED_TRACE("Cancel All during the first set");
        StandInSetScript(script);
        RecordingStatus status;
        status.cancelAllInSet = 1;
        RunRinexToRaw(RinexInput({RinexSession('0'), RinexSession('1')}), status, StandInJobs());
        EXPECT_EQ(1u, JournalLinesStartingWith("Create").size()) << "the second set is never started";
        // The closing lines are the same as after a full run, with the Cancel All line in front:
        // stopping early does not skip the log.
        const std::vector<std::string> tail(status.events.end() - 5, status.events.end());
        EXPECT_EQ(std::vector<std::string>({"line Press Button CancelAll", "line  Write logfile C:\\TRANZO.LOG",
                                            "log C:\\TRANZO.LOG", "line Okay", "finished"}),
                  tail);
    }
}

TEST(RinexConversionRun, NullJobAndFailedLogAreReported) {
    StandInSetScript("results 1 0 0 0\nstatus 0\n");
    RawRunJobs jobs = StandInJobs();
    int made = 0;
    // The first set gets no job, so the Okay line of the second proves that the run did not stop
    // there.
    jobs.create = [&made]() -> RinexBaseA* { return ++made == 1 ? nullptr : CreateRinexBaseA(); };
    RecordingStatus status;
    status.writeLogResult = IDS_WRITE_ON_DISK_ERROR;
    RunRinexToRaw(RinexInput({RinexSession('0'), RinexSession('1')}), status, jobs);
    EXPECT_EQ(1, status.Count("line No job"));
    EXPECT_TRUE(status.Has("line B file C:\\OUT\\BSITEB02.123  Okay"));
    EXPECT_EQ("line Error Write On Disk", status.events[status.events.size() - 2]);
}

TEST(RinexConversionRun, AFileThatCannotBeOpenedIsNamedAfterTheLibraryText) {
    RinBvnFilesData set = RinexSession('0');
    // RinexSession leaves this input empty; without a name here the 712 case would have no path to
    // expect.
    set.navgInput = "C:\\IN\\SITE1230.02G";
    struct Case {
        const char* status;  // the job's final status and text
        // Codes 708 and 761 both lead to the observation input, because a plain and a Compact file
        // come in through the same field.
        std::string file;    // named after the text; empty: the text alone
    } cases[] = {
        {"708 Error opening observation file.", set.obsInput},
        {"761 Error opening compact observation file.", set.obsInput},
        {"710 Error opening navigation file.", set.navInput},
        {"712 Error opening GLONASS navigation file.", set.navgInput},
        {"715 Error opening meteo data file.", set.metInput},
        {"700 Error opening B-File.", set.bOutput},
        {"702 Error opening E-File.", set.eOutput},
        {"704 Error opening S-File.", set.sOutput},
        {"729 Unknown error.", ""},
    };
    for (const Case& c : cases) {
        StandInSetScript((std::string("status ") + c.status + "\n").c_str());
        RecordingStatus status;
        RunRinexToRaw(RinexInput({set}), status, StandInJobs());
        // Cuts off the code and its blank, four characters, to get the text as the run shows it.
        const std::string text = std::string(c.status).substr(4);
        EXPECT_TRUE(status.Has("line " + (c.file.empty() ? text : text + " " + c.file))) << c.status;
    }
}
