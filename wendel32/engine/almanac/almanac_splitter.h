#pragma once
// Almanac and ionosphere answers that arrive as one block of bytes (engine
// types 11, 12, 15, 16, 19) are split into records before decoding: each
// record opens with its sentence prefix, 11 characters ("$PBVNR,SAL,",
// "$PBVNR,ALM,", "$PBVNR,SAG,", "$PBVNR,ION,") or, on the handheld, 9
// ("$PSNKALM,"), and a body of fixed size (72, 72, 46, 78 bytes) or, on the
// handheld, up to and including the next CR LF. A "$PBVNR,ALM," record whose
// body opens with a digit, sign or comma is the text form and also runs to
// its CR LF. An unknown prefix is skipped to the next "$"; a record cut by
// the end of a block is completed by the next block.
#include <string>
#include <vector>

enum class AlmanacRecordKind {
    Gps,         // binary GPS record ("$PBVNR,SAL," or "$PBVNR,ALM,")
    Glonass,     // binary GLONASS record ("$PBVNR,SAG,")
    Ionosphere,  // binary ionosphere record ("$PBVNR,ION,")
    Handheld,    // text GPS record "$PSNKALM,"
    GpsText,     // text GPS record "$PBVNR,ALM,"
};

struct AlmanacRecord {
    AlmanacRecordKind kind;
    std::string body;  // the bytes after the prefix
};

class AlmanacSplitter {
public:
    explicit AlmanacSplitter(bool handheld) : handheld_(handheld) {}

    // The records completed by the next `length` bytes.
    std::vector<AlmanacRecord> Feed(const unsigned char* data, int length);
    // Appends bytes; Next then yields the completed records one by one.
    void Append(const unsigned char* data, int length);
    bool Next(AlmanacRecord& record);
    // Puts the last `count` bytes of the record Next gave last back in front
    // of the unread bytes, to search them again for a record start (after a
    // failed check). At most the record's length less one byte.
    void StepBack(std::size_t count);
    // Bytes held back for the next block (a record cut short).
    std::size_t Pending() const { return pending_.size(); }

    // A handheld record longer than this without its CR LF is skipped.
    static constexpr std::size_t kHandheldBodyMax = 512;

private:
    bool handheld_;
    std::string pending_;
    std::string last_;  // prefix and body of the record Next gave last
};
