#pragma once
// The answer of a decoder family whose records this build does not read:
// "unsupported data". The download action passes it through unchanged, so
// the download ends with it instead of converting unread data.
#include "wendel32.h"

constexpr int kDecoderNotReady = kAnswerUnsupportedData;
