// The raw-to-RINEX page's rules without a window: the set rule, rebasing
// outputs, the name fields' choices, the enabling table and the free-space
// line. The library's checks are stood in for by sets of accepted paths.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "raw_file_sets.h"
#include "raw_page_enabling.h"
#include "raw_set_edits.h"
#include "tranzo_ids.h"

namespace {
// Both directories end in a backslash, so a path is made by simply appending the name. They differ
// in drive and name, so a file put on the wrong side shows up in a comparison.
const std::string kIn = "C:\\RAW\\";
const std::string kOut = "D:\\RINEX\\";

// Checks that accept exactly the listed full paths.
struct FakeChecks {
    // Full paths, matched exactly and with case, so a path built slightly differently from the
    // expected one is simply not accepted.
    std::set<std::string> bFiles, eFiles, sFiles;
    std::string ion;

    // The functions capture this object by pointer, so it has to outlive the checks it returns. A
    // temporary is enough only when the checks are used up within the same full expression.
    RawFileChecks Checks() const {
        RawFileChecks checks;
        checks.isBfile = [this](const std::string& p) { return bFiles.count(p) > 0; };
        checks.isEfile = [this](const std::string& p) { return eFiles.count(p) > 0; };
        checks.isSfile = [this](const std::string& p) { return sFiles.count(p) > 0; };
        checks.ionFileFor = [this](const std::string&) { return ion; };
        return checks;
    }
};

// The files of a session differ only in their first letter, so the rest of the name is passed
// once. The three switches leave out single files to imitate an incomplete session.
FakeChecks Session(const std::string& rest, bool b = true, bool e = true, bool s = true) {
    FakeChecks fake;
    if (b) fake.bFiles.insert(kIn + "B" + rest);
    if (e) fake.eFiles.insert(kIn + "E" + rest);
    if (s) fake.sFiles.insert(kIn + "S" + rest);
    // Set even when the B-file is left out, so a test can show that the Ion-file is then not taken
    // although one would be found.
    fake.ion = kIn + "ION98.123";
    return fake;
}
}  // namespace

TEST(RawSetRule, SessionFromAnyOfItsFilesAndItsFourOutputs) {
    const FakeChecks fake = Session("SITEA98.123");
    // Whichever of the three files is listed, the set must come out the same, because the
    // companions are found by exchanging the first letter.
    for (const char* listed : {"BSITEA98.123", "ESITEA98.123", "SSITEA98.123"}) {
        BvnRinFilesData set = BuildRawFileSet(listed, kIn, kOut, fake.Checks());
        EXPECT_EQ(set.bFile, kIn + "BSITEA98.123") << listed;
        EXPECT_EQ(set.eFile, kIn + "ESITEA98.123") << listed;
        EXPECT_EQ(set.sFile, kIn + "SSITEA98.123") << listed;
        EXPECT_EQ(set.ionFile, kIn + "ION98.123") << listed;
        EXPECT_EQ(set.obsFile, kOut + "SITE1231.98O") << listed;
        EXPECT_EQ(set.navFile, kOut + "SITE1231.98N") << listed;
        EXPECT_EQ(set.glonassNavFile, kOut + "SITE1231.98G") << listed;
        EXPECT_EQ(set.metFile, kOut + "SITE1231.98M") << listed;
        // With raw files present the set must not count as lacking input, the state in which it is
        // shown grey.
        EXPECT_FALSE(set.LacksRawInput());
    }
}

TEST(RawSetRule, MissingCompanionsAndNamesWithoutTheRawForm) {
    // Only the E-File: no B, so no Ion-file and no observation output.
    const FakeChecks eSession = Session("SITEZ98.123", false, true, false);
    // The navigation outputs come from the E-file, so they are named without a B- or S-file. The
    // session letter Z has no digit and stays, which gives "SITE123Z.98N".
    BvnRinFilesData eOnly = BuildRawFileSet("ESITEZ98.123", kIn, kOut, eSession.Checks());
    EXPECT_EQ(eOnly.eFile, kIn + "ESITEZ98.123");
    EXPECT_EQ(eOnly.navFile, kOut + "SITE123Z.98N");
    EXPECT_TRUE(eOnly.bFile.empty() && eOnly.obsFile.empty() && eOnly.ionFile.empty() && eOnly.metFile.empty());

    // A B-File with a long name is listed but its outputs cannot be named.
    FakeChecks longName;
    longName.bFiles.insert(kIn + "BLONGNAME.DAT");
    BvnRinFilesData unnamed = BuildRawFileSet("BLONGNAME.DAT", kIn, kOut, longName.Checks());
    EXPECT_EQ(unnamed.bFile, kIn + "BLONGNAME.DAT");
    EXPECT_TRUE(unnamed.obsFile.empty());

    // A file none of the checks accepts gives an empty, grey set.
    BvnRinFilesData text = BuildRawFileSet("README.TXT", kIn, kOut, Session("SITEA98.123").Checks());
    EXPECT_TRUE(text.LacksRawInput());
    EXPECT_TRUE(text.ionFile.empty() && text.obsFile.empty());
}

