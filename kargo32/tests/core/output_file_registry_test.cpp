// The files of one transfer: opening by the engine's modes, the rename
// chosen at the overwrite prompt, deletion after a failure, the download
// log.
#include "output_file_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "current_application.h"
#include "downloader_app.h"
#include "kargo32_ids.h"
#include "test_files.h"

namespace {
// A pane that transfers into the scratch folder and keeps the errors it is
// asked to show.
class TestPane : public OutputFileOwner {
public:
    explicit TestPane(std::string destination) : destination_(std::move(destination)) {}
    std::string TransferItemName() const override { return itemName; }
    std::string TransferTargetName() const override { return targetName; }
    std::string DestinationPath() const override { return destination_; }
    // A null argument is kept as an empty string, because a std::string must not be built from a
    // null pointer.
    void ReportError(int id, const char* argument) override { errors.emplace_back(id, argument ? argument : ""); }

    // Item and target name start out equal, which means no rename. A test that wants the overwrite
    // prompt's rename changes targetName before it opens an output.
    std::string itemName = "SITEA03.123";
    std::string targetName = "SITEA03.123";
    std::vector<std::pair<int, std::string>> errors;

private:
    std::string destination_;
};

class Registry : public ::testing::Test {
protected:
    // Writes `bytes` as output `name` with `mode`; false when no stream came.
    bool Write(const char* name, int mode, const std::string& bytes) {
        // Open takes the name by reference and may rewrite it, so it gets a copy. A test that
        // needs the name finally used calls Open itself.
        std::string output = name;
        FILE* stream = registry.Open(output, mode);
        if (!stream) return false;
        std::fwrite(bytes.data(), 1, bytes.size(), stream);
        // The stream belongs to the registry and stays open after this helper, so the bytes are
        // flushed here; otherwise ReadText could miss what still sits in the stream's buffer.
        std::fflush(stream);
        return true;
    }

    // The order matters: the pane takes its destination from the folder and the registry refers to
    // the pane. Destruction runs backwards, so the registry goes while pane and folder still
    // exist.
    ScratchDir folder;
    CurrentApplication<CDownloaderApp> current;
    TestPane pane{folder.Dir()};
    OutputFileRegistry registry{pane};
};
}  // namespace

// kRewind writes from the start without cutting the file, so "X" over "AAAABB" leaves "XAAABB",
// while kCreate empties it first. Four opens of one output still give a single entry in Names.
TEST_F(Registry, OneFileTakesPiecesByTheEnginesModes) {
    ASSERT_TRUE(Write("BSITEA03.123", OutputFileRegistry::kCreate, "AAAA"));
    ASSERT_TRUE(Write("BSITEA03.123", OutputFileRegistry::kAppend, "BB"));
    EXPECT_EQ(ReadText(folder.Path("BSITEA03.123")), "AAAABB");
    ASSERT_TRUE(Write("BSITEA03.123", OutputFileRegistry::kRewind, "X"));
    EXPECT_EQ(ReadText(folder.Path("BSITEA03.123")), "XAAABB");
    ASSERT_TRUE(Write("BSITEA03.123", OutputFileRegistry::kCreate, "C"));
    EXPECT_EQ(ReadText(folder.Path("BSITEA03.123")), "C");
    EXPECT_EQ(registry.Names(), std::vector<std::string>{folder.Path("BSITEA03.123")});
}

// CloseAll closes the streams but keeps the names. A later append goes on at the end of the file,
// and a rewind overwrites from its start: "ab" over "1234567" gives "ab34567". The reopened file
// is not registered a second time.
TEST_F(Registry, AFileWhoseStreamWasClosedIsWrittenOnAgain) {
    ASSERT_TRUE(Write("ESITEA03.123", OutputFileRegistry::kCreate, "12345"));
    registry.CloseAll();
    ASSERT_TRUE(Write("ESITEA03.123", OutputFileRegistry::kAppend, "67"));
    EXPECT_EQ(ReadText(folder.Path("ESITEA03.123")), "1234567");
    registry.CloseAll();
    ASSERT_TRUE(Write("ESITEA03.123", OutputFileRegistry::kRewind, "ab"));
    EXPECT_EQ(ReadText(folder.Path("ESITEA03.123")), "ab34567");
    EXPECT_EQ(registry.Names().size(), 1u);
}

// With kRegisterOnly a null stream is the normal result and no failure. The name is still
// remembered, so that DeleteAll also removes a file which other code writes under it.
TEST_F(Registry, ANameOnlyRegisteredIsNotCreatedButDeletedWithTheRest) {
    std::string received = "USITEA03.123";
    EXPECT_EQ(registry.Open(received, OutputFileRegistry::kRegisterOnly), nullptr);
    EXPECT_FALSE(FileExists(folder.Path(received)));
    WriteText(folder.Path(received), "what a server received");  // written by another hand
    ASSERT_TRUE(Write("SSITEA03.123", OutputFileRegistry::kCreate, "site"));

    registry.DeleteAll();
    EXPECT_FALSE(FileExists(folder.Path(received)));
    EXPECT_FALSE(FileExists(folder.Path("SSITEA03.123")));
    registry.DeleteAll();  // files gone already
}

