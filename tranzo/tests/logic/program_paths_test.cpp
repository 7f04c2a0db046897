// The program's own file names: settings and log beside the program, the
// language library's full path.
#include <gtest/gtest.h>

#include <string>

#include "program_paths.h"
#include "resource_chain.h"

namespace {
std::string OwnPathWith(const std::string& extension) {
    std::string path = wincore::ModulePath(nullptr);
    return path.substr(0, path.find_last_of('.')) + extension;
}
}  // namespace

TEST(ProgramPaths, SettingsAndLogSitBesideTheProgram) {
    EXPECT_STRCASEEQ(GetSettingsFilePath().c_str(), OwnPathWith(".CFG").c_str());
    EXPECT_STRCASEEQ(GetLogFilePath().c_str(), OwnPathWith(".LOG").c_str());
}

TEST(ProgramPaths, StringsComeFromTheProgramTable) {
    EXPECT_EQ(LoadStr(786), ".LOG");
    EXPECT_EQ(LoadStr(787), ".CFG");
    EXPECT_EQ(LoadStr(4711), "");
}
