// The engine frame through its exports, in-process: the engine's life, the
// receiver type, enabled actions, the output directory, the file-table
// entries, the boundary records and the locale rule.
#include "download_engine.h"
#include "loaded_engine.h"
#include "sub_file_entry.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Drives the exported calls against the one engine that TheEngine() returns, checking both the
// answer codes and the engine's own fields. Tests that need an engine hold a LoadedEngine for
// their scope, and most then set a receiver type, since calls that depend on it refuse without
// one. The table tests write raw entries straight into engine memory through the helpers here,
// then ask about them by index. Records start zeroed, so text copied without its terminator still
// ends properly.
FileEntry Entry(const char* baseName, const char* type) {
    FileEntry entry;
    std::memset(&entry, 0, sizeof entry);
    std::snprintf(entry.outputBaseName, sizeof entry.outputBaseName, "%s", baseName);
    std::memcpy(entry.sessionType, type, 8);
    return entry;
}

// A file table of `count` listed entries plus the two pseudo-entry slots.
void FillTable(int count) {
    DownloadEngine& engine = *TheEngine();
    // With a count of 2 this gives S0 at 0, S1 at 1, the almanac at 2 and an unfilled slot at 3. A
    // failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_EQ(engine.files.Reserve(count + 2), 0);
    engine.fileCount = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
        FileEntry entry = Entry(("S" + std::to_string(i)).c_str(), WENDEL32_TYPE_GEODETIC);
        std::memcpy(engine.files.At(i), &entry, sizeof entry);
    }
    FileEntry almanac = Entry("Almanac", WENDEL32_TYPE_ALMANAC);
    std::memcpy(engine.files.At(count), &almanac, sizeof almanac);
}

// Returns a reference into the table's own storage, so finish with it before reserving a higher
// index, which may move the block. EXPECT is used because ASSERT cannot be used in a function that
// returns a value.
SubFileEntry& SubFiles(int index) {
    DownloadEngine& engine = *TheEngine();
    EXPECT_EQ(engine.subFiles.Reserve(index + 1), 0);
    return *reinterpret_cast<SubFileEntry*>(engine.subFiles.At(index));
}

}  // namespace

TEST(EngineRecords, FileEntryLayout) {
    // Entries are copied in and out of the table as raw bytes, so size and offsets are part of the
    // contract. For example, sessionType at 342 and receiverFileName at 351 leave nine bytes: an
    // eight-character type and its terminator.
    EXPECT_EQ(sizeof(FileEntry), 608u);
    EXPECT_EQ(offsetof(FileEntry, site), 256u);
    EXPECT_EQ(offsetof(FileEntry, sessionLetter), 261u);
    EXPECT_EQ(offsetof(FileEntry, comment), 274u);
    EXPECT_EQ(offsetof(FileEntry, antennaHeightBefore), 288u);
    EXPECT_EQ(offsetof(FileEntry, dryTemperatureBefore), 296u);
    EXPECT_EQ(offsetof(FileEntry, humidityAfter), 301u);
    EXPECT_EQ(offsetof(FileEntry, pressureBefore), 304u);
    EXPECT_EQ(offsetof(FileEntry, sizeText), 312u);
    EXPECT_EQ(offsetof(FileEntry, dateText), 324u);
    EXPECT_EQ(offsetof(FileEntry, timeText), 333u);
    EXPECT_EQ(offsetof(FileEntry, sessionType), 342u);
    EXPECT_EQ(offsetof(FileEntry, receiverFileName), 351u);
    EXPECT_EQ(offsetof(OutputDescriptor, data), 256u);
    // The length follows a pointer, so its offset depends on the build: 260 with 4-byte pointers,
    // 264 with 8-byte ones. Checking the difference keeps the test valid for both.
    EXPECT_EQ(offsetof(OutputDescriptor, length) - offsetof(OutputDescriptor, data), sizeof(void*));
    EXPECT_EQ(sizeof(SubFileEntry), 120u);
}

