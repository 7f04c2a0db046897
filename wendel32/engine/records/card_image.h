#pragma once
// Storage-card images (".bin" files of engine type 13): 512-byte blocks
// holding a chained file system; numbers big-endian. Block n lies at file
// offset n x 512.
//
// First block of a file: marker (uint32, 0xF9463AE4, or 0xB9463AE4 for a
// flagged chain), next block (int32), the 12-character file name at byte 8,
// the creation time (uint32, seconds since 1970-01-01 UTC) at byte 44, data
// from byte 48 (464 bytes). Following block: the previous block's number
// (uint32, with the flag bit where the link that led to it had one), next
// block (int32), data from byte 8 (504 bytes).
//
// A next-block number of 0 ends the chain after a full block; a negative one
// ends it and its magnitude is the number of data bytes in that last block.
// Bit 30 of a link flags the block it leads to; a flagged forward link is
// followed with the flag removed. A following block whose back-link is not
// the previous block's (flagged) number ends the chain.
#include <cstdint>
#include <cstdio>

constexpr int kCardBlockBytes = 512;
constexpr uint32_t kCardFileMarker = 0xF9463AE4u;
constexpr uint32_t kCardFlaggedFileMarker = 0xB9463AE4u;
constexpr uint32_t kCardLinkFlag = 0x40000000u;
constexpr int kCardFirstHeaderBytes = 48;      // data bytes 464
constexpr int kCardFollowingHeaderBytes = 8;   // data bytes 504
constexpr int kCardNameOffset = 8;
constexpr int kCardNameBytes = 12;
constexpr int kCardCreationOffset = 44;

// Reads block `number` of an open image of `imageBytes` bytes: false when
// the block does not lie wholly inside the image or cannot be read.
bool ReadCardBlock(std::FILE* image, int64_t imageBytes, int64_t number, unsigned char block[kCardBlockBytes]);

// Whether a block's first four bytes are one of the two file markers.
bool IsCardFileStart(const unsigned char block[kCardBlockBytes]);

// Follows one file's chain through an open image. Every block read lies
// inside the image; a chain takes at most (image bytes / 512) steps, so
// links that loop or point outside the file end it.
class CardImageChain {
public:
    // `image` is open for reading; `imageBytes` its size.
    CardImageChain(std::FILE* image, int64_t imageBytes, int32_t firstBlock);

    // Reads the chain's next block into `block`; `dataStart` and
    // `dataLength` say where its data lie. False once the chain has ended
    // (nothing read then).
    bool Next(unsigned char block[kCardBlockBytes], int& dataStart, int& dataLength);
    // The number of the block Next returned last (its file offset / 512).
    int32_t BlockNumber() const { return current_; }

private:
    std::FILE* image_;
    int64_t imageBytes_;
    int64_t stepsLeft_;
    int32_t next_;          // physical number of the next block, -1 at the end
    bool first_ = true;
    bool nextFlagged_ = false;
    uint32_t expectedBackLink_ = 0;
    int32_t current_ = -1;
};

// Bytes of a whole file found by following its chain (0 when its first
// block holds no marker).
int64_t CardImageFileBytes(std::FILE* image, int64_t imageBytes, int32_t firstBlock);

// The size of an open file in bytes (-1 when it cannot be told).
int64_t OpenFileBytes(std::FILE* file);
