/*
 * Fills the engine's almanac store and the photogrammetry entry from receiver answers. The
 * memory-read and GPS decoders empty the store first, while the GLONASS decoder adds to what is
 * there, so GPS has to be decoded before GLONASS when both are wanted.
 */
#include "pseudo_entry_decoders.h"

#include "almanac_answers.h"
#include "download_engine.h"
#include "engine_types.h"
#include "file_table.h"
#include "memory_read_protocol.h"
#include "photo_marks.h"


namespace {

constexpr int kPhotoSizeField = 3;  // f3 of the memory layout

// The handheld receiver answers its almanac query with "$PSNKALM," lines.
bool SendsHandheldAlmanac(const DownloadEngine& engine) { return engine.engineType == kEngineRov250; }

}  // namespace

int DecodePhotogrammetryDirectory(DownloadEngine& engine, const unsigned char* data, int length,
                                  FileEntry& entry) {
    int marks = 0;
    if (ParsePhotoRecordCount(data, length, marks) != kAnswerDone) return kAnswerEntryUnreadable;
    // One size serves both the memory layout and the file entry: 10 marks of 12 bytes give 120.
    const uint32_t bytes = static_cast<uint32_t>(marks) * kPhotoMarkBytes;
    engine.identity.memoryLayout[kPhotoSizeField] = bytes;
    engine.photoMarks.Start(marks);
    MakePhotoEntry(entry, static_cast<long>(bytes));
    return kAnswerDone;
}

int DecodeMemoryAlmanac(DownloadEngine& engine, const unsigned char* area, int length) {
    engine.almanac.Clear();
    return DecodeMemoryAlmanacArea(engine.almanac, area, length);
}

int DecodeGpsAlmanacRecords(DownloadEngine& engine, const unsigned char* data, int length) {
    // Cleared before the length check, so an empty answer also leaves no old almanac behind.
    engine.almanac.Clear();
    if (!data || length <= 0) return kAnswerNoAlmanac;
    DecodeAlmanacAnswers(engine.almanac, data, length, SendsHandheldAlmanac(engine));
    return kAnswerDone;
}

int DecodeGlonassAlmanacRecords(DownloadEngine& engine, const unsigned char* data, int length) {
    if (!data || length <= 0) return kAnswerNoAlmanac;
    DecodeAlmanacAnswers(engine.almanac, data, length, false);
    return kAnswerDone;
}
