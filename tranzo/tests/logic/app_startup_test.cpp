// The application's first start-up step: log and help paths beside the
// program, a fresh log with one start line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "resource_chain.h"
#include "test_files.h"
#include "tranzo_app.h"

TEST(ApplicationStartUp, LogAndHelpFileSitBesideTheProgramAndTheLogStartsAfresh) {
    std::string program = wincore::ModulePath(nullptr);
    std::string log = program.substr(0, program.find_last_of('.')) + ".LOG";
    WriteText(log, "a line of an earlier run\r\n");
    CTRANZOApp app;
    app.LoadSettings();
    EXPECT_STRCASEEQ(app.GetLogPath(), log.c_str());
    EXPECT_STRCASEEQ(app.helpPath, (wincore::ModuleDirectory(nullptr) + "tranzo.hlp").c_str());
    std::string text = ReadText(log);
    EXPECT_EQ(text.size(), 26u);
    EXPECT_EQ(text.substr(24), "\r\n");
    // The program's folder keeps nothing of a test run.
    std::remove(log.c_str());
}
