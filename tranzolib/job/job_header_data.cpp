// The RINEX header data of a job: copied in from the caller's texts and out
// into the caller's buffers of length n.
#include <new>

#include "caller_buffers.h"
#include "rinex_data_conver.h"

// The new record is built aside and moved in as a whole, so when memory runs out the old comments
// and agency both stay.
void RinexDataConverA::SetNavAdditionalData(const char* comments, const char* agency) {
    try {
        NavAdditionalData data;
        data.comments = TextOrEmpty(comments);
        data.agency = TextOrEmpty(agency);
        navData = std::move(data);
    } catch (const std::bad_alloc&) {
    }
}

// Takes the current weather sample and the texts of the meteorological header. Whatever can run
// out of memory comes before the first change to a stored text, so a failed call leaves the record
// as it was.
void RinexDataConverA::SetMetAdditionalData(float pressure, float dryTemperature, float humidity,
                                            float zenithWetDelay, int32_t time, const char* station,
                                            const char* comments, const char* agency) {
    try {
        std::string newStation = TextOrEmpty(station);
        std::string newComments = TextOrEmpty(comments);
        std::string newAgency = TextOrEmpty(agency);
        // A time of -1 stands for the moment of this call, not of the later run. Any other value,
        // 0 included, is stored as given.
        dataMetCurrent sample(pressure, dryTemperature, humidity, zenithWetDelay,
                              time == -1 ? CurrentUnixTime32() : time);
        // The record always holds its default sample; only the first is
        // replaced and the others stay.
        if (metData.samples.empty())
            metData.samples.push_back(sample);
        else
            metData.samples[0] = sample;
        // Swapping cannot fail, but the push_back above can, so the texts are exchanged only after
        // the sample is in place.
        metData.stationName.swap(newStation);
        metData.comments.swap(newComments);
        metData.agency.swap(newAgency);
    } catch (const std::bad_alloc&) {
    }
}

// The antenna fields share obsData with the fields of SetObsAdditionalData. Each of the two
// setters leaves the other's fields alone, so they may be called in either order.
void RinexDataConverA::SetAntennaData(const char* antennaSerial, const char* antennaType,
                                      float deltaVertical, float offsetEast, float offsetNorth,
                                      float radius, float slantDistance) {
    try {
        std::string newSerial = TextOrEmpty(antennaSerial);
        std::string newType = TextOrEmpty(antennaType);
        // From here on nothing can fail: both texts are already copied, and the rest are swaps and
        // plain numbers.
        obsData.antennaSerial.swap(newSerial);
        obsData.antennaType.swap(newType);
        obsData.deltaVertical = deltaVertical;
        obsData.offsetEast = offsetEast;
        obsData.offsetNorth = offsetNorth;
        obsData.radius = radius;
        obsData.slantDistance = slantDistance;
    } catch (const std::bad_alloc&) {
    }
}

void RinexDataConverA::SetObsAdditionalData(const char* agencyCreating, const char* agencyObserving,
                                            const char* comments, const char* stationName,
                                            const char* stationNumber, const char* observer,
                                            const char* receiverSerial, int allOptionalHeaders) {
    // Works on a full copy because seven texts are assigned one by one and any of them may run out
    // of memory. Had the fifth failed on obsData itself, four new texts would stand beside three
    // old ones.
    try {
        ObsAdditionalData data = obsData;  // keeps the antenna fields
        data.agencyCreating = TextOrEmpty(agencyCreating);
        data.agencyObserving = TextOrEmpty(agencyObserving);
        data.comments = TextOrEmpty(comments);
        data.stationName = TextOrEmpty(stationName);
        data.stationNumber = TextOrEmpty(stationNumber);
        data.observer = TextOrEmpty(observer);
        data.receiverSerial = TextOrEmpty(receiverSerial);
        data.allOptionalHeaders = allOptionalHeaders;
        // The only step that touches the stored record, reached once every text has been copied.
        obsData = std::move(data);
    } catch (const std::bad_alloc&) {
    }
}

// The one length n applies to both buffers, so it must not exceed the smaller of them. The other
// getters below treat their text buffers the same way.
void RinexDataConverA::GetNavAdditionalData(char* comments, char* agency, int n) {
    CopyToBuffer(comments, navData.comments, n);
    CopyToBuffer(agency, navData.agency, n);
}

void RinexDataConverA::GetMetAdditionalData(float* pressure, float* dryTemperature, float* humidity,
                                            float* zenithWetDelay, int32_t* time, char* station,
                                            char* comments, char* agency, int n) {
    // Without a sample the caller's five values are left unwritten, so a caller should set them
    // beforehand. The three texts are copied out in either case.
    if (!metData.samples.empty()) {
        const dataMetCurrent& first = metData.samples[0];
        Put(pressure, first.pressure);
        Put(dryTemperature, first.dryTemperature);
        Put(humidity, first.humidity);
        Put(zenithWetDelay, first.zenithWetDelay);
        Put(time, first.time);
    }
    CopyToBuffer(station, metData.stationName, n);
    CopyToBuffer(comments, metData.comments, n);
    CopyToBuffer(agency, metData.agency, n);
}

// Reads back what SetAntennaData stored; the other fields of obsData come from
// GetObsAdditionalData.
void RinexDataConverA::GetAntennaData(char* antennaSerial, char* antennaType, float* deltaVertical,
                                      float* offsetEast, float* offsetNorth, float* radius,
                                      float* slantDistance, int n) {
    CopyToBuffer(antennaSerial, obsData.antennaSerial, n);
    CopyToBuffer(antennaType, obsData.antennaType, n);
    Put(deltaVertical, obsData.deltaVertical);
    Put(offsetEast, obsData.offsetEast);
    Put(offsetNorth, obsData.offsetNorth);
    Put(radius, obsData.radius);
    Put(slantDistance, obsData.slantDistance);
}

void RinexDataConverA::GetObsAdditionalData(char* agencyCreating, char* agencyObserving,
                                            char* comments, char* stationName, char* stationNumber,
                                            char* observer, char* receiverSerial,
                                            int* allOptionalHeaders, int n) {
    CopyToBuffer(agencyCreating, obsData.agencyCreating, n);
    CopyToBuffer(agencyObserving, obsData.agencyObserving, n);
    CopyToBuffer(comments, obsData.comments, n);
    CopyToBuffer(stationName, obsData.stationName, n);
    CopyToBuffer(stationNumber, obsData.stationNumber, n);
    CopyToBuffer(observer, obsData.observer, n);
    CopyToBuffer(receiverSerial, obsData.receiverSerial, n);
    // Handed back as the integer that was set, not reduced to 0 or 1.
    Put(allOptionalHeaders, obsData.allOptionalHeaders);
}
