// The RINEX-to-raw page's set rule and names without the library: fake
// checks that accept listed paths by kind, and a template that reads the
// name as the library does for RINEX short names.
#include "rinex_file_sets.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

namespace {
const std::string kIn = "C:\\IN\\";
const std::string kOut = "C:\\OUT\\";

// Paths by kind: 'O' plain observation, 'D' Compact, 'N', 'G', 'M'.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The template reads "SITE1230.02O" as "?SITEA02.123" (other names give
// "?XXXXA00.000"), or is `fixedTemplate` when one is given.
RinexFileChecks FakeChecks(const std::map<std::string, char>& files, const char* fixedTemplate = nullptr) {
    // Names compare without case, as the file system's do.
    std::map<std::string, char> upper;
    for (const auto& file : files) upper[Upper(file.first)] = file.second;
    auto is = [upper](const char* kinds) {
        return [upper, kinds](const std::string& path) {
            auto found = upper.find(Upper(path));
            return found != upper.end() && std::string(kinds).find(found->second) != std::string::npos;
        };
    };
    RinexFileChecks checks;
    checks.isObsOrCompact = is("OD");
    checks.isPlainObs = is("O");
    checks.isNav = is("N");
    checks.isNavg = is("G");
    checks.isMet = is("M");
    checks.templateFor = [fixedTemplate](const std::string&, const std::string& name, char) {
        if (fixedTemplate) return std::string(fixedTemplate);
        if (name.size() != 12) return std::string("?XXXXA00.000");
        return "?" + name.substr(0, 4) + static_cast<char>('A' + name[7] - '0') + name.substr(9, 2) + "." +
               name.substr(4, 3);
    };
    return checks;
}

std::string Joined(const RinBvnFilesData& s) {
    return s.obsInput + "|" + s.navInput + "|" + s.navgInput + "|" + s.metInput + " -> " + s.bOutput + "|" +
           s.eOutput + "|" + s.sOutput;
}
}  // namespace

TEST(RinexFileSets, SetRuleTable) {
    const std::map<std::string, char> files = {
        {kIn + "SITE1230.02O", 'O'}, {kIn + "SITE1230.02N", 'N'}, {kIn + "SITE1230.02M", 'M'},
        {kIn + "X.obs", 'O'},        {kIn + "X.NAV", 'N'},        {kIn + "X.obG", 'G'},
        {kIn + "X.obM", 'M'},        {kIn + "SITE1240.02D", 'D'}, {kIn + "SITE1240.02G", 'G'},
        {kIn + "SITE1250.02G", 'G'}, {kIn + "SITE1250.02O", 'O'},
    };
    struct Case {
        const char* name;
        bool plainObsOnly;
        std::string set;
    } cases[] = {
        // The observation file with its N and M companions: one template.
        {"SITE1230.02O", false,
         kIn + "SITE1230.02O|" + kIn + "SITE1230.02N||" + kIn + "SITE1230.02M -> " + kOut + "BSITEA02.123|" + kOut +
             "ESITEA02.123|" + kOut + "SSITEA02.123"},
        // Listed under another type, the navigation file finds the others.
        {"SITE1230.02N", false,
         kIn + "SITE1230.02O|" + kIn + "SITE1230.02N||" + kIn + "SITE1230.02M -> " + kOut + "BSITEA02.123|" + kOut +
             "ESITEA02.123|" + kOut + "SSITEA02.123"},
        // X.obs and X.NAV form a naming pair: no G or M is looked for.
        {"X.obs", false, kIn + "X.obs|" + kIn + "X.NAV|| -> " + kOut + "BXXXXA00.000|" + kOut + "EXXXXA00.000|"},
        {"X.NAV", false, kIn + "X.OBS|" + kIn + "X.NAV|| -> " + kOut + "BXXXXA00.000|" + kOut + "EXXXXA00.000|"},
        // A Compact observation file is listed and taken...
        {"SITE1240.02D", false,
         kIn + "SITE1240.02D||" + kIn + "SITE1240.02G| -> " + kOut + "BSITEA02.124|" + kOut + "ESITEA02.124|"},
        // ...but a double click (plain observation files only) drops it.
        {"SITE1240.02D", true, "||| -> ||"},
        // GLONASS navigation with its observation companion.
        {"SITE1250.02G", false,
         kIn + "SITE1250.02O||" + kIn + "SITE1250.02G| -> " + kOut + "BSITEA02.125|" + kOut + "ESITEA02.125|"},
        // A file no check accepts: an empty set.
        {"readme.txt", false, "||| -> ||"},
    };
    const RinexFileChecks checks = FakeChecks(files);
    for (const Case& c : cases)
        EXPECT_EQ(c.set, Joined(BuildRinexFileSet(c.name, kIn, kOut, checks, c.plainObsOnly)))
            << c.name << " " << c.plainObsOnly;
}

TEST(RinexFileSets, TemplateIsNeverReadPastItsLength) {
    EXPECT_EQ("BSITEA02.123", RawNameOf("?SITEA02.123", 'B'));
    EXPECT_EQ("?", RawNameOf("", 'B')) << "an empty template";
    EXPECT_EQ("S", RawNameOf("?", 'S'));
    const RinexFileChecks checks = FakeChecks({{kIn + "SITE1230.02O", 'O'}}, "");
    EXPECT_EQ(kIn + "SITE1230.02O||| -> " + kOut + "?||",
              Joined(BuildRinexFileSet("SITE1230.02O", kIn, kOut, checks, false)));
}

