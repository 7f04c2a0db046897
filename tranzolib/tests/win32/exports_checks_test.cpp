// File checks, the Ion-file finder and name templates through TRANZOLIB.dll.
#include <windows.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "bfile_builder.h"
#include "efile_builder.h"
#include "ionfile_builder.h"
#include "rinex_fixture.h"
#include "sfile_builder.h"
#include "test_files.h"
#include "tranzolib.h"

namespace {
// Widens character by character, which is right for ASCII paths only.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Each test gets its own object and thus its own empty folder, so an Ion-file search sees only the
// files that the test itself wrote.
class ExportsChecks : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dir_.Path(name);
        WriteText(path, text);
        return path;
    }
    // The week goes into the header and firstTime into the only epoch; together they date the
    // B-File for the Ion-file search.
    std::string WriteB(const std::string& name, int week, double firstTime) {
        std::string path = dir_.Path(name);
        WriteBFile(path, BFileHeaderValues{}, {BFileEpochAt(firstTime)});
        BFileHeaderValues header;
        header.week = week;
        WriteBFile(path, header, {BFileEpochAt(firstTime)});
        return path;
    }
    void WriteIon(const std::string& name, int week, int32_t seconds) {
        WriteIonFile(dir_.Path(name), SampleIonRecord(week, seconds));
    }
    ScratchDir dir_;
};
}  // namespace

// Writes one good file of each kind and runs the matching check on it, then gives the checks a
// missing file, a junk file and a null path. The exact codes matter, because they tell a caller
// which kind of file failed and how.
TEST_F(ExportsChecks, EachCheckAcceptsItsKindAndNamesTheFault) {
    std::string b = WriteB("BSITEA26.351", 2400, 1000.0);
    std::string e = dir_.Path("ESITEA26.351");
    EFileBuilder().AddGps(1, SampleGpsEphemeris(2400, 3600)).Write(e);
    std::string s = dir_.Path("SSITEA26.351");
    WriteSFile(s, SFileValues{});
    std::string ion = dir_.Path("ION26.351");
    WriteIonFile(ion, SampleIonRecord(2400, 0));
    std::string obs = Write("site3510.26o", ObsFixture({"C1", "L1"}).Text());
    std::string crx = Write("site3510.26d", CompactObsFixture({"C1", "L1"}).Text());
    FixtureGpsRecord gpsRecord{5, 26, 12, 17, 2, 0, 0.0, {}};
    std::string nav = Write("site3510.26n", GpsNavFixture({gpsRecord}).Text());
    FixtureGlonassRecord glonassRecord{3, 26, 12, 17, 2, 0, 0.0, {}};
    std::string gnav = Write("site3510.26g", GlonassNavFixture({glonassRecord}).Text());
    // A header without any records is enough for this check to accept the file.
    std::string met = Write("site3510.26m", MetFixture({"PR"}, {}).Text());
    std::string junk = Write("junk.txt", "not a file of any kind\n");
    std::string missing = dir_.Path("absent.xyz");

    EXPECT_EQ(0, CheckBfileA(b.c_str()));
    EXPECT_EQ(0, CheckEfileA(e.c_str()));
    EXPECT_EQ(0, CheckSfileA(s.c_str()));
    EXPECT_EQ(0, CheckIonfileA(ion.c_str()));
    EXPECT_EQ(0, CheckObsfileA(obs.c_str()));
    EXPECT_EQ(0, CheckCompactObsfileA(crx.c_str()));
    EXPECT_EQ(0, CheckNavfileA(nav.c_str()));
    EXPECT_EQ(0, CheckNavgfileA(gnav.c_str()));
    EXPECT_EQ(0, CheckMetfileA(met.c_str()));

    // Plain and Compact observation files tell each other apart.
    EXPECT_EQ(709, CheckObsfileA(crx.c_str()));
    EXPECT_EQ(760, CheckCompactObsfileA(obs.c_str()));
    // This check takes both forms, unlike the two before it, which accept only their own.
    EXPECT_EQ(0, CheckObsFileExtA(obs.c_str()));
    EXPECT_EQ(0, CheckObsFileExtA(crx.c_str()));

    struct Case { int (*check)(const char*); int missingCode, junkCode; } cases[] = {
        {CheckBfileA, 700, 701},   {CheckEfileA, 702, 0 /* 23 bytes: set below */},
        {CheckSfileA, 704, 705},   {CheckIonfileA, 720, 721},
        {CheckNavfileA, 710, 711}, {CheckNavgfileA, 712, 713},
        {CheckObsfileA, 709, 709}, {CheckCompactObsfileA, 709, 709},
        {CheckObsFileExtA, 709, 709}, {CheckMetfileA, 1, 2},
    };
    // The index means the CheckEfileA row, so it must change if the rows are reordered.
    cases[1].junkCode = 703;
    for (const Case& c : cases) {
        EXPECT_EQ(c.missingCode, c.check(missing.c_str()));
        EXPECT_EQ(c.junkCode, c.check(junk.c_str()));
        EXPECT_EQ(c.missingCode, c.check(nullptr)) << "no path reads as a file that cannot be opened";
    }
}