// Only the B-, E- and S-files count as raw input, so the Ion and Obs names set here do not help. A
// name of nothing but blanks counts as absent, while "  S" has a character after the blanks and
// counts.
TEST(RawSetRule, GreyTestIgnoresLeadingBlanks) {
    BvnRinFilesData set;
    set.bFile = "   ";
    set.ionFile = kIn + "ION98.123";
    set.obsFile = kOut + "SITE1231.98O";
    EXPECT_TRUE(set.LacksRawInput());
    set.sFile = "  S";
    EXPECT_FALSE(set.LacksRawInput());
}

// The type text is a label followed by its pattern in brackets, so the kind has to be recognised
// from the label alone. Text that fits none of the three labels means all files.
TEST(RawSetRule, TypeTextKind) {
    auto kind = [](const char* text) {
        return RawKindOfTypeText(text, "Bravont B-files", "Bravont E-files", "Bravont S-files");
    };
    EXPECT_EQ(kind("Bravont B-files(B*.*)"), RawFileKind::BFiles);
    EXPECT_EQ(kind("Bravont E-files(E*.*)"), RawFileKind::EFiles);
    EXPECT_EQ(kind("Bravont S-files(S*.*)"), RawFileKind::SFiles);
    EXPECT_EQ(kind("All files(*.*)"), RawFileKind::AllFiles);
}

TEST(RebaseOutputs, MovesOnlyOutputsOfTheOldDirectoryAndKeepsEmptyOnesEmpty) {
    // The fields cover the possible cases: an output in the old directory, one elsewhere, an
    // absent one, one whose directory differs only in case, and an input that must stay put.
    BvnRinFilesData set;
    set.bFile = kOut + "BSITEA98.123";  // an input in the old directory never moves
    set.obsFile = kOut + "SITE1231.98O";
    set.navFile = "E:\\ELSEWHERE\\SITE1231.98N";
    set.glonassNavFile = "";  // absent: stays absent
    set.metFile = "d:\\rinex\\SITE1231.98M";  // directories compare case-sensitively
    // The new directory comes first and the old one second. Both are plain strings, so swapping
    // them would compile and move the wrong files.
    set.RebaseOutputs(kIn, kOut);
    EXPECT_EQ(set.obsFile, kIn + "SITE1231.98O");
    EXPECT_EQ(set.navFile, "E:\\ELSEWHERE\\SITE1231.98N");
    EXPECT_EQ(set.glonassNavFile, "");
    EXPECT_EQ(set.metFile, "d:\\rinex\\SITE1231.98M");
    EXPECT_EQ(set.bFile, kOut + "BSITEA98.123");

    // From an empty old directory every present output moves.
    set.RebaseOutputs("F:\\NEW\\", "");
    // With an empty old directory there is nothing to compare against, so the files left alone by
    // the first call move too, each keeping just its file name.
    EXPECT_EQ(set.navFile, "F:\\NEW\\SITE1231.98N");
    EXPECT_EQ(set.metFile, "F:\\NEW\\SITE1231.98M");
    EXPECT_EQ(set.glonassNavFile, "");
    // Equal directories: nothing.
    BvnRinFilesData same = set;
    // No path in the set lies in "X:\", so the point here is that the unchanged Obs name is still
    // the one from the previous step.
    same.RebaseOutputs("X:\\", "X:\\");
    EXPECT_EQ(same.obsFile, set.obsFile);
}

