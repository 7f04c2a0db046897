#pragma once
// A memory-read receiver's session recorded under the synthetic sky: the
// broadcast ephemerides of the visible GPS satellites, then per epoch one
// type-1 body per satellite (exact ranges from kReceiver, carrier fractions
// from the same ranges) and the epoch record, and an event. Decoded and
// converted to RINEX, the data must solve near kReceiver.
#include "receiver_encoder.h"
#include "receiver_truth.h"

constexpr int kMemorySkyEpochs = 6;

// The session's words (after its 80-byte header).
Bytes MemorySkySessionWords(int epochs = kMemorySkyEpochs);

// The memory-read receiver (a K-XVI) that recorded that session as its
// only one, `lengthWords` words long, at the sky's epoch.
ReceiverTruth MemorySkyReceiver(int32_t lengthWords);
