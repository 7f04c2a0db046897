/*
 * Makes a file writable for the lifetime of an object and puts its attributes back in the
 * destructor, once for Win32 and once for POSIX. The path is kept as a pointer, so the caller's
 * string must outlive the object.
 */
#include "file_attributes.h"

#if defined(_WIN32)
#include <windows.h>

WritableForEdit::WritableForEdit(const char* path) : path_(path) {
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    known_ = true;
    attributes_ = attributes;
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesA(path, attributes & ~FILE_ATTRIBUTE_READONLY);
}

WritableForEdit::~WritableForEdit() {
    if (known_) SetFileAttributesA(path_, static_cast<DWORD>(attributes_));
}

#else
#include <sys/stat.h>

WritableForEdit::WritableForEdit(const char* path) : path_(path) {
    struct stat st;
    if (stat(path, &st) != 0) return;
    known_ = true;
    // Keeps the permission bits without the file type; 0444 becomes 0644 for the edit.
    attributes_ = st.st_mode & 07777;
    chmod(path, static_cast<mode_t>(attributes_ | S_IWUSR));
}

WritableForEdit::~WritableForEdit() {
    if (known_) chmod(path_, static_cast<mode_t>(attributes_));
}
#endif
