// The record stream of the block-protocol and YMODEM receivers: not read by
// this build.
#include "decoder_not_ready.h"
#include "session_decoders.h"

int AppendRecordStreamData(DownloadEngine&, const unsigned char*, int) { return kAnswerDone; }
int DecodeRecordStream(DownloadEngine&, bool) { return kDecoderNotReady; }
bool RecordStreamNeedsCHead(DownloadEngine&) { return false; }
void ResetRecordStreamSession(DownloadEngine&) {}
void ResetRecordStreamFile(DownloadEngine&) {}
