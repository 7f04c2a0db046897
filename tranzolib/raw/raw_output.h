#pragma once
// Output side of the writers of raw files (B-, E- and S-File): the overwrite
// rule and the output file itself. The question to the user sits behind
// OverwriteQuestion so that the writers stay free of any user interface;
// the library supplies a message box, tests a fake.
#include <cstddef>
#include <cstdio>

// Asks whether an existing output file may be replaced.
class OverwriteQuestion {
public:
    virtual ~OverwriteQuestion() = default;
    // True when the user answers Yes for the output at `path`.
    virtual bool ConfirmReplace(const char* path) = 0;
};

// True when the status of `path` can be read (the file exists).
bool OutputFileExists(const char* path);

// The overwrite rule for an output that is about to be written, by
// OverwriteMode (0 always, 1 ask, 2 never): 0 when it may be written, 723
// when an existing file must stay as it is (mode 2, the answer No, or mode 1
// without anyone to ask).
int ApplyOverwriteRule(const char* path, int mode, OverwriteQuestion* question);

// An output file, closed when the object ends.
class RawOutputFile {
public:
    RawOutputFile() = default;
    ~RawOutputFile();
    RawOutputFile(const RawOutputFile&) = delete;
    RawOutputFile& operator=(const RawOutputFile&) = delete;

    // Creates or truncates `path`; text mode writes the platform's line ends.
    bool Create(const char* path, bool textMode);
    // Opens an existing file for binary writing at its end, keeping its bytes.
    bool OpenForAppend(const char* path);

    // False when not every byte could be written (now or earlier).
    bool Write(const void* bytes, std::size_t count);
    // printf-style text; false on a write error (now or earlier).
    bool Print(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    // Flushes and closes; false when anything written did not reach the file.
    bool Close();

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};
