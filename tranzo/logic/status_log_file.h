#pragma once
// Appending the lines of a conversion status window to the converter's log
// file.
#include <string>
#include <vector>

#include "tranzo_ids.h"

// String-table number of "Error Write On Disk": the result of a failed append.
const int kLogWriteErrorText = IDS_WRITE_ON_DISK_ERROR;

// Appends `copiedLines` and then `listLines` to the file at `path`, each line
// followed by CR LF, leaving out every line that begins with a blank (those
// stay in the window only). The file is opened without truncation and with
// other writers shut out, and created when it is missing. 0 on success, 785
// when the file cannot be opened or a seek or write fails (what was written
// before the failure stays).
int AppendLinesToLog(const char* path, const std::vector<std::string>& copiedLines,
                     const std::vector<std::string>& listLines);
