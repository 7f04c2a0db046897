// The profile settings: defaults, the corrections on load, and what is
// written back at exit.
#include "program_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {
// A profile in memory: "Section/Key" -> text, with the writes counted.
class MemoryStore : public SettingsStore {
public:
    // The default is used only when the key is missing. A stored number comes back as it is, even
    // when it is out of range, so the corrections have to happen in LoadProgramSettings. Text that
    // is no number reads as 0.
    int ReadInt(const char* section, const char* key, int defaultValue) override {
        auto found = values.find(Key(section, key));
        return found == values.end() ? defaultValue : std::atoi(found->second.c_str());
    }
    // A key stored with an empty text returns that empty text and not the default, which is what
    // the PCLeft wildcard case below relies on.
    std::string ReadText(const char* section, const char* key, const char* defaultValue) override {
        auto found = values.find(Key(section, key));
        return found == values.end() ? defaultValue : found->second;
    }
    void WriteInt(const char* section, const char* key, int value) override {
        // Going through WriteText records numbers in both maps, in the same text form in which
        // ReadInt finds them again.
        WriteText(section, key, std::to_string(value));
    }
    void WriteText(const char* section, const char* key, const std::string& value) override {
        values[Key(section, key)] = value;
        written[Key(section, key)] = value;
    }
    // The slash form has to match the literals with which the tests fill and inspect the maps,
    // such as "General/COM".
    static std::string Key(const char* section, const char* key) { return std::string(section) + "/" + key; }

    std::map<std::string, std::string> values;
    // Writes are added and nothing is removed, so a test that saves twice must clear this map in
    // between.
    std::map<std::string, std::string> written;  // what the last save wrote
};
}  // namespace

TEST(ProgramSettings, AnEmptyProfileGivesTheDefaults) {
    MemoryStore store;
    ProgramSettings settings;
    // The two fields are spoiled first to show that loading sets them itself and does not rely on
    // a freshly built object.
    settings.lastBaud = 1;
    settings.pcPane.col1 = 1;
    LoadProgramSettings(store, settings);
    EXPECT_EQ(settings.lastPort, -1);
    EXPECT_EQ(settings.lastBaud, 19200);
    EXPECT_EQ(settings.paneWidth, -1);
    EXPECT_EQ(settings.removeRawFiles, 1);
    EXPECT_EQ(settings.mainFramePlacement, "");
    for (const PaneSettings* pane : {&settings.pcPane, &settings.pcLeftPane, &settings.receiverPane}) {
        EXPECT_EQ(pane->col0, 150);
        EXPECT_EQ(pane->col1, 100);
        EXPECT_EQ(pane->col2, 150);
        EXPECT_EQ(pane->currentDir, "");
        EXPECT_EQ(pane->wildcardToSelect, "*.*");
    }
}

TEST(ProgramSettings, OutOfRangeValuesLoadCorrected) {
    struct Case {
        const char* key;
        const char* stored;
        // A pointer to member lets one table cover different int fields; the loop reads the field
        // through settings.*c.field.
        int ProgramSettings::*field;
        int loaded;
    };
    // The unit and configuration switches accept 0 and 1, and other values become 0. The session
    // info setting is not limited in this way: its 7 loads unchanged.
    const Case cases[] = {
        {"General/TempUnits", "5", &ProgramSettings::tempUnits, 0},
        {"General/TempUnits", "1", &ProgramSettings::tempUnits, 1},
        {"General/PressureUnits", "-1", &ProgramSettings::pressureUnits, 0},
        {"General/Configuration", "2", &ProgramSettings::configuration, 0},
        {"General/Configuration", "1", &ProgramSettings::configuration, 1},
        {"General/View Session info", "7", &ProgramSettings::viewSessionInfo, 7},
        {"General/COM", "3", &ProgramSettings::lastPort, 3},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        store.values[c.key] = c.stored;
        ProgramSettings settings;
        LoadProgramSettings(store, settings);
        EXPECT_EQ(settings.*c.field, c.loaded) << c.key << " " << c.stored;
    }

    MemoryStore store;
    // Column widths that are too small fall back to the default of their own column: 5 becomes 100
    // for Col1 and 9 becomes 150 for Col2, while the 10 of Col0 is kept. An empty wildcard becomes
    // "*.*".
    store.values["PC/Col1"] = "5";
    store.values["PC/Col0"] = "10";
    store.values["Receiver/Col2"] = "9";
    store.values["PCLeft/WildcardToSelect"] = "";
    store.values["Receiver/WildcardToSelect"] = "*.B??";
    ProgramSettings settings;
    LoadProgramSettings(store, settings);
    EXPECT_EQ(settings.pcPane.col1, 100);
    EXPECT_EQ(settings.pcPane.col0, 10);
    EXPECT_EQ(settings.receiverPane.col2, 150);
    EXPECT_EQ(settings.pcLeftPane.wildcardToSelect, "*.*");
    EXPECT_EQ(settings.receiverPane.wildcardToSelect, "*.B??");
}