TEST(RinexFileSets, RebaseMovesOnlyOutputsOfTheOldDirectoryAndKeepsEmptyOnesEmpty) {
    RinBvnFilesData set;
    set.obsInput = kIn + "A.02O";
    set.bOutput = kOut + "BA";
    set.eOutput = "D:\\ELSEWHERE\\EA";
    set.RebaseOutputs(kIn, kOut);
    EXPECT_EQ(kIn + "A.02O||| -> " + kIn + "BA|D:\\ELSEWHERE\\EA|", Joined(set));
    set.RebaseOutputs("E:\\NEW\\", "");
    EXPECT_EQ(kIn + "A.02O||| -> E:\\NEW\\BA|E:\\NEW\\EA|", Joined(set)) << "the S-File stays unnamed";
    set.RebaseOutputs("e:\\new\\", "E:\\NEW\\x");
    EXPECT_EQ("E:\\NEW\\BA", set.bOutput) << "directories compare with case";
}

TEST(RinexFileSets, TypeTextsAndChecks) {
    const std::string names[4] = {"Rinex Obs-files", "Rinex Nav-files", "Rinex Navg-files", "Rinex Met-files"};
    EXPECT_EQ(RinexKind::Obs, RinexKindOfTypeText("Rinex Obs-files(*.*O;*.*D)", names));
    EXPECT_EQ(RinexKind::Nav, RinexKindOfTypeText("Rinex Nav-files(*.*N)", names));
    EXPECT_EQ(RinexKind::Navg, RinexKindOfTypeText("Rinex Navg-files(*.*G)", names));
    EXPECT_EQ(RinexKind::Met, RinexKindOfTypeText("Rinex Met-files(*.*M)", names));
    EXPECT_EQ(RinexKind::Any, RinexKindOfTypeText("All files(*.*)", names));
    const RinexFileChecks checks = FakeChecks({{"c.02D", 'D'}, {"m.02M", 'M'}});
    EXPECT_TRUE(PassesRinexCheck(RinexKind::Obs, "c.02D", checks));
    EXPECT_FALSE(PassesRinexCheck(RinexKind::Met, "c.02D", checks));
    EXPECT_TRUE(PassesRinexCheck(RinexKind::Met, "m.02M", checks));
    EXPECT_TRUE(PassesRinexCheck(RinexKind::Any, "notes.txt", checks));
}

TEST(RinexFileSets, ChosenNamesFillTheFields) {
    const RinexPageDirs dirs = {kIn, kOut, kIn, kOut};
    const RinexFileChecks checks = FakeChecks({{kIn + "SITE1230.02O", 'O'}, {kIn + "SITE1230.02N", 'N'},
                                               {"D:\\G\\SITE1230.02G", 'G'}, {kIn + "SITE1230.02M", 'M'},
                                               {kIn + "SITE1230.02D", 'D'}});
    RinBvnFilesData fields, newSet;
    // A typed observation name: a new set with its companions, shown bare.
    ASSERT_TRUE(ChooseRinexObs("SITE1230.02O", dirs, checks, fields, newSet));
    EXPECT_EQ("SITE1230.02O|SITE1230.02N||SITE1230.02M -> BSITEA02.123|ESITEA02.123|SSITEA02.123", Joined(fields));
    EXPECT_EQ(kOut + "BSITEA02.123", newSet.bOutput);
    EXPECT_FALSE(ChooseRinexObs("SITE1230.02D", dirs, checks, fields, newSet)) << "Compact is not taken here";

    // A GLONASS navigation file elsewhere shows its full path; the E field
    // keeps the directory it names unless that is the output directory.
    fields.eOutput = "F:\\KEEP\\EOLD";
    ASSERT_TRUE(ChooseRinexNav("D:\\G\\SITE1230.02G", true, dirs, checks, fields));
    EXPECT_EQ("D:\\G\\SITE1230.02G", fields.navgInput);
    EXPECT_EQ("F:\\KEEP\\ESITEA02.123", fields.eOutput);
    fields.eOutput = kOut + "EOLD";
    ASSERT_TRUE(ChooseRinexNav("SITE1230.02N", false, dirs, checks, fields));
    EXPECT_EQ("SITE1230.02N", fields.navInput);
    EXPECT_EQ("ESITEA02.123", fields.eOutput);
    EXPECT_FALSE(ChooseRinexNav("SITE1230.02O", false, dirs, checks, fields));
    EXPECT_FALSE(ChooseRinexMet(kIn + "SITE1230.02N", dirs, checks, fields));

    // A B-File name renames the session; S only while a Met file is named.
    ChooseRinexBfile(kOut + "BNEWSA02.123", dirs, fields);
    EXPECT_EQ("BNEWSA02.123|ENEWSA02.123|SNEWSA02.123", fields.bOutput + "|" + fields.eOutput + "|" + fields.sOutput);
    fields.metInput.clear();
    ChooseRinexBfile("D:\\X\\BOTHRA02.123", dirs, fields);
    EXPECT_EQ("D:\\X\\BOTHRA02.123|D:\\X\\EOTHRA02.123|", fields.bOutput + "|" + fields.eOutput + "|" + fields.sOutput);
    ChooseRinexBfile("  ", dirs, fields);
    EXPECT_EQ("", fields.bOutput);
}

TEST(RinexFileSets, ShownAndStoredNames) {
    const RinexPageDirs dirs = {kIn, kOut, kIn, kOut};
    RinBvnFilesData set;
    set.obsInput = kIn + "A.02O";
    set.navgInput = "D:\\G\\A.02G";
    set.bOutput = kOut + "BA";
    const RinBvnFilesData shown = ShownRinexSet(set, dirs);
    EXPECT_EQ("A.02O||D:\\G\\A.02G| -> BA||", Joined(shown));
    RinBvnFilesData typed = shown;
    typed.metInput = "  B.02M ";
    EXPECT_EQ(kIn + "A.02O||D:\\G\\A.02G|" + kIn + "B.02M -> " + kOut + "BA||", Joined(StoredRinexSet(typed, dirs)));
}
