#pragma once
// The PC pane's rules that need no window: how a file of the PC is listed
// (its shown name and kind), how a drive is shown, which folders the
// engine can take as its output directory, and which files belong to a
// session already at the destination.
#include <cstddef>
#include <string>

#include "pane_records.h"
#include "wildcard_match.h"

// The pattern text of the PC raw files (sessions by their 8.3 names,
// almanac and iono files, the photogrammetry file).
constexpr char kRawFilePatternText[] = "???????|.|||,alm||.|||,ion||.|||,photo.dat";

// A file name as the PC pane shows it: a name without lower-case letters
// (written all in capitals) in small letters, any other as it is.
std::string ShownPcFileName(const std::string& name);

// The kind of a PC file by its shown name: a plain file unless it matches
// the raw-file patterns; then "alm" and "ion" at its start (exactly, lower
// case) give the almanac and iono kinds, else its first letter, case
// ignored: A B C D E 9..13, N 14, M and P 15, S 16, O 17, T 18, others 2.
EntryKind KindOfPcFile(const char* shownName, const WildcardList& rawPatterns);

// Whether a listing of `currentDir` without its own ".." gets a made-up
// one: below a drive's root (longer than "C:\").
bool NeedsMadeUpUpDirectory(const std::string& currentDir);

// Drive types as the platform reports them (GetDriveType).
enum PcDriveType { kDriveRemovable = 2, kDriveFixed = 3, kDriveRemote = 4, kDriveCdRom = 5, kDriveRamDisk = 6 };

// Where a drive's label comes from.
enum DriveLabelSource {
    kLabelNone = 0,     // empty
    kLabelString = 1,   // the program's string `stringId`
    kLabelVolume = 2,   // the volume's name, when it can be read
    kLabelNetwork = 3,  // the network name the drive is connected to, when it can be read
};

struct DriveLook {
    int iconIndex;           // image of the drive/source images
    DriveLabelSource label;
    unsigned stringId;       // for kLabelString: the program's string id
};

// How a drive of `driveType` and letter `letter` ('A'..'Z') is shown:
// removable 0 (A and B "floppy", others "removable"), fixed 1 (volume
// name), remote 3 (network name), CD-ROM 2, RAM disk 4, others 1 unlabelled.
DriveLook LookOfDrive(int driveType, char letter);

// The drive list's record: the root's first two characters upper-cased
// ("C:"), the label cut to 35 bytes.
DriveRecord MakeDriveRecord(const char* root, int iconIndex, const std::string& label);

// Whether `dir` (a folder, with or without its closing backslash) fits the
// engine's output directory: at most kOutputDirMax (255) characters with
// the backslash. The engine keeps its old folder for a longer one.
bool FitsEngineOutputDir(const std::string& dir);

// Whether two full paths name one file: equal without regard to ASCII case,
// '/' taken as '\'.
bool SameFilePath(const std::string& a, const std::string& b);

// Whether a file found for a session's outputs ("?" + the session's name)
// counts as one: all do, but a D file while the connected receiver type is
// 15 (kReceiverArvena), whose D files the session does not own.
bool SessionFileCounts(const char* foundName, int receiverType);
