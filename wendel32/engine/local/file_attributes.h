#pragma once
// A local file made writable for an edit in place and given its own
// attributes back afterwards (a read-only image stays read-only, a writable
// one stays writable).
class WritableForEdit {
public:
    // Reads the file's attributes and clears its read-only attribute.
    explicit WritableForEdit(const char* path);
    // Restores the attributes read at the start.
    ~WritableForEdit();
    WritableForEdit(const WritableForEdit&) = delete;
    WritableForEdit& operator=(const WritableForEdit&) = delete;

private:
    const char* path_;
    bool known_ = false;
    unsigned long attributes_ = 0;  // Win32 attribute bits, or the POSIX mode
};
