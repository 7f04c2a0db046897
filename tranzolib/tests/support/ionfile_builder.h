#pragma once
// Builds Ion-files (74 bytes) field by field from values.
#include "ionfile_format.h"

#include <string>
#include <vector>

// Plausible ionosphere and UTC parameters for data of week `week` at
// `secondsOfWeek`.
IonFileRecord SampleIonRecord(int week, int32_t secondsOfWeek);

std::vector<unsigned char> IonFileBytes(const IonFileRecord& record);
void WriteIonFile(const std::string& path, const IonFileRecord& record);
