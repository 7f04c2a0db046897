/*
 * Lists the files held inside a storage-card image and erases single ones in place. The scan runs
 * in two passes over the open image: the first looks at each block for a file start and makes a
 * table entry for it, the second follows each entry's block chain to add up its size. The first
 * block number stored for an entry links the passes, and deletion later starts from it too.
 * Deletion also needs the image name that the scan left in engine.local.
 */
#include "card_image_entries.h"

#include "byte_order.h"
#include "card_image.h"
#include "download_engine.h"
#include "engine_types.h"
#include "file_attributes.h"
#include "file_table.h"
#include "gps_time.h"
#include "local_file_names.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kMjdOf1970 = 40587;
constexpr uint32_t kSecondsPerDay = 86400;
constexpr double kScanProgressEnd = 95.0;  // percent; the chain walk takes 95..100

// A callback that answers anything but 0 asks to stop; without a callback the work runs to its
// end.
bool Stopped() {
    EngineProgressCallback callback = ProgressCallback();
    return callback && callback() != 0;
}

// "hh/mm/ss" and "mm/dd/yy" of a creation time (seconds since 1970 UTC).
void StampEntry(uint32_t seconds, FileEntry& entry) {
    int year, dayOfYear, hour, minute, month, day;
    double second;
    // Splits the count into whole days and the rest: 90061 s is day 1 and 3661 s, giving
    // "01/02/70" and "01/01/01".
    uint32_t secondOfDay = seconds % kSecondsPerDay;
    MjdToCalendar(kMjdOf1970 + static_cast<int>(seconds / kSecondsPerDay), 0.0, year, dayOfYear, hour, minute,
                  second);
    DayOfYearToMonthDay(year, dayOfYear, month, day);
    std::snprintf(entry.timeText, sizeof entry.timeText, "%02u/%02u/%02u", secondOfDay / 3600, secondOfDay / 60 % 60,
                  secondOfDay % 60);
    std::snprintf(entry.dateText, sizeof entry.dateText, "%02u/%02u/%02u", static_cast<unsigned>(month) % 100u,
                  static_cast<unsigned>(day) % 100u, static_cast<unsigned>(year) % 100u);
}

// The file name held in a file start block (at most 12 characters).
void BlockFileName(const unsigned char block[kCardBlockBytes], char name[kCardNameBytes + 1]) {
    // A name that fills its field has no terminator in the block, so one is added here.
    std::memcpy(name, block + kCardNameOffset, kCardNameBytes);
    name[kCardNameBytes] = '\0';
}

// A file start found in block `number`: a new entry at `index`. False when
// its name cannot be used (the block is passed over) or the table is full.
bool AddImageEntry(DownloadEngine& engine, int index, const char* imageName, int32_t number,
                   const unsigned char block[kCardBlockBytes]) {
    char name[kCardNameBytes + 1];
    BlockFileName(block, name);
    // The first character is cut off for the output base name, so at least one more must follow
    // it.
    if (!IsUsableListedName(name) || std::strlen(name) < 2) return false;
    // The tables must have room at `index` before the entry is cleared and filled through the
    // pointers below.
    if (GrowListTables(engine, index) != 0 || SetCardImageFirstBlock(engine, index, number) != 0) return false;
    ClearListEntry(engine, index);
    FileEntry& entry = *TableEntry(engine, index);
    SubFileEntry& sub = *SubFileAt(engine, index);
    std::strcpy(entry.outputBaseName, name + 1);
    // The sessions of an image are read from the image file itself.
    std::strcpy(entry.receiverFileName, imageName);
    std::memcpy(entry.sessionType, WENDEL32_TYPE_GEODETIC, 8);
    // The size is not known from the start block; 0 stands here until WalkChains has followed the
    // chain.
    StoreSubFile(sub, name, 0);
    StampEntry(BigEndian32(block + kCardCreationOffset), entry);
    return true;
}

// Sizes of the entries first..last from their chains; false when the
// callback asked to stop.
bool WalkChains(DownloadEngine& engine, std::FILE* image, int64_t imageBytes, int first, int last) {
    const int entries = last - first + 1;
    for (int index = first; index <= last; ++index) {
        CardImageChain chain(image, imageBytes, CardImageFirstBlock(engine, index));
        unsigned char block[kCardBlockBytes];
        int start = 0, length = 0;
        int64_t bytes = 0;
        while (chain.Next(block, start, length)) {
            bytes += length;
            if (Stopped()) return false;
        }
        // The last five percent are shared evenly among the entries: with two of them the walk
        // reports 97.5 and then 100.
        engine.progress = kScanProgressEnd + (100.0 - kScanProgressEnd) * (index - first + 1) / entries;
        // Added up in 64 bits and capped, because the table's size field holds 32 bits.
        int32_t size = bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
        SubFileEntry& sub = *SubFileAt(engine, index);
        sub.measurementSize = size;
        sub.totalSize = static_cast<uint32_t>(size);
        FileEntry& entry = *TableEntry(engine, index);
        std::snprintf(entry.sizeText, sizeof entry.sizeText, "%ld", static_cast<long>(size));
    }
    return true;
}

