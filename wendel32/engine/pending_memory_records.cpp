// The session records of the memory-read receivers: not read by this build.
#include "decoder_not_ready.h"
#include "session_decoders.h"

int DecodeMemorySessionData(DownloadEngine&, const unsigned char*, int) { return kDecoderNotReady; }
int DecodeMemoryImageRecord(DownloadEngine&) { return kDecoderNotReady; }
void ResetMemoryRecordSession(DownloadEngine&) {}
void ResetMemoryRecordFile(DownloadEngine&) {}
