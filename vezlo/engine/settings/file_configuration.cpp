/*
 * Ties one settings record to a file: construction loads it, destruction stores it, and defaults
 * stand in when loading fails. The byte layout is left to SettingsRecord's Decode and Encode,
 * while the code here opens the file, checks the signature and repairs values. An empty path turns
 * file access off, since Read and Write then return 0 at once.
 */
#include "file_configuration.h"

#include "text_helpers.h"

#include <cstdio>
#include <cstring>

namespace vezlo {

namespace {

constexpr int kDefaultMode = 1;
constexpr int kDefaultDisplayTime = 0;
constexpr int kDefaultCutOff = 15;
constexpr int kMaxCutOff = 89;  // the options dialog's range is 0..89

bool IsSwitch(int32_t value) { return value == 0 || value == 1; }

SettingsRecord DefaultSettings() {
    SettingsRecord record;
    // Both text fields are written to the file at full width, so without this fill the bytes after
    // their terminators would be indeterminate.
    std::memset(&record, 0, sizeof record);
    BoundedCopy(record.signature, kSettingsSignature, kSettingsSignatureSize);
    record.mode = kDefaultMode;
    record.displayTime = kDefaultDisplayTime;
    record.cutOff = kDefaultCutOff;
    record.obstructions = 1;
    record.timeBar = 1;
    record.gps = 1;
    record.glonass = 1;
    BoundedCopy(record.almanacPath, PathInProgramDir(""), kSettingsAlmanacPathSize);
    record.loadLast = 0;
    return record;
}

}  // namespace

fileConfiguration::fileConfiguration() : settings{}, path{} { SetDefaults(); }

fileConfiguration::fileConfiguration(const char* filePath) : settings{}, path{} {
    if (filePath != nullptr && std::strlen(filePath) < sizeof path) BoundedCopy(path, filePath, kPathSize);
    // A failed Read may already have decoded a foreign file into settings, so the whole record is
    // replaced.
    if (Read() == 0) SetDefaults();
}

fileConfiguration::~fileConfiguration() {
    if (path[0] != '\0') Write();
}

int fileConfiguration::Read() {
    if (path[0] == '\0') return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return 0;
    unsigned char bytes[kSettingsRecordSize];
    size_t read = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    // The bytes land in a local buffer first, so a short file leaves settings untouched.
    if (read != sizeof bytes) return 0;
    settings.Decode(bytes);
    if (CheckSignature() == 0) return 0;

    // The file is untrusted: a value the settings and dialogs cannot hold
    // takes its default rather than reaching them.
    const SettingsRecord defaults = DefaultSettings();
    if (!IsSwitch(settings.mode)) settings.mode = defaults.mode;
    if (!IsSwitch(settings.displayTime)) settings.displayTime = defaults.displayTime;
    // For example, a cut-off of 89 stays, while 90 or -1 becomes 15.
    if (settings.cutOff < 0 || settings.cutOff > kMaxCutOff) settings.cutOff = defaults.cutOff;
    int32_t* switches[] = {&settings.obstructions, &settings.timeBar, &settings.gps, &settings.glonass,
                           &settings.loadLast};
    const int32_t* fallbacks[] = {&defaults.obstructions, &defaults.timeBar, &defaults.gps, &defaults.glonass,
                                  &defaults.loadLast};
    for (int i = 0; i < 5; ++i) {
        if (!IsSwitch(*switches[i])) *switches[i] = *fallbacks[i];
    }
    // A path with no terminator in its 520 bytes would be read past the field's end when used as a
    // text.
    if (std::memchr(settings.almanacPath, '\0', sizeof settings.almanacPath) == nullptr) {
        std::memcpy(settings.almanacPath, defaults.almanacPath, sizeof settings.almanacPath);
    }
    return 1;
}

int fileConfiguration::Write() {
    if (path[0] == '\0') return 0;
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return 0;
    unsigned char bytes[kSettingsRecordSize];
    settings.Encode(bytes);
    bool ok = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
    // The calls stand before "&& ok" so that they run even after a failed write; the other way
    // round, fclose would be skipped and the file left open.
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok ? 1 : 0;
}

// The signature has 24 characters, so 25 bytes are compared and the other 55 of the field are
// ignored.
int fileConfiguration::CheckSignature() const {
    size_t length = std::strlen(kSettingsSignature);
    // Up to the terminator: the field must end where the built-in text does.
    return std::memcmp(settings.signature, kSettingsSignature, length + 1) == 0 ? 1 : 0;
}

void fileConfiguration::SetDefaults() { settings = DefaultSettings(); }

void fileConfiguration::SetValues(int mode, int displayTime, int cutOff, int obstructions, int timeBar, int gps,
                                  int glonass, const char* almanacPath, int loadLast) {
    settings.mode = mode;
    settings.displayTime = displayTime;
    settings.cutOff = cutOff;
    settings.obstructions = obstructions;
    settings.timeBar = timeBar;
    settings.gps = gps;
    settings.glonass = glonass;
    // The path may be the record's own almanacPath, because BoundedCopy measures first and then
    // moves with memmove.
    BoundedCopy(settings.almanacPath, almanacPath, kSettingsAlmanacPathSize);
    settings.loadLast = loadLast;
}

}  // namespace vezlo