// A switch counts as changed when it differs from the value that was loaded, not from the text in
// the profile. Compared with the profile, the corrected 0 would differ from the stored 5 and be
// written. This needs a load before the save.
TEST(ProgramSettings, TheFourSwitchesAreWrittenOnlyWhenChanged) {
    MemoryStore store;
    store.values["General/TempUnits"] = "5";
    ProgramSettings settings;
    LoadProgramSettings(store, settings);
    SaveProgramSettings(settings, store);
    // The unit loaded as 0 and left alone: the profile keeps its 5.
    EXPECT_EQ(store.values["General/TempUnits"], "5");
    for (const char* key : {"View Session info", "TempUnits", "PressureUnits", "Configuration"}) {
        EXPECT_EQ(store.written.count(MemoryStore::Key("General", key)), 0u) << key;
    }

    store.written.clear();
    // Both switches were loaded as 0 from missing keys, so setting them to 1 is a change that must
    // be written. The temperature unit still has its loaded value and stays out of this save too.
    settings.pressureUnits = 1;
    settings.configuration = 1;
    SaveProgramSettings(settings, store);
    EXPECT_EQ(store.written["General/PressureUnits"], "1");
    EXPECT_EQ(store.written["General/Configuration"], "1");
    EXPECT_EQ(store.written.count("General/TempUnits"), 0u);
}

TEST(ProgramSettings, ExitWritesPlacementPortSpeedWidthAndThePanesButNeverRemoveRawFiles) {
    MemoryStore store;
    store.values["General/RemoveRawFiles"] = "0";
    ProgramSettings settings;
    LoadProgramSettings(store, settings);
    EXPECT_EQ(settings.removeRawFiles, 0);
    // The setting now differs from the loaded 0, so a save that treated it like the four switches
    // would write it. The profile must keep its 0 all the same.
    settings.removeRawFiles = 1;
    settings.lastBaud = 115200;
    settings.receiverPane.currentDir = "::\\";
    SaveProgramSettings(settings, store);

    EXPECT_EQ(store.values["General/RemoveRawFiles"], "0");
    EXPECT_EQ(store.written.count("General/RemoveRawFiles"), 0u);
    EXPECT_EQ(store.written["General/Baud rate"], "115200");
    // The port and the pane width were never set, yet their -1 is written: these values are saved
    // whether they changed or not.
    EXPECT_EQ(store.written["General/COM"], "-1");
    EXPECT_EQ(store.written["General/PaneWidth"], "-1");
    EXPECT_EQ(store.written.count("General/MainFrame"), 1u);
    for (const char* section : {"PC", "PCLeft", "Receiver"}) {
        for (const char* key : {"ViewType", "SortBy", "Col0", "Col1", "Col2", "CurrentDir", "WildcardToSelect"}) {
            // Each pane has its own section with the same seven keys, so a key added to one pane
            // has to be written for the other two as well.
            EXPECT_EQ(store.written.count(MemoryStore::Key(section, key)), 1u) << section << "/" << key;
        }
    }
    EXPECT_EQ(store.written["Receiver/CurrentDir"], "::\\");

    // A second, fresh object proves that the values come back from the profile text and not from
    // what is still held in memory.
    ProgramSettings again;
    LoadProgramSettings(store, again);
    EXPECT_EQ(again.lastBaud, 115200);
    EXPECT_EQ(again.receiverPane.currentDir, "::\\");
}
