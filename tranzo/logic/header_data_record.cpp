/*
 * Unpacks one header record into a conversion job, passing texts as C strings that point into the
 * record, so the record must stay unchanged during the calls.
 */
#include "header_data_record.h"

#include "rinex_base.h"

void HandHeaderDataToJob(const dataObsNavMet& record, RinexBaseA& job) {
    const NavAdditionalData& nav = record.navData;
    job.SetNavAdditionalData(nav.comments.c_str(), nav.agency.c_str());

    const MetAdditionalData& met = record.metData;
    // front() on an empty vector is undefined, hence the default sample. Samples after the first
    // are ignored, while the station, comment and agency texts come from the record itself.
    const dataMetCurrent sample = met.samples.empty() ? dataMetCurrent() : met.samples.front();
    job.SetMetAdditionalData(sample.pressure, sample.dryTemperature, sample.humidity,
                             sample.zenithWetDelay, sample.time, met.stationName.c_str(),
                             met.comments.c_str(), met.agency.c_str());

    const ObsAdditionalData& obs = record.obsData;
    job.SetAntennaData(obs.antennaSerial.c_str(), obs.antennaType.c_str(), obs.deltaVertical,
                       obs.offsetEast, obs.offsetNorth, obs.radius, obs.slantDistance);
    job.SetObsAdditionalData(obs.agencyCreating.c_str(), obs.agencyObserving.c_str(),
                             obs.comments.c_str(), obs.stationName.c_str(),
                             obs.stationNumber.c_str(), obs.observer.c_str(),
                             obs.receiverSerial.c_str(), obs.allOptionalHeaders);
}