// The fields show short names and the set holds full paths. ShownSet removes a directory that
// equals the label of its side, input or output, and StoredSet puts it back, so going there and
// back must not change a path.
TEST(NameFields, ShownRelativeToTheirLabelAndStoredBack) {
    const DirectoryLabels labels{kIn, kOut};
    BvnRinFilesData set = BuildRawFileSet("BSITEA98.123", kIn, kOut, Session("SITEA98.123").Checks());
    // This path lies outside the output directory, so it has to be shown in full; a bare name
    // would be stored back into the wrong directory.
    set.navFile = "E:\\ELSEWHERE\\SITE1231.98N";
    BvnRinFilesData fields = ShownSet(set, labels);
    EXPECT_EQ(fields.bFile, "BSITEA98.123");
    EXPECT_EQ(fields.ionFile, "ION98.123");
    EXPECT_EQ(fields.obsFile, "SITE1231.98O");
    EXPECT_EQ(fields.navFile, "E:\\ELSEWHERE\\SITE1231.98N");

    // Typed names: trimmed, relative ones taken in their side's directory.
    fields.metFile = "  OTHER.98M ";
    fields.sFile = " ";
    fields.eFile = "\\ROOTED\\E.X";
    BvnRinFilesData stored = StoredSet(fields, labels);
    EXPECT_EQ(stored.bFile, kIn + "BSITEA98.123");
    EXPECT_EQ(stored.metFile, kOut + "OTHER.98M");
    EXPECT_EQ(stored.sFile, "");
    EXPECT_EQ(stored.eFile, "\\ROOTED\\E.X");
    EXPECT_EQ(stored.navFile, "E:\\ELSEWHERE\\SITE1231.98N");
}

// Choosing an Obs name replaces the last letter with N, G and M to name the other outputs, and
// they share its directory. A path inside the output directory is shortened to the bare name
// first, so all four fields look alike.
TEST(NameFields, ObsNameDerivesTheOtherThreeOutputs) {
    const DirectoryLabels labels{kIn, kOut};
    struct Case {
        const char* chosen;
        const char* obs;
        const char* nav;
    } cases[] = {
        {"D:\\RINEX\\ABCD0011.02O", "ABCD0011.02O", "ABCD0011.02N"},  // in the output directory: bare
        {"abcd0011.02o", "abcd0011.02o", "abcd0011.02N"},              // typed bare
        {"E:\\X\\ABCD0011.02O", "E:\\X\\ABCD0011.02O", "E:\\X\\ABCD0011.02N"},
    };
    for (const Case& c : cases) {
        BvnRinFilesData fields;
        // An input name is put in beforehand to show that choosing an output leaves the inputs
        // alone.
        fields.bFile = "BSITEA98.123";
        EXPECT_EQ(ChooseObsName(c.chosen, labels, fields), NameChoice::Accepted);
        EXPECT_EQ(fields.obsFile, c.obs);
        EXPECT_EQ(fields.navFile, c.nav);
        // Takes the expected Obs text without its last letter: "ABCD0011.02O" gives "ABCD0011.02G"
        // and "ABCD0011.02M", with any directory still in front.
        std::string base(c.obs);
        EXPECT_EQ(fields.glonassNavFile, base.substr(0, base.size() - 1) + "G");
        EXPECT_EQ(fields.metFile, base.substr(0, base.size() - 1) + "M");
        EXPECT_EQ(fields.bFile, "BSITEA98.123");
    }
    BvnRinFilesData untouched;
    untouched.obsFile = "KEEP.02O";
    // A path ending in a backslash has no file name. That is accepted, but there is nothing to
    // derive from, so the old name stays.
    EXPECT_EQ(ChooseObsName("D:\\RINEX\\", labels, untouched), NameChoice::Accepted);
    EXPECT_EQ(untouched.obsFile, "KEEP.02O");
}

// A B-file decides the whole session, so choosing one builds a complete new set, and the fields
// are overwritten with it. The other choices work on the existing fields only.
TEST(NameFields, BFileChoiceMakesANewSetOrIsRejected) {
    const DirectoryLabels labels{kIn, kOut};
    // This session has no S-file, so the new set must have neither an S-file nor a met output.
    const FakeChecks fake = Session("SITEA98.123", true, true, false);
    BvnRinFilesData fields, newSet;
    // Left over from an earlier set; it has to disappear, because the new session has no met
    // output to put in its place.
    fields.metFile = "OLD.98M";
    ASSERT_EQ(ChooseBfile("BSITEA98.123", labels, fake.Checks(), fields, newSet), NameChoice::NewSet);
    EXPECT_EQ(newSet.bFile, kIn + "BSITEA98.123");
    EXPECT_EQ(newSet.eFile, kIn + "ESITEA98.123");
    EXPECT_EQ(newSet.glonassNavFile, kOut + "SITE1231.98G");
    EXPECT_EQ(newSet.sFile, "");
    EXPECT_EQ(newSet.metFile, "");
    EXPECT_EQ(fields.metFile, "") << "all eight fields show the new set";
    EXPECT_EQ(fields.obsFile, "SITE1231.98O");

    // Kept to compare with after the refusal: a rejected name must leave the fields as they were.
    BvnRinFilesData before = fields;
    EXPECT_EQ(ChooseBfile("C:\\RAW\\BNOTRAW.123", labels, fake.Checks(), fields, newSet), NameChoice::Rejected);
    EXPECT_EQ(fields.bFile, before.bFile);

    EXPECT_EQ(ChooseBfile("C:\\RAW\\", labels, fake.Checks(), fields, newSet), NameChoice::Accepted);
    EXPECT_EQ(fields.obsFile, "") << "an empty name empties only the Obs field";
    EXPECT_EQ(fields.bFile, before.bFile);
}

