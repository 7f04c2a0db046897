#pragma once
// The receiver pane's window-free rules: the listing's percentages, a
// memory dump's share per session, and the receiver-setup answers and
// values (read and written with the point as decimal separator, whatever
// the user's locale).
#include <string>

#include "wendel32.h"

// The file-system receivers (and the types after them) list no pseudo
// entries and keep their session open after a failure.
constexpr int kFirstFileSystemType = kReceiverNanoJ;

// The entries a listing's percentage counts: `count` less the pseudo
// entries that end the list (two below type 12, one for type 18).
int ListingProgressBase(int count, int receiverType);
// The percentage shown after entry `index` (0-based): 100 with a base
// below 1.
int ListingPercent(int index, int base);

// The upper end (percent of the whole dump, 0..100) of one session's share:
// (`entryBytes` + `bytesSoFar`) x 100 / `totalBytes`, rounded; 100 when the
// total is not positive.
int DumpScale(long entryBytes, long bytesSoFar, long totalBytes);

// What the receiver's setup query answered: the recording interval
// (seconds) and, for type 15, the kinematic warning ("ON" or "OFF"; empty
// for the other types).
struct ReceiverSetupReading {
    double interval = 0;
    std::string kinematicWarning;
};

// Reads the answer of the setup query of `receiverType` (`answer`, exactly
// `length` bytes, beginning with the expected answer prefix): type 15 the
// interval after the 12th comma and the warning from the character two
// after the 16th ('N': "ON"), type 7 the number 11 characters in, other
// types the number 4 characters in. False when the answer is too short to
// hold them (it counts as no answer).
bool ReadReceiverSetup(int receiverType, const char* answer, int length, ReceiverSetupReading& reading);

// The interval as the setup sentence carries it: truncated to whole
// seconds for type 15, one decimal otherwise.
std::string RecordingIntervalText(int receiverType, double interval);
// The step of the intervals the sentence carries (seconds): 1 for type 15,
// 0.1 otherwise.
double RecordingIntervalStep(int receiverType);
// Whether the sentence carries `interval` (seconds) as it is, neither
// truncated nor rounded.
bool RecordingIntervalCarried(int receiverType, double interval);
