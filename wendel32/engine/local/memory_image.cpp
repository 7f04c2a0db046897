/*
 * Serves memory reads from a dump file by turning word addresses and record numbers into file
 * offsets. The read methods all end in ReadAt, which checks the range against the size found by
 * Open before it seeks, so Open has to succeed first. The almanac's place comes from the header
 * that Open keeps.
 */
#include "memory_image.h"

#include "byte_order.h"
#include "wendel32.h"

int MemoryImage::Open(const char* path) {
    Close();
    file_ = std::fopen(path, "rb");
    if (!file_) return kAnswerUnusable;
    // size_ is set inside the condition because ReadAt, called last, checks against it. A failed
    // ftell gives -1 and is caught by the same comparison.
    if (std::fseek(file_, 0, SEEK_END) != 0 || (size_ = std::ftell(file_)) < kMemoryImageHeaderBytes ||
        ReadAt(0, kMemoryImageHeaderBytes, header_) != 0) {
        Close();
        return kAnswerUnusable;
    }
    return kAnswerDone;
}

void MemoryImage::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    size_ = 0;
}

int MemoryImage::ReadAt(int64_t offset, int64_t count, unsigned char* to) {
    if (!file_) return kAnswerUnusable;
    // Comparing with size_ - offset avoids the sum offset + count, which could overflow.
    if (offset < 0 || count < 0 || offset > size_ || count > size_ - offset) return kAnswerTransferFault;
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return kAnswerTransferFault;
    std::size_t n = static_cast<std::size_t>(count);
    return std::fread(to, 1, n, file_) == n ? kAnswerDone : kAnswerTransferFault;
}

int MemoryImage::ReadWords(uint32_t wordAddress, uint32_t wordCount, unsigned char* to) {
    // Widened before doubling; a 32-bit product would wrap for word addresses from 2^31 on.
    return ReadAt(kMemoryImageHeaderBytes + int64_t{wordAddress} * 2, int64_t{wordCount} * 2, to);
}

int MemoryImage::SessionCount() {
    unsigned char word[2];
    if (ReadWords(9, 1, word) != 0) return -2;
    int count = BigEndian16(word) + 1;
    return count > kMemoryImageSessionsMax ? -2 : count;
}

int MemoryImage::DirectoryRecord(int session, unsigned char record[kDirectoryRecordBytes]) {
    if (session < 0) return kAnswerTransferFault;
    // Offset 170 is memory byte 20 behind the 150-byte header, just after word 9. Session 2 starts
    // at 330.
    return ReadAt(170 + int64_t{session} * kDirectoryRecordBytes, kDirectoryRecordBytes, record);
}

int MemoryImage::AlmanacArea(unsigned char area[kAlmanacDataBytes + 2]) {
    if (!file_) return kAnswerUnusable;
    const unsigned char* at = header_ + kMemoryImageAlmanacAddressOffset;
    // The top byte is widened before the shift, as shifting it as an int could reach the sign bit.
    uint32_t address = static_cast<uint32_t>(at[0] | at[1] << 8 | at[2] << 16) | static_cast<uint32_t>(at[3]) << 24;
    return ReadWords(address, (kAlmanacDataBytes + 2) / 2, area);
}
