// The handheld receivers' raw files: not read by this build yet.
#include "handheld_session_decoding.h"

#include "decoder_not_ready.h"
#include "download_engine.h"

int DecodeHandheldRecord(DownloadEngine&, char, int, const char*) { return kDecoderNotReady; }

void ResetHandheldFile(DownloadEngine& engine) { engine.handheld = HandheldFileState(); }
