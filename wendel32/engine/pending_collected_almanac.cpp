// The almanac collected from a file-system receiver's records during a
// download: not read by this build.
#include "session_decoders.h"

#include "wendel32.h"

int CollectedAlmanacPiece(DownloadEngine&, const char*& name, const unsigned char*& data, int& length) {
    name = "";
    data = nullptr;
    length = 0;
    return kAnswerNoAlmanac;
}
