/*
 * Builds settings file images in memory, zero-filled with one text at the start of each slot, so
 * the zeros behind a text end it.
 */
#include "settings_image.h"

#include <cstring>
#include <string>

#include "converter_settings.h"
#include "test_files.h"

std::vector<unsigned char> SlotImage() {
    std::vector<unsigned char> image(kSettingsFileSize, 0);
    for (int i = 0; i < kDirectorySlots; ++i) {
        std::string text = "D:\\SLOT" + std::to_string(i) + "\\";
        std::memcpy(&image[static_cast<size_t>(i * kDirectoryLength)], text.data(), text.size());
    }
    return image;
}

// Each text must be shorter than kDirectoryLength, or it would run into the next slot.
void WriteSettingsFile(const std::string& path, const std::string (&slots)[8]) {
    static_assert(kDirectorySlots == 8, "one text per slot");
    std::vector<unsigned char> image(kSettingsFileSize, 0);
    for (int i = 0; i < kDirectorySlots; ++i)
        std::memcpy(&image[static_cast<size_t>(i * kDirectoryLength)], slots[i].data(), slots[i].size());
    WriteBytes(path, image);
}
