// The conversion run is not part of this library build yet: names stay as
// given, and a run ends at once with 729 "Unknown error." so that a caller
// polling the status never waits for ever.
#include "conversion_run.h"

#include "engine_message_id.h"
#include "message_text.h"
#include "rinex_data_conver.h"

void GenerateGroupNames(RinexDataConverA&) {}

int RunConversion(RinexDataConverA& job) {
    job.SetStatus(kMsgUnknownError, MessageText(kMsgUnknownError).c_str());
    return 0;
}
