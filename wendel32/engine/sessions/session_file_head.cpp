#include "session_file_head.h"

#include "download_engine.h"
#include "engine_types.h"
#include "receiver_identification.h"
#include "wendel32.h"

int ReadSessionFileHead(DownloadEngine& engine, std::FILE* file, SessionFileHead& head) {
    head.littleEndian = engine.engineType == kEngineJ22;
    if (!file || std::fseek(file, 0, SEEK_SET) != 0) return kAnswerTransferFault;
    if (!head.littleEndian) {
        unsigned char copy[kIdentificationCopyBytes];
        if (std::fread(copy, 1, sizeof copy, file) != sizeof copy) return kAnswerTransferFault;
        int copiedType = 0;
        IdentityFromCopy(copy, copiedType, engine.identity);
    }
    return std::fread(head.bytes, 1, sizeof head.bytes, file) == sizeof head.bytes ? kAnswerDone : kAnswerTransferFault;
}
