#pragma once
// CFile: a binary file by path, as the class library opens it. Only what the
// programs use: open with mode flags, read, write, seek, length, close.
#include <windows.h>

#include "handles.h"

class CFile {
public:
    // Open flags (combinable as in the class library).
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,     // create, or truncate an existing file
        modeNoTruncate = 0x2000  // with modeCreate: keep an existing file's contents
    };
    enum SeekPosition { begin = FILE_BEGIN, current = FILE_CURRENT, end = FILE_END };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False when the file cannot be opened (GetLastError tells why).
    BOOL Open(const char* path, UINT flags);
    void Close() { handle_.Reset(); }
    bool IsOpen() const { return handle_.IsValid(); }

    // Bytes read (0 at the end or on error).
    UINT Read(void* buffer, UINT count);
    // True when all `count` bytes were written.
    BOOL Write(const void* buffer, UINT count);
    // New position (bytes from the start), or -1 on error.
    LONGLONG Seek(LONGLONG offset, SeekPosition from);
    LONGLONG SeekToEnd() { return Seek(0, end); }
    // Length in bytes, or -1 on error.
    LONGLONG GetLength() const;

private:
    wincore::KernelHandle handle_;
};
