/*
 * Holds directory slots and the settings path, and moves the slots to and from a file as one raw
 * memory image. Loading falls back to defaults when the file is missing or short, so callers get
 * no error from it.
 */
#include "converter_settings.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "path_utils.h"
#include "program_paths.h"

void ConverterSettings::SetDefaults() {
    char current[kDirectoryLength] = {};
    DWORD length = GetCurrentDirectoryA(kDirectoryLength - 1, current);
    // The call returns 0 on failure and the needed size when the buffer is too small; either way
    // the text becomes empty and the slots end up as "\".
    if (length == 0 || length >= kDirectoryLength - 1) current[0] = '\0';
    size_t used = std::strlen(current);
    if (used == 0 || current[used - 1] != '\\') {
        if (used + 1 < sizeof current) {
            current[used] = '\\';
            current[used + 1] = '\0';
        }
    }
    for (auto& slot : directories) StrCopyN(slot, current, kDirectoryLength);
    StrCopyN(settingsPath, GetSettingsFilePath().c_str(), kDirectoryLength);
}

void ConverterSettings::Load(const char* path) {
    StrCopyN(settingsPath, path ? path : "", kDirectoryLength);
    char image[kSettingsFileSize];
    size_t read = 0;
    if (FILE* file = path ? std::fopen(path, "rb") : nullptr) {
        read = std::fread(image, 1, sizeof image, file);
        std::fclose(file);
    }
    // A short file is rejected whole, never half applied. SetDefaults also replaces the
    // `settingsPath` just stored, so a later Save without a path goes to the default file.
    if (read < sizeof image) {
        SetDefaults();
        return;
    }
    std::memcpy(directories, image, sizeof image);
}

// `index` is not checked; the caller must keep it within the array.
std::string ConverterSettings::Slot(int index) const {
    // A slot read from the file may lack its NUL; its text must not run
    // into the next slot.
    const char* slot = directories[index];
    return std::string(slot, strnlen(slot, kDirectoryLength - 1));
}

void ConverterSettings::SetPageDirectories(const char* rawInput, const char* rawOutput, const char* rinexInput,
                                           const char* rinexOutput) {
    StrCopyN(directories[0], rawInput ? rawInput : "", kDirectoryLength);
    StrCopyN(directories[1], rawOutput ? rawOutput : "", kDirectoryLength);
    StrCopyN(directories[2], rinexInput ? rinexInput : "", kDirectoryLength);
    StrCopyN(directories[3], rinexOutput ? rinexOutput : "", kDirectoryLength);
}

// With a path, the file must already exist, and bytes beyond the image stay as they were. A null
// path creates or empties the file at `settingsPath`.
bool ConverterSettings::Save(const char* path) const {
    // "r+b" opens an existing file for writing without creating it.
    FILE* file = path ? std::fopen(path, "r+b") : std::fopen(settingsPath, "wb");
    if (!file) return false;
    bool written = std::fwrite(directories, 1, kSettingsFileSize, file) == kSettingsFileSize;
    // Closing comes first so that the file is closed even after a short write; a failed final
    // flush also gives false.
    return std::fclose(file) == 0 && written;
}