// Entry() copies exactly eight bytes of a type name, so a shorter one would be read past its end.
// The nine keys differ from each other, so that single character is enough to tell the types
// apart; a new type needs a key of its own.
TEST(EngineRecords, SessionTypeNamesAreEightCharactersKeyedOnTheLast) {
    struct Case {
        const char* name;
        char key;
    } cases[] = {{WENDEL32_TYPE_GEODETIC, 'C'},   {WENDEL32_TYPE_TOLVAR1, '1'},
                 {WENDEL32_TYPE_TOLVAR2, '2'},    {WENDEL32_TYPE_TOLVAR4, '4'},
                 {WENDEL32_TYPE_PHOTO, 'T'},      {WENDEL32_TYPE_ALMANAC, ' '},
                 {WENDEL32_TYPE_IONOSPHERE, 'E'}, {WENDEL32_TYPE_DFILE, 'P'},
                 {WENDEL32_TYPE_UNKNOWN, 'N'}};
    for (const Case& c : cases) {
        EXPECT_EQ(std::strlen(c.name), 8u) << c.name;
        EXPECT_EQ(c.name[kSessionTypeKeyIndex], c.key) << c.name;
    }
}

// The codes cross the exports as plain integers, so inserting a value in the middle of a list
// would silently change what callers receive. Two of them mark limits: 18 is the last host
// receiver type, with 19 meaning none, and 11 is the last action.
TEST(EngineRecords, CodesKeepTheirNumbers) {
    EXPECT_EQ(kAnswerNoType, 12);
    EXPECT_EQ(kAnswerBadAction, 13);
    EXPECT_EQ(kAnswerNotExpected, 18);
    EXPECT_EQ(kAnswerUnusable, 37);
    EXPECT_EQ(kAnswerNoDownloadAck, 38);
    EXPECT_EQ(kStepYmodem, 6);
    EXPECT_EQ(kFileInfoShortHeader, 11);
    EXPECT_EQ(kReceiverJ22, 18);
    EXPECT_EQ(kReceiverNone, 19);
    EXPECT_EQ(kActionMemoryDump, 11);
}

TEST(EngineLife, LoadCreatesAFreshEngineAndFreeForgetsIt) {
    {
        // The inner scope makes the guard release the engine before the null check below.
        LoadedEngine engine;
        ASSERT_TRUE(engine.Loaded());
        ASSERT_EQ(SetReceiverType(kReceiverNanoJ), 0);
        SetOutputDir("C:\\data");
        // The type and directory set above differ from the fresh state, so a reload that kept the
        // old engine would show. The guard still frees just once, and TheEngine() is null
        // afterwards, so loads do not add up.
        ASSERT_EQ(LoadDWL(), 1);  // a reload starts afresh
        EXPECT_EQ(GetReceiverType(), kReceiverNone);
        EXPECT_EQ(TheEngine()->outputDir[0], '\0');
        // Entry indexes start at 0, so -1 stands for no entry.
        EXPECT_EQ(TheEngine()->currentIndex, -1);
        EXPECT_EQ(TheEngine()->allocatedCount, -1);
        EXPECT_EQ(TheEngine()->almanacEntry, -1);
        EXPECT_EQ(TheEngine()->photoEntry, -1);
        EXPECT_EQ(TheEngine()->ionosphereEntry, -1);
    }
    EXPECT_EQ(TheEngine(), nullptr);
    // Without an engine nothing can be relied on, but nothing breaks.
    int flags[kEnabledActionCount];
    int steps = 0;
    EXPECT_EQ(GetReceiverType(), kReceiverNone);
    EXPECT_EQ(SetReceiverType(0), kAnswerNoType);
    EXPECT_EQ(GetEnabledActions(flags), kAnswerNoType);
    EXPECT_EQ(GetActionStepsNumber(0, &steps, nullptr, 0, 0), kAnswerNoType);
    EXPECT_EQ(GetPercentage(), 0.0);
    // These two return nothing, so the check is simply that they come back without an engine, even
    // for a second free.
    SetOutputDir("C:\\");
    FreeDWL();
}

