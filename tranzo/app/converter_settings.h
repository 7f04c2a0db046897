#pragma once
// The converter's settings record: eight remembered directories, which are
// byte for byte the image of the settings file (2088 bytes, no header).
//
// Slots: 0/1 input/output of the raw-to-RINEX page, 2/3 of the RINEX-to-raw
// page, 4/5 and 6/7 of the two handheld-format pages (read and written back
// unchanged).
#include <cstddef>
#include <string>

constexpr int kDirectoryLength = 261;  // bytes per slot, NUL included
constexpr int kDirectorySlots = 8;
constexpr std::size_t kSettingsFileSize = kDirectoryLength * kDirectorySlots;  // 2088
static_assert(kSettingsFileSize == 2088, "the settings file is 2088 bytes");

struct ConverterSettings {
    // The process's current directory with a trailing backslash in all eight
    // slots (a lone backslash when it cannot be read); settingsPath from
    // GetSettingsFilePath.
    void SetDefaults();
    // Reads all 2088 bytes of `path` into the slots, or, when the file cannot
    // be opened or is shorter, the defaults: either the whole file or no
    // byte of it is used. The bytes are kept as read (see Slot).
    void Load(const char* path);
    // The text of slot `index` (0..7): up to its first NUL, at most its
    // first 260 bytes when it has none.
    std::string Slot(int index) const;
    // Slots 0 to 3, each copied bounded and NUL-padded.
    void SetPageDirectories(const char* rawInput, const char* rawOutput, const char* rinexInput,
                            const char* rinexOutput);
    // Writes the 2088 bytes. With `path` null: to settingsPath, created or
    // truncated; with a path: to that existing file only. False when the
    // file cannot be opened or not all bytes were written.
    bool Save(const char* path) const;

    char settingsPath[kDirectoryLength] = {};
    char directories[kDirectorySlots][kDirectoryLength] = {};
};
