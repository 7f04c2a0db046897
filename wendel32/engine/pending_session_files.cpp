// The sub-files of the file-system and handheld receivers: not read by this
// build.
#include "decoder_not_ready.h"
#include "session_decoders.h"

int DecodeSessionSubFile(DownloadEngine&, int, char, const char*) { return kDecoderNotReady; }
void ResetSessionFileDecoding(DownloadEngine&) {}
void ResetSessionFileFile(DownloadEngine&) {}
