#pragma once
// Reads an Ion-file: the whole 74-byte record at construction.
#include "ionfile_format.h"

class IonFileReader {
public:
    // Status 0, 720 (cannot open) or 721 (length not exactly 74, or short read).
    explicit IonFileReader(const char* path);

    int Status() const { return status_; }
    // Valid when the status is 0; zero otherwise.
    const IonFileRecord& Record() const { return record_; }

private:
    int status_ = 0;
    IonFileRecord record_{};
};
