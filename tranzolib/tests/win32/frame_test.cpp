// The library frame linked into this program: texts, version reader and the
// program-name text. This program has a string table but no version block.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "afx_app.h"
#include "engine_message_id.h"
#include "main_app.h"
#include "message_text.h"
#include "product_version.h"
#include "program_text.h"

namespace {
// A null module handle asks for the running executable's own path. The buffer starts zeroed, so
// the result is an empty string if the call writes nothing.
std::string ProgramPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// Keeps the separator and appends the name, so the result does not depend on the current
// directory. Without a separator, find_last_of gives npos, npos + 1 wraps to 0 and the bare name
// comes back.
std::string BesideProgram(const char* name) {
    std::string path = ProgramPath();
    return path.substr(0, path.find_last_of("\\/") + 1) + name;
}
}  // namespace

TEST(MessageText, OwnTableTextsExactlyAsStored) {
    struct Case { int id; const char* text; } cases[] = {
        {kMsgAntennaMoving, "***  ANTENNA IS NOW MOVING  ***"},
        {kMsgNewSite, "         -->  THIS IS THE START OF A NEW SITE  <---"},
        {kMsgUnknownObservationType, "Error: unknown observation data type. "},
        {kMsgReplaceQuestion, "File %s\n already exists.\nReplace existing file?"},
        {kMsgAborted, "Conversion aborted."},
        {kMsgOpenCompactObsFile, "Error opening compact observation file."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, OwnMessageText(c.id)) << c.id;
        // With no language library loaded, the general lookup must end at the same text as the
        // own-table lookup.
        EXPECT_EQ(c.text, MessageText(c.id)) << "no language library: own text, " << c.id;
    }
}

TEST(MessageText, UnknownNumberGivesEmptyText) {
    EXPECT_EQ("", MessageText(12345));
    EXPECT_EQ("", OwnMessageText(0));
}

TEST(MessageText, LanguageLibraryInTheCurrentDirectoryIsIgnored) {
    // ctest runs this program from a folder that holds a language library.
    EXPECT_EQ(nullptr, TranzolibApp().languageLibrary);
}

TEST(MessageText, OverwriteQuestionFillsThePath) {
    EXPECT_EQ("File C:\\OUT\\A.OBS\n already exists.\nReplace existing file?",
              OverwriteQuestionText("C:\\OUT\\A.OBS", true));
}

TEST(ProductVersion, ReadsValuesOfTheLibrarysVersionBlock) {
    wincore::ProductVersion version(BesideProgram("TRANZOLIB.dll").c_str());
    ASSERT_FALSE(version.IsEmpty());
    const char* value = nullptr;
    ASSERT_EQ(1, version.GetValue("OriginalFileName", &value));
    EXPECT_STREQ("TRANZOLIB.DLL", value);
    ASSERT_EQ(1, version.GetValue("ProductVersion", &value));
    EXPECT_STRNE("", value);
    // The key is looked up in a block that has just answered two other keys, so the 0 means this
    // key is absent, not that the block is unreadable.
    EXPECT_EQ(0, version.GetValue("NoSuchKey", &value));
}

TEST(ProductVersion, ModuleWithoutVersionBlockIsEmpty) {
    wincore::ProductVersion version(ProgramPath().c_str());
    EXPECT_TRUE(version.IsEmpty());
    const char* value = nullptr;
    EXPECT_EQ(0, version.GetValue("ProductVersion", &value));
    // A file that does not exist behaves like a module without the block: construction succeeds
    // and the lookup returns 0.
    wincore::ProductVersion missing(BesideProgram("no-such-file.dll").c_str());
    EXPECT_EQ(0, missing.GetValue("ProductVersion", &value));
}

TEST(ProgramText, CallerContextWithoutVersionBlockLeavesOutUnchanged) {
    std::string out = "unchanged";
    EXPECT_EQ(0, GetProgramText(out));
    EXPECT_EQ("unchanged", out);
    EXPECT_EQ(0, GetCurrentModuleProductVersion(out));
}

TEST(ProgramText, NamesTheModuleWhoseContextIsCurrent) {
    // A context whose module is the real library: the text names it.
    HMODULE library = LoadLibraryA(BesideProgram("TRANZOLIB.dll").c_str());
    ASSERT_NE(nullptr, library);
    AfxModuleState state;
    state.instance = library;
    {
        // The inner braces matter: the scope object makes this state current, and its destructor
        // must run before the last GetProgramText call below.
        AfxManageState scope(&state);
        std::string out;
        ASSERT_EQ(1, GetProgramText(out));
        // Position 0 means the text starts with the module name and " V". The version digits after
        // it are left open, so a new version number does not break the test.
        EXPECT_EQ(0u, out.find("TRANZOLIB.DLL V")) << out;
    }
    std::string out = "unchanged";
    EXPECT_EQ(0, GetProgramText(out)) << "the context ends with its scope";
    // Unloaded only after the scope has ended, so the current context no longer refers to the
    // library's handle.
    FreeLibrary(library);
}
