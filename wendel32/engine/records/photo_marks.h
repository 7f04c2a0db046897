#pragma once
// Photogrammetry marks (time tags of camera events): the memory-read
// receivers keep them in an area of their own (a big-endian word count c,
// then c marks of 12 bytes: four characters and a big-endian float64 time in
// microseconds of the GPS week); the record stream carries them one by one.
// Each mark becomes one line of "PHOTO.DAT".
#include <cstddef>

constexpr int kPhotoMarkBytes = 12;
constexpr int kPhotoLineCapacity = 30;  // the P output's buffer, NUL included
constexpr double kMicrosecondsPerDay = 8.64e10;

// "%c%c%c%c %d %2.2d:%2.2d:%10.7lf\r\n": the mark's four characters, the day
// of the week (0..6), hour, minute and seconds of `microseconds` (of the
// GPS week). Written bounded into `out` (`capacity` bytes, NUL included);
// returns the line's length as written (a line cut by the capacity keeps
// its first capacity - 1 characters).
int FormatPhotoMark(const char name[4], double microseconds, char* out, std::size_t capacity);

// The 12-byte mark at `mark` (as the receiver stores it) formatted.
int FormatStoredPhotoMark(const unsigned char* mark, char* out, std::size_t capacity);

// The marks of the memory-read area as their blocks arrive: blocks are
// buffered, marks are taken one by one. Lives for one download of the
// "PHOTO.DAT" entry.
class PhotoMarkReader {
public:
    // A new area of `marks` marks.
    void Start(int marks);
    // Buffers the next block; false (nothing kept) when it does not fit.
    bool Append(const unsigned char* data, int length);
    // Formats the next buffered mark into `line`; false when no whole mark
    // is buffered or all marks were taken.
    bool Next(char* line, std::size_t capacity, int& length);
    // A whole mark waits in the buffer.
    bool MarkBuffered() const { return size_ - used_ >= kPhotoMarkBytes && done_ < marks_; }
    bool Done() const { return done_ >= marks_; }
    int Marks() const { return marks_; }

    // Bytes buffered at most: the largest memory-read block and a mark.
    static constexpr int kCapacity = 2350 + kPhotoMarkBytes;

private:
    unsigned char buffer_[kCapacity] = {};
    int size_ = 0;
    int used_ = 0;
    int marks_ = 0;
    int done_ = 0;
};
