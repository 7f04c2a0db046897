// The almanac chosen at start-up: the configured file when load-last is on
// and it loads, else the newest loadable file of its directory, else the
// configured path once more; files that fail to load leave the name list.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "almanac_directory.h"
#include "almanac_file_builder.h"
#include "file_configuration.h"
#include "planner_fixture.h"
#include "planner_test_dialogs.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

// All but kShort get a complete almanac; kLocked differs from kGood just in the open handle that
// keeps others from reading it.
enum FileKind { kGood, kLocked, kShort };

struct AlmanacFile {
    const char* name;
    FileKind kind;
};

// Empties the folder of names starting with "alm", so a case sees just the files it lists. The
// folder must end in a separator, since names are appended directly; finding no match is fine.
void RemoveAlmanacs(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "alm*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        DeleteFileA((folder + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

struct StartCase {
    const char* title;
    std::vector<AlmanacFile> files;
    const char* configured;
    int loadLast;
    const char* loaded;        // the stamped file's name
    // Also settles the dialog count: false means one run of the configuration dialog is expected.
    bool loadsAnAlmanac;
    // In list order, newest first. Empty means either an empty list or, in the load-last case that
    // succeeds, a list left unchecked.
    std::vector<std::string> listedAfter;  // AlmanacNameList after start-up
};

TEST(AlmanacStartUp, ChoiceCases) {
    // In the third case alm00.200 is configured but short, alm00.190 is locked, so alm00.184 loads
    // and is the one name left in the list.
    const StartCase cases[] = {
        {"load-last takes the configured file", {{"alm00.184", kGood}, {"alm00.190", kGood}}, "alm00.184", 1,
         "alm00.184", true, {}},
        {"without load-last the newest file", {{"alm00.184", kGood}, {"alm00.190", kGood}}, "alm00.184", 0,
         "alm00.190", true, {"alm00.190", "alm00.184"}},
        {"a bad configured file falls back to the newest loadable one",
         {{"alm00.184", kGood}, {"alm00.190", kLocked}, {"alm00.200", kShort}}, "alm00.200", 1, "alm00.184", true,
         {"alm00.184"}},
        {"every candidate bad: the configured path once more",
         {{"alm00.184", kLocked}, {"alm00.190", kLocked}, {"alm00.200", kShort}}, "alm00.200", 1, "alm00.200", false,
         {}},
        {"an empty directory: the configured path once more", {}, "alm00.184", 0, "alm00.184", false, {}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.title);
        TestPlannerDialogs dialogs;
        // Declared outside the callback so the handles stay open through start-up; closing them
        // sooner would make the locked files readable.
        std::vector<HANDLE> locks;
        PlannerApp planner([&](const std::string& folder) {
            RemoveAlmanacs(folder);
            for (const AlmanacFile& file : c.files) {
                std::string path = folder + file.name;
                if (file.kind == kShort) {
                    std::ofstream(path, std::ios::binary) << "too short for an almanac";
                    continue;
                }
                // Written before the lock is taken, because the open below needs an existing file
                // and would then block the writing.
                SpreadConstellation().Write(path);
                // Open with no sharing: the planner cannot read it.
                if (file.kind == kLocked) {
                    locks.push_back(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
                }
            }
            fileConfiguration settings((folder + "VEZLO.CFG").c_str());
            settings.SetValues(1, 0, 10, 0, 0, 1, 1, (folder + c.configured).c_str(), c.loadLast);
        });
        for (HANDLE lock : locks) CloseHandle(lock);
        VzMDIClient& client = *planner.app->client;
        // The stamp is checked even when loading fails: with every candidate bad it still holds
        // the configured alm00.200.
        EXPECT_EQ(planner.folder + c.loaded, client.almanacStamp.path);
        EXPECT_EQ(c.loadsAnAlmanac, TheCalculator.loadStatus == kAlmanacLoaded);
        // Without an almanac the configuration dialog opens, once.
        EXPECT_EQ(c.loadsAnAlmanac ? 0 : 1, dialogs.configurationRuns);
        // Skips the list check just for the first case. The empty-directory case has an empty list
        // too, but its loadLast of 0 keeps it checked.
        if (c.loadLast == 0 || !c.loadsAnAlmanac || c.listedAfter.size() > 0) {
            std::vector<std::string> listed;
            for (int i = 0; i < AlmanacNameList.Count(); ++i) listed.push_back(AlmanacNameList.At(i)->c_str());
            EXPECT_EQ(c.listedAfter, listed);
        }
    }
}

}  // namespace
