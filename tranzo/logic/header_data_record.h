#pragma once
// The RINEX header data of one file set: what the user types for the
// observation, navigation and meteorological files of a conversion. A value
// type: records are copied, never shared. The converter keeps exactly one
// meteorological sample in `metData.samples` and hands only the first to a
// job.
#include "header_records.h"

class RinexBaseA;

struct dataObsNavMet {
    ObsAdditionalData obsData;  // receiverType stays empty: the job reads it from the B-File
    NavAdditionalData navData;
    MetAdditionalData metData;
};

// Hands the record's fields to a job through its four header operations, in
// the order navigation, meteorological (first sample), antenna, observation.
// An empty sample list hands a default sample taken now.
void HandHeaderDataToJob(const dataObsNavMet& record, RinexBaseA& job);
