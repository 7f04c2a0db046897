/*
 * Wraps one Win32 file handle for reading, writing and seeking, with failures told by return
 * values. Open has to succeed first; without a valid handle the other calls report failure.
 */
#include "afx_file.h"

BOOL CFile::Open(const char* path, UINT flags) {
    // The previous file is closed even when the new one then cannot be opened.
    Close();
    DWORD access = GENERIC_READ;
    if (flags & modeWrite) access = GENERIC_WRITE;
    // Tested last, so modeReadWrite wins over modeWrite.
    if (flags & modeReadWrite) access = GENERIC_READ | GENERIC_WRITE;
    DWORD share = (flags & shareDenyNone) ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
    DWORD disposition = OPEN_EXISTING;
    if (flags & modeCreate) disposition = (flags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    HANDLE file = CreateFileA(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    handle_.Reset(file);
    return TRUE;
}

// Returns 0 at the end of the file and on an error alike.
UINT CFile::Read(void* buffer, UINT count) {
    DWORD read = 0;
    if (!handle_.IsValid() || !ReadFile(handle_.Get(), buffer, count, &read, nullptr)) return 0;
    return read;
}

BOOL CFile::Write(const void* buffer, UINT count) {
    DWORD written = 0;
    return handle_.IsValid() && WriteFile(handle_.Get(), buffer, count, &written, nullptr) && written == count;
}

LONGLONG CFile::Seek(LONGLONG offset, SeekPosition from) {
    LARGE_INTEGER distance, position;
    distance.QuadPart = offset;
    // `from` serves directly as the move method, so SeekPosition must keep the values of
    // FILE_BEGIN, FILE_CURRENT and FILE_END.
    if (!handle_.IsValid() || !SetFilePointerEx(handle_.Get(), distance, &position, from)) return -1;
    return position.QuadPart;
}

LONGLONG CFile::GetLength() const {
    LARGE_INTEGER size;
    if (!handle_.IsValid() || !GetFileSizeEx(handle_.Get(), &size)) return -1;
    return size.QuadPart;
}
