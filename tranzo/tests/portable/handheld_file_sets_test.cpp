// The handheld-format pages' records and set rules without a window: the
// name tests, independent copies of a job list, the sets of a listed file,
// shown and stored fields, moving outputs, derived names, stage percents.
#include "handheld_file_sets.h"

#include <gtest/gtest.h>

#include "handheld_conversion_run.h"

// A single filled name in any position counts: setting only the last of the checked outputs turns
// NoOutput to 0, while the inputs are judged separately and stay empty.
TEST(HandheldRecords, NameTestsAndIndependentCopies) {
    InputOutputFiles files;
    EXPECT_EQ(files.NoInput(), 1);
    EXPECT_EQ(files.NoOutput(), 1);
    files.outputs[3] = "C:\\OUT\\A.01M";
    EXPECT_EQ(files.NoOutput(), 0);
    EXPECT_EQ(files.NoInput(), 1);

    const HandheldOptions defaults;
    EXPECT_EQ(defaults.overwriteMode + defaults.useGps + defaults.useGlonass + defaults.makeObs + defaults.makeNav +
                  defaults.makeGlonassNav + defaults.makeMet,
              7)
        << "all seven are 1";

    HandheldToRinexJobs source;
    source.options.makeMet = 0;
    for (const char* name : {"A", "B", "C"}) {
        InputOutputAdditionalData set;
        set.files.inputs[0] = std::string("C:\\IN\\") + name + ".CAR";
        set.headerData.obsData.observer = name;
        source.sets.push_back(set);
    }
    // The copy must own its sets. Changing its middle set, both the file name and the nested
    // header data, may not show in the source, and the neighbouring set and the options must have
    // come across as well.
    HandheldToRinexJobs copy = source;
    copy.sets[1].files.inputs[0] = "C:\\IN\\Z.CAR";
    copy.sets[1].headerData.obsData.observer = "Z";
    EXPECT_EQ(source.sets[1].files.inputs[0], "C:\\IN\\B.CAR");
    EXPECT_EQ(source.sets[1].headerData.obsData.observer, "B");
    EXPECT_EQ(copy.sets[2].files.inputs[0], "C:\\IN\\C.CAR");
    EXPECT_EQ(copy.options.makeMet, 0);
}

// The template's last character is replaced by the type letter, so B0010.01X gives names ending in
// O, N and M. Output 2 stays empty although outputs 0, 1 and 3 are filled.
TEST(HandheldToRinexSets, AcceptedFileNamesItsThreeOutputsFromTheTemplate) {
    const InputOutputAdditionalData set = HandheldToRinexSet("C:\\IN\\B.CAR", true, "B0010.01X", "C:\\OUT\\");
    EXPECT_EQ(set.files.inputs[0], "C:\\IN\\B.CAR");
    EXPECT_EQ(set.files.outputs[0], "C:\\OUT\\B0010.01O");
    EXPECT_EQ(set.files.outputs[1], "C:\\OUT\\B0010.01N");
    EXPECT_EQ(set.files.outputs[2], "");
    EXPECT_EQ(set.files.outputs[3], "C:\\OUT\\B0010.01M");

    // With no template there is no character to replace, so each name is empty and only the folder
    // is left. Taking the folder off again for display gives an empty field, so the user does not
    // see a bare path as a file name.
    const InputOutputAdditionalData empty = HandheldToRinexSet("C:\\IN\\B.CAR", true, "", "C:\\OUT\\");
    EXPECT_EQ(empty.files.outputs[0], "C:\\OUT\\") << "no template: the bare folder";
    std::string fields[3];
    ShownRinexOutputs(empty.files, "C:\\OUT\\", fields);
    EXPECT_EQ(fields[0], "") << "shown as an empty name";

    // A file that was not accepted yields a set without input, even though a usable template is
    // passed.
    EXPECT_EQ(HandheldToRinexSet("C:\\IN\\A.CAR", false, "A0010.01O", "C:\\OUT\\").files.NoInput(), 1);
}