// The list line's entry is dropped and the type forgotten.
int ScanFailed(DownloadEngine& engine, int listIndex) {
    engine.engineType = 0;
    engine.memoryImage = false;
    // Steps back before the list line's own entry, so the next line takes that position again,
    // whatever entries the scan had added after it.
    engine.currentIndex = static_cast<int16_t>(listIndex - 1);
    engine.local.Reset();
    return kAnswerUnusable;
}

}  // namespace

int ScanCardImage(DownloadEngine& engine, const char* name) {
    const int listIndex = engine.currentIndex;
    std::FILE* image = std::fopen(name, "rb");
    if (!image) return ScanFailed(engine, listIndex);
    engine.engineType = kEngineNanoJ;
    engine.memoryImage = true;
    engine.fileCount = 0;
    engine.progress = 0.0;
    // Reset comes before the name is stored, since the stored name has to last until a later
    // DeleteInMemoryImage.
    engine.local.Reset();
    std::strcpy(engine.local.imageName, name);
    const int64_t imageBytes = OpenFileBytes(image);
    // Whole blocks only: a shorter rest at the end of the image is not scanned. An empty image
    // gives 0 blocks and ends as a failed scan below.
    const int64_t blocks = imageBytes > 0 ? imageBytes / kCardBlockBytes : 0;
    int index = listIndex;
    bool found = false;
    unsigned char block[kCardBlockBytes];
    for (int64_t number = 0; number < blocks && number <= INT32_MAX; ++number) {
        double percent = static_cast<double>(number) * kCardBlockBytes * 100.0 / static_cast<double>(imageBytes);
        engine.progress = percent < kScanProgressEnd ? percent : kScanProgressEnd;
        // A block that cannot be read ends the whole scan just as a stop request does; no partial
        // list is kept.
        if (Stopped() || !ReadCardBlock(image, imageBytes, number, block)) {
            std::fclose(image);
            return ScanFailed(engine, listIndex);
        }
        if (!IsCardFileStart(block)) continue;
        // The first file found takes the list line's own entry and later ones follow: from line
        // entry 4, three files take 4, 5 and 6. `index` moves only after success, so a passed-over
        // block leaves no gap.
        int at = found ? index + 1 : index;
        if (!AddImageEntry(engine, at, engine.local.imageName, static_cast<int32_t>(number), block)) continue;
        index = at;
        found = true;
        ++engine.fileCount;
    }
    if (!found || !WalkChains(engine, image, imageBytes, listIndex, index)) {
        std::fclose(image);
        return ScanFailed(engine, listIndex);
    }
    std::fclose(image);
    // The last entry made becomes the current one, so the next list line is added behind the
    // image's files.
    engine.currentIndex = static_cast<int16_t>(index);
    std::memcpy(&engine.currentEntry, TableEntry(engine, index), sizeof engine.currentEntry);
    return kAnswerDone;
}

int DeleteInMemoryImage(DownloadEngine& engine, int index) {
    // A download reading the image holds it open.
    if (engine.rawFiles.memoryImage) return kAnswerUnusable;
    // A negative first block marks an entry that did not come from the image.
    const int32_t first = CardImageFirstBlock(engine, index);
    const char* name = engine.local.imageName;
    if (first < 0 || name[0] == '\0') return kAnswerUnusable;
    // Must be made before the image is opened for update, which a read-only file would refuse. Its
    // destructor runs on each return below, after the image has been closed.
    WritableForEdit writable(name);
    std::FILE* image = std::fopen(name, "r+b");
    if (!image) return kAnswerUnusable;
    const int64_t imageBytes = OpenFileBytes(image);
    // The initializer sets the remaining bytes of the block to zero.
    unsigned char erased[kCardBlockBytes] = {0xFF, 0x00, 0x00, 0x00};
    CardImageChain chain(image, imageBytes, first);
    unsigned char block[kCardBlockBytes];
    int start = 0, length = 0, overwritten = 0;
    bool written = true;
    while (written && chain.Next(block, start, length)) {
        // The chain has read the block's links; now it goes.
        written = std::fseek(image, static_cast<long>(int64_t{chain.BlockNumber()} * kCardBlockBytes), SEEK_SET) == 0 &&
                  std::fwrite(erased, 1, sizeof erased, image) == sizeof erased;
        ++overwritten;
    }
    // Closing writes out what is still buffered, so a failure here means the erasure may be
    // incomplete and counts as one.
    bool closed = std::fclose(image) == 0;
    // A chain that gave no block at all is a failure too, since nothing was erased.
    return written && closed && overwritten > 0 ? kAnswerDone : kAnswerUnusable;
}
