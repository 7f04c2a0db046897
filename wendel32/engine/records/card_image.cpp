/*
 * Reads a card image block by block and follows one file's links through it. ReadCardBlock checks
 * the bounds and reads, CardImageChain::Next tests each block against what the one before it
 * announced and works out where its data lie, and CardImageFileBytes runs a chain to its end to
 * add up the data. Each block read moves the image's file position, so nothing may rely on that
 * position between calls.
 */
#include "card_image.h"

#include "byte_order.h"

#include <cstring>

bool ReadCardBlock(std::FILE* image, int64_t imageBytes, int64_t number, unsigned char block[kCardBlockBytes]) {
    if (number < 0 || (number + 1) * kCardBlockBytes > imageBytes) return false;
    if (std::fseek(image, static_cast<long>(number * kCardBlockBytes), SEEK_SET) != 0) return false;
    return std::fread(block, 1, kCardBlockBytes, image) == static_cast<std::size_t>(kCardBlockBytes);
}

bool IsCardFileStart(const unsigned char block[kCardBlockBytes]) {
    uint32_t marker = BigEndian32(block);
    return marker == kCardFileMarker || marker == kCardFlaggedFileMarker;
}

CardImageChain::CardImageChain(std::FILE* image, int64_t imageBytes, int32_t firstBlock)
    : image_(image), imageBytes_(imageBytes), stepsLeft_(imageBytes / kCardBlockBytes), next_(firstBlock) {}

bool CardImageChain::Next(unsigned char block[kCardBlockBytes], int& dataStart, int& dataLength) {
    if (next_ < 0 || stepsLeft_ <= 0 || !image_) return false;
    --stepsLeft_;
    const int32_t number = next_;
    // Cleared before the read, so a failed read, a missing marker or a wrong back-link leaves the
    // chain ended for later calls too.
    next_ = -1;
    if (!ReadCardBlock(image_, imageBytes_, number, block)) return false;
    const uint32_t head = BigEndian32(block);
    bool flagged;
    if (first_) {
        if (!IsCardFileStart(block)) return false;
        flagged = head == kCardFlaggedFileMarker;
        first_ = false;
        dataStart = kCardFirstHeaderBytes;
    } else {
        if (head != expectedBackLink_) return false;
        flagged = nextFlagged_;
        dataStart = kCardFollowingHeaderBytes;
    }
    current_ = number;
    const int capacity = kCardBlockBytes - dataStart;
    const int32_t link = static_cast<int32_t>(BigEndian32(block + 4));
    dataLength = capacity;
    // In a following block a link of -100 gives 100 data bytes, while -600 is held to the capacity
    // of 504.
    if (link < 0) {
        // The last block: its data bytes, never more than the block holds.
        int64_t bytes = -static_cast<int64_t>(link);
        if (bytes < capacity) dataLength = static_cast<int>(bytes);
    } else if (link > 0) {
        nextFlagged_ = (static_cast<uint32_t>(link) & kCardLinkFlag) != 0;
        next_ = static_cast<int32_t>(static_cast<uint32_t>(link) & ~kCardLinkFlag);
        // The back-link carries this block's own flag, not the next one's: block 5 reached by a
        // flagged link must be named as 0x40000005.
        expectedBackLink_ = static_cast<uint32_t>(number) | (flagged ? kCardLinkFlag : 0u);
    }
    return true;
}

int64_t CardImageFileBytes(std::FILE* image, int64_t imageBytes, int32_t firstBlock) {
    CardImageChain chain(image, imageBytes, firstBlock);
    unsigned char block[kCardBlockBytes];
    int start = 0, length = 0;
    int64_t bytes = 0;
    while (chain.Next(block, start, length)) bytes += length;
    return bytes;
}

// Leaves the file at its start, whatever its position was before.
int64_t OpenFileBytes(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(file);
    std::rewind(file);
    return size;
}