TEST(EngineLife, ReceiverTypeOutsideTheHostRangeIsRefused) {
    LoadedEngine engine;
    int flags[kEnabledActionCount];
    int steps = 7;
    EXPECT_EQ(GetReceiverType(), kReceiverNone);
    EXPECT_EQ(GetEnabledActions(flags), kAnswerNoType);
    EXPECT_EQ(GetActionStepsNumber(kActionConnect, &steps, nullptr, 0, 0), kAnswerNoType);
    // The 7 is still there: a refused call leaves the caller's step count untouched.
    EXPECT_EQ(steps, 7);
    ASSERT_EQ(SetReceiverType(kReceiverJTop), 0);
    // 19 is the value GetReceiverType reports for no type, yet it cannot be set. A refused type
    // leaves the earlier one in force, as the J-Top check shows.
    EXPECT_EQ(SetReceiverType(19), kAnswerNoType);
    EXPECT_EQ(SetReceiverType(-1), kAnswerNoType);
    EXPECT_EQ(GetReceiverType(), kReceiverJTop);
    EXPECT_EQ(SetReceiverType(kReceiverJ22), 0);
    EXPECT_EQ(GetReceiverType(), kReceiverJ22);
    // Identification may leave engine type 20, which is no host type.
    TheEngine()->engineType = 20;
    // Engine types run one above host types, so J-22 is host 18 and engine 19. Engine 20 would be
    // host 19, the same number as kReceiverNone.
    EXPECT_EQ(GetReceiverType(), kReceiverNone);
}

TEST(EngineLife, SetReceiverTypeLeavesHoseModeAndTheCurrentFile) {
    LoadedEngine engine;
    // Both fields get values a fresh engine would not have, so the checks prove that setting the
    // type resets them.
    TheEngine()->hoseMode = true;
    TheEngine()->currentFileConsumed = 4096;
    ASSERT_EQ(SetReceiverType(kReceiverKXvi), 0);
    EXPECT_FALSE(TheEngine()->hoseMode);
    EXPECT_EQ(TheEngine()->currentFileConsumed, 0);
    EXPECT_EQ(SetDownloadSpeed(1), 0);
    EXPECT_EQ(TheEngine()->fastLink, 1);
}

