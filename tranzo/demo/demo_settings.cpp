#include "demo_settings.h"

#include <windows.h>

#include "settings_image.h"

const char kDemoOutputFolder[] = "CONVERTED";

void WriteDemoSettings(const std::string& path, const std::string& folder) {
    const std::string output = folder + kDemoOutputFolder + "\\";
    CreateDirectoryA(output.c_str(), nullptr);
    // Input and output of the raw-to-RINEX page, of the RINEX-to-raw page,
    // then the two handheld-format pages.
    const std::string slots[8] = {folder, output, folder, output, folder, folder, folder, folder};
    WriteSettingsFile(path, slots);
}
