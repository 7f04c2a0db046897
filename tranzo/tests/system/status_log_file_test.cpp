/*
 * Checks the log append against real files: which lines are written, that old content stays, and
 * what a failed open returns. Each test starts without a log file and reads the result back byte
 * for byte.
 */
#include "status_log_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
// A log path in a fresh folder of the temporary directory.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder_ = std::string(temp) + "tranzo_log_test_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
        path_ = folder_ + "\\TRANZO.LOG";
        DeleteFileA(path_.c_str());
    }
    void TearDown() override {
        DeleteFileA(path_.c_str());
        // Works only on an empty folder, so the log has to be deleted first.
        RemoveDirectoryA(folder_.c_str());
    }
    std::string Content() const {
        // Binary, so that the "\r\n" line ends arrive unchanged.
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string folder_;
    std::string path_;
};
}  // namespace

TEST_F(LogFile, CreatesTheFileAndLeavesBlankLedLinesOut) {
    // The empty line is written as a bare line end; only the line that starts with a blank is left
    // out.
    EXPECT_EQ(0, AppendLinesToLog(path_.c_str(), {}, {"", " Write logfile ", "Okay"}));
    EXPECT_EQ("\r\nOkay\r\n", Content());
}

TEST_F(LogFile, AppendsCopiedLinesThenListLinesWithoutTruncating) {
    { std::ofstream(path_, std::ios::binary) << "old\r\n"; }
    EXPECT_EQ(0, AppendLinesToLog(path_.c_str(), {"copied", " hidden"}, {"listed"}));
    EXPECT_EQ("old\r\ncopied\r\nlisted\r\n", Content());
}

TEST_F(LogFile, AnotherWriterHoldingTheFileGives785AndKeepsIt) {
    { std::ofstream(path_, std::ios::binary) << "old\r\n"; }
    // Shares reading only, so a second open for writing fails.
    HANDLE holder = CreateFileA(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    EXPECT_EQ(kLogWriteErrorText, AppendLinesToLog(path_.c_str(), {}, {"line"}));
    CloseHandle(holder);
    EXPECT_EQ("old\r\n", Content());
    EXPECT_EQ(kLogWriteErrorText, AppendLinesToLog((folder_ + "\\no\\such\\x.log").c_str(), {}, {"x"}));
}
