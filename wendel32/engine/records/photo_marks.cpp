/*
 * Turns stored 12-byte marks into text lines and hands them out singly from blocks that may cut a
 * mark anywhere. PhotoMarkReader::Append queues bytes, and Next takes one mark and formats it
 * through FormatStoredPhotoMark, which unpacks the time for FormatPhotoMark. Start comes first,
 * since Next yields nothing while the mark count is zero.
 */
#include "photo_marks.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
constexpr double kMicrosecondsLimit = 1e15;  // about 31 years
}  // namespace

int FormatPhotoMark(const char name[4], double microseconds, char* out, std::size_t capacity) {
    if (!out || capacity == 0) return 0;
    double t = microseconds;
    // A corrupt time (not a number, or too far off for whole days to count
    // in an int) is printed as 0; any other is formatted as it came.
    if (!(std::fabs(t) < kMicrosecondsLimit)) t = 0.0;
    // Each step truncates and passes on the remainder: 90061000000 microseconds become day 1,
    // 01:01 and 1.0000000 seconds.
    int day = static_cast<int>(t / kMicrosecondsPerDay);
    t -= day * kMicrosecondsPerDay;
    int hour = static_cast<int>(t / 3.6e9);
    t -= hour * 3.6e9;
    int minute = static_cast<int>(t / 6e7);
    double seconds = (t - minute * 6e7) / 1e6;
    int written = std::snprintf(out, capacity, "%c%c%c%c %d %2.2d:%2.2d:%10.7lf\r\n", name[0], name[1], name[2],
                                name[3], day, hour, minute, seconds);
    if (written < 0) {
        out[0] = '\0';
        return 0;
    }
    // snprintf reports the length the full line would have had, so a cut line has to be counted
    // from the capacity.
    return static_cast<std::size_t>(written) < capacity ? written : static_cast<int>(capacity - 1);
}

int FormatStoredPhotoMark(const unsigned char* mark, char* out, std::size_t capacity) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | mark[4 + i];
    double microseconds;
    std::memcpy(&microseconds, &bits, 8);
    return FormatPhotoMark(reinterpret_cast<const char*>(mark), microseconds, out, capacity);
}


void PhotoMarkReader::Start(int marks) {
    marks_ = marks > 0 ? marks : 0;
    done_ = size_ = used_ = 0;
}

bool PhotoMarkReader::Append(const unsigned char* data, int length) {
    if (!data || length <= 0) return true;
    // The start of a cut mark moves to the front for the new block to complete. Taking all whole
    // marks before each call leaves at most 11 bytes, so a 2350-byte block still fits.
    if (used_ > 0) {
        std::memmove(buffer_, buffer_ + used_, static_cast<std::size_t>(size_ - used_));
        size_ -= used_;
        used_ = 0;
    }
    if (length > kCapacity - size_) return false;
    std::memcpy(buffer_ + size_, data, static_cast<std::size_t>(length));
    size_ += length;
    return true;
}

bool PhotoMarkReader::Next(char* line, std::size_t capacity, int& length) {
    length = 0;
    if (!MarkBuffered()) return false;
    length = FormatStoredPhotoMark(buffer_ + used_, line, capacity);
    used_ += kPhotoMarkBytes;
    ++done_;
    return true;
}