// A name under the label's folder is shown without it, compared regardless of case, so
// c:\out\B.01O appears as B.01O. A name elsewhere is shown with its full path, so that storing it
// again does not move it into the label's folder.
TEST(HandheldToRinexSets, FieldsShowAndStoreAgainstTheLabels) {
    InputOutputFiles files;
    files.inputs[0] = "C:\\IN\\B.CAR";
    files.outputs[0] = "c:\\out\\B.01O";
    files.outputs[1] = "D:\\ELSE\\B.01N";
    std::string fields[3];
    ShownRinexOutputs(files, "C:\\OUT\\", fields);
    EXPECT_EQ(fields[0], "B.01O");
    EXPECT_EQ(fields[1], "D:\\ELSE\\B.01N");
    EXPECT_EQ(fields[2], "");

    const std::string typed[3] = {"  Q.01O ", "D:\\X\\Q.01N", ""};
    InputOutputFiles stored = files;
    stored.inputs[1] = "left over";
    // Blanks around a typed name are trimmed, then a bare name gets the output folder and a full
    // path is kept. The input is rebuilt from the listed name and the input folder.
    StoreRinexOutputs(typed, "B.CAR", "C:\\IN\\", "C:\\OUT\\", stored);
    EXPECT_EQ(stored.inputs[0], "C:\\IN\\B.CAR");
    EXPECT_EQ(stored.inputs[1], "") << "all eight cleared first";
    EXPECT_EQ(stored.outputs[0], "C:\\OUT\\Q.01O");
    EXPECT_EQ(stored.outputs[1], "D:\\X\\Q.01N");
    EXPECT_EQ(stored.outputs[3], "");
}

// The old folder is matched regardless of case, so c:\old\A.01M moves to the new one, while a name
// in another folder and an empty name stay. If old and new differ only in case nothing is
// rewritten, and the stored spelling survives.
TEST(HandheldSets, OutputsMoveOnlyFromTheOldFolderAndNeverForACaseChange) {
    InputOutputFiles files;
    files.outputs[0] = "C:\\OLD\\A.01O";
    files.outputs[1] = "D:\\ELSE\\A.01N";
    files.outputs[3] = "c:\\old\\A.01M";
    InputOutputFiles same = files;
    RebaseHandheldOutputs(same, "C:\\OLD\\", "c:\\old\\");
    EXPECT_EQ(same.outputs[0], "C:\\OLD\\A.01O");
    RebaseHandheldOutputs(files, "C:\\OLD\\", "E:\\NEW\\");
    EXPECT_EQ(files.outputs[0], "E:\\NEW\\A.01O");
    EXPECT_EQ(files.outputs[1], "D:\\ELSE\\A.01N");
    EXPECT_EQ(files.outputs[2], "");
    EXPECT_EQ(files.outputs[3], "E:\\NEW\\A.01M");
}

TEST(RinexToHandheldSets, HandheldNamesAndCompanions) {
    const struct {
        const char *line, *handheld, *nav, *obs;
    } cases[] = {
        {"SITE0010.01O", "SITE.car", "SITE0010.01N", "SITE0010.01O"},
        {"AB.obs", "AB.car", "AB.NAV", "AB.obO"},
        {"AB.NAV", "AB.car", "AB.NAN", "AB.OBS"},
        {"LONGNAME.03D", "LONG.car", "LONGNAME.03N", "LONGNAME.03O"},
        {"X", "X.car", "N", "O"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HandheldNameOf(c.line), c.handheld) << c.line;
        EXPECT_EQ(CompanionNavName(c.line), c.nav) << c.line;
        EXPECT_EQ(CompanionObsName(c.line), c.obs) << c.line;
    }
}