// The part of the output name that equals the item name gives way to the target name and the
// leading letter stays: B + SITEA03.123 becomes B + ROOFB03.123. Open hands the new name back
// through its argument.
TEST_F(Registry, TheRenameFromTheOverwritePromptKeepsEachOutputsLetter) {
    pane.targetName = "ROOFB03.123";
    std::string name = "BSITEA03.123";
    FILE* stream = registry.Open(name, OutputFileRegistry::kCreate);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(name, "BROOFB03.123");
    registry.CloseAll();
    EXPECT_TRUE(FileExists(folder.Path("BROOFB03.123")));
    EXPECT_FALSE(FileExists(folder.Path("BSITEA03.123")));
}

TEST_F(Registry, NamesThatLeaveTheFolderAreNeverOpened) {
    ScratchDir outside;
    // The outside folder's name, as a name from beside the destination.
    std::string outsideName = outside.Dir().substr(0, outside.Dir().size() - 1);
    // Dir ends in a backslash, which was cut off above; what follows the last remaining backslash
    // is the folder's own name.
    outsideName = outsideName.substr(outsideName.find_last_of('\\') + 1);
    // The names climb to a sibling folder, enter a subfolder, give a full path, start at the root
    // and consist of dots alone. The outside folder really exists, so a null stream there comes
    // from a refusal and not from a missing folder.
    for (std::string name : {"..\\" + outsideName + "\\B.123", std::string("SUB\\B.123"),
                             outside.Dir() + "B.123", std::string("/B.123"), std::string("..")}) {
        std::string asked = name;
        EXPECT_EQ(registry.Open(asked, OutputFileRegistry::kCreate), nullptr) << name;
    }
    EXPECT_FALSE(FileExists(outside.Path("B.123")));
    // A refused name must not be registered either, or DeleteAll could later delete a file outside
    // the destination.
    EXPECT_TRUE(registry.Names().empty());
}

TEST_F(Registry, ASuccessfulTransferLogsItsFilesNewestFirstAndAFailedOneLeavesNothing) {
    current.app.logPath = folder.Path("DOWNLOAD.LOG");
    WriteText(current.app.logPath, "");

    // A failure: the files go and the log stays as it was.
    for (const char* name : {"BSITEA03.123", "ESITEA03.123"}) ASSERT_TRUE(Write(name, 0, "data"));
    // A result other than 0 counts as a failed transfer: Finish deletes the registered files and
    // writes no log lines.
    registry.Finish(1010);
    EXPECT_FALSE(FileExists(folder.Path("BSITEA03.123")));
    EXPECT_FALSE(FileExists(folder.Path("ESITEA03.123")));
    EXPECT_EQ(ReadText(current.app.logPath), "");

    // Clear begins the next transfer with no names, so that its log lines do not repeat files of
    // the one before.
    registry.Clear();
    for (const char* name : {"BSITEA03.123", "ESITEA03.123", "SSITEA03.123"}) ASSERT_TRUE(Write(name, 0, "data"));
    registry.Finish(0);
    // The log holds one full path per line, ended by CR LF. The line end is simply passed through
    // Path as part of the name. The files were opened in the order B, E, S and are logged as S, E,
    // B.
    const std::string logged =
        folder.Path("SSITEA03.123\r\n") + folder.Path("ESITEA03.123\r\n") + folder.Path("BSITEA03.123\r\n");
    EXPECT_EQ(ReadText(current.app.logPath), logged);
    EXPECT_EQ(ReadText(folder.Path("BSITEA03.123")), "data");

    // The next transfer's files follow.
    registry.Clear();
    ASSERT_TRUE(Write("BROOFB03.123", 0, "data"));
    registry.Finish(0);
    // Newest first holds within one transfer; a later transfer is appended below the earlier
    // lines.
    EXPECT_EQ(ReadText(current.app.logPath), logged + folder.Path("BROOFB03.123\r\n"));
    EXPECT_TRUE(pane.errors.empty());
}

// This test leaves logPath as the application object starts with it, so Finish has no log to
// write, reports no error and keeps the file.
TEST_F(Registry, WithoutACommandLineDestinationNothingIsLogged) {
    ASSERT_TRUE(Write("BSITEA03.123", 0, "data"));
    registry.Finish(0);
    EXPECT_FALSE(FileExists(folder.Path("DOWNLOAD.LOG")));
    EXPECT_TRUE(FileExists(folder.Path("BSITEA03.123")));
    EXPECT_TRUE(pane.errors.empty());
}

TEST_F(Registry, ALogThatCannotBeOpenedIsReportedOnceAndTheFilesStay) {
    // The folder GONE does not exist, so the log cannot be created in it. Two files are finished
    // but one error is expected, with the log's path as its argument, and the result still counts
    // as a success.
    current.app.logPath = folder.Path("GONE\\DOWNLOAD.LOG");
    ASSERT_TRUE(Write("BSITEA03.123", 0, "data"));
    ASSERT_TRUE(Write("ESITEA03.123", 0, "data"));
    registry.Finish(0);
    ASSERT_EQ(pane.errors.size(), 1u);
    EXPECT_EQ(pane.errors[0].first, IDS_CANNOT_OPEN_FILE);
    EXPECT_EQ(pane.errors[0].second, current.app.logPath);
    EXPECT_TRUE(FileExists(folder.Path("BSITEA03.123")));
}
