/*
 * Loads an Ion-file in the constructor and keeps either the decoded record or a message number.
 */
#include "ionfile_reader.h"

#include "engine_message_id.h"
#include "raw_file.h"

IonFileReader::IonFileReader(const char* path) {
    RawFile file;
    if (!file.Open(path)) {
        status_ = kMsgOpenIonFile;
        return;
    }
    unsigned char bytes[kIonFileSize];
    // A longer file would still fill the buffer, hence the length test.
    if (file.Length() != int64_t(kIonFileSize) || file.Read(bytes, sizeof bytes) != sizeof bytes) {
        status_ = kMsgInvalidIonFile;
        return;
    }
    DecodeIonFileRecord(bytes, record_);
    status_ = 0;
}
