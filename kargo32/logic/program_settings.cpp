/*
 * Moves the program's settings between a SettingsStore and a ProgramSettings, correcting values on
 * the way in only. Loading takes a snapshot of four General switches and saving compares against
 * it, so SaveProgramSettings expects a struct that LoadProgramSettings has filled. The three panes
 * run through the same LoadPane and SavePane pair, told apart by section name. Both directions
 * share the key names, so renaming one abandons values already stored under it.
 */
#include "program_settings.h"

namespace {
constexpr char kGeneral[] = "General";
constexpr char kViewSessionInfo[] = "View Session info";
constexpr char kTempUnits[] = "TempUnits";
constexpr char kPressureUnits[] = "PressureUnits";
constexpr char kConfiguration[] = "Configuration";
constexpr char kMainFrame[] = "MainFrame";
constexpr char kPort[] = "COM";
constexpr char kBaud[] = "Baud rate";
constexpr char kPaneWidth[] = "PaneWidth";
constexpr char kRemoveRawFiles[] = "RemoveRawFiles";

constexpr char kReceiverSection[] = "Receiver";
constexpr char kPcSection[] = "PC";
constexpr char kPcLeftSection[] = "PCLeft";
constexpr char kViewType[] = "ViewType";
constexpr char kSortBy[] = "SortBy";
constexpr char kCol0[] = "Col0";
constexpr char kCol1[] = "Col1";
constexpr char kCol2[] = "Col2";
constexpr char kCurrentDir[] = "CurrentDir";
constexpr char kWildcard[] = "WildcardToSelect";

// A column narrower than this (pixels) could not be found to widen again.
constexpr int kNarrowestColumn = 10;

// A 0/1 switch: anything else reads as 0.
int Switch(int value) { return value == 0 || value == 1 ? value : 0; }

// Only the lower end is checked: 9 gives the default, 10 stays, and a negative width is replaced
// too.
int Column(int value, int defaultValue) { return value < kNarrowestColumn ? defaultValue : value; }

void LoadPane(SettingsStore& store, const char* section, PaneSettings& pane) {
    // A fresh PaneSettings supplies the defaults, so they are stated once, in the struct; what
    // pane held before the call is overwritten.
    const PaneSettings defaults;
    pane.viewType = store.ReadInt(section, kViewType, defaults.viewType);
    pane.sortBy = store.ReadInt(section, kSortBy, defaults.sortBy);
    pane.col0 = Column(store.ReadInt(section, kCol0, defaults.col0), defaults.col0);
    pane.col1 = Column(store.ReadInt(section, kCol1, defaults.col1), defaults.col1);
    pane.col2 = Column(store.ReadInt(section, kCol2, defaults.col2), defaults.col2);
    pane.currentDir = store.ReadText(section, kCurrentDir, "");
    pane.wildcardToSelect = store.ReadText(section, kWildcard, defaults.wildcardToSelect.c_str());
    // The store hands back its default only for a missing key, so a key stored with no text needs
    // this second check to keep the pattern non-empty.
    if (pane.wildcardToSelect.empty()) pane.wildcardToSelect = defaults.wildcardToSelect;
}

void SavePane(const PaneSettings& pane, const char* section, SettingsStore& store) {
    store.WriteInt(section, kViewType, pane.viewType);
    store.WriteInt(section, kSortBy, pane.sortBy);
    store.WriteInt(section, kCol0, pane.col0);
    store.WriteInt(section, kCol1, pane.col1);
    store.WriteInt(section, kCol2, pane.col2);
    store.WriteText(section, kCurrentDir, pane.currentDir);
    store.WriteText(section, kWildcard, pane.wildcardToSelect);
}

// Since loaded holds the corrected value, a TempUnits of 7 in the profile reads as 0 and remains 7
// there until the current value becomes 1.
void SaveIfChanged(SettingsStore& store, const char* key, int value, int loaded) {
    if (value != loaded) store.WriteInt(kGeneral, key, value);
}
}  // namespace

void LoadProgramSettings(SettingsStore& store, ProgramSettings& settings) {
    const ProgramSettings defaults;
    // Not passed through Switch: any nonzero value counts as on, so 2 is kept as 2.
    settings.viewSessionInfo = store.ReadInt(kGeneral, kViewSessionInfo, defaults.viewSessionInfo);
    settings.tempUnits = Switch(store.ReadInt(kGeneral, kTempUnits, defaults.tempUnits));
    settings.pressureUnits = Switch(store.ReadInt(kGeneral, kPressureUnits, defaults.pressureUnits));
    settings.configuration = Switch(store.ReadInt(kGeneral, kConfiguration, defaults.configuration));
    // The snapshot must follow the corrections; taken from the raw values, a corrected switch
    // would look changed at exit and be written.
    settings.loadedViewSessionInfo = settings.viewSessionInfo;
    settings.loadedTempUnits = settings.tempUnits;
    settings.loadedPressureUnits = settings.pressureUnits;
    settings.loadedConfiguration = settings.configuration;
    settings.mainFramePlacement = store.ReadText(kGeneral, kMainFrame, "");
    settings.lastPort = store.ReadInt(kGeneral, kPort, defaults.lastPort);
    settings.lastBaud = store.ReadInt(kGeneral, kBaud, defaults.lastBaud);
    settings.paneWidth = store.ReadInt(kGeneral, kPaneWidth, defaults.paneWidth);
    settings.removeRawFiles = store.ReadInt(kGeneral, kRemoveRawFiles, defaults.removeRawFiles);
    LoadPane(store, kPcSection, settings.pcPane);
    LoadPane(store, kPcLeftSection, settings.pcLeftPane);
    LoadPane(store, kReceiverSection, settings.receiverPane);
}

void SaveProgramSettings(const ProgramSettings& settings, SettingsStore& store) {
    SaveIfChanged(store, kViewSessionInfo, settings.viewSessionInfo, settings.loadedViewSessionInfo);
    SaveIfChanged(store, kTempUnits, settings.tempUnits, settings.loadedTempUnits);
    SaveIfChanged(store, kPressureUnits, settings.pressureUnits, settings.loadedPressureUnits);
    SaveIfChanged(store, kConfiguration, settings.configuration, settings.loadedConfiguration);
    store.WriteInt(kGeneral, kPaneWidth, settings.paneWidth);
    store.WriteText(kGeneral, kMainFrame, settings.mainFramePlacement);
    store.WriteInt(kGeneral, kPort, settings.lastPort);
    // Stored as decimal digits, which ReadInt turns back into a number at the next load.
    store.WriteText(kGeneral, kBaud, std::to_string(settings.lastBaud));
    SavePane(settings.pcPane, kPcSection, store);
    SavePane(settings.pcLeftPane, kPcLeftSection, store);
    SavePane(settings.receiverPane, kReceiverSection, store);
}