TEST_F(ExportsChecks, TextChecksRestoreTheCallersLocale) {
    std::string met = Write("a.met", MetFixture({"PR"}, {}).Text());
    // The German locale uses a decimal comma, so it differs visibly from "C" in reading numbers.
    // setlocale returns null where the locale is not installed, and the test is then skipped.
    const char* before = std::setlocale(LC_ALL, "German_Germany.1252");
    if (!before) GTEST_SKIP() << "no such locale here";
    // Copied because a later setlocale call may overwrite the string behind the returned pointer.
    std::string saved = before;
    EXPECT_EQ(0, CheckMetfileA(met.c_str()));
    EXPECT_EQ(saved, std::setlocale(LC_ALL, nullptr));
    // The locale belongs to the whole process, so it is set back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

// The wide functions must return the same codes as the narrow ones, for good, wrong and missing
// files.
TEST_F(ExportsChecks, WideTwinsCheckTheSameFiles) {
    std::string obs = Write("site3510.26o", ObsFixture({"C1"}).Text());
    std::string crx = Write("site3510.26d", CompactObsFixture({"C1"}).Text());
    EXPECT_EQ(0, CheckObsfileW(Wide(obs).c_str()));
    EXPECT_EQ(709, CheckObsfileW(Wide(crx).c_str()));
    EXPECT_EQ(760, CheckCompactObsfileW(Wide(obs).c_str()));
    EXPECT_EQ(700, CheckBfileW(Wide(dir_.Path("none")).c_str()));
    EXPECT_EQ(1, CheckMetfileW(Wide(dir_.Path("none")).c_str()));
}

TEST_F(ExportsChecks, IonFileByNameComesBeforeTheSearch) {
    // The "05.123" of this name links the B-File to ION05.123, which must win although it lies 400
    // weeks away.
    std::string b = WriteB("BSITEA05.123", 1300, 0.0);
    WriteIon("ION05.123", 900, 0);        // far in time, but named for the B-File
    WriteIon("ion99.001", 1300, 0);       // nearest in time
    char out[MAX_PATH];
    _GetIonFileA(b.c_str(), out, sizeof out);
    EXPECT_EQ(dir_.Path("ION05.123"), out);
}

TEST_F(ExportsChecks, IonFileSearchTakesTheNearestInTime) {
    // This name has no year and day to match, so time decides. The B-File starts at 7200 s of week
    // 1300: ion_b is 3600 s away, ion_c 597600 s and ion_a 612000 s.
    std::string b = WriteB("b_long_name.dat", 1300, 7200.0);
    WriteIon("ion_a.bin", 1299, 0);
    WriteIon("ion_b.bin", 1300, 3600);
    WriteIon("ion_c.bin", 1301, 0);
    WriteText(dir_.Path("ion_bad.bin"), "short");  // not an Ion-file: never chosen
    char out[MAX_PATH];
    _GetIonFileA(b.c_str(), out, sizeof out);
    EXPECT_EQ(dir_.Path("ion_b.bin"), out);

    wchar_t wide[MAX_PATH];
    // Compares pointers: the function must return the caller's own buffer. The next check compares
    // the text in it.
    EXPECT_EQ(wide, _GetIonFileW(Wide(b).c_str(), wide, MAX_PATH));
    EXPECT_EQ(Wide(dir_.Path("ion_b.bin")), wide);
}

TEST_F(ExportsChecks, IonFileTieGoesToTheFirstListed) {
    std::string b = WriteB("b_long_name.dat", 1300, 0.0);
    WriteIon("ion_1.bin", 1300, 100);
    WriteIon("ion_2.bin", 1300, 100);
    // The platform's listing order decides: the first one it lists wins.
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((dir_.Dir() + "ion*.*").c_str(), &entry);
    // Stops the test here if nothing was listed, since `entry` would then hold no file name.
    ASSERT_NE(INVALID_HANDLE_VALUE, find);
    FindClose(find);
    char out[MAX_PATH];
    _GetIonFileA(b.c_str(), out, sizeof out);
    EXPECT_EQ(dir_.Path(entry.cFileName), out);
}

TEST_F(ExportsChecks, IonFileEmptyWhenNoneOrNoEpoch) {
    std::string b = WriteB("b_long_name.dat", 1300, 0.0);
    // The buffer starts with text, so the check proves that the function writes an empty string
    // and does not merely leave the buffer alone.
    char out[MAX_PATH] = "x";
    _GetIonFileA(b.c_str(), out, sizeof out);
    EXPECT_STREQ("", out);
    WriteIon("ion_1.bin", 1300, 0);
    std::string headerOnly = dir_.Path("bhead.dat");
    // An Ion-file now exists, but a B-File without epochs has no time to compare it with.
    WriteBFile(headerOnly, BFileHeaderValues{}, {});
    std::strcpy(out, "x");
    _GetIonFileA(headerOnly.c_str(), out, sizeof out);
    EXPECT_STREQ("", out);
    std::strcpy(out, "x");
    _GetIonFileA("", out, sizeof out);
    EXPECT_STREQ("", out);
}

TEST_F(ExportsChecks, TemplatesFromShortNamesAndFileDates) {
    char out[32];
    // The short name splits into SITE, day 123, session 1 and year 05. The session digit becomes a
    // letter, 1 to A, which gives SITEA05.123.
    GetTemplateForBravontA(dir_.Dir().c_str(), "SITE1231.05O", out, sizeof out, '?');
    EXPECT_STREQ("?SITEA05.123", out);
    // The session letter follows the case of the name.
    GetTemplateForBravontA(dir_.Dir().c_str(), "site1231.05o", out, sizeof out, '?');
    EXPECT_STREQ("?sitea05.123", out);
    GetTemplateForBravontA(dir_.Dir().c_str(), "", out, sizeof out, '?');
    EXPECT_STREQ("?", out);
    // The name carries no date, so it comes from the first observation time in the header. The
    // name still supplies "mark" and the digit 5, which becomes the fifth letter, e.
    Write("mark5.obs", ObsFixture({"C1"}).Text());  // first obs 2026-12-17: day 351
    GetTemplateForBravontA(dir_.Dir().c_str(), "mark5.obs", out, sizeof out, 'O');
    EXPECT_STREQ("?marke26.351", out);
    wchar_t wide[32];
    GetTemplateForBravontW(Wide(dir_.Dir()).c_str(), L"mark5.obs", wide, 32, '?');
    EXPECT_STREQ(L"?marke26.351", wide);
    // Six characters of room hold five of the name and the terminating zero.
    GetTemplateForBravontA(dir_.Dir().c_str(), "SITE1231.05O", out, 6, '?');
    EXPECT_STREQ("?SITE", out) << "cut to the caller's buffer";
}

TEST_F(ExportsChecks, TemplateWithoutFileDateIsToday) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char out[32];
    // No such file exists, so neither name nor content gives a date. The name still yields "nofi"
    // and session 1 as "a".
    GetTemplateForBravontA(dir_.Dir().c_str(), "nofile1.xyz", out, sizeof out, 'O');
    char expectedYear[3];
    std::snprintf(expectedYear, sizeof expectedYear, "%02d", now.wYear % 100);
    // Compares the first eight characters only, up to the two-digit year; the day of the year is
    // not checked.
    EXPECT_EQ(std::string("?nofia") + expectedYear, std::string(out).substr(0, 8));
}