TEST(EngineLife, EnabledActionsPerReceiverFamily) {
    LoadedEngine engine;
    struct Case {
        int type;
        int flags[kEnabledActionCount];
    } cases[] = {
        {kReceiverYkXvi, {0, 0, 0, 0, 1}},  {kReceiverRnwXvi, {0, 0, 0, 0, 1}},
        {kReceiverQXvi, {0, 0, 0, 0, 0}},   {kReceiverNanoJ, {0, 0, 1, 1, 0}},
        {kReceiverJTop, {0, 0, 0, 0, 0}},   {kReceiverJ22, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The 9s are neither 0 nor 1, so a flag the call failed to write would show up in the
        // comparison.
        int flags[kEnabledActionCount] = {9, 9, 9, 9, 9};
        ASSERT_EQ(SetReceiverType(c.type), 0);
        ASSERT_EQ(GetEnabledActions(flags), 0);
        for (int i = 0; i < kEnabledActionCount; ++i) EXPECT_EQ(flags[i], c.flags[i]) << c.type << " " << i;
    }
}

TEST(EngineLife, OutputDirectoryEndsInExactlyOneBackslash) {
    LoadedEngine engine;
    SetOutputDir("C:\\survey\\day1");
    EXPECT_STREQ(TheEngine()->outputDir, "C:\\survey\\day1\\");
    SetOutputDir("C:\\survey\\day2\\");
    EXPECT_STREQ(TheEngine()->outputDir, "C:\\survey\\day2\\");
    // 254 characters take their backslash; 255 without one do not fit and
    // leave the directory as it was.
    std::string longest = "C:\\" + std::string(251, 'd');
    SetOutputDir(longest.c_str());
    EXPECT_EQ(std::string(TheEngine()->outputDir), longest + "\\");
    SetOutputDir((longest + "e").c_str());
    EXPECT_EQ(std::string(TheEngine()->outputDir), longest + "\\");
    SetOutputDir((longest + "\\").c_str());
    EXPECT_EQ(std::string(TheEngine()->outputDir), longest + "\\");
    SetOutputDir(("C:\\" + std::string(400, 'x')).c_str());
    EXPECT_EQ(std::string(TheEngine()->outputDir), longest + "\\");
}

TEST(EngineFileTable, GetFileInfoCopiesEntriesAndPseudoEntries) {
    LoadedEngine engine;
    // On this receiver a listed session answers without sub-files; on the file-system types the
    // same table would report a missing ephemeris.
    ASSERT_EQ(SetReceiverType(kReceiverQXvi), 0);
    FillTable(2);
    FileEntry out;
    EXPECT_EQ(GetFileInfo(1, 1, &out), kFileInfoSession);
    EXPECT_STREQ(out.outputBaseName, "S1");
    EXPECT_EQ(GetFileInfo(1, 2, &out), kFileInfoNoSessionInfo);
    EXPECT_STREQ(out.outputBaseName, "Almanac");
    // FillTable never wrote this slot, yet it answers like the almanac. With two listed entries,
    // indexes 2 and 3 are valid and 4 is the first bad one.
    EXPECT_EQ(GetFileInfo(1, 3, &out), kFileInfoNoSessionInfo);  // the second pseudo slot
    EXPECT_EQ(GetFileInfo(1, 4, &out), kFileInfoBadIndex);
    EXPECT_EQ(GetFileInfo(1, -1, &out), kFileInfoBadIndex);
    // An entry typed " UNKNOWN" has no session information either.
    FileEntry other = Entry("notes.txt", WENDEL32_TYPE_UNKNOWN);
    ASSERT_EQ(SetFileInfo(0, 0, &other, nullptr), 0);
    EXPECT_EQ(GetFileInfo(1, 0, &out), kFileInfoNoSessionInfo);
    EXPECT_STREQ(out.outputBaseName, "notes.txt");
}

TEST(EngineFileTable, IndexesPastTheAllocatedTableAreBad) {
    LoadedEngine engine;
    ASSERT_EQ(SetReceiverType(kReceiverNanoJ), 0);
    FileEntry out;
    FileEntry in = Entry("S", WENDEL32_TYPE_GEODETIC);
    // No table at all: even the pseudo slots at the count do not exist.
    EXPECT_EQ(GetFileInfo(1, 0, &out), kFileInfoBadIndex);
    EXPECT_EQ(SetFileInfo(0, 0, &in, nullptr), kAnswerBadAction);
    // A table of 3 entries whose count says 5.
    ASSERT_EQ(TheEngine()->files.Reserve(3), 0);
    TheEngine()->fileCount = 5;
    // Index 2 lies inside both limits, and its zeroed entry has no sub-files, hence the missing
    // ephemeris. Index 3 is within the count but outside the allocation, so the allocation has to
    // be checked as well.
    EXPECT_EQ(GetFileInfo(1, 2, &out), kFileInfoNoEphemeris);
    EXPECT_EQ(GetFileInfo(1, 3, &out), kFileInfoBadIndex);
    EXPECT_EQ(SetFileInfo(0, 3, &in, nullptr), kAnswerBadAction);
}

TEST(EngineFileTable, StatusOnlyQuestionPerReceiverFamily) {
    LoadedEngine engine;
    ASSERT_EQ(SetReceiverType(kReceiverNanoJ), 0);
    // A first argument of 0 asks for the status alone, so no output record is needed and a null
    // pointer is accepted.
    EXPECT_EQ(GetFileInfo(0, 0, nullptr), kFileInfoSession);  // no files
    FillTable(2);
    EXPECT_EQ(GetFileInfo(0, 0, nullptr), kFileInfoSession);
    // 13 bytes are the twelve characters and the terminator. The leading 'U' is what makes entry 0
    // not applicable, while entry 1, which has no sub-file, still answers as a session.
    std::memcpy(SubFiles(0).measurementName, "U0412A06.001", 13);
    EXPECT_EQ(GetFileInfo(0, 0, nullptr), kFileInfoNotApplicable);
    EXPECT_EQ(GetFileInfo(0, 1, nullptr), kFileInfoSession);
    TheEngine()->localMode = true;
    // Local mode changes the answer for the same entry 1, so it must be switched off again before
    // the receiver types are compared.
    EXPECT_EQ(GetFileInfo(0, 1, nullptr), kFileInfoNotApplicable);
    TheEngine()->localMode = false;
    for (int type : {kReceiverRov250, kReceiverArvena, kReceiverEv36, kReceiverWristPc}) {
        ASSERT_EQ(SetReceiverType(type), 0);
        EXPECT_EQ(GetFileInfo(0, 1, nullptr), kFileInfoNotApplicable) << type;
    }
    ASSERT_EQ(SetReceiverType(kReceiverJ22), 0);
    EXPECT_EQ(GetFileInfo(0, 1, nullptr), kFileInfoSession);
}

TEST(EngineFileTable, FileSystemSessionsAnswerFromTheirSubFiles) {
    LoadedEngine engine;
    ASSERT_EQ(SetReceiverType(kReceiverJTop), 0);
    FillTable(1);
    FileEntry out;
    SubFileEntry& sub = SubFiles(0);
    std::memcpy(sub.measurementName, "R0412A06.001", 13);
    EXPECT_EQ(GetFileInfo(1, 0, &out), kFileInfoNoEphemeris);
    // Overwrites the type inside the stored entry; copying eight bytes leaves the terminator after
    // it alone.
    std::memcpy(TheEngine()->files.At(0) + offsetof(FileEntry, sessionType), WENDEL32_TYPE_TOLVAR2, 8);
    EXPECT_EQ(GetFileInfo(1, 0, &out), kFileInfoSession);  // a TOLVAR 2 session needs none
    std::memcpy(TheEngine()->files.At(0) + offsetof(FileEntry, sessionType), WENDEL32_TYPE_GEODETIC, 8);
    std::memcpy(sub.ephemerisName, "E0412A06.001", 13);
    EXPECT_EQ(GetFileInfo(1, 0, &out), kFileInfoSession);
    std::memcpy(sub.headerName, "Y0412A06.001", 13);
    // 102 is the smallest header accepted. The size counts only once a header is named: the check
    // just before passed with no name and a size of zero.
    sub.headerSize = 101;
    EXPECT_EQ(GetFileInfo(1, 0, &out), kFileInfoShortHeader);
    sub.headerSize = 102;
    EXPECT_EQ(GetFileInfo(1, 0, &out), kFileInfoSession);
    // The 'U' takes precedence: ephemeris and header are both in order here, yet the answer is not
    // applicable.
    sub.measurementName[0] = 'U';
    EXPECT_EQ(GetFileInfo(1, 0, &out), kFileInfoNotApplicable);
}

TEST(EngineFileTable, SetFileInfoStoresTheEntry) {
    LoadedEngine engine;
    ASSERT_EQ(SetReceiverType(kReceiverQXvi), 0);
    FillTable(2);
    FileEntry edited = Entry("S1", WENDEL32_TYPE_GEODETIC);
    std::snprintf(edited.operatorCode, sizeof edited.operatorCode, "JKL");
    edited.antennaHeightBefore = 1.532f;
    EXPECT_EQ(SetFileInfo(0, 1, &edited, nullptr), 0);
    FileEntry out;
    ASSERT_EQ(GetFileInfo(1, 1, &out), kFileInfoSession);
    // Compares the full 608 bytes, padding included, which relies on Entry() clearing the whole
    // record first.
    EXPECT_EQ(std::memcmp(&out, &edited, sizeof out), 0);
    EXPECT_EQ(SetFileInfo(0, 4, &edited, nullptr), kAnswerBadAction);
    EXPECT_EQ(SetFileInfo(0, -1, &edited, nullptr), kAnswerBadAction);
    // With a descriptor the entry becomes the current one.
    OutputDescriptor piece;
    // The descriptor is filled with junk to show that the caller need not prepare it.
    std::memset(&piece, 0x5A, sizeof piece);
    EXPECT_EQ(SetFileInfo(0, 1, &edited, &piece), 0);
    EXPECT_STREQ(TheEngine()->currentEntry.operatorCode, "JKL");
}

TEST(EngineFileTable, TableThatCannotGrowKeepsItsEntries) {
    EngineTable table(sizeof(FileEntry));
    ASSERT_EQ(table.Reserve(2), 0);
    table.At(1)[0] = 'K';
    // Stands in for memory running out. The setting is static and so outlives this table; it must
    // be put back before anything else needs to grow.
    EngineTable::SetReallocatorForTests([](void*, std::size_t) -> void* { return nullptr; });
    EXPECT_EQ(table.Reserve(3), kAnswerUnusable);
    EngineTable::SetReallocatorForTests(nullptr);
    // The old block must survive a failed growth, so the new pointer has to be checked before it
    // replaces the old one.
    EXPECT_EQ(table.Allocated(), 2);
    EXPECT_EQ(table.At(1)[0], 'K');
    EXPECT_EQ(table.Reserve(EngineTable::kMaxEntries + 1), kAnswerUnusable);
    EXPECT_EQ(table.Reserve(5), 0);
    EXPECT_EQ(table.At(1)[0], 'K');
    EXPECT_EQ(table.At(4)[sizeof(FileEntry) - 1], 0);  // grown zero-filled
}

TEST(EngineActions, WithoutATypeOrWithABadActionNothingIsAsked) {
    LoadedEngine engine;
    char cmd[64] = "old";
    char prefix[64] = "old";
    int cmdLen = 5, mode = 5, steps = 0;
    EXPECT_EQ(GetCommandForAction(kActionConnect, 0, cmd, &cmdLen, prefix, &mode, nullptr, 0), kAnswerNoType);
    EXPECT_STREQ(cmd, "");
    EXPECT_STREQ(prefix, "");
    // The outputs are reset even when the call is refused: both texts become empty, the length -1
    // and the mode -2, so a caller cannot send a stale command.
    EXPECT_EQ(cmdLen, -1);
    EXPECT_EQ(mode, -2);
    EXPECT_EQ(AnalyzeResponse(kActionConnect, 0, "x", 1, nullptr, nullptr, 0, 0), kAnswerNoType);
    ASSERT_EQ(SetReceiverType(kReceiverNanoJ), 0);
    // Valid actions are 0 to 11, so 12 and -1 fall just outside. Connecting a NanoJ takes steps 0
    // to 3, one for each of its four identification sentences, which makes step 4 bad.
    EXPECT_EQ(GetActionStepsNumber(12, &steps, nullptr, 0, 0), kAnswerBadAction);
    EXPECT_EQ(GetActionStepsNumber(-1, &steps, nullptr, 0, 0), kAnswerBadAction);
    EXPECT_EQ(GetCommandForAction(12, 0, cmd, &cmdLen, prefix, &mode, nullptr, 0), kAnswerBadAction);
    EXPECT_EQ(GetCommandForAction(kActionConnect, 4, cmd, &cmdLen, prefix, &mode, nullptr, 0),
              kAnswerBadAction);
    EXPECT_EQ(AnalyzeResponse(kActionConnect, 4, "x", 1, nullptr, nullptr, 0, 0), kAnswerBadAction);
}

TEST(EngineActions, AnswerLengthIsTheLowSixteenBitsAndIsCutToItsArea) {
    LoadedEngine engine;
    ASSERT_EQ(SetReceiverType(kReceiverNanoJ), 0);
    std::string answer = "SER# NanoJ 7\r\n";
    // 0x10000 + 14: only the low 16 bits count.
    EXPECT_EQ(AnalyzeResponse(kActionConnect, 0, answer.data(), 0x10000 + 14, nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(TheEngine()->receivedLength, 14);
    // A negative low half copies nothing.
    EXPECT_EQ(AnalyzeResponse(kActionConnect, 0, answer.data(), 0xFFFF, nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(TheEngine()->receivedLength, 0);
    std::string huge(9000, 'A');
    EXPECT_EQ(AnalyzeResponse(kActionConnect, 0, huge.data(), 9000, nullptr, nullptr, 0, 0), 0);
    // 9,000 fits in 16 bits, so it is the buffer size that cuts it here. The last byte stays free
    // for the closing zero.
    EXPECT_EQ(TheEngine()->receivedLength, kReceiveBufferSize - 1);
    EXPECT_EQ(TheEngine()->receive[kReceiveBufferSize - 1], 0);
}

TEST(EngineLocale, TextExportsLeaveTheUsersDefaultLocale) {
    LoadedEngine engine;
    // Copied into a string because a later setlocale call may overwrite the text it returned.
    std::string userDefault = std::setlocale(LC_ALL, "");
    ASSERT_EQ(SetReceiverType(kReceiverNanoJ), 0);
    char cmd[64], prefix[64], model[32], nav[8];
    int cmdLen, mode;
    FileEntry out = {};
    auto expectUserDefault = [&](const char* call) {
        EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), userDefault) << call;
        // Going back to "C" after each check means the next export must set the user's locale
        // itself instead of inheriting it from the previous call.
        std::setlocale(LC_ALL, "C");
    };
    std::setlocale(LC_ALL, "C");
    GetCommandForAction(kActionConnect, 0, cmd, &cmdLen, prefix, &mode, nullptr, 0);
    expectUserDefault("GetCommandForAction");
    AnalyzeResponse(kActionConnect, 0, "SER# X\r\n", 8, nullptr, nullptr, 0, 0);
    expectUserDefault("AnalyzeResponse");
    // There is no file table here, so this call and SetFileInfo are refused; the locale rule holds
    // on those paths too.
    GetFileInfo(1, 0, &out);
    expectUserDefault("GetFileInfo");
    SetFileInfo(0, 0, &out, nullptr);
    expectUserDefault("SetFileInfo");
    GetReceiverInfo(model, nav);
    expectUserDefault("GetReceiverInfo");
    SetOutputDir("C:\\x");
    expectUserDefault("SetOutputDir");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

TEST(EngineRawFiles, RemoveRawFilesDeletesOnlyReceivedFiles) {
    ScratchDir dir;
    for (bool local : {false, true}) {
        // Each pass loads its own engine, so neither the mode nor the raw file state carries over.
        LoadedEngine engine;
        ASSERT_EQ(SetReceiverType(kReceiverNanoJ), 0);
        std::string path = dir.Path(local ? "U_local.001" : "U_received.001");
        WriteText(path, "raw");
        RawFileState& raw = TheEngine()->rawFiles;
        // The engine takes over this open handle, and RemoveRawFiles must close it in both modes.
        // Closing comes before deleting, since Windows normally refuses to delete a file that is
        // still open this way.
        raw.rawFile = std::fopen(path.c_str(), "rb");
        std::snprintf(raw.rawPath, sizeof raw.rawPath, "%s", path.c_str());
        TheEngine()->localMode = local;
        RemoveRawFiles();
        EXPECT_EQ(raw.rawFile, nullptr);
        // In local mode the raw file is the user's own input and must remain; a received one is a
        // working copy and goes.
        EXPECT_EQ(FileExists(path), local) << (local ? "local" : "received");
    }
}
