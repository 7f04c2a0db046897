#include "decoders_pending.h"

#include <cstring>

int AnalyzeListLine(DownloadEngine&, const char*, int) { return kAnswerUnusable; }

int DecodeHeaderFile(DownloadEngine&, int, const char*, FileEntry&) { return kAnswerEntryUnreadable; }

int DeleteInMemoryImage(DownloadEngine&, int) { return kAnswerUnusable; }
