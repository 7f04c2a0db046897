/*
 * Builds a storage-card image in memory for tests and supplies the arithmetic that predicts its
 * contents. Both AddFile forms end in one loop that follows the caller's block list, splits the
 * bytes over the blocks and links each block to its neighbours. CardFileByte, CardBlocksFor and
 * CardFileBytes let a test work out the expected data and the block list without reading the image
 * back.
 */
#include "card_image_builder.h"

#include <cstring>
#include <stdexcept>

namespace {
constexpr uint32_t kMarker = 0xF9463AE4u;
constexpr uint32_t kFlaggedMarker = 0xB9463AE4u;
constexpr uint32_t kFlag = 0x40000000u;
constexpr int kFirstData = 464;
constexpr int kFollowingData = 504;
}  // namespace

unsigned char CardFileByte(char first, int offset) {
    // The offset / 251 term keeps the pattern from repeating every 256 bytes: for 'A' offset 0
    // gives 199, offset 256 gives 200.
    return static_cast<unsigned char>(first * 7 + offset * 13 + offset / 251);
}

// Three blocks with 10 bytes in the last hold 464 + 504 + 10 = 978 bytes, and CardBlocksFor(978)
// gives 3 again.
int CardFileBytes(int blocks, int last) { return blocks <= 1 ? last : kFirstData + (blocks - 2) * kFollowingData + last; }

void CardImageBuilder::Put32(std::size_t at, uint32_t value) {
    for (int k = 0; k < 4; ++k) image_.at(at + k) = static_cast<unsigned char>(value >> (24 - 8 * k));
}

void CardImageBuilder::SetWord(int32_t block, int word, uint32_t value) {
    Put32(static_cast<std::size_t>(block) * 512 + static_cast<std::size_t>(word) * 4, value);
}

int CardBlocksFor(int bytes) {
    // Rounds up, so byte 465 opens a second block; zero bytes still take one.
    return bytes <= kFirstData ? 1 : 1 + (bytes - kFirstData + kFollowingData - 1) / kFollowingData;
}

void CardImageBuilder::AddFile(const std::string& name, uint32_t created, int bytes,
                               const std::vector<int32_t>& blocks, bool flagged) {
    Bytes data(static_cast<std::size_t>(bytes));
    for (int k = 0; k < bytes; ++k) data[static_cast<std::size_t>(k)] = CardFileByte(name[0], k);
    AddFile(name, created, data, blocks, flagged);
}

void CardImageBuilder::AddFile(const std::string& name, uint32_t created, const Bytes& contents,
                               const std::vector<int32_t>& blocks, bool flagged) {
    const int bytes = static_cast<int>(contents.size());
    const uint32_t flag = flagged ? kFlag : 0u;
    int offset = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(blocks[i]) * 512;
        const bool first = i == 0;
        const int capacity = first ? kFirstData : kFollowingData;
        const int data = bytes - offset < capacity ? bytes - offset : capacity;
        const bool last = i + 1 == blocks.size();
        // The last listed block must be exactly the one where the data runs out. 465 bytes in one
        // block throw here, and so do 464 bytes in two; blocks before the throw stay written.
        if (last != (bytes - offset <= capacity)) throw std::logic_error("block count does not fit the bytes");
        if (first) {
            Put32(at, flagged ? kFlaggedMarker : kMarker);
            std::memcpy(&image_.at(at + 8), name.data(), name.size() < 12 ? name.size() : 12);
            Put32(at + 44, created);
        } else {
            Put32(at, static_cast<uint32_t>(blocks[i - 1]) | flag);
        }
        // Ten bytes in the last block are stored as 0xFFFFFFF6; the flag is not added to this
        // count.
        Put32(at + 4, last ? static_cast<uint32_t>(-data) : static_cast<uint32_t>(blocks[i + 1]) | flag);
        const std::size_t start = at + (first ? 48 : 8);
        for (int k = 0; k < data; ++k) image_.at(start + k) = contents.at(static_cast<std::size_t>(offset + k));
        offset += data;
    }
}
