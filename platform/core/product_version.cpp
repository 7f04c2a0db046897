/*
 * Copies a file's version block into memory and answers string lookups from it. The constructor
 * ends with either a block and its translation table or an empty block, and GetValue relies on
 * that.
 */
#include "product_version.h"

#include <windows.h>

#include <cstdio>

namespace wincore {

ProductVersion::ProductVersion(const char* file) {
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(file, &handle);
    if (size == 0) return;
    block_.resize(size);
    if (!GetFileVersionInfoA(file, 0, size, block_.data())) {
        block_.clear();
        return;
    }
    void* table = nullptr;
    UINT tableSize = 0;
    if (!VerQueryValueA(block_.data(), "\\VarFileInfo\\Translation", &table, &tableSize) ||
        tableSize < sizeof(Translation)) {
        block_.clear();
        return;
    }
    // This points into block_, which therefore must not be resized from here on. A table of 8
    // bytes gives 2 translations.
    translations_ = static_cast<const Translation*>(table);
    translationCount_ = tableSize / sizeof(Translation);
}

ProductVersion::~ProductVersion() = default;

int ProductVersion::GetValue(const char* key, const char** value) const {
    if (block_.empty() || translationCount_ == 0) return 0;
    char query[256];
    // Language 0x0409, code page 0x04b0 and key FileVersion give
    // \StringFileInfo\040904b0\FileVersion.
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", translations_[0].language,
                  translations_[0].codePage, key);
    void* text = nullptr;
    UINT length = 0;
    // VerQueryValueA does not modify the block; the cast serves its signature.
    if (!VerQueryValueA(const_cast<char*>(block_.data()), query, &text, &length) || !text) return 0;
    *value = static_cast<const char*>(text);
    return 1;
}

}  // namespace wincore
