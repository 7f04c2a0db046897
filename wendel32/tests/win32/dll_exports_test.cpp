// The real wendel32.dll as the download program meets it: linked by name at
// load time, its 16 exports found under their decorated names.
#include "loaded_engine.h"
#include "wendel32.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {
int WENDEL32_CALL NeverStop(void) { return 0; }
}  // namespace

TEST(DllExports, SixteenDecoratedNamesResolve) {
    HMODULE dll = GetModuleHandleA("wendel32.dll");
    ASSERT_NE(dll, nullptr);
    const char* const names[] = {
        "_LoadDWL@0",          "_FreeDWL@0",           "_SetCallbacks@4",
        "_SetReceiverType@4",  "_GetReceiverType@0",   "_SetDownloadSpeed@4",
        "_GetEnabledActions@4", "_GetActionStepsNumber@20", "_GetCommandForAction@32",
        "_AnalyzeResponse@32", "_GetFileInfo@12",      "_SetFileInfo@16",
        "_GetReceiverInfo@8",  "_SetOutputDir@4",      "_GetPercentage@0",
        "_RemoveRawFiles@0"};
    for (const char* name : names) EXPECT_NE(GetProcAddress(dll, name), nullptr) << name;
    EXPECT_EQ(GetProcAddress(dll, "LoadDWL"), nullptr);
}

TEST(DllExports, EngineLivesFromLoadToFree) {
    {
        LoadedEngine engine;
        ASSERT_TRUE(engine.Loaded());
        EXPECT_EQ(GetReceiverType(), kReceiverNone);
        EXPECT_EQ(SetReceiverType(kReceiverArvena), 0);
        EXPECT_EQ(GetReceiverType(), kReceiverArvena);
        int flags[kEnabledActionCount];
        EXPECT_EQ(GetEnabledActions(flags), 0);
        EXPECT_EQ(GetPercentage(), 0.0);
    }
    EXPECT_EQ(GetReceiverType(), kReceiverNone);
    // The progress callback set is the one given back.
    EXPECT_EQ(SetCallbacks(NeverStop), &NeverStop);
}
