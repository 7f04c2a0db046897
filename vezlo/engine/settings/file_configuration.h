#pragma once
// The settings record with the path of its file: read when constructed
// (defaults when the file is missing, short or foreign), written back when
// destroyed. The MDI client owns the one instance, built with
// PathInProgramDir(text 2027 "VEZLO.CFG").
#include "path_helpers.h"
#include "settings_record.h"

namespace vezlo {

class fileConfiguration {
public:
    // Defaults and an empty path: nothing is ever written.
    fileConfiguration();
    // Stores the path (one longer than 259 characters is refused: empty),
    // then Read, else SetDefaults.
    explicit fileConfiguration(const char* path);
    // Writes the record when the path is not empty (the result is ignored).
    ~fileConfiguration();
    fileConfiguration(const fileConfiguration&) = delete;
    fileConfiguration& operator=(const fileConfiguration&) = delete;

    // 1 when exactly the first 632 bytes could be read and the signature
    // holds, else 0 (the record may then hold partly read data). A value
    // outside what the dialogs can hold takes its default.
    int Read();
    // Writes the 632 bytes (truncating) and flushes; 1 when all went well.
    int Write();
    // Exact, case-sensitive comparison with the built-in signature.
    int CheckSignature() const;
    // Every field to its default; almanacPath = the program's directory.
    void SetDefaults();
    // The eight numbers as given; the path cut to 519 characters.
    void SetValues(int mode, int displayTime, int cutOff, int obstructions, int timeBar, int gps, int glonass,
                   const char* almanacPath, int loadLast);

    SettingsRecord settings;
    char path[kPathSize];
};

}  // namespace vezlo
