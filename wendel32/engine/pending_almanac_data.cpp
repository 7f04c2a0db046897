// Almanac, ionosphere and photogrammetry data of a download: not read by
// this build.
#include "decoder_not_ready.h"
#include "session_decoders.h"

// Fixed answers for the almanac, ionosphere and photogrammetry calls, none of which looks at its
// input. The almanac ones return kAnswerNoAlmanac, the rest kDecoderNotReady, and each output
// reference is emptied first, so a caller is not left with stale data.
int StoredAlmanacPiece(DownloadEngine&, const unsigned char*& data, int& length) {
    data = nullptr;
    length = 0;
    return kAnswerNoAlmanac;
}
int CollectedAlmanacPiece(DownloadEngine&, const char*& name, const unsigned char*& data, int& length) {
    name = "";
    data = nullptr;
    length = 0;
    return kAnswerNoAlmanac;
}
int DecodeAlmanacText(DownloadEngine&, const unsigned char*, int) { return kAnswerNoAlmanac; }
int DecodeIonosphereAnswer(DownloadEngine&, const unsigned char*, int, const unsigned char*& data, int& length) {
    data = nullptr;
    length = 0;
    return kDecoderNotReady;
}
int DecodePhotogrammetryRecords(DownloadEngine&, const unsigned char*, int) { return kDecoderNotReady; }
