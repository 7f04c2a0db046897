#pragma once
// Reads an S-File: the column line, the site line and the BEFORE and AFTER
// readings. Nothing after the AFTER line is looked at. Numbers are read
// with the decimal point of the current locale: the caller sets "C".
#include "sfile_format.h"

class SFileReader {
public:
    // Longest line the reader takes, without its line end; a longer line
    // makes the file invalid (it is never split into two lines).
    static constexpr int kMaxLineLength = 199;

    // Status 0, 704 (cannot open) or 705 (a line missing or too long, the
    // sixth word of the column line not beginning with 'R', a site line
    // without all 11 fields, or a BEFORE/AFTER line without 5 numbers).
    explicit SFileReader(const char* path);

    int Status() const { return status_; }
    // The fields read; valid only when the status is 0.
    const SFileSite& Site() const { return site_; }

private:
    int status_ = 0;
    SFileSite site_;
};
