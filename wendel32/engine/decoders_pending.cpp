#include "decoders_pending.h"

int DecodeHeaderFile(DownloadEngine&, int, const char*, FileEntry&) { return kAnswerEntryUnreadable; }

int DecodePhotogrammetryDirectory(DownloadEngine&, const unsigned char*, int, FileEntry&) {
    return kAnswerEntryUnreadable;
}

int DecodeMemoryAlmanac(DownloadEngine&, const unsigned char*, int) { return kAnswerNoAlmanac; }

int DecodeGpsAlmanacRecords(DownloadEngine&, const unsigned char*, int) { return kAnswerNoAlmanac; }

int DecodeGlonassAlmanacRecords(DownloadEngine&, const unsigned char*, int) { return kAnswerNoAlmanac; }
