/*
 * Decodes E-File records one at a time into a list per satellite, each stamped with its selection
 * time. Load empties the lists first, so a failed open leaves no records of an earlier file.
 */
#include "ephemeris_store.h"

#include "glonass_orbit.h"
#include "number_narrowing.h"
#include "raw_file.h"

bool EphemerisStore::Load(const char* path) {
    for (auto& records : byPrn_) records.clear();
    RawFile file;
    if (!path || !file.Open(path)) return false;
    unsigned char bytes[kEFileRecordSize];
    while (file.Read(bytes, sizeof bytes) == sizeof bytes) {
        StoredEphemeris stored;
        DecodeEFileRecord(bytes, stored.record);
        const int prn = stored.record.prn;
        if (!IsKnownPrn(prn)) continue;
        stored.time = IsGpsPrn(prn) ? stored.record.gps.toe
                                    : TruncateToField<int32_t>(GlonassReferenceTime(stored.record.glonass));
        byPrn_[prn].push_back(stored);
    }
    return true;
}

const std::vector<StoredEphemeris>& EphemerisStore::Records(int prn) const {
    // Load never fills slot 0, so it serves as the shared empty list.
    return byPrn_[IsKnownPrn(prn) ? prn : 0];
}
