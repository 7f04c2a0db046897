/*
 * Brings header and epoch records to their empty state: the whole struct is zeroed first, then the
 * fields whose "not given" value is not zero are set.
 */
#include "obs_records.h"

#include <cfloat>
#include <cstring>

void ObsHeader::Reset() {
    std::memset(this, 0, sizeof *this);
    for (int i = 0; i < 3; ++i) approxPosition[i] = antennaDelta[i] = DBL_MAX;
    clockOffsetApplied = -1;
}

void ObsHeader::TypeCode(int t, char out[3]) const {
    out[0] = out[1] = out[2] = '\0';
    if (t < 0 || t >= typeCount) return;
    out[0] = types[2 * t];
    out[1] = types[2 * t + 1];
}

void ObsEpoch::Reset() {
    std::memset(this, 0, sizeof *this);
    flag = -1;
    std::memset(lli, ' ', sizeof lli);
    std::memset(strength, ' ', sizeof strength);
    header.Reset();
}
