/*
 * Closes the two handles in RawFileState and nulls them, so repeated calls do no harm; the removal
 * path also empties rawPath after using it.
 */
#include "raw_files.h"

#include "engine_types.h"

#include <cstdio>

namespace {
void Close(std::FILE*& file) {
    if (file) std::fclose(file);
    file = nullptr;
}

// Closes the file being read and, outside local mode, deletes it.
void CloseAndDeleteRaw(RawFileState& files, bool localMode) {
    Close(files.rawFile);
    // The handle is closed first because Windows refuses to remove an open file.
    if (!localMode && files.rawPath[0] != '\0') std::remove(files.rawPath);
    files.rawPath[0] = '\0';
}
}  // namespace

void CloseRawFiles(RawFileState& files) {
    Close(files.memoryImage);
    Close(files.rawFile);
}

void CloseAndRemoveRawFiles(RawFileState& files, int type, bool local) {
    // These types leave rawFile and rawPath untouched here.
    if (type >= 1 && type <= kEngineRnwXvi) {
        if (local) Close(files.memoryImage);
    } else if (((type == kEngineQXvi || type == kEngineQXxviii) && local) || type == kEngineJ22) {
        CloseAndDeleteRaw(files, local);
    } else {
        if (local) Close(files.memoryImage);
        CloseAndDeleteRaw(files, local);
    }
}
