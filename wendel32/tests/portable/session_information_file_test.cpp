// The session-information file of the file-system receivers starts the
// session: entry fields, heights, the B-File header texts and the options
// text; a failed check or a missing file is refused; a received file is
// deleted once read, a local one kept.
#include "action_machine.h"
#include "engine_fixture.h"
#include "session_information_file.h"
#include "tagged_stream_encoder.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SessionInformationFile, StartsTheSessionFromTheFile) {
    EngineFixture fixture(kReceiverNanoJ);
    DownloadEngine& engine = fixture.Engine();
    ScratchDir dir;
    const std::string path = dir.Path("Y0412A06.006");
    WriteBytes(path, SessionInformationFile());
    engine.localMode = true;
    FileEntry entry;
    std::memcpy(&entry, TableEntry(engine, 0), sizeof entry);
    ASSERT_EQ(DecodeHeaderFile(engine, 0, path.c_str(), entry), 0);
    EXPECT_EQ(entry.sessionLetter, 'A');
    EXPECT_STREQ(entry.site, "PT01");
    EXPECT_FLOAT_EQ(entry.antennaHeightBefore, 1.5f);
    EXPECT_FLOAT_EQ(entry.pressureBefore, 1000.0f);
    EXPECT_STREQ(engine.bFile.header.navVersion, "N123");
    EXPECT_STREQ(engine.bFile.header.channelText, "C024");
    EXPECT_STREQ(engine.bFile.header.receiverType, "R9000");
    EXPECT_STREQ(engine.naming.optionsText, "OPTIONS12");
    const int week = engine.bFile.header.week;  // packed field: read by value
    EXPECT_EQ(week, 1124);
    EXPECT_EQ(0, std::memcmp(engine.bFile.epoch.siteName, "PT01", 4));
    EXPECT_TRUE(FileExists(path));

    Bytes bad = SessionInformationFile();
    bad[10] ^= 0x20;
    WriteBytes(path, bad);
    EXPECT_EQ(DecodeHeaderFile(engine, 0, path.c_str(), entry), kAnswerChecksum);
    EXPECT_EQ(DecodeHeaderFile(engine, 0, dir.Path("Y0412B06.006").c_str(), entry), kAnswerUnusable);

    engine.localMode = false;
    WriteBytes(path, SessionInformationFile());
    EXPECT_EQ(DecodeHeaderFile(engine, 0, path.c_str(), entry), 0);
    EXPECT_FALSE(FileExists(path));
}

}  // namespace