TEST(RinexToHandheldSets, SetOfAnObservationOrNavigationFile) {
    HandheldRinexChecks checks;
    checks.isObsOrCompact = [](const std::string& path) { return path.back() == 'O'; };
    checks.isPlainObs = [](const std::string& path) { return path == "C:\\IN\\SITE0010.01O"; };
    checks.isNav = [](const std::string& path) { return path.back() == 'N' && path != "C:\\IN\\LONE0010.01N"; };

    InputOutputFiles site = RinexToHandheldSet("SITE0010.01O", "C:\\IN\\", "C:\\OUT\\", checks);
    EXPECT_EQ(site.inputs[0], "C:\\IN\\SITE0010.01O");
    EXPECT_EQ(site.inputs[1], "C:\\IN\\SITE0010.01N");
    EXPECT_EQ(site.outputs[0], "C:\\OUT\\SITE.car");
    // The companion's name can be derived but fails its check, so the slot stays empty instead of
    // naming an unusable file.
    EXPECT_EQ(RinexToHandheldSet("LONE0010.01O", "C:\\IN\\", "C:\\OUT\\", checks).inputs[1], "");
    // Starting from the navigation file gives the same pair in the same places: observation in
    // input 0, navigation in input 1.
    InputOutputFiles nav = RinexToHandheldSet("SITE0010.01N", "C:\\IN\\", "C:\\OUT\\", checks);
    EXPECT_EQ(nav.inputs[0], "C:\\IN\\SITE0010.01O");
    EXPECT_EQ(nav.inputs[1], "C:\\IN\\SITE0010.01N");
    // The name passes neither check, so the set is left without an output too.
    EXPECT_EQ(RinexToHandheldSet("NOTES.TXT", "C:\\IN\\", "C:\\OUT\\", checks).NoOutput(), 1);

    std::string fields[3];
    // The output folder passed here is not the one the set was built with, so the output is shown
    // with its full path while the input loses its folder.
    ShownHandheldSet(site, "C:\\IN\\", "D:\\", fields);
    EXPECT_EQ(fields[0], "SITE0010.01O");
    EXPECT_EQ(fields[2], "C:\\OUT\\SITE.car");
    const std::string typed[3] = {"X.obs", "", "Y.car"};
    site.inputs[2] = "kept";
    // Only inputs 0 and 1 and output 0 are written, unlike StoreRinexOutputs, which clears the set
    // first. The empty navigation field stores an empty name, not the bare input folder.
    StoreHandheldSet(typed, "C:\\IN\\", "D:\\", site);
    EXPECT_EQ(site.inputs[0], "C:\\IN\\X.obs");
    EXPECT_EQ(site.inputs[1], "");
    EXPECT_EQ(site.outputs[0], "D:\\Y.car");
    EXPECT_EQ(site.inputs[2], "kept") << "the other names stay";
}

// Two stages share one progress bar, each taking half of it, with halves rounded down: 37 gives 18
// in the first stage and 50 + 18 = 68 in the second, and the second ends at exactly 100.
TEST(HandheldRunRules, StagePercentsAndKinds) {
    EXPECT_EQ(FirstStagePercent(37), 18);
    EXPECT_EQ(SecondStagePercent(37), 68);
    EXPECT_EQ(SecondStagePercent(100), 100);
    EXPECT_EQ(WithLastChar("ABCD1230.01O", 'M'), "ABCD1230.01M");
    EXPECT_EQ(WithLastChar("", 'M'), "");
    // The kind is found by matching the filter's text against the two given names, and a filter
    // that matches neither counts as any file.
    EXPECT_EQ(HandheldRinexKindOf("Rinex Obs-files(*.*O;*.*D)", "Rinex Obs-files", "Rinex Nav-files"),
              HandheldRinexKind::Obs);
    EXPECT_EQ(HandheldRinexKindOf("Rinex Nav-files(*.*N)", "Rinex Obs-files", "Rinex Nav-files"),
              HandheldRinexKind::Nav);
    EXPECT_EQ(HandheldRinexKindOf("All files(*.*)", "Rinex Obs-files", "Rinex Nav-files"), HandheldRinexKind::Any);
}
