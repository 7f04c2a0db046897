#pragma once
// Reads a module file's version block (the About boxes' version line, the
// conversion library's program text) and looks up its string values in the
// first translation of the block.
#include <cstdint>
#include <vector>

namespace wincore {

class ProductVersion {
public:
    // Reads the version block of `file`. A file without one, or whose block
    // has no translation table, gives an empty reader.
    explicit ProductVersion(const char* file);
    virtual ~ProductVersion();
    ProductVersion(const ProductVersion&) = delete;
    ProductVersion& operator=(const ProductVersion&) = delete;

    // Sets *value to the string of `key` (valid while the reader lives) and
    // returns 1; returns 0 when the reader is empty or the key is missing.
    int GetValue(const char* key, const char** value) const;

    bool IsEmpty() const { return block_.empty(); }

private:
    struct Translation {
        uint16_t language;
        uint16_t codePage;
    };
    std::vector<char> block_;                    // the version block; empty when none
    const Translation* translations_ = nullptr;  // points into block_
    unsigned translationCount_ = 0;              // table size / 4
};

}  // namespace wincore
