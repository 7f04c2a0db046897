#pragma once
// The download program's profile settings: their defaults, the rules that
// correct what is read, and what is written back at exit.
//
//   General   "View Session info", "TempUnits", "PressureUnits",
//             "Configuration" (written only when changed), "MainFrame",
//             "COM", "Baud rate", "PaneWidth" (written always),
//             "RemoveRawFiles" (read only: changed by editing the profile)
//   PC, PCLeft, Receiver   one PaneSettings each, written whole
#include <string>

// Where the settings are read from and written to (the program's profile).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The value of `key`, or `defaultValue` when it is missing; a text that
    // is not a number reads as 0.
    virtual int ReadInt(const char* section, const char* key, int defaultValue) = 0;
    virtual std::string ReadText(const char* section, const char* key, const char* defaultValue) = 0;
    virtual void WriteInt(const char* section, const char* key, int value) = 0;
    virtual void WriteText(const char* section, const char* key, const std::string& value) = 0;
};

// One pane's list settings; the panes read and change them in place.
struct PaneSettings {
    int viewType = 0;  // the list's view mode
    int sortBy = 0;    // the sort column
    int col0 = 150;    // list column widths (pixels); below 10 reads as the default
    int col1 = 100;
    int col2 = 150;
    std::string currentDir;                // empty: none yet
    std::string wildcardToSelect = "*.*";  // the select prompt's last pattern; never empty
};

struct ProgramSettings {
    // Section "General". The four switches keep the value as loaded (after
    // correction) beside the current one: only a change is written back.
    int viewSessionInfo = 0;  // nonzero: the session-information sheet around each download
    // 0..1: the units the meteorological page starts with. The page keeps
    // the user's choice for its own run only, so these stay as read.
    int tempUnits = 0;
    int pressureUnits = 0;
    int configuration = 0;    // left pane: 0 receiver, 1 PC folder as data source
    int loadedViewSessionInfo = 0;
    int loadedTempUnits = 0;
    int loadedPressureUnits = 0;
    int loadedConfiguration = 0;
    std::string mainFramePlacement;  // "left,top,right,bottom,show" (main_frame_placement.h); empty: none
    int lastPort = -1;               // 0-based index of the serial port last connected; -1 none
    int lastBaud = 19200;            // bits/s
    int paneWidth = -1;              // the splitter position (pixels); -1 none yet
    int removeRawFiles = 1;          // nonzero: the engine's raw files go after each server transfer

    PaneSettings receiverPane;  // section "Receiver"
    PaneSettings pcPane;        // section "PC": the right pane, the destination of every download
    PaneSettings pcLeftPane;    // section "PCLeft": the left pane as a PC folder
};

// Reads every setting, applying the defaults and the load rules.
void LoadProgramSettings(SettingsStore& store, ProgramSettings& settings);
// Writes the settings as the program does at exit.
void SaveProgramSettings(const ProgramSettings& settings, SettingsStore& store);
