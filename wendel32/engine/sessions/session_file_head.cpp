/*
 * Positions a session file at its header, reads the header and leaves the file at the data behind
 * it, with both entry points sharing one reader. The engine type alone decides the layout, so it
 * must be set before the call.
 */
#include "session_file_head.h"

#include "download_engine.h"
#include "engine_types.h"
#include "receiver_identification.h"
#include "wendel32.h"

namespace {

int ReadHead(DownloadEngine& engine, std::FILE* file, SessionFileHead& head, bool takeIdentification) {
    head.littleEndian = engine.engineType == kEngineJ22;
    if (!file || std::fseek(file, 0, SEEK_SET) != 0) return kAnswerTransferFault;
    if (!head.littleEndian) {
        unsigned char copy[kIdentificationCopyBytes];
        // The copy is read even when its identification is not wanted, because reading it is what
        // moves the file on to the header.
        if (std::fread(copy, 1, sizeof copy, file) != sizeof copy) return kAnswerTransferFault;
        int copiedType = 0;
        if (takeIdentification) IdentityFromCopy(copy, copiedType, engine.identity);
    }
    return std::fread(head.bytes, 1, sizeof head.bytes, file) == sizeof head.bytes ? kAnswerDone : kAnswerTransferFault;
}

}  // namespace

int ReadSessionFileHead(DownloadEngine& engine, std::FILE* file, SessionFileHead& head) {
    return ReadHead(engine, file, head, true);
}

int ReadSessionFileHeadAt(DownloadEngine& engine, const char* path, SessionFileHead& head, bool takeIdentification) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return kAnswerTransferFault;
    const int r = ReadHead(engine, file, head, takeIdentification);
    std::fclose(file);
    return r;
}