// An E-file names the two navigation outputs and an S-file names the met output. Only the file
// name is exchanged, so an output the user placed elsewhere stays in its directory.
TEST(NameFields, EAndSChoicesKeepTheOutputDirectories) {
    const DirectoryLabels labels{kIn, kOut};
    const FakeChecks fake = Session("SITEB98.200");
    BvnRinFilesData fields;
    // One output has a directory of its own and the other is a bare name, so both forms are
    // followed through the renaming.
    fields.navFile = "E:\\NAV\\OLD.98N";
    fields.glonassNavFile = "OLD.98G";
    EXPECT_EQ(ChooseEfile("ESITEB98.200", labels, fake.Checks(), fields), NameChoice::Accepted);
    EXPECT_EQ(fields.eFile, "ESITEB98.200");
    // Session letter B becomes 2, so "ESITEB98.200" leads to "SITE2002.98N", and "E:\NAV\" is kept
    // in front.
    EXPECT_EQ(fields.navFile, "E:\\NAV\\SITE2002.98N");
    EXPECT_EQ(fields.glonassNavFile, "SITE2002.98G");
    EXPECT_EQ(ChooseEfile("EMISSING.123", labels, fake.Checks(), fields), NameChoice::Rejected);
    EXPECT_EQ(fields.eFile, "ESITEB98.200");

    fields.metFile = "M.98M";
    // The accepted path is in "C:\RAW\" and the fake compares with case, so "C:\raw\" would pass
    // only if the path had been rewritten before the check.
    EXPECT_EQ(ChooseSfile("C:\\raw\\SSITEB98.200", labels, fake.Checks(), fields), NameChoice::Rejected)
        << "the check sees the path as given";
    EXPECT_EQ(ChooseSfile("SSITEB98.200", labels, fake.Checks(), fields), NameChoice::Accepted);
    EXPECT_EQ(fields.metFile, "SITE2002.98M");
    EXPECT_EQ(ChooseSfile("", labels, fake.Checks(), fields), NameChoice::Accepted);
    EXPECT_EQ(fields.sFile, "SSITEB98.200") << "an empty S name changes nothing";
    // Unlike an empty S name, an empty E name clears the two navigation outputs that depend on it.
    EXPECT_EQ(ChooseEfile("", labels, fake.Checks(), fields), NameChoice::Accepted);
    EXPECT_EQ(fields.navFile, "");
    EXPECT_EQ(fields.glonassNavFile, "");
}

namespace {
// Returns whether the control is in the list at all, which is separate from its state: a control
// not listed is left as it is. If an id occurs twice the later entry wins, as it would when the
// states are applied in order. The output is written only when the id is found.
bool StateOf(const ControlStates& states, int id, bool* enabled) {
    bool found = false;
    for (const auto& state : states) {
        if (state.first == id) {
            *enabled = state.second;
            found = true;
        }
    }
    return found;
}
}  // namespace

