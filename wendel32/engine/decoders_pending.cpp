#include "decoders_pending.h"

#include <cstring>

int AnalyzeListLine(DownloadEngine&, const char*, int) { return kAnswerUnusable; }

int DecodeHeaderFile(DownloadEngine&, int, const char*, FileEntry&) { return kAnswerEntryUnreadable; }

void NameSessionOutputs(DownloadEngine&, FileEntry&, char names[kOutputNameSlots][kOutputNameSize]) {
    std::memset(names, 0, kOutputNameSlots * kOutputNameSize);
}

int DeleteInMemoryImage(DownloadEngine&, int) { return kAnswerUnusable; }
