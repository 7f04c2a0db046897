/*
 * Turns what the PC's file system reports into list records, and answers yes or no for the
 * engine's folder and output-file checks. The functions keep no state between calls. Order matters
 * for a listing: a name goes through ShownPcFileName first and the result to KindOfPcFile, because
 * the almanac and iono tests there accept small letters only.
 */
#include "pc_file_rules.h"

#include <cstring>

#include "ascii_case.h"
#include "kargo32_ids.h"
#include "wendel32.h"

std::string ShownPcFileName(const std::string& name) {
    // One small letter anywhere keeps the name: Report.TXT stays, REPORT.TXT becomes report.txt.
    for (char c : name) {
        if (c >= 'a' && c <= 'z') return name;
    }
    std::string lowered = name;
    for (char& c : lowered) c = LowerAscii(c);
    return lowered;
}

EntryKind KindOfPcFile(const char* shownName, const WildcardList& rawPatterns) {
    if (!MatchWildcardList(shownName, rawPatterns)) return kEntryFile;
    // These come before the letter switch, where an almanac name would end as raw kind A and an
    // iono name as a plain file.
    if (std::strncmp(shownName, "alm", 3) == 0) return kEntryAlmanac;
    if (std::strncmp(shownName, "ion", 3) == 0) return kEntryIonosphere;
    switch (UpperAscii(shownName[0])) {
    case 'A': return kEntryRawA;
    case 'B': return kEntryRawB;
    case 'C': return kEntryRawC;
    case 'D': return kEntryRawD;
    case 'E': return kEntryRawE;
    case 'M': return kEntryPhoto;
    case 'N': return kEntryRawN;
    case 'O': return kEntryRawO;
    case 'P': return kEntryPhoto;
    case 'S': return kEntryRawS;
    case 'T': return kEntryRawT;
    default: return kEntryFile;
    }
}

bool NeedsMadeUpUpDirectory(const std::string& currentDir) { return currentDir.size() > 3; }

DriveLook LookOfDrive(int driveType, char letter) {
    const char upper = UpperAscii(letter);
    switch (driveType) {
    case kDriveRemovable:
        return {0, kLabelString, upper == 'A' || upper == 'B' ? unsigned{IDS_FLOPPY} : unsigned{IDS_REMOVABLE}};
    case kDriveFixed: return {1, kLabelVolume, 0};
    case kDriveRemote: return {3, kLabelNetwork, 0};
    case kDriveCdRom: return {2, kLabelString, IDS_CD_ROM};
    case kDriveRamDisk: return {4, kLabelString, IDS_RAM_DISK};
    default: return {1, kLabelNone, 0};
    }
}

DriveRecord MakeDriveRecord(const char* root, int iconIndex, const std::string& label) {
    DriveRecord record;
    record.iconIndex = iconIndex;
    // The record starts zeroed, so stopping after two characters leaves drive terminated, even for
    // a shorter root.
    for (size_t i = 0; i < 2 && root[i] != '\0'; ++i) record.drive[i] = UpperAscii(root[i]);
    const size_t n = label.size() < sizeof record.label - 1 ? label.size() : sizeof record.label - 1;
    std::memcpy(record.label, label.data(), n);
    record.label[n] = '\0';
    return record;
}

bool FitsEngineOutputDir(const std::string& dir) {
    const bool closed = !dir.empty() && dir.back() == '\\';
    // A missing backslash is counted in: with the limit at 255, 254 characters without one still
    // fit, 255 do not.
    return (closed ? dir.size() : dir.size() + 1) <= static_cast<size_t>(kOutputDirMax);
}

bool SameFilePath(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = UpperAscii(a[i]);
        char y = UpperAscii(b[i]);
        if (x == '/') x = '\\';
        if (y == '/') y = '\\';
        if (x != y) return false;
    }
    return true;
}

bool SessionFileCounts(const char* foundName, int receiverType) {
    return !(UpperAscii(foundName[0]) == 'D' && receiverType == kReceiverArvena);
}