// After a scan the page applies one of two lists, one for no usable result and one for a filled
// list. Controls that must stay usable, such as the directories and the file type, appear in
// neither, so applying a list cannot lock the user out of choosing another directory.
TEST(Enabling, ScanResults) {
    ControlStates off = DisabledControls();
    for (int id : {IDC_RAW_B_BUTTON, IDC_RAW_MET_BUTTON, IDC_RAW_FILE_LIST, IDC_RAW_ADDITIONAL_INFO, IDC_RAW_CONVERT,
                   IDC_RAW_B_EDIT, IDC_RAW_ION_EDIT, IDC_RAW_OBS_EDIT, IDC_RAW_MET_EDIT}) {
        // Starts as true, so the check passes only if the list really holds a false for this
        // control.
        bool enabled = true;
        EXPECT_TRUE(StateOf(off, id, &enabled) && !enabled) << id;
    }
    for (int id : {IDC_RAW_INPUT_DIR, IDC_RAW_OUTPUT_DIR, IDC_RAW_SAME_DIR, IDC_RAW_TYPE, IDC_RAW_OVERWRITE,
                   IDC_RAW_USE_GPS, IDC_RAW_MAKE_MET}) {
        bool enabled;
        EXPECT_FALSE(StateOf(off, id, &enabled)) << "always enabled: " << id;
        EXPECT_FALSE(StateOf(EnabledControls(RawPageOptions(), true), id, &enabled)) << id;
    }

    // Output fields by their check boxes; buttons always on; Convert by the runs.
    struct Case {
        // The six options are in the order GPS, GLONASS, then make Obs, Nav, GLONASS Nav and Met.
        // In the second row GPS is off, so the Nav field is off although its make box is checked.
        RawPageOptions options;
        // Independent of the check boxes: the third row allows converting with hardly any output
        // on, the second forbids it with most of them on.
        bool convertAllowed;
        bool obs, nav, glonassNav, met, convert;
    } cases[] = {
        {{true, true, true, true, true, true}, true, true, true, true, true, true},
        {{false, true, true, true, true, true}, false, true, false, true, true, false},
        {{false, false, true, true, true, false}, true, false, false, false, false, true},
        {{true, false, false, true, false, true}, true, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        ControlStates on = EnabledControls(c.options, c.convertAllowed);
        bool enabled = false;
        EXPECT_TRUE(StateOf(on, IDC_RAW_OBS_EDIT, &enabled) && enabled == c.obs);
        EXPECT_TRUE(StateOf(on, IDC_RAW_NAV_EDIT, &enabled) && enabled == c.nav);
        EXPECT_TRUE(StateOf(on, IDC_RAW_NAVG_EDIT, &enabled) && enabled == c.glonassNav);
        EXPECT_TRUE(StateOf(on, IDC_RAW_MET_EDIT, &enabled) && enabled == c.met);
        EXPECT_TRUE(StateOf(on, IDC_RAW_CONVERT, &enabled) && enabled == c.convert);
        // Checked for every row, including those where the GLONASS Nav field itself is off,
        // because the button does not follow its field here.
        EXPECT_TRUE(StateOf(on, IDC_RAW_NAVG_BUTTON, &enabled) && enabled);
        EXPECT_TRUE(StateOf(on, IDC_RAW_ION_EDIT, &enabled) && enabled);
    }
}

TEST(Enabling, CheckBoxClicks) {
    // (box, options after the click, list has lines) -> expected changes of
    // the output fields (their buttons follow); 'x' = not touched.
    struct Case {
        // A click returns changes for the outputs it affects, not a full list. Switching a make
        // box off always disables its output, but switching it on enables the output only if the
        // list has lines and a system it needs is in use.
        int box;
        RawPageOptions options;
        bool lines;
        // One character per output in the order Obs, Nav, GLONASS Nav, Met. Switching GPS off
        // gives "x0xx" while GLONASS is still on, but "000x" when no system is left. Switching it
        // on again enables Obs, while Nav stays untouched if its own box is not checked.
        const char* obsNavNavgMet;
    } cases[] = {
        {IDC_RAW_MAKE_OBS, {true, true, false, true, true, true}, true, "0xxx"},
        {IDC_RAW_MAKE_OBS, {false, true, true, true, true, true}, true, "1xxx"},
        {IDC_RAW_MAKE_OBS, {false, false, true, true, true, true}, true, "xxxx"},
        {IDC_RAW_MAKE_OBS, {true, true, true, true, true, true}, false, "xxxx"},
        {IDC_RAW_MAKE_NAV, {false, true, true, true, true, true}, true, "xxxx"},
        {IDC_RAW_MAKE_NAV, {true, true, true, true, true, true}, true, "x1xx"},
        {IDC_RAW_MAKE_NAV, {true, true, true, false, true, true}, false, "x0xx"},
        {IDC_RAW_MAKE_NAVG, {true, false, true, true, true, true}, true, "xxxx"},
        {IDC_RAW_MAKE_NAVG, {true, true, true, true, false, true}, true, "xx0x"},
        {IDC_RAW_MAKE_MET, {false, false, false, false, false, true}, true, "xxx1"},
        {IDC_RAW_MAKE_MET, {true, true, true, true, true, false}, true, "xxx0"},
        {IDC_RAW_USE_GPS, {false, true, true, true, true, true}, true, "x0xx"},
        {IDC_RAW_USE_GPS, {false, false, true, true, true, true}, true, "000x"},
        {IDC_RAW_USE_GPS, {true, false, true, false, true, true}, true, "1xxx"},
        {IDC_RAW_USE_GPS, {true, false, true, true, true, true}, false, "xxxx"},
        {IDC_RAW_USE_GLONASS, {true, false, true, true, true, true}, true, "xx0x"},
        {IDC_RAW_USE_GLONASS, {false, false, true, true, true, true}, true, "000x"},
        {IDC_RAW_USE_GLONASS, {false, true, false, true, true, true}, true, "xx1x"},
    };
    const int fields[] = {IDC_RAW_OBS_EDIT, IDC_RAW_NAV_EDIT, IDC_RAW_NAVG_EDIT, IDC_RAW_MET_EDIT};
    const int buttons[] = {IDC_RAW_OBS_BUTTON, IDC_RAW_NAV_BUTTON, IDC_RAW_NAVG_BUTTON, IDC_RAW_MET_BUTTON};
    // Counts the rows for the failure messages, since many rows share the same box and could not
    // be told apart by it.
    int row = 0;
    for (const Case& c : cases) {
        ControlStates states = CheckBoxClicked(c.box, c.options, c.lines);
        for (int i = 0; i < 4; ++i) {
            bool field = false, button = false;
            bool touched = StateOf(states, fields[i], &field);
            // The button must be listed exactly when its field is, also in the rows where neither
            // may be touched.
            EXPECT_EQ(touched, StateOf(states, buttons[i], &button)) << "row " << row;
            if (c.obsNavNavgMet[i] == 'x') {
                EXPECT_FALSE(touched) << "row " << row << " output " << i;
            } else {
                // For a touched output the field must have the state the table names and the
                // button the same one, unlike after a scan, where buttons are on regardless.
                EXPECT_TRUE(touched && field == (c.obsNavNavgMet[i] == '1') && button == field)
                    << "row " << row << " output " << i;
            }
        }
        ++row;
    }
}

TEST(FreeSpace, LabelAndKilobytes) {
    // 1023 bytes more than 51200 whole kilobytes are dropped, not rounded up, so the value stays
    // "51200K". The label gets the drive without its backslash.
    FreeSpaceText text = FormatFreeSpace("Free space ", "C:\\", true, 51200ull * 1024 + 1023);
    EXPECT_EQ(text.label, "Free space C:");
    EXPECT_EQ(text.value, "51200K");
    // The flag says whether the space could be determined; if not, the byte count is ignored and
    // shown as "0K". The root "\" names no drive, so the label stays as it is.
    EXPECT_EQ(FormatFreeSpace("Free space ", "\\", false, 12345).value, "0K");
    EXPECT_EQ(FormatFreeSpace("Free space ", "\\", false, 0).label, "Free space ");
    // Above 4 TiB the count still fits.
    EXPECT_EQ(FormatFreeSpace("", "E:\\", true, 8ull << 40).value, "8589934592K");
}

TEST(HeaderData, SheetResultGoesToSelectedSetsOrToAll) {
    dataObsNavMet edited;
    edited.obsData.observer = "NEW";
    // One entry per record at the same index, with a single record selected so that "selected" and
    // "all" give different results.
    const std::vector<bool> selected = {false, true, false};
    struct Case {
        // Result 1 writes to the selected records, and 2 does so only if the data had been applied
        // before. 7 ignores the selection, and -1 changes nothing even though the applied flag is
        // set.
        int result;
        bool applied;
        const char* changed;  // per record: 1 = got the edited data
    } cases[] = {
        {1, false, "010"},  // Save
        {2, true, "010"},   // Cancel after Apply
        {2, false, "000"},  // Cancel
        {7, false, "111"},  // apply to all
        {-1, true, "000"},  // the sheet could not be shown
    };
    for (const Case& c : cases) {
        // New records for each case, so that data written by one row cannot make the next one
        // pass.
        std::vector<dataObsNavMet> records(3);
        ApplyHeaderData(records, selected, c.result, c.applied, edited);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(records[i].obsData.observer, c.changed[i] == '1' ? "NEW" : "") << c.result << " record " << i;
    }
    // Nothing selected: only result 7 changes records.
    std::vector<dataObsNavMet> records(2);
    // Saving with no selection must not fall back to the first record or to all of them.
    ApplyHeaderData(records, {false, false}, 1, false, edited);
    EXPECT_EQ(records[0].obsData.observer, "");
}
