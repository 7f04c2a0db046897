#pragma once
// The test writer of storage-card images (".bin"): 512-byte blocks holding
// chained files, written from the image format apart from the engine's
// reader. Numbers big-endian; block n at file offset n x 512. A file's first
// block: marker, next link, 12-character name, creation time (s since 1970),
// 464 data bytes; following blocks: back-link, next link, 504 data bytes.
// The last block's next link is minus its data bytes.
#include "receiver_encoder.h"

#include <cstdint>
#include <string>
#include <vector>

class CardImageBuilder {
public:
    explicit CardImageBuilder(int blocks) : image_(static_cast<std::size_t>(blocks) * 512, 0) {}

    // Writes a file of `bytes` data bytes (a byte pattern of the file's own)
    // into `blocks` in chain order; the data must need exactly that many
    // blocks. A flagged file has the flagged marker and every link flagged.
    void AddFile(const std::string& name, uint32_t created, int bytes, const std::vector<int32_t>& blocks,
                 bool flagged = false);
    // The same with the file's own bytes.
    void AddFile(const std::string& name, uint32_t created, const Bytes& data, const std::vector<int32_t>& blocks,
                 bool flagged = false);
    // Overwrites the first (back-link or marker) or second (next) word of a block.
    void SetWord(int32_t block, int word, uint32_t value);

    const Bytes& Data() const { return image_; }

private:
    void Put32(std::size_t at, uint32_t value);
    Bytes image_;
};

// The data byte at `offset` of a file written by CardImageBuilder, whose
// name begins with `first`.
unsigned char CardFileByte(char first, int offset);
// Blocks a file of `bytes` data bytes occupies.
int CardBlocksFor(int bytes);
// Data bytes a file occupies in `blocks` blocks when its last holds `last`.
int CardFileBytes(int blocks, int last);
