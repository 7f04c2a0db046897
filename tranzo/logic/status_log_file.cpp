#include "status_log_file.h"

#include <windows.h>

namespace {
// Open for writing, readers allowed, other writers shut out.
HANDLE OpenForAppend(const char* path, DWORD disposition) {
    return CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Writes each line + CR LF unless it begins with a blank; false on a write error.
bool WriteLines(HANDLE file, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == ' ') continue;
        std::string text = line + "\r\n";
        DWORD written = 0;
        if (!WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
            written != text.size())
            return false;
    }
    return true;
}
}  // namespace

int AppendLinesToLog(const char* path, const std::vector<std::string>& copiedLines,
                     const std::vector<std::string>& listLines) {
    HANDLE file = OpenForAppend(path, OPEN_EXISTING);
    // A missing file is created; an existing one is never truncated, even
    // when it appears between the two attempts.
    if (file == INVALID_HANDLE_VALUE) file = OpenForAppend(path, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return kLogWriteErrorText;
    LARGE_INTEGER zero = {};
    bool ok = SetFilePointerEx(file, zero, nullptr, FILE_END) && WriteLines(file, copiedLines) &&
              WriteLines(file, listLines);
    CloseHandle(file);
    return ok ? 0 : kLogWriteErrorText;
}
