#pragma once
// Reads a B-File epoch by epoch. The reader streams: it holds the header,
// the current epoch record and that epoch's satellite records; the file
// position is its cursor. It also estimates the recording interval, votes
// on the time system the receiver kept, and filters the current epoch's
// satellites for the RINEX observation writer.
//
// A file from outside is untrusted: a header whose blockCount is not 1..3
// is refused (701), satellite records with a PRN outside 1..56 are dropped,
// and a cut epoch ends the data.
#include "bfile_format.h"
#include "raw_file.h"

#include <cstdint>
#include <vector>

// One entry of the time-system vote: satellites that agree on the system
// and on the whole-second offset between the two systems' times.
struct time_sys {
    int flags;   // 1: speaks for GPS time, 2: for GLONASS time
    int offset;  // |floor(block-0 range)|, whole seconds
    int count;   // satellites seen with these flags and offset
};

class BFileReader {
public:
    // Opens the file and reads its header: Status 0, 700 (cannot open) or
    // 701 (short header, no "VERSION" in any case, version byte <= 2, or
    // blockCount outside 1..3).
    explicit BFileReader(const char* path);
    BFileReader(const BFileReader&) = delete;
    BFileReader& operator=(const BFileReader&) = delete;

    int Status() const { return status_; }
    const BFileHeader& Header() const { return header_; }

    // The n-th epoch (n >= 0, counted from the first) with its satellites,
    // or null when there is none (or the status is not 0). Skips the earlier
    // epochs by seeking over their satellite records.
    const BFileEpoch* EpochAt(int n);
    // The next epoch with its satellites, or null at the end of the file or
    // on a cut record; a failed read leaves the current epoch as it was.
    const BFileEpoch* ReadNextEpoch();
    // 1 when the file is positioned on the first epoch, else 0.
    int Rewind();

    // The current epoch and its satellites (epoch.satCount == size).
    const BFileEpoch& Epoch() const { return epoch_; }
    const std::vector<rawdata>& Satellites() const { return satellites_; }

    // The most frequent step between epoch times over the first 91 epochs
    // (times rounded to the millisecond first), s; 0 with fewer than two
    // epochs. Keeps the file position and the current epoch.
    float EstimateInterval();
    // Votes over the first 100 epochs on the receiver's time system:
    // system 1 GPS time, 2 GLONASS time, 0 when no satellite could be
    // classified; offset = whole seconds between the systems' times (0 when
    // unknown). Keeps the file position and the current epoch.
    void VoteTimeSystem(int& offset, int& system);

    // Filters on the current epoch's satellites; each updates its satCount.
    void RemoveGps();
    void RemoveGlonass();
    // Keeps the satellites whose block-0 range fits the voted time system
    // (1 or 2) and offset; any other system leaves the epoch unchanged.
    void KeepTimeSystem(int offset, int system);

    // Cursor for callers that save and restore it, and the file length
    // (bytes, for progress); -1 when unknown.
    int64_t Position() const { return file_.Tell(); }
    bool SetPosition(int64_t position) { return status_ == 0 && file_.Seek(position); }
    int64_t Length() const { return file_.Length(); }

private:
    // Everything that a pass over the file may disturb.
    struct Cursor {
        int64_t position;
        BFileEpoch epoch;
        std::vector<rawdata> satellites;
    };
    Cursor SaveCursor() const;
    void RestoreCursor(const Cursor& cursor);
    bool ReadEpochRecord(BFileEpoch& epoch);
    std::size_t SatelliteSize() const { return SatelliteRecordSize(header_.blockCount); }
    void SetSatellites(std::vector<rawdata>& kept);

    RawFile file_;
    int status_ = 0;
    BFileHeader header_{};
    BFileEpoch epoch_{};
    std::vector<rawdata> satellites_;
    // Where the next satellite list is built, then swapped with satellites_:
    // the two keep their storage from epoch to epoch.
    std::vector<rawdata> scratch_;
};
